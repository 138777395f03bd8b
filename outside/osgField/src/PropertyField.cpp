#include <osgField/PropertyField.h>

#include <osgIntrospection/Exception.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <osg/Notify>

#include <type_traits>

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
    if (_valueType)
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
    _value = valueType->create();
    _incoming = valueType->create();
    setTypes(info->canSet() ? valueType : nullptr, valueType, _value);

    _access = info->access(object.get(), _index);
    if (_access && (_access->getValueType() != valueType->getStdTypeInfo() || !_access->canGet()))
        _access.reset();
    _directSet = _access && _access->canSet();
    chooseWriter();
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

namespace {

/** The writer of the first of the types T that is `type`, or null. */
template<class Writer, class... T>
struct WriterOf
{
    template<class Make>
    static Writer find(const ValueType* type, Make make)
    {
        Writer writer = nullptr;
        ((!writer && type == ValueType::of<T>() ? (writer = make(static_cast<T*>(nullptr)), 0) : 0), ...);
        return writer;
    }
};

} // namespace

void PropertyField::chooseWriter()
{
    auto make = [](auto* typed) -> Writer { return &PropertyField::writeAs<std::remove_pointer_t<decltype(typed)>>; };
    _writer = WriterOf<Writer, bool, int, unsigned int, float, double, osg::Vec2f, osg::Vec3f, osg::Vec4f, osg::Vec2d,
                       osg::Vec3d, osg::Vec4d, osg::Vec2b, osg::Vec3b, osg::Vec4b, osg::Vec2s, osg::Vec3s, osg::Vec4s,
                       osg::Vec4ub, osg::Quat, osg::Matrixf, osg::Matrixd, std::string>::find(_valueType, make);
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
