#include <osgField/ElapsedTime.h>
#include <osgField/Field.h>
#include <osgField/PropertyField.h>

#include <algorithm>

namespace osgField {

Field::Field() = default;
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

Field* Field::getOutputField(unsigned int index) const
{
    return index < _outputs.size() ? _outputs[index].get() : nullptr;
}

bool Field::isLoopConnection(const Field* other) const
{
    // connecting `other` as this field's input closes a loop when this field
    // is already upstream of `other` (or is `other`)
    for (const Field* f = other; f; f = f->getInput())
        if (f == this)
            return true;
    return false;
}

bool Field::acceptsInput(const Field* source) const
{
    return source && source != this && !isLoopConnection(source);
}

bool Field::connectInput(Field* source)
{
    if (!acceptsInput(source))
        return false;
    disconnectInput();
    _input = source;
    source->_outputs.push_back(this);
    return true;
}

bool Field::matchesType(const std::string& typeName) const
{
    return getTypeName() == typeName;
}

void Field::update(double) {}

PropertyField::PropertyField() = default;
PropertyField::PropertyField(osg::Referenced* object, const std::string& propertyName, int index)
    : _object(object), _propertyName(propertyName), _index(index)
{
}
PropertyField::PropertyField(const PropertyField& other, const osg::CopyOp& copyop)
    : Field(other, copyop), _object(other._object), _propertyName(other._propertyName), _index(other._index)
{
}
PropertyField::~PropertyField() = default;

ElapsedTime::ElapsedTime() { setName("ElapsedTime"); }
ElapsedTime::ElapsedTime(const ElapsedTime& other, const osg::CopyOp& copyop) : Field(other, copyop) {}
ElapsedTime::~ElapsedTime() = default;

} // namespace osgField
