#include <osgField/PropertyField.h>

#include <osgIntrospection/Exception.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <osg/Notify>

using osgIntrospection::PropertyInfo;
using osgIntrospection::Reflection;
using osgIntrospection::Value;
using osgIntrospection::ValueList;

namespace osgField {

PropertyField::PropertyField() = default;

PropertyField::PropertyField(osg::Referenced* object, const std::string& propertyName, int index)
    : _object(object), _propertyName(propertyName), _index(index)
{
    bind();
}

PropertyField::PropertyField(const PropertyField& other, const osg::CopyOp& copyop)
    : Field(other, copyop), _object(other._object), _propertyName(other._propertyName), _index(other._index)
{
    bind();
}

PropertyField::~PropertyField()
{
    if (_valueType)
    {
        _valueType->destroy(_value);
        _valueType->destroy(_incoming);
    }
}

void PropertyField::bind()
{
    osg::ref_ptr<osg::Referenced> object;
    if (!_object.lock(object) || _propertyName.empty())
        return;
    const osgIntrospection::Type& type = Reflection::getObjectType(object.get());
    const PropertyInfo* info = type.isDefined() ? type.getProperty(_propertyName) : nullptr;
    if (!info || !info->canGet())
        return;
    const bool fits = info->isSimple() ? _index == -1
                      : info->isIndexed() ? info->getNumIndices() == 1 && _index != -1
                                          : _index >= 0;
    if (!fits)
        return;
    const ValueType* valueType = ValueType::forReflectedType(info->getPropertyType());
    if (!valueType)
        return;

    _info = info;
    _valueType = valueType;
    _value = valueType->create();
    _incoming = valueType->create();
    setTypes(info->canSet() ? valueType : nullptr, valueType, _value);

    _access = info->access(object.get(), _index);
    if (_access && (_access->getValueType() != valueType->getStdTypeInfo() || !_access->canGet()))
        _access.reset();
    // start with what the object holds, so a field fed from here sees it at once
    readProperty(object.get(), _value);
}

std::string PropertyField::getPropertyTypeName() const
{
    return _info ? _info->getPropertyType().getQualifiedName() : std::string();
}

bool PropertyField::readProperty(osg::Referenced* object, void* value)
{
    if (_access)
    {
        _access->get(value);
        return true;
    }
    try
    {
        Value instance(object);
        Value boxed;
        if (_info->isSimple())
            boxed = _info->getValue(instance);
        else if (_info->isIndexed())
        {
            ValueList indices{Value(_index)};
            boxed = _info->getIndexedValue(instance, indices);
        }
        else
            boxed = _info->getArrayItem(instance, _index);
        if (_valueType->unbox(boxed, value))
            return true;
        reportError("cannot read a " + boxed.getType().getQualifiedName() + " as " + _valueType->getName());
    }
    catch (const osgIntrospection::Exception& error)
    {
        reportError(error.getMessage());
    }
    catch (const std::exception& error)
    {
        reportError(error.what());
    }
    return false;
}

bool PropertyField::writeProperty(osg::Referenced* object, const void* value)
{
    if (_access && _access->canSet())
    {
        _access->set(value);
        return true;
    }
    try
    {
        Value instance(object);
        Value boxed = _valueType->box(value);
        if (_info->isSimple())
            _info->setValue(instance, boxed);
        else if (_info->isIndexed())
        {
            ValueList indices{Value(_index)};
            _info->setIndexedValue(instance, indices, boxed);
        }
        else
            _info->setArrayItem(instance, _index, boxed);
        return true;
    }
    catch (const osgIntrospection::Exception& error)
    {
        reportError(error.getMessage());
    }
    catch (const std::exception& error)
    {
        reportError(error.what());
    }
    return false;
}

bool PropertyField::connectInput(Field* source)
{
    if (!Field::connectInput(source))
        return false;
    _written = false;
    return true;
}

void PropertyField::update(double)
{
    osg::Referenced* object = _object.get();
    if (!object)
    {
        if (!_lostReported && !_propertyName.empty())
        {
            _lostReported = true;
            OSG_NOTICE << "osgField: the object of the property field \"" << getName() << "\" (" << _propertyName
                       << ") is gone; the field does nothing" << std::endl;
        }
        return;
    }
    if (!_valueType)
        return;
    if (readInput(_incoming))
    {
        if (_written && _valueType->equal(_incoming, _value))
            return;
        if (writeProperty(object, _incoming))
        {
            _valueType->copy(_incoming, _value);
            _written = true;
        }
        return;
    }
    readProperty(object, _value);
}

} // namespace osgField
