#pragma once

#include <osgField/ValueType.h>

#include <limits>
#include <type_traits>

namespace osgField {

/** The conversions between value types (see findConverter) as templates:
 *  the converters are made of them, and code that knows both types when a
 *  connection is made converts in place, without a call. */

template<class... T>
struct TypeList
{
};

/** The types whose values convert into a T, T among them. */
template<class T, class = void>
struct SourceTypes
{
    typedef TypeList<T> type;
};

template<class T>
struct SourceTypes<T, std::enable_if_t<std::is_arithmetic_v<T>>>
{
    typedef TypeList<bool, int, unsigned int, float, double> type;
};

#define OSGFIELD_SOURCE_TYPES(T, ...)                                                                               \
    template<>                                                                                                       \
    struct SourceTypes<T>                                                                                            \
    {                                                                                                                \
        typedef TypeList<__VA_ARGS__> type;                                                                          \
    };

OSGFIELD_SOURCE_TYPES(osg::Vec2f, osg::Vec2f, osg::Vec2d, osg::Vec2b, osg::Vec2s)
OSGFIELD_SOURCE_TYPES(osg::Vec2d, osg::Vec2f, osg::Vec2d, osg::Vec2b, osg::Vec2s)
OSGFIELD_SOURCE_TYPES(osg::Vec2b, osg::Vec2f, osg::Vec2d, osg::Vec2b, osg::Vec2s)
OSGFIELD_SOURCE_TYPES(osg::Vec2s, osg::Vec2f, osg::Vec2d, osg::Vec2b, osg::Vec2s)
OSGFIELD_SOURCE_TYPES(osg::Vec3f, osg::Vec3f, osg::Vec3d, osg::Vec3b, osg::Vec3s)
OSGFIELD_SOURCE_TYPES(osg::Vec3d, osg::Vec3f, osg::Vec3d, osg::Vec3b, osg::Vec3s)
OSGFIELD_SOURCE_TYPES(osg::Vec3b, osg::Vec3f, osg::Vec3d, osg::Vec3b, osg::Vec3s)
OSGFIELD_SOURCE_TYPES(osg::Vec3s, osg::Vec3f, osg::Vec3d, osg::Vec3b, osg::Vec3s)
OSGFIELD_SOURCE_TYPES(osg::Vec4f, osg::Vec4f, osg::Vec4d, osg::Vec4b, osg::Vec4s, osg::Vec4ub)
OSGFIELD_SOURCE_TYPES(osg::Vec4d, osg::Vec4f, osg::Vec4d, osg::Vec4b, osg::Vec4s, osg::Vec4ub)
OSGFIELD_SOURCE_TYPES(osg::Vec4b, osg::Vec4f, osg::Vec4d, osg::Vec4b, osg::Vec4s, osg::Vec4ub)
OSGFIELD_SOURCE_TYPES(osg::Vec4s, osg::Vec4f, osg::Vec4d, osg::Vec4b, osg::Vec4s, osg::Vec4ub)
OSGFIELD_SOURCE_TYPES(osg::Vec4ub, osg::Vec4f, osg::Vec4d, osg::Vec4b, osg::Vec4s, osg::Vec4ub)
OSGFIELD_SOURCE_TYPES(osg::Matrixf, osg::Matrixf, osg::Matrixd, osg::Quat)
OSGFIELD_SOURCE_TYPES(osg::Matrixd, osg::Matrixf, osg::Matrixd, osg::Quat)

#undef OSGFIELD_SOURCE_TYPES

/** A number of one type as another: floating point to integers truncated
 *  toward zero and clamped to the target's range, NaN as 0, anything to
 *  bool as "not zero". */
template<class To, class From>
To numberCast(From value)
{
    if constexpr (std::is_same_v<To, bool>)
        return value != From(0);
    else if constexpr (std::is_integral_v<To>)
    {
        long double x = static_cast<long double>(value);
        if (x != x)
            return To(0);
        const long double low = static_cast<long double>(std::numeric_limits<To>::lowest());
        const long double high = static_cast<long double>(std::numeric_limits<To>::max());
        return static_cast<To>(x < low ? low : x > high ? high : x);
    }
    else
        return static_cast<To>(value);
}

/** `from` into `to`, From one of SourceTypes<To>: numbers among each other,
 *  vectors component by component, the matrices among each other, a
 *  rotation to a matrix, anything else copied. */
template<class From, class To>
void convertValue(const From& from, To& to)
{
    if constexpr (std::is_same_v<From, To>)
        to = from;
    else if constexpr (std::is_arithmetic_v<From>)
        to = numberCast<To>(from);
    else if constexpr (std::is_same_v<From, osg::Quat>)
        to.makeRotate(from);
    else if constexpr (std::is_same_v<From, osg::Matrixf> || std::is_same_v<From, osg::Matrixd>)
        to.set(from);
    else
    {
        static_assert(int(From::num_components) == int(To::num_components), "vectors of one size");
        for (int i = 0; i < int(From::num_components); ++i)
            to[i] = numberCast<std::decay_t<decltype(to[0])>>(from[i]);
    }
}

} // namespace osgField
