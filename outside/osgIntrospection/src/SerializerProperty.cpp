/*
 * Reads and writes properties of osg::Objects through osgDB serializers. Streamed values go
 * through bytes: the serializer writes the object into a SerializerOutput and the codec reads a
 * Value back, while setting runs the other way round. Object and image pointers use the
 * serializer's own get and set, and vector items are reached by address. objectOf() checks the
 * instance before the serializer touches it. access() offers a quicker path for values of fixed
 * size, which copies raw bytes through streams shared by the thread and skips the codec.
 */
#include "SerializerProperty.h"

#include "MemberAccess.h"

#include "SerializerInput.h"
#include "SerializerOutput.h"

#include <osgIntrospection/Reflection.h>

#include <osg/Image>
#include <osg/Matrixd>
#include <osg/Matrixf>
#include <osg/Quat>
#include <osg/Vec2b>
#include <osg/Vec2d>
#include <osg/Vec2f>
#include <osg/Vec2s>
#include <osg/Vec3b>
#include <osg/Vec3d>
#include <osg/Vec3f>
#include <osg/Vec3s>
#include <osg/Vec4b>
#include <osg/Vec4d>
#include <osg/Vec4f>
#include <osg/Vec4s>
#include <osg/Vec4ub>

#include <cstring>
#include <type_traits>

namespace osgIntrospection {
namespace detail {

// Vectors and lists become ARRAY properties, served by count(), getItem() and setItem(); the rest
// are SIMPLE. The codec is copied, so a temporary one may be passed.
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
    // Each row holds the declaring class, the property and the subclass refused.
    static const char* const unsafe[][3] = {
        {"osgAnimation::Action", "Loop", "osgAnimation::ActionStripAnimation"},
    };
    // Classes derived from the listed subclass are refused as well; other subclasses of the
    // declaring class still pass.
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
    // The serializer casts without a check of its own, so the type test must come before the
    // reference is handed out.
    const Type& dynamicType = Reflection::getObjectType(object);
    if (!dynamicType.isSubTypeOf(getDeclaringType()))
        throw Exception(describe() + ": a " + dynamicType.getQualifiedName() + " has no such property");
    if (unsafeRead(getDeclaringType(), getName(), dynamicType))
        throw Exception(describe() + " cannot be reached safely on a " + dynamicType.getQualifiedName());
    return *object;
}

std::string SerializerProperty::written(const osg::Object& object) const
{
    // A new output for each call means the bytes hold this one value and nothing from an earlier
    // write.
    SerializerOutput output;
    if (!_serializer->write(output.stream(), object) || output.stream().getException())
        throw Exception(describe() + ": the serializer could not write the value");
    return output.bytes();
}

void SerializerProperty::read(osg::Object& object, const std::string& bytes) const
{
    SerializerInput input(bytes);
    // Success needs both the serializer's consent and no byte left over, so a value of the wrong
    // layout raises an exception.
    if (!_serializer->read(input.stream(), object) || !input.consumedExactly())
        throw Exception(describe() + ": the serializer did not take the value");
}

namespace {

/** Where the numbers of a value are, one after the other as the binary
 *  stream writes them. */
template<class T>
void* numbersOf(T* value)
{
    return value;
}
// These overloads win over the template for their exact types. They must stand ahead of
// StreamedAccess, whose call finds only the overloads of this namespace declared before it.
void* numbersOf(osg::Quat* value)
{
    return &value->_v[0];
}
void* numbersOf(osg::Matrixf* value)
{
    return value->ptr();
}
void* numbersOf(osg::Matrixd* value)
{
    return value->ptr();
}

/** The streams every streamed access of this thread writes and reads
 *  through: one pair, warm in the cache, instead of a pair of cold ones
 *  per access. A serializer reads the whole value before it calls the
 *  object's setter, so a setter that reached another access could not
 *  disturb the read. */
SerializerOutput& sharedOutput()
{
    static thread_local SerializerOutput output;
    return output;
}

SerializerInput& sharedInput()
{
    // Starts out empty; set() gives it bytes through reset() before each read.
    static thread_local SerializerInput input{std::string()};
    return input;
}

/** A value of the plain type T, whose bytes in the serializer's binary
 *  stream are its numbers as they lie in memory. */
template<class T>
class StreamedAccess : public PropertyAccessor
{
public:
    // The serializer is kept alive by reference count but the object is only referred to, so the
    // accessor must not outlive the object.
    StreamedAccess(osgDB::BaseSerializer& serializer, osg::Object& object, bool canSet)
        : _serializer(&serializer), _object(object), _canSet(canSet)
    {
    }

    const std::type_info& getValueType() const override { return typeid(T); }
    bool canGet() const override { return true; }
    bool canSet() const override { return _canSet; }

    /** Whether the serializer writes this object's value as the bytes of a T. */
    bool fits()
    {
        // Tries one real write and compares sizes: an osg::Vec3f must give 3 * 4 = 12 bytes.
        // Passing here is what lets get() copy the bytes straight into a T.
        SerializerOutput& output = sharedOutput();
        output.clear();
        return _serializer->write(output.stream(), _object) && output.bytes().size() == sizeof(T);
    }

    void get(void* value) const override
    {
        SerializerOutput& output = sharedOutput();
        output.clear();
        // The size is tested again on each read, so the copy never runs past the written bytes; on
        // a mismatch the caller's value stays unchanged.
        if (_serializer->write(output.stream(), _object) && output.bytes().size() == sizeof(T))
            std::memcpy(numbersOf(static_cast<T*>(value)), output.bytes().data(), sizeof(T));
    }

