#pragma once

#include <osgIntrospection/Value.h>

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

#include <string>
#include <typeinfo>
#include <vector>

namespace osgIntrospection {
class Type;
}

namespace osgField {

/** One type of value that flows between fields: bool, the integer and
 *  floating-point numbers, OSG's vectors, osg::Quat, the two matrices and
 *  std::string. Enumerations flow as int.
 *
 *  A value type works on raw storage of its C++ type, so fields keep their
 *  values unboxed and a connection moves a value with one call. Types live
 *  as long as the program and are compared by address. */
class ValueType
{
public:
    virtual ~ValueType() = default;

    /** The reflection layer's qualified name ("double", "osg::Vec3f"). */
    const std::string& getName() const { return _name; }
    virtual const std::type_info& getStdTypeInfo() const = 0;

    virtual void* create() const = 0;
    virtual void destroy(void* value) const = 0;
    virtual void copy(const void* from, void* to) const = 0;
    virtual bool equal(const void* a, const void* b) const = 0;

    /** Text of a value: numbers separated by spaces, in the shortest form
     *  that reads back exactly; strings as they are. */
    virtual std::string toText(const void* value) const = 0;
    /** Reads the text of toText (numbers may also be separated by commas or
     *  semicolons); false, and `value` untouched, when it does not read. */
    virtual bool fromText(const std::string& text, void* value) const = 0;

    /** The value boxed for the reflection layer. */
    virtual osgIntrospection::Value box(const void* value) const = 0;
    /** A boxed value converted into `value` through the reflection layer;
     *  false when it does not convert. Never throws. */
    virtual bool unbox(const osgIntrospection::Value& boxed, void* value) const = 0;

    /** Every value type, in a fixed order: numbers, vectors, rotation and
     *  matrices, text. */
    static const std::vector<const ValueType*>& getTypes();
    /** The type of this name, or of an alias the reflection layer uses for
     *  it ("osg::Vec3" for "osg::Vec3f", "GLenum" for "unsigned int"); null
     *  when none. */
    static const ValueType* find(const std::string& name);
    /** The type values of the reflected type `type` flow as: its own, int for
     *  enumerations and the narrower integers, double for other floating
     *  point, std::string for texts the layer converts from std::string.
     *  Null when none fits. */
    static const ValueType* forReflectedType(const osgIntrospection::Type& type);

    template<class T>
    static const ValueType* of();

protected:
    explicit ValueType(const std::string& name) : _name(name) {}

private:
    std::string _name;
};

/** Moves a value of one type into storage of another. */
typedef void (*Converter)(const void* from, void* to);

/** The conversion from `from` to `to`, or null when there is none. Numbers
 *  convert among each other (floating point to integers truncated toward
 *  zero and clamped, anything to bool as "not zero"); vectors of the same
 *  size among their precisions; the matrices among each other; a rotation
 *  to a matrix. A type converts to itself by copying. */
Converter findConverter(const ValueType* from, const ValueType* to);

/** Shorthand: whether a converter exists. */
inline bool canConvert(const ValueType* from, const ValueType* to)
{
    return findConverter(from, to) != nullptr;
}

} // namespace osgField
