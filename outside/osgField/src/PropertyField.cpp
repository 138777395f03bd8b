/*
 * Ties a field to one property of a reflected object, so that the property can be read into the
 * field or written from a connected input. Binding looks the property up, builds a value of its
 * type inside the field and picks the direct accessor where its type matches, or else boxed
 * reflection calls. Connecting an input selects a writer for that pair of types: the first write
 * is unconditional, later ones happen only on change. The target is a plain pointer kept valid by
 * observing the object, and its deletion clears the pointers the writers rely on.
 */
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
    // The copy binds afresh instead of taking over the pointers: _value may point into the other
    // field's own storage, and this field needs its own observer entry.
    bind();
}

PropertyField::~PropertyField()
{
    // A deleted object has already cleared _target, so this runs only while the object lives.
    // Without it the object would later notify a destroyed field.
    if (_target)
        _target->removeObserver(this);
    // Set only once bindAs has built a value, so an unbound field has nothing to destroy.
    if (_destroyValue)
        _destroyValue(*this);
}

// Each early return leaves the field without a value type, and updateAlone then reads nothing. The
// observer is registered before the property is checked, so the object's deletion is noticed even
// if the name is wrong.
void PropertyField::bind()
{
    // The strong reference keeps the object alive until binding is done; afterwards the field no
    // longer holds it.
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
    // A simple property takes no index (-1), an indexed one takes exactly one index other than -1,
    // and an array item needs an index from 0 up.
    const bool fits = info->isSimple() ? _index == -1
                      : info->isIndexed() ? info->getNumIndices() == 1 && _index != -1
                                          : _index >= 0;
    if (!fits)
        return;
    const ValueType* valueType = ValueType::forReflectedType(info->getPropertyType());
    if (!valueType)
        return;

    // Must be set before the chain below, as bindAs compares it with its own type. The chain stops
    // at the first match, so just one value is built.
    _valueType = valueType;
    if (!(bindAs<bool>() || bindAs<int>() || bindAs<unsigned int>() || bindAs<float>() || bindAs<double>() ||
          bindAs<osg::Vec2f>() || bindAs<osg::Vec3f>() || bindAs<osg::Vec4f>() || bindAs<osg::Vec2d>() ||
          bindAs<osg::Vec3d>() || bindAs<osg::Vec4d>() || bindAs<osg::Vec2b>() || bindAs<osg::Vec3b>() ||
          bindAs<osg::Vec4b>() || bindAs<osg::Vec2s>() || bindAs<osg::Vec3s>() || bindAs<osg::Vec4s>() ||
          bindAs<osg::Vec4ub>() || bindAs<osg::Quat>() || bindAs<osg::Matrixf>() || bindAs<osg::Matrixd>() ||
          bindAs<std::string>()))
    {
        _valueType = nullptr;
        return;
    }
    _info = info;
    setTypes(info->canSet() ? valueType : nullptr, valueType, _value);

    // The accessor copies through an untyped pointer without converting, so it is kept only if its
    // type is exactly the one the field stores. Otherwise reads and writes go through boxed
    // values.
    _access = info->access(object.get(), _index);
    if (_access && (_access->getValueType() != valueType->getStdTypeInfo() || !_access->canGet()))
        _access.reset();
    _setter = _access && _access->canSet() ? _access.get() : nullptr;
    // start with what the object holds, so a field fed from here sees it at once
    readProperty(object.get(), _value);
}

std::string PropertyField::getPropertyTypeName() const
{
    return _info ? _info->getPropertyType().getQualifiedName() : std::string();
}