    void set(const void* value) const override
    {
        if (!_canSet)
            return;
        SerializerInput& input = sharedInput();
        // The const_cast only serves numbersOf(), which takes a mutable pointer; reset() copies
        // the bytes and changes nothing in the value.
        input.reset(numbersOf(const_cast<T*>(static_cast<const T*>(value))), sizeof(T));
        _serializer->read(input.stream(), _object);
    }

private:
    osg::ref_ptr<osgDB::BaseSerializer> _serializer;
    osg::Object& _object;
    bool _canSet;
};

// Returns null when the trial write does not give the bytes of a T, so the caller has to do
// without direct access.
template<class T>
std::unique_ptr<PropertyAccessor> streamedAccess(osgDB::BaseSerializer& serializer, osg::Object& object, bool canSet)
{
    auto access = std::make_unique<StreamedAccess<T>>(serializer, object, canSet);
    if (!access->fits())
        return nullptr;
    return access;
}

// Walks the type list in order and builds the accessor for the T whose typeid matches. A type not
// in the list, or one that fails its trial write, gives null.
template<class... T>
std::unique_ptr<PropertyAccessor> streamedAccessOf(const std::type_info& type, osgDB::BaseSerializer& serializer,
                                                 osg::Object& object, bool canSet)
{
    std::unique_ptr<PropertyAccessor> access;
    ((!access && type == typeid(T) ? (access = streamedAccess<T>(serializer, object, canSet), 0) : 0), ...);
    return access;
}

} // namespace

std::unique_ptr<PropertyAccessor> SerializerProperty::access(osg::Referenced* object, int index) const
{
    // An index of -1 means the property as a whole. Being able to get is required even for a
    // caller that only sets, because fits() has to write the value once.
    if (_access != STREAMED_VALUE || index != -1 || !canGet() || !_codec.type)
        return nullptr;
    osg::Object* target = nullptr;
    // Here a wrong instance means no direct access rather than an error, so the exception from
    // objectOf() becomes null.
    try
    {
        target = &objectOf(Value(object));
    }
    catch (const Exception&)
    {
        return nullptr;
    }
    const Type& type = *_codec.type;
    // Enumerations are tested first because their values travel as int, whatever their own C++
    // type is.
    if (type.isEnum())
        return streamedAccess<int>(*_serializer, *target, canSet());
    if (!type.hasStdTypeInfo())
        return nullptr;
    // Access to the member itself is preferred, and the stream is used only when memberAccess()
    // gives none.
    if (auto direct = memberAccess(*_serializer, *target, type.getStdTypeInfo(), canSet()))
        return direct;
    // Only types whose stream bytes equal their numbers in memory belong in this list. std::string
    // cannot join it: its stream form is a length and characters, not the bytes of the string
    // object.
    return streamedAccessOf<bool, char, signed char, unsigned char, short, unsigned short, int, unsigned int, long,
                            unsigned long, long long, unsigned long long, float, double, osg::Vec2f, osg::Vec3f,
                            osg::Vec4f, osg::Vec2d, osg::Vec3d, osg::Vec4d, osg::Vec2b, osg::Vec3b, osg::Vec4b,
                            osg::Vec2s, osg::Vec3s, osg::Vec4s, osg::Vec4ub, osg::Quat, osg::Matrixf, osg::Matrixd>(
        type.getStdTypeInfo(), *_serializer, *target, canSet());
}

Value SerializerProperty::get(const Value& instance) const
{
    osg::Object& object = objectOf(instance);
    switch (_access)
    {
    case OBJECT_POINTER:
    {
        // The serializer stores the pointer through the address it is given. It starts as null, so
        // a get that stores nothing yields a null pointer value.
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
        // Leftover or lacking bytes show that the codec and the serializer disagree on the type,
        // so the value just read is not returned.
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
        // The cast gives null both for a null pointer and for an object of another type;
        // isNullPointer() tells them apart, so null can be set but a wrong type throws.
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
        // The codec lays the value out as the serializer would have written it; read() then lets
        // the serializer parse it and call the setter.
        _codec.write(output.stream(), value);
        read(object, output.bytes());
    }
    }
}

ValueList SerializerProperty::listItems(const osg::Object& object) const
{
    // The list is an unsigned count followed by its items: three ints take 4 + 3 * 4 = 16 bytes.
    SerializerInput input(written(object));
    unsigned int size = 0;
    input.stream() >> size;
    ValueList items;
    // A stream exception ends the loop early, so a count larger than the data does not keep it
    // running.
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
    // The cast is unchecked because PropertyBuilder::vector() picks VECTOR_ITEMS only after a
    // dynamic_cast to VectorBaseSerializer has succeeded.
    if (_access == VECTOR_ITEMS)
        return static_cast<int>(static_cast<osgDB::VectorBaseSerializer&>(*_serializer).size(object));
    // A streamed list has no size query, so counting it costs a full write and read of the items.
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
    // at() throws std::out_of_range past the end; a negative index turns into a huge unsigned one
    // and throws too.
    return listItems(object).at(static_cast<std::size_t>(index));
}

void SerializerProperty::setItem(const Value& instance, int index, const Value& value) const
{
    osg::Object& object = objectOf(instance);
    if (_access == VECTOR_ITEMS)
    {
        const auto& vector = static_cast<osgDB::VectorBaseSerializer&>(*_serializer);
        // setElement() runs inside the callback, since the codec lends the item's address only for
        // that call.
        _codec.writeItem(value, [&](void* item) { vector.setElement(object, static_cast<unsigned int>(index), item); });
        return;
    }
    // One item of a streamed list cannot be replaced alone, so the whole list is read, changed and
    // written back: setting index 1 of {1, 2, 3} to 9 streams 3, 1, 9, 3, where the first 3 is the
    // count.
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
