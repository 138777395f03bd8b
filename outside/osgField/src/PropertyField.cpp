#include <osgField/FieldMemory.h>
#include <osgField/PropertyField.h>

#include <osgIntrospection/Exception.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <osg/Notify>

#include <new>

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
    if (_target)
        _target->removeObserver(this);
    if (_destroyValues)
        _destroyValues(_value);
    else if (_valueType)
    {
        _valueType->destroy(_value);
        _valueType->destroy(_incoming);
    }
}

void PropertyField::bind()
{
    osg::ref_ptr<osg::Referenced> object;
    if (!_object.lock(object))
        return;
    _target = object.get();
    _target->addObserver(this);
    if (_propertyName.empty())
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
    if (!chooseTyped())
    {
        _value = valueType->create();
        _incoming = valueType->create();
    }
    setTypes(info->canSet() ? valueType : nullptr, valueType, _value);

    _access = info->access(object.get(), _index);
    if (_access && (_access->getValueType() != valueType->getStdTypeInfo() || !_access->canGet()))
        _access.reset();
    _directSet = _access && _access->canSet();
    setUpdateHint(_access.get());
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
    if (_directSet)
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

template<class T>
void PropertyField::writeAs(PropertyField& field)
{
    T& incoming = *static_cast<T*>(field._incoming);
    T& value = *static_cast<T*>(field._value);
    field.readInputAs(&incoming);
    if (field._written && incoming == value)
        return;
    if (field._directSet)
        field._access->set(&incoming);
    else if (!field.writeProperty(field._target, &incoming))
        return;
    value = incoming;
    field._written = true;
}

template<class T>
void* PropertyField::makeValues()
{
    T* pair = static_cast<T*>(FieldMemory::allocate(2 * sizeof(T)));
    new (pair) T();
    new (pair + 1) T();
    return pair;
}

template<class T>
void PropertyField::destroyValues(void* values)
{
    T* pair = static_cast<T*>(values);
    pair[1].~T();
    pair[0].~T();
    FieldMemory::release(values, 2 * sizeof(T));
}

template<class T>
bool PropertyField::chooseAs()
{
    if (_valueType != ValueType::of<T>())
        return false;
    _value = makeValues<T>();
    _incoming = static_cast<T*>(_value) + 1;
    _destroyValues = &destroyValues<T>;
    _writer = &writeAs<T>;
    return true;
}

bool PropertyField::chooseTyped()
{
    return chooseAs<bool>() || chooseAs<int>() || chooseAs<unsigned int>() || chooseAs<float>() ||
           chooseAs<double>() || chooseAs<osg::Vec2f>() || chooseAs<osg::Vec3f>() || chooseAs<osg::Vec4f>() ||
           chooseAs<osg::Vec2d>() || chooseAs<osg::Vec3d>() || chooseAs<osg::Vec4d>() || chooseAs<osg::Vec2b>() ||
           chooseAs<osg::Vec3b>() || chooseAs<osg::Vec4b>() || chooseAs<osg::Vec2s>() || chooseAs<osg::Vec3s>() ||
           chooseAs<osg::Vec4s>() || chooseAs<osg::Vec4ub>() || chooseAs<osg::Quat>() || chooseAs<osg::Matrixf>() ||
           chooseAs<osg::Matrixd>() || chooseAs<std::string>();
}

void PropertyField::objectDeleted(void*)
{
    _target = nullptr;
}

void PropertyField::reportLost()
{
    if (_lostReported || _propertyName.empty())
        return;
    _lostReported = true;
    OSG_NOTICE << "osgField: the object of the property field \"" << getName() << "\" (" << _propertyName
               << ") is gone; the field does nothing" << std::endl;
}

void PropertyField::update(double)
{
    if (!_target)
    {
        reportLost();
        return;
    }
    if (!_valueType)
        return;
    if (hasInput())
    {
        if (_writer)
        {
            _writer(*this);
            return;
        }
        readInput(_incoming);
        if (_written && _valueType->equal(_incoming, _value))
            return;
        if (writeProperty(_target, _incoming))
        {
            _valueType->copy(_incoming, _value);
            _written = true;
        }
        return;
    }
    readProperty(_target, _value);
}

} // namespace osgField
