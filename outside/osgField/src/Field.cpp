#include <osgField/Field.h>
#include <osgField/ValueConversion.h>

#include <osgIntrospection/Reflection.h>

#include <osg/Notify>

#include <algorithm>

namespace osgField {

Field::Field() = default;

// a copy is a new, unconnected field of the same kind and settings
Field::Field(const Field& other, const osg::CopyOp& copyop) : osg::Object(other, copyop) {}

Field::~Field()
{
    disconnectInput();
}

void Field::disconnectInput()
{
    osg::ref_ptr<Field> input;
    if (_input.lock(input))
    {
        auto& outputs = input->_outputs;
        outputs.erase(std::remove_if(outputs.begin(), outputs.end(),
                                     [this](const osg::observer_ptr<Field>& f) { return f.get() == this || !f.valid(); }),
                      outputs.end());
    }
    _input = nullptr;
}

void Field::disconnectOutputs()
{
    std::vector<osg::observer_ptr<Field>> outputs;
    outputs.swap(_outputs);
    for (auto& output : outputs)
    {
        osg::ref_ptr<Field> field;
        if (output.lock(field) && field->_input.get() == this)
            field->_input = nullptr;
    }
}

Field* Field::getOutputField(unsigned int index) const
{
    return index < _outputs.size() ? _outputs[index].get() : nullptr;
}

bool Field::isLoopConnection(const Field* other) const
{
    // a chain is a tree, so walking up from `other` ends; the step limit only
    // guards against a loop made some other way
    std::size_t steps = 0;
    for (const Field* f = other; f && steps < 100000; f = f->getInput(), ++steps)
        if (f == this)
            return true;
    return false;
}

bool Field::acceptsInput(const Field* source) const
{
    return source && source != this && !isLoopConnection(source) &&
           canConvert(source->getTypeName(), getInputTypeName());
}

bool Field::connectInput(Field* source)
{
    if (!acceptsInput(source))
        return false;
    disconnectInput();
    _input = source;
    source->_outputs.push_back(this);
    _errorReported = false;
    return true;
}

bool Field::matchesType(const std::string& typeName) const
{
    return !typeName.empty() && getTypeName() == typeName;
}

void Field::update(double) {}

void Field::reportError(const std::string& message)
{
    if (_errorReported)
        return;
    _errorReported = true;
    OSG_WARN << "osgField: " << className() << " \"" << getName() << "\": " << message << std::endl;
}

osgIntrospection::Value Field::readInput()
{
    osg::ref_ptr<Field> input;
    if (!_input.lock(input))
        return osgIntrospection::Value();
    osgIntrospection::Value value = input->getOutputValue();
    if (value.isEmpty())
        return value;
    const std::string target = getInputTypeName();
    osgIntrospection::Value converted = convertValue(value, osgIntrospection::Reflection::getType(target));
    if (converted.isEmpty())
        reportError("cannot take a " + value.getType().getQualifiedName() + " from \"" + input->getName() +
                    "\" as " + (target.empty() ? std::string("input") : target));
    return converted;
}

} // namespace osgField
