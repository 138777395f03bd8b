// The value types every property table names, and the conversions between
// them that reading and writing values through wider types relies on.

#include "Loaders.h"

#include <osgIntrospection/Reflection.h>

#include <osg/BoundingBox>
#include <osg/BoundingSphere>
#include <osg/GL>
#include <osg/Matrixd>
#include <osg/Matrixf>
#include <osg/Plane>
#include <osg/Quat>
#include <osg/Vec2b>
#include <osg/Vec2d>
#include <osg/Vec2f>
#include <osg/Vec2i>
#include <osg/Vec2s>
#include <osg/Vec2ub>
#include <osg/Vec2ui>
#include <osg/Vec2us>
#include <osg/Vec3b>
#include <osg/Vec3d>
#include <osg/Vec3f>
#include <osg/Vec3i>
#include <osg/Vec3s>
#include <osg/Vec3ub>
#include <osg/Vec3ui>
#include <osg/Vec3us>
#include <osg/Vec4b>
#include <osg/Vec4d>
#include <osg/Vec4f>
#include <osg/Vec4i>
#include <osg/Vec4s>
#include <osg/Vec4ub>
#include <osg/Vec4ui>
#include <osg/Vec4us>
#include <osgParticle/range>
#include <osgText/String>

namespace osgIntrospection {
namespace detail {

namespace {

// Registers an integer type with a conversion from long long. The cast keeps only what fits: 300
// given to unsigned char becomes 44. The empty last argument means no function for double is
// supplied, unlike in floating().
template<class T>
void integral(const std::string& name)
{
    Type& type = Reflection::declareAtomic<T>(name);
    Reflection::setNumberConversions(type, [](long long value) { return Value(static_cast<T>(value)); }, {});
}

void boolean()
{
    Type& type = Reflection::declareAtomic<bool>("bool");
    // Compares with zero, so 2 and -1 both become true.
    Reflection::setNumberConversions(type, [](long long value) { return Value(value != 0); }, {});
}

template<class T>
void floating(const std::string& name)
{
    Type& type = Reflection::declareAtomic<T>(name);
    // Both number sources are supplied, so a fraction need not pass through an integer. Narrowing
    // can round: 16777217 becomes 16777216 as a float.
    Reflection::setNumberConversions(type, [](long long value) { return Value(static_cast<T>(value)); },
                                     [](double value) { return Value(static_cast<T>(value)); });
}

/** GLenum is unsigned int to C++, so it has no type_info of its own: its
 *  values are unsigned ints that stand for "GLenum". */
void glEnum()
{
    // Declared by name with a null type_info, since typeid(GLenum) is the one "unsigned int"
    // already uses. Values must therefore be tagged through withType, or they would report
    // unsigned int.
    Type& type = Reflection::declareAtomic("GLenum", nullptr, {});
    // The lambdas below keep this pointer and use it long after this function returns, so the Type
    // has to stay at the same address for as long as they can be called.
    const Type* self = &type;
    Reflection::setFactory(type, [self] { return Value::withType(Value(GLenum(0)), *self); });
    // The cast wraps as for any unsigned int, so -1 becomes 4294967295; the tag then makes the
    // result a GLenum.
    Reflection::setNumberConversions(
        type, [self](long long value) { return Value::withType(Value(static_cast<GLenum>(value)), *self); }, {});
}

template<class From, class To>
void vectorConverter()
{
    // The families below pair every vector with every other and also with itself; this drops the
    // pairing with itself.
    if constexpr (!std::is_same_v<From, To>)
    {
        Reflection::addConverter<From, To>([](const From& from) {
            To to;
            // The bound comes from From alone, so To needs at least as many components. Values are
            // cast, not rescaled: 1.9 becomes 1 in an integer vector, and a colour component of
            // 1.0 becomes 1 in a Vec4ub, not 255.
            for (int i = 0; i < From::num_components; ++i)
                to[i] = static_cast<typename To::value_type>(from[i]);
            return to;
        });
    }
}

/** Every vector of the list converts to every other (same dimension). */
template<class... Vectors>
struct VectorFamily
{
    // Fixes the source type and folds over all targets, while declare() folds over the sources.
    // Eight vectors give 64 pairs, of which 8 are a type with itself, leaving 56 converters.
    template<class From>
    static void from()
    {
        (vectorConverter<From, Vectors>(), ...);
    }
    static void declare() { (from<Vectors>(), ...); }
};

// Registers a type without number conversions; converters to other types are added separately
// where they make sense.
template<class T>
void atomic(const std::string& name)
{
    Reflection::declareAtomic<T>(name);
}

void declareVectors()
{
    atomic<osg::Vec2f>("osg::Vec2f");
    atomic<osg::Vec2d>("osg::Vec2d");
    atomic<osg::Vec2b>("osg::Vec2b");
    atomic<osg::Vec2ub>("osg::Vec2ub");
    atomic<osg::Vec2s>("osg::Vec2s");
    atomic<osg::Vec2us>("osg::Vec2us");
    atomic<osg::Vec2i>("osg::Vec2i");
    atomic<osg::Vec2ui>("osg::Vec2ui");
    atomic<osg::Vec3f>("osg::Vec3f");
    atomic<osg::Vec3d>("osg::Vec3d");
    atomic<osg::Vec3b>("osg::Vec3b");
    atomic<osg::Vec3ub>("osg::Vec3ub");
    atomic<osg::Vec3s>("osg::Vec3s");
    atomic<osg::Vec3us>("osg::Vec3us");
    atomic<osg::Vec3i>("osg::Vec3i");
    atomic<osg::Vec3ui>("osg::Vec3ui");
    atomic<osg::Vec4f>("osg::Vec4f");
    atomic<osg::Vec4d>("osg::Vec4d");
    atomic<osg::Vec4b>("osg::Vec4b");
    atomic<osg::Vec4ub>("osg::Vec4ub");
    atomic<osg::Vec4s>("osg::Vec4s");
    atomic<osg::Vec4us>("osg::Vec4us");
    atomic<osg::Vec4i>("osg::Vec4i");
    atomic<osg::Vec4ui>("osg::Vec4ui");
    // The short names share the Type of the float vectors instead of getting their own. The lookup
    // needs the float vectors to be declared already, so these lines stay below them.
    Reflection::addAlias("osg::Vec2", Reflection::getType("osg::Vec2f"));
    Reflection::addAlias("osg::Vec3", Reflection::getType("osg::Vec3f"));
    Reflection::addAlias("osg::Vec4", Reflection::getType("osg::Vec4f"));

    // One family per dimension, because vectorConverter copies component by component. A vector
    // type added above gets converters only if it is listed here too.
    VectorFamily<osg::Vec2f, osg::Vec2d, osg::Vec2b, osg::Vec2ub, osg::Vec2s, osg::Vec2us, osg::Vec2i,
                 osg::Vec2ui>::declare();
    VectorFamily<osg::Vec3f, osg::Vec3d, osg::Vec3b, osg::Vec3ub, osg::Vec3s, osg::Vec3us, osg::Vec3i,
                 osg::Vec3ui>::declare();
    VectorFamily<osg::Vec4f, osg::Vec4d, osg::Vec4b, osg::Vec4ub, osg::Vec4s, osg::Vec4us, osg::Vec4i,
                 osg::Vec4ui>::declare();
}

void declareMatricesAndShapes()
{
    atomic<osg::Quat>("osg::Quat");
    atomic<osg::Plane>("osg::Plane");
    atomic<osg::Matrixf>("osg::Matrixf");
    atomic<osg::Matrixd>("osg::Matrixd");
    // osg::Matrix is the same Type as osg::Matrixd; single precision matrices reach it through the
    // converter below, and the way back loses precision.
    Reflection::addAlias("osg::Matrix", Reflection::getType("osg::Matrixd"));
    Reflection::addConverter<osg::Matrixf, osg::Matrixd>([](const osg::Matrixf& m) { return osg::Matrixd(m); });
    Reflection::addConverter<osg::Matrixd, osg::Matrixf>([](const osg::Matrixd& m) { return osg::Matrixf(m); });
    // A quaternion is exposed as its four components x, y, z, w, unchanged and not normalized.
    // asVec4 yields doubles, so the Vec4f variant narrows in a second step. Only the two floating
    // point Vec4 types are linked directly.
    Reflection::addConverter<osg::Quat, osg::Vec4d>([](const osg::Quat& q) { return q.asVec4(); });
    Reflection::addConverter<osg::Quat, osg::Vec4f>([](const osg::Quat& q) { return osg::Vec4f(q.asVec4()); });
    Reflection::addConverter<osg::Vec4d, osg::Quat>([](const osg::Vec4d& v) { return osg::Quat(v); });
    Reflection::addConverter<osg::Vec4f, osg::Quat>([](const osg::Vec4f& v) { return osg::Quat(v); });
    // The four numbers are the plane's coefficients a, b, c, d of ax + by + cz + d = 0, in that
    // order in both directions.
    Reflection::addConverter<osg::Plane, osg::Vec4d>([](const osg::Plane& p) { return p.asVec4(); });
    Reflection::addConverter<osg::Plane, osg::Vec4f>([](const osg::Plane& p) { return osg::Vec4f(p.asVec4()); });
    Reflection::addConverter<osg::Vec4d, osg::Plane>([](const osg::Vec4d& v) { return osg::Plane(v); });
    Reflection::addConverter<osg::Vec4f, osg::Plane>([](const osg::Vec4f& v) { return osg::Plane(v); });

    // The one bounding sphere and box the program shows are OSG's default
    // ones (single precision here); the other precision converts to them.
    atomic<osg::BoundingSphere>("osg::BoundingSphere");
    atomic<osg::BoundingBox>("osg::BoundingBox");
    // osg::BoundingSphere is a typedef for one of the two precisions, chosen by OSG's build
    // settings. Only the other precision is declared, and the matching one becomes an alias;
    // declaring it again would register one C++ type under two names.
    if (typeid(osg::BoundingSphere) == typeid(osg::BoundingSpheref))
    {
        atomic<osg::BoundingSphered>("osg::BoundingSphered");
        Reflection::addAlias("osg::BoundingSpheref", Reflection::getType("osg::BoundingSphere"));
    }
    else
    {
        atomic<osg::BoundingSpheref>("osg::BoundingSpheref");
        Reflection::addAlias("osg::BoundingSphered", Reflection::getType("osg::BoundingSphere"));
    }
    // Tested apart from the sphere, because OSG configures the precision of the two typedefs
    // separately.
    if (typeid(osg::BoundingBox) == typeid(osg::BoundingBoxf))
    {
        atomic<osg::BoundingBoxd>("osg::BoundingBoxd");
        Reflection::addAlias("osg::BoundingBoxf", Reflection::getType("osg::BoundingBox"));
    }
    else
    {
        atomic<osg::BoundingBoxf>("osg::BoundingBoxf");
        Reflection::addAlias("osg::BoundingBoxd", Reflection::getType("osg::BoundingBox"));
    }
    // The converters name both precisions explicitly, so they hold whichever branch ran above. The
    // radius is copied as it is, so an unset sphere with radius -1 stays invalid.
    Reflection::addConverter<osg::BoundingSphered, osg::BoundingSpheref>([](const osg::BoundingSphered& s) {
        return osg::BoundingSpheref(osg::Vec3f(s.center()), static_cast<float>(s.radius()));
    });
    Reflection::addConverter<osg::BoundingSpheref, osg::BoundingSphered>([](const osg::BoundingSpheref& s) {
        return osg::BoundingSphered(osg::Vec3d(s.center()), s.radius());
    });
    Reflection::addConverter<osg::BoundingBoxd, osg::BoundingBoxf>([](const osg::BoundingBoxd& b) {
        return osg::BoundingBoxf(osg::Vec3f(b._min), osg::Vec3f(b._max));
    });
    // Copies the corners instead of expanding a new box by them, so an empty box, whose minimum
    // lies above its maximum, stays empty.
    Reflection::addConverter<osg::BoundingBoxf, osg::BoundingBoxd>([](const osg::BoundingBoxf& b) {
        return osg::BoundingBoxd(osg::Vec3d(b._min), osg::Vec3d(b._max));
    });
}

void declareTextAndParticles()
{
    atomic<osgText::String>("osgText::String");
    // UTF-8 is named explicitly in this direction and used in the other, so non-ASCII text
    // survives the round trip. Without it the bytes of a multibyte character could be read as
    // separate characters.
    Reflection::addConverter<std::string, osgText::String>([](const std::string& text) {
        return osgText::String(text, osgText::String::ENCODING_UTF8);
    });
    Reflection::addConverter<osgText::String, std::string>(
        [](const osgText::String& text) { return text.createUTF8EncodedString(); });

    // These names carry spaces inside the brackets, unlike the demangled
    // "osgParticle::range<float>".
    atomic<osgParticle::rangef>("osgParticle::range< float >");
    atomic<osgParticle::rangev2>("osgParticle::range< osg::Vec2 >");
    atomic<osgParticle::rangev3>("osgParticle::range< osg::Vec3 >");
    atomic<osgParticle::rangev4>("osgParticle::range< osg::Vec4 >");
}

} // namespace

// Registers the scalars first, then their aliases, then the compound types. An alias can only be
// bound once its target is declared, and the Quat and Plane converters refer to Vec4 types that
// declareVectors registers, so the order matters.
void declareValueTypes()
{
    boolean();
    // char, signed char and unsigned char are three distinct types in C++, so each needs its own
    // entry.
    integral<char>("char");
    integral<signed char>("signed char");
    integral<unsigned char>("unsigned char");
    integral<short>("short");
    integral<unsigned short>("unsigned short");
    integral<int>("int");
    integral<unsigned int>("unsigned int");
    // The long types are declared with a trailing "int", while TypeNames::isBuiltin lists them
    // without it; the aliases below cover the shorter spelling.
    integral<long>("long int");
    integral<unsigned long>("unsigned long int");
    integral<long long>("long long int");
    integral<unsigned long long>("unsigned long long int");
    floating<float>("float");
    floating<double>("double");
    floating<long double>("long double");
    glEnum();
    atomic<std::string>("std::string");

    // Other spellings of the same types, so a lookup by any of them succeeds.
    Reflection::addAlias("short int", Reflection::getType("short"));
    Reflection::addAlias("unsigned short int", Reflection::getType("unsigned short"));
    Reflection::addAlias("short unsigned int", Reflection::getType("unsigned short"));
    Reflection::addAlias("long", Reflection::getType("long int"));
    Reflection::addAlias("unsigned long", Reflection::getType("unsigned long int"));
    Reflection::addAlias("long long", Reflection::getType("long long int"));
    Reflection::addAlias("unsigned long long", Reflection::getType("unsigned long long int"));

    declareVectors();
    declareMatricesAndShapes();
    declareTextAndParticles();

    // Declared as a class, not as an atomic value. Keeping the address of the type_info is fine,
    // since typeid results live until the program ends.
    Type& referenced = Reflection::declareClass("osg::Referenced", &typeid(osg::Referenced));
    Reflection::setAbstract(referenced, false);
}

} // namespace detail
} // namespace osgIntrospection
