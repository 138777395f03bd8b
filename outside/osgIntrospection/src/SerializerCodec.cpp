/*
 * Supplies the functions that carry values between osgDB's serializer streams, or raw items in
 * memory, and the reflection layer's Value. Templates build a codec per C++ type, and two tables
 * built on first use hold them: entries for values, found by C++ name or serializer tag, and a map
 * for items held as osg::ref_ptr. Each codec takes its reflected type when it is built, so the
 * value types must be declared before the first lookup; Reflection::initialize therefore declares
 * them first. Enumerations get a codec of their own, derived from the one for int.
 */
#include "SerializerCodec.h"

#include "TypeNames.h"

#include <osgIntrospection/Reflection.h>

#include <osg/Array>
#include <osg/Drawable>
#include <osg/Node>
#include <osg/PrimitiveSet>

#include <map>

namespace osgIntrospection {
namespace detail {

namespace {

typedef osgDB::BaseSerializer Tag;

/** Values of C++ type T, reported as `typeName`. */
template<class T>
SerializerCodec plain(const std::string& typeName)
{
    SerializerCodec codec;
    // Looked up once and captured by pointer. A name unknown at this moment would tie the codec to
    // an undefined placeholder for good.
    const Type* type = &Reflection::getType(typeName);
    codec.type = type;
    codec.read = [type](osgDB::InputStream& in) {
        // Value-initialized, so numbers start at zero even if the stream delivers nothing.
        T value{};
        in >> value;
        // Sets the reported type explicitly, since one C++ type can serve several names: GLenum
        // and unsigned int are the same to the compiler.
        return Value::withType(Value(value), *type);
    };
    codec.write = [](osgDB::OutputStream& out, const Value& value) { out << variant_cast<T>(value); };
    // The address must point to a real T, as the cast checks nothing.
    codec.readItem = [type](const void* item) { return Value::withType(Value(*static_cast<const T*>(item)), *type); };
    codec.writeItem = [](const Value& value, const SerializerCodec::UseItem& use) {
        T item = variant_cast<T>(value);
        // The item lives only during this call, so use must copy what it needs and not keep the
        // address.
        use(&item);
    };
    // The size of one item in the form that readItem and writeItem work with, here T itself.
    codec.itemSize = sizeof(T);
    return codec;
}

/** Values kept by the serializer as `Stored` but reported (and edited) as `Shown`. */
template<class Stored, class Shown>
SerializerCodec shownAs(const std::string& typeName)
{
    SerializerCodec codec;
    const Type* type = &Reflection::getType(typeName);
    codec.type = type;
    codec.read = [](osgDB::InputStream& in) {
        Stored value;
        in >> value;
        // Two steps: the stream fills a Stored, which variant_cast then turns into the Shown that
        // the caller sees.
        return Value(variant_cast<Shown>(Value(value)));
    };
    codec.write = [](osgDB::OutputStream& out, const Value& value) {
        // Goes through Shown first, so whatever converts to Shown can be written, even if it has
        // no direct conversion to Stored. Both directions between the two types must be known to
        // variant_cast.
        out << variant_cast<Stored>(Value(variant_cast<Shown>(value)));
    };
    codec.readItem = [](const void* item) { return Value(variant_cast<Shown>(Value(*static_cast<const Stored*>(item)))); };
    codec.writeItem = [](const Value& value, const SerializerCodec::UseItem& use) {
        Stored item = variant_cast<Stored>(Value(variant_cast<Shown>(value)));
        use(&item);
    };
    // Measures Stored, not Shown, because that is what lies in memory.
    codec.itemSize = sizeof(Stored);
    return codec;
}

template<class Bound, class BoundF, class BoundD>
SerializerCodec bound(const std::string& typeName, bool doublePrecision)
{
    // OSG's build settings decide whether Bound is the float or the double variant. If it is
    // BoundD, a double bound is handled as it is, and a float bound is read as BoundF but shown as
    // Bound. Either way users meet a single type.
    if (doublePrecision)
        return std::is_same_v<Bound, BoundD> ? plain<BoundD>(typeName) : shownAs<BoundD, Bound>(typeName);
    return std::is_same_v<Bound, BoundF> ? plain<BoundF>(typeName) : shownAs<BoundF, Bound>(typeName);
}

struct Entry
{
    // Compared letter by letter in byCppName, so it must be spelled just as callers pass it.
    const char* cppName;
    // RW_UNDEFINED marks a row that can be reached by name only, as byTag refuses that tag.
    Tag::Type tag;
    SerializerCodec codec;
};

const std::vector<Entry>& entries()
{
    // Built on the first call and constant afterwards, so the codec addresses handed out by the
    // lookups stay valid.
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t;
        t.push_back({"bool", Tag::RW_BOOL, plain<bool>("bool")});
        t.push_back({"char", Tag::RW_CHAR, plain<char>("char")});
        t.push_back({"signed char", Tag::RW_UNDEFINED, plain<signed char>("signed char")});
        t.push_back({"unsigned char", Tag::RW_UCHAR, plain<unsigned char>("unsigned char")});
        t.push_back({"short", Tag::RW_SHORT, plain<short>("short")});
        t.push_back({"unsigned short", Tag::RW_USHORT, plain<unsigned short>("unsigned short")});
        t.push_back({"int", Tag::RW_INT, plain<int>("int")});
        t.push_back({"unsigned int", Tag::RW_UINT, plain<unsigned int>("unsigned int")});
        // The first name is the one searched for, the second is the reflected type: "long" is
        // found here but reported as "long int".
        t.push_back({"long", Tag::RW_UNDEFINED, plain<long>("long int")});
        t.push_back({"unsigned long", Tag::RW_UNDEFINED, plain<unsigned long>("unsigned long int")});
        t.push_back({"float", Tag::RW_FLOAT, plain<float>("float")});
        t.push_back({"double", Tag::RW_DOUBLE, plain<double>("double")});
        t.push_back({"std::string", Tag::RW_STRING, plain<std::string>("std::string")});
        t.push_back({"", Tag::RW_GLENUM, plain<GLenum>("GLenum")});
        t.push_back({"osg::Vec2f", Tag::RW_VEC2F, plain<osg::Vec2f>("osg::Vec2f")});
        t.push_back({"osg::Vec2d", Tag::RW_VEC2D, plain<osg::Vec2d>("osg::Vec2d")});
        t.push_back({"osg::Vec2b", Tag::RW_VEC2B, plain<osg::Vec2b>("osg::Vec2b")});
        t.push_back({"osg::Vec2ub", Tag::RW_VEC2UB, plain<osg::Vec2ub>("osg::Vec2ub")});
        t.push_back({"osg::Vec2s", Tag::RW_VEC2S, plain<osg::Vec2s>("osg::Vec2s")});
        t.push_back({"osg::Vec2us", Tag::RW_VEC2US, plain<osg::Vec2us>("osg::Vec2us")});
        t.push_back({"osg::Vec2i", Tag::RW_VEC2I, plain<osg::Vec2i>("osg::Vec2i")});
        t.push_back({"osg::Vec2ui", Tag::RW_VEC2UI, plain<osg::Vec2ui>("osg::Vec2ui")});
        t.push_back({"osg::Vec3f", Tag::RW_VEC3F, plain<osg::Vec3f>("osg::Vec3f")});
        t.push_back({"osg::Vec3d", Tag::RW_VEC3D, plain<osg::Vec3d>("osg::Vec3d")});
        t.push_back({"osg::Vec3b", Tag::RW_VEC3B, plain<osg::Vec3b>("osg::Vec3b")});
        t.push_back({"osg::Vec3ub", Tag::RW_VEC3UB, plain<osg::Vec3ub>("osg::Vec3ub")});
        t.push_back({"osg::Vec3s", Tag::RW_VEC3S, plain<osg::Vec3s>("osg::Vec3s")});
        t.push_back({"osg::Vec3us", Tag::RW_VEC3US, plain<osg::Vec3us>("osg::Vec3us")});
        t.push_back({"osg::Vec3i", Tag::RW_VEC3I, plain<osg::Vec3i>("osg::Vec3i")});
        t.push_back({"osg::Vec3ui", Tag::RW_VEC3UI, plain<osg::Vec3ui>("osg::Vec3ui")});
        t.push_back({"osg::Vec4f", Tag::RW_VEC4F, plain<osg::Vec4f>("osg::Vec4f")});
        t.push_back({"osg::Vec4d", Tag::RW_VEC4D, plain<osg::Vec4d>("osg::Vec4d")});
        t.push_back({"osg::Vec4b", Tag::RW_VEC4B, plain<osg::Vec4b>("osg::Vec4b")});
        t.push_back({"osg::Vec4ub", Tag::RW_VEC4UB, plain<osg::Vec4ub>("osg::Vec4ub")});
        t.push_back({"osg::Vec4s", Tag::RW_VEC4S, plain<osg::Vec4s>("osg::Vec4s")});
        t.push_back({"osg::Vec4us", Tag::RW_VEC4US, plain<osg::Vec4us>("osg::Vec4us")});
        t.push_back({"osg::Vec4i", Tag::RW_VEC4I, plain<osg::Vec4i>("osg::Vec4i")});
        t.push_back({"osg::Vec4ui", Tag::RW_VEC4UI, plain<osg::Vec4ui>("osg::Vec4ui")});
        t.push_back({"osg::Quat", Tag::RW_QUAT, plain<osg::Quat>("osg::Quat")});
        t.push_back({"osg::Plane", Tag::RW_PLANE, plain<osg::Plane>("osg::Plane")});
        t.push_back({"osg::Matrixf", Tag::RW_MATRIXF, plain<osg::Matrixf>("osg::Matrixf")});
        t.push_back({"osg::Matrixd", Tag::RW_MATRIXD, plain<osg::Matrixd>("osg::Matrixd")});
        t.push_back({"", Tag::RW_MATRIX, plain<osg::Matrixd>("osg::Matrixd")});
        // Searched for under the template's spelling but reported as osg::BoundingBox, the same
        // type as the double row below.
        t.push_back({"osg::BoundingBoxImpl<osg::Vec3f>", Tag::RW_BOUNDINGBOXF,
                     bound<osg::BoundingBox, osg::BoundingBoxf, osg::BoundingBoxd>("osg::BoundingBox", false)});
        t.push_back({"osg::BoundingBoxImpl<osg::Vec3d>", Tag::RW_BOUNDINGBOXD,
                     bound<osg::BoundingBox, osg::BoundingBoxf, osg::BoundingBoxd>("osg::BoundingBox", true)});
        t.push_back({"osg::BoundingSphereImpl<osg::Vec3f>", Tag::RW_BOUNDINGSPHEREF,
                     bound<osg::BoundingSphere, osg::BoundingSpheref, osg::BoundingSphered>("osg::BoundingSphere",
                                                                                           false)});
        t.push_back({"osg::BoundingSphereImpl<osg::Vec3d>", Tag::RW_BOUNDINGSPHERED,
                     bound<osg::BoundingSphere, osg::BoundingSpheref, osg::BoundingSphered>("osg::BoundingSphere",
                                                                                           true)});
        return t;
    }();
    return table;
}

/** Items held as osg::ref_ptr<T>, shown as "T *". */
template<class T>
SerializerCodec objectItems(const std::string& className)
{
    SerializerCodec codec;
    // Declares the class if it is not known yet, so the pointer type exists even when no wrapper
    // has named the class.
    const Type* type = &Reflection::getPointerType(Reflection::declareClass(className));
    codec.type = type;
    codec.readItem = [type](const void* item) {
        // The item is the ref_ptr itself, not the object, so it is read as an osg::ref_ptr<T>
        // before its pointer is taken.
        return Value::pointer(static_cast<const osg::ref_ptr<T>*>(item)->get(), *type);
    };
    codec.writeItem = [](const Value& value, const SerializerCodec::UseItem& use) {
        // The local ref_ptr keeps the object alive while use runs. To hold the object longer, use
        // must copy the ref_ptr and so take its own reference.
        osg::ref_ptr<T> item = variant_cast<T*>(value);
        use(&item);
    };
    // Neither read nor write is set in this codec: it serves items in memory, not values in a
    // stream.
    codec.itemSize = sizeof(osg::ref_ptr<T>);
    return codec;
}

} // namespace

// Searches from the top, so the first row with the name wins. Null means that the C++ type has no
// codec, and callers must check for it.
const SerializerCodec* SerializerCodec::byCppName(const std::string& name)
{
    if (name.empty())
        return nullptr;
    for (const Entry& entry : entries())
        if (name == entry.cppName)
            return &entry.codec;
    return nullptr;
}

const SerializerCodec* SerializerCodec::byTag(osgDB::BaseSerializer::Type tag)
{
    // Several rows carry this tag, so searching for it would return an unrelated type, namely the
    // codec for signed char.
    if (tag == Tag::RW_UNDEFINED)
        return nullptr;
    for (const Entry& entry : entries())
        if (entry.tag == tag)
            return &entry.codec;
    return nullptr;
}

SerializerCodec SerializerCodec::forEnum(const Type& enumType)
{
    // Starts from the int codec and keeps its write, so an enumeration value is converted to int
    // and written as a number.
    SerializerCodec codec = plain<int>("int");
    const Type* type = &enumType;
    codec.type = type;
    codec.read = [type](osgDB::InputStream& in) {
        int value = 0;
        in >> value;
        // A 2 in the stream becomes an int 2 reported as enumType. The type is captured by address
        // and must outlive the codec.
        return Value::withType(Value(value), *type);
    };
    // Cleared because the int versions would treat an item in memory as a plain int and report it
    // as one.
    codec.readItem = nullptr;
    codec.writeItem = nullptr;
    return codec;
}

const SerializerCodec* SerializerCodec::forObjectItems(const std::string& className)
{
    // Only classes whose osg::ref_ptr we can name here: the items' pointers
    // must be converted with the class known, never reinterpreted.
    static const std::map<std::string, SerializerCodec> codecs = [] {
        std::map<std::string, SerializerCodec> m;
        m["osg::PrimitiveSet"] = objectItems<osg::PrimitiveSet>("osg::PrimitiveSet");
        m["osg::Array"] = objectItems<osg::Array>("osg::Array");
        m["osg::Node"] = objectItems<osg::Node>("osg::Node");
        m["osg::Drawable"] = objectItems<osg::Drawable>("osg::Drawable");
        m["osg::Object"] = objectItems<osg::Object>("osg::Object");
        return m;
    }();
    // The name must match exactly: a subclass such as osg::Geode gets null, although osg::Node is
    // in the map.
    auto found = codecs.find(className);
    return found != codecs.end() ? &found->second : nullptr;
}

} // namespace detail
} // namespace osgIntrospection