// On failure the error is reported, false is returned and the boxed path leaves the stored value
// as it was.
bool PropertyField::readProperty(osg::Referenced* object, void* value)
{
    if (_access)
    {
        _access->get(value);
        return true;
    }
    // Reflection signals failure by throwing; the handlers turn that into a reported error so that
    // it does not leave the update.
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
    if (_setter)
    {
        _setter->set(value);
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

// The writer stays null when the source's type is not among those the property's type accepts;
// updateAlone then reports the pair.
bool PropertyField::connectInput(Field* source)
{
    if (!Field::connectInput(source))
        return false;
    // connected again, the value is written even when it is the last one
    _writer = _target && _chooseWriter ? _chooseWriter(source->getOutputType()) : nullptr;
    return true;
}

// valueAs, destroyValue and bindAs all branch on this one test; they must agree, or a value would
// be looked for or freed in the wrong place.
template<class T>
constexpr bool PropertyField::keptInField()
{
    // _storage is aligned for 8 bytes
    return sizeof(T) <= sizeof(_storage) && alignof(T) <= 8;
}

template<class T>
T& PropertyField::valueAs()
{
    if constexpr (keptInField<T>())
        return *std::launder(reinterpret_cast<T*>(_storage));
    else
        return *static_cast<T*>(_value);
}

// Kept as a function pointer, because the destructor no longer knows T. Only values that came from
// FieldMemory are given back to it, with the same size.
template<class T>
void PropertyField::destroyValue(PropertyField& field)
{
    T& value = field.valueAs<T>();
    value.~T();
    if constexpr (!keptInField<T>())
        FieldMemory::release(&value, sizeof(T));
}

template<class T>
bool PropertyField::bindAs()
{
    if (_valueType != ValueType::of<T>())
        return false;
    if constexpr (keptInField<T>())
        _value = new (_storage) T();
    else
        _value = new (FieldMemory::allocate(sizeof(T))) T();
    _destroyValue = &destroyValue<T>;
    _chooseWriter = &writerFor<T>;
    return true;
}

template<class T>
PropertyField::Writer PropertyField::writerFor(const ValueType* source)
{
    return writerFrom<T>(source, typename SourceTypes<T>::type());
}

// Compares the source with each S in turn and takes the writer made for that S, which fixes both
// types at compile time and leaves no type lookup for the update.
template<class T, class... S>
PropertyField::Writer PropertyField::writerFrom(const ValueType* source, TypeList<S...>)
{
    Writer writer = nullptr;
    ((source == ValueType::of<S>() ? void(writer = &writeFirst<S, T>) : void()), ...);
    return writer;
}

template<class T>
bool PropertyField::setProperty(const T& value)
{
    if (!_setter)
        return writeProperty(_target, &value);
    _setter->set(&value);
    return true;
}

// Writes without comparing. If the write fails, _writer stays here and the next update tries
// again; after a success the stored value is what writeChanged compares with.
template<class S, class T>
void PropertyField::writeFirst(PropertyField& field, const void* input)
{
    T incoming;
    convertValue(*static_cast<const S*>(input), incoming);
    if (!field.setProperty(incoming))
        return;
    field.valueAs<T>() = incoming;
    field._writer = &writeChanged<S, T>;
}

template<class S, class T>
void PropertyField::writeChanged(PropertyField& field, const void* input)
{
    T incoming;
    convertValue(*static_cast<const S*>(input), incoming);
    T& value = field.valueAs<T>();
    // An unchanged input skips the setter. A NaN number never equals itself, so it is written
    // every time.
    if (incoming == value)
        return;
    if (field.setProperty(incoming))
        value = incoming;
}

// _access may stay behind, since updateAlone checks _target before it reads.
void PropertyField::objectDeleted(void*)
{
    _target = nullptr;
    _writer = nullptr;
    _setter = nullptr;
}

void PropertyField::reportLost()
{
    // One notice per field, however often it is updated; a field without a property name stays
    // silent.
    if (_lostReported || _propertyName.empty())
        return;
    _lostReported = true;
    OSG_NOTICE << "osgField: the object of the property field \"" << getName() << "\" (" << _propertyName
               << ") is gone; the field does nothing" << std::endl;
}

void PropertyField::updateAlone()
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
        // connections convert only what a writer is made for
        reportError("no writer from " + getInput()->getTypeName() + " to " + _valueType->getName());
        return;
    }
    readProperty(_target, _value);
}

} // namespace osgField
