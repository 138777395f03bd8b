#include <osgField/PropertyField.h>

#include <osgIntrospection/Exception.h>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>

using osgIntrospection::PropertyInfo;
using osgIntrospection::Reflection;
using osgIntrospection::Value;
using osgIntrospection::ValueList;

namespace osgField {

namespace {

const PropertyInfo* findProperty(const osg::Referenced* object, const std::string& name)
{
    if (!object || name.empty())
        return nullptr;
    const osgIntrospection::Type& type = Reflection::getObjectType(object);
    return type.isDefined() ? type.getProperty(name) : nullptr;
}

} // namespace

PropertyField::PropertyField() = default;

PropertyField::PropertyField(osg::Referenced* object, const std::string& propertyName, int index)
    : _object(object), _propertyName(propertyName), _index(index), _info(findProperty(object, propertyName))
{
}

PropertyField::PropertyField(const PropertyField& other, const osg::CopyOp& copyop)
    : Field(other, copyop), _object(other._object), _propertyName(other._propertyName), _index(other._index),
      _info(other._info), _value(other._value)
{
}

PropertyField::~PropertyField() = default;

bool PropertyField::isBound() const
{
    if (!_info || !_info->getPropertyType().isDefined())
        return false;
    if (_info->isSimple())
        return _index == -1;
    return _info->isIndexed() && _info->getNumIndices() == 1 && _index != -1;
}

std::string PropertyField::getTypeName() const
{
    return isBound() ? _info->getPropertyType().getQualifiedName() : std::string();
}

std::string PropertyField::getInputTypeName() const
{
    return isBound() && _info->canSet() ? _info->getPropertyType().getQualifiedName() : std::string();
}

Value PropertyField::read(Value& instance) const
{
    if (_info->isSimple())
        return _info->getValue(instance);
    ValueList indices{Value(_index)};
    return _info->getIndexedValue(instance, indices);
}

void PropertyField::write(Value& instance, const Value& value) const
{
    if (_info->isSimple())
    {
        _info->setValue(instance, value);
        return;
    }
    ValueList indices{Value(_index)};
    _info->setIndexedValue(instance, indices, value);
}

void PropertyField::update(double)
{
    osg::ref_ptr<osg::Referenced> object;
    if (!_object.lock(object) || !isBound())
        return;
    Value instance(object.get());
    try
    {
        if (hasInput() && _info->canSet())
        {
            Value input = readInput();
            if (!input.isEmpty())
                write(instance, input);
        }
        if (_info->canGet())
            _value = read(instance);
    }
    catch (const osgIntrospection::Exception& error)
    {
        reportError(error.getMessage());
    }
    catch (const std::exception& error)
    {
        reportError(error.what());
    }
}

} // namespace osgField
