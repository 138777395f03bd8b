#include "SerializerProperty.h"

#include "SerializerInput.h"
#include "SerializerOutput.h"

#include <osgIntrospection/Reflection.h>

#include <osg/Image>

namespace osgIntrospection {
namespace detail {

SerializerProperty::SerializerProperty(osgDB::BaseSerializer& serializer, Access access,
                                       const SerializerCodec& codec, const Type& type, bool canGet, bool canSet)
    : PropertyInfo(serializer.getName(), type,
                   access == VECTOR_ITEMS || access == STREAMED_LIST ? ARRAY : SIMPLE, canGet, canSet),
      _serializer(&serializer), _access(access), _codec(codec)
{
}

namespace {

/** Serializer reads that crash for some subclasses: the getter a subclass
 *  overrides dereferences what a fresh object does not have yet, and nothing
 *  reflected tells when it is there. They are refused for that subclass. */
bool unsafeRead(const Type& declaringType, const std::string& property, const Type& dynamicType)
{
    static const char* const unsafe[][3] = {
        {"osgAnimation::Action", "Loop", "osgAnimation::ActionStripAnimation"},
    };
    for (const auto& entry : unsafe)
        if (declaringType.getQualifiedName() == entry[0] && property == entry[1] &&
            dynamicType.isSubTypeOf(Reflection::getType(entry[2])))
            return true;
    return false;
}

} // namespace

osg::Object& SerializerProperty::objectOf(const Value& instance) const
{
    osg::Referenced* referenced = instance.getReferenced();
    osg::Object* object = dynamic_cast<osg::Object*>(referenced);
    if (!object)
        throw Exception(describe() + ": the instance is not an osg::Object");
    const Type& dynamicType = Reflection::getObjectType(object);
    if (!dynamicType.isSubTypeOf(getDeclaringType()))
        throw Exception(describe() + ": a " + dynamicType.getQualifiedName() + " has no such property");
    if (unsafeRead(getDeclaringType(), getName(), dynamicType))
        throw Exception(describe() + " cannot be reached safely on a " + dynamicType.getQualifiedName());
    return *object;
}

std::string SerializerProperty::written(const osg::Object& object) const
{
    SerializerOutput output;
    if (!_serializer->write(output.stream(), object) || output.stream().getException())
        throw Exception(describe() + ": the serializer could not write the value");
    return output.bytes();
}

void SerializerProperty::read(osg::Object& object, const std::string& bytes) const
{
    SerializerInput input(bytes);
    if (!_serializer->read(input.stream(), object) || !input.consumedExactly())
        throw Exception(describe() + ": the serializer did not take the value");
}

Value SerializerProperty::get(const Value& instance) const
{
    osg::Object& object = objectOf(instance);
    switch (_access)
    {
    case OBJECT_POINTER:
    {
        const osg::Object* pointer = nullptr;
        _serializer->get(object, &pointer);
        return Value::pointer(const_cast<osg::Object*>(pointer), getPropertyType());
    }
    case IMAGE_POINTER:
    {
        const osg::Image* image = nullptr;
        _serializer->get(object, &image);
        return Value::pointer(const_cast<osg::Image*>(image), getPropertyType());
    }
    default:
    {
        SerializerInput input(written(object));
        Value value = _codec.read(input.stream());
        if (!input.consumedExactly())
            throw Exception(describe() + ": the serializer wrote a value of another layout than " +
                            getPropertyType().getQualifiedName());
        return value;
    }
    }
}

void SerializerProperty::set(const Value& instance, const Value& value) const
{
    osg::Object& object = objectOf(instance);
    switch (_access)
    {
    case OBJECT_POINTER:
    {
        osg::Object* pointer = dynamic_cast<osg::Object*>(value.getReferenced());
        if (!pointer && !value.isNullPointer())
            throw Exception(describe() + ": the value is not an osg::Object");
        _serializer->set(object, &pointer);
        return;
    }
    case IMAGE_POINTER:
    {
        osg::Image* image = dynamic_cast<osg::Image*>(value.getReferenced());
        if (!image && !value.isNullPointer())
            throw Exception(describe() + ": the value is not an osg::Image");
        _serializer->set(object, &image);
        return;
    }
    default:
    {
        SerializerOutput output;
        _codec.write(output.stream(), value);
        read(object, output.bytes());
    }
    }
}

ValueList SerializerProperty::listItems(const osg::Object& object) const
{
    SerializerInput input(written(object));
    unsigned int size = 0;
    input.stream() >> size;
    ValueList items;
    for (unsigned int i = 0; i < size && !input.stream().getException(); ++i)
        items.push_back(_codec.read(input.stream()));
    if (!input.consumedExactly())
        throw Exception(describe() + ": the serializer wrote a list of another layout than " +
                        getPropertyType().getQualifiedName() + " items");
    return items;
}

int SerializerProperty::count(const Value& instance) const
{
    const osg::Object& object = objectOf(instance);
    if (_access == VECTOR_ITEMS)
        return static_cast<int>(static_cast<osgDB::VectorBaseSerializer&>(*_serializer).size(object));
    return static_cast<int>(listItems(object).size());
}

Value SerializerProperty::getItem(const Value& instance, int index) const
{
    const osg::Object& object = objectOf(instance);
    if (_access == VECTOR_ITEMS)
    {
        const void* item =
            static_cast<osgDB::VectorBaseSerializer&>(*_serializer).getElement(object, static_cast<unsigned int>(index));
        if (!item)
            throw Exception(describe() + " has no item " + std::to_string(index));
        return _codec.readItem(item);
    }
    return listItems(object).at(static_cast<std::size_t>(index));
}

void SerializerProperty::setItem(const Value& instance, int index, const Value& value) const
{
    osg::Object& object = objectOf(instance);
    if (_access == VECTOR_ITEMS)
    {
        const auto& vector = static_cast<osgDB::VectorBaseSerializer&>(*_serializer);
        _codec.writeItem(value, [&](void* item) { vector.setElement(object, static_cast<unsigned int>(index), item); });
        return;
    }
    ValueList items = listItems(object);
    items.at(static_cast<std::size_t>(index)) = value;
    SerializerOutput output;
    output.stream() << static_cast<unsigned int>(items.size());
    for (const Value& item : items)
        _codec.write(output.stream(), item);
    read(object, output.bytes());
}

} // namespace detail
} // namespace osgIntrospection
