/*
 * Keeps the links between fields and the types they carry. A link is stored at both ends: the
 * consumer holds its source, the address of the source's value and a converter, while the source
 * lists its consumers. These are plain pointers that own nothing, so both ends must change
 * together, and the destructor cuts the links on both sides.
 */
#include <osgField/Field.h>

#include <osgField/FieldMemory.h>

#include <osg/Notify>

#include <algorithm>

namespace osgField {

unsigned int Field::s_topologyVersion = 0;

void* Field::operator new(std::size_t size)
{
    return FieldMemory::allocate(size);
}

void Field::operator delete(void* memory, std::size_t size)
{
    // The virtual destructor makes size that of the most derived class, matching what allocate was
    // given.
    FieldMemory::release(memory, size);
}

Field::Field() = default;

// Links and types are not copied: a copy starts unconnected, and the derived constructor must call
// setTypes with its own storage.
Field::Field(const Field& other, const osg::CopyOp& copyop) : osg::Object(other, copyop) {}

Field::~Field()
{
    disconnectInput();
    disconnectOutputs();
}

void Field::setTypes(const ValueType* inputType, const ValueType* outputType, void* output)
{
    _inputType = inputType;
    _outputType = outputType;
    _output = outputType ? output : nullptr;
}

std::string Field::getTypeName() const
{
    return _outputType ? _outputType->getName() : std::string();
}

std::string Field::getInputTypeName() const
{
    return _inputType ? _inputType->getName() : std::string();
}

std::string Field::getValueText() const
{
    return _outputType && _output ? _outputType->toText(_output) : std::string();
}

void Field::disconnectInput()
{
    if (!_input)
        return;
    auto& outputs = *_input->_outputs;
    outputs.erase(std::remove(outputs.begin(), outputs.end(), this), outputs.end());
    _input = nullptr;
    _inputValue = nullptr;
    _convert = nullptr;
    _errorReported = false;
    topologyChanged();
}

void Field::disconnectOutputs()
{
    if (!_outputs || _outputs->empty())
        return;
    // Each consumer drops its pointers into this field, which would dangle once it is destroyed.
    std::vector<Field*> outputs;
    outputs.swap(*_outputs);
    for (Field* output : outputs)
    {
        output->_input = nullptr;
        output->_inputValue = nullptr;
        output->_convert = nullptr;
    }
    topologyChanged();
}

// If B reads from A, offering B as A's input walks from B up to A and finds the loop.
bool Field::isLoopConnection(const Field* other) const
{
    // every field has one input at most, so walking up from `other` ends
    for (const Field* f = other; f; f = f->_input)
        if (f == this)
            return true;
    return false;
}

bool Field::acceptsInput(const Field* source) const
{
    return source && source != this && _inputType && source->_outputType && source->_output &&
           !isLoopConnection(source) && canConvert(source->_outputType, _inputType);
}

bool Field::connectInput(Field* source)
{
    if (!acceptsInput(source))
        return false;
    // Stops a repeated connection from resetting the link and announcing a change.
    if (_input == source)
        return true;
    disconnectInput();
    _input = source;
    _inputValue = source->_output;
    // Null here means equal types, not failure: acceptsInput has already checked that a conversion
    // exists.
    _convert = source->_outputType == _inputType ? nullptr : findConverter(source->_outputType, _inputType);
    if (!source->_outputs)
        source->_outputs = std::make_unique<std::vector<Field*>>();
    source->_outputs->push_back(this);
    _errorReported = false;
    topologyChanged();
    return true;
}

bool Field::matchesType(const std::string& typeName) const
{
    return canConvert(_outputType, ValueType::find(typeName));
}

void Field::update(double) {}

Field::UpdateRun Field::getUpdateRun() const
{
    return nullptr;
}

void Field::reportError(const std::string& message) const
{
    // One warning per connection, not one per update; changing the input allows another.
    if (_errorReported)
        return;
    _errorReported = true;
    OSG_WARN << "osgField: " << className() << " \"" << getName() << "\": " << message << std::endl;
}

} // namespace osgField
