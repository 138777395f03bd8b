#pragma once

#include <osg/BoundingBox>
#include <osg/BoundingSphere>
#include <osg/Matrixd>
#include <osg/Plane>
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
#include <osgParticle/range>

#include <cmath>

/** The numeric components of the OSG value types the grid edits, each seen as
 *  a double: component i of a value is child row i of its property. */
namespace valueprops {

/** Truncates toward zero and keeps the low bits of `modulus`; what is left
 *  after fmod fits any integer type, so huge or odd input cannot overflow. */
inline long long wrapToModulus(double value, double modulus)
{
    double whole = std::trunc(value);
    if (!std::isfinite(whole))
        return 0;
    return static_cast<long long>(std::fmod(whole, modulus));
}

/** A double stored into a component of type T: doubles as they are, floats
 *  rounded to single precision, 8- and 16-bit integers wrapped (two's
 *  complement for the signed ones), the way an out-of-range byte is stored
 *  rather than refused. */
template <class T>
T toComponent(double value);

template <>
inline double toComponent<double>(double value)
{
    return value;
}

template <>
inline float toComponent<float>(double value)
{
    return static_cast<float>(value);
}

template <>
inline unsigned char toComponent<unsigned char>(double value)
{
    return static_cast<unsigned char>(wrapToModulus(value, 256.0) & 0xFF);
}

template <>
inline signed char toComponent<signed char>(double value)
{
    int bits = static_cast<int>(wrapToModulus(value, 256.0) & 0xFF);
    return static_cast<signed char>(bits >= 0x80 ? bits - 0x100 : bits);
}

template <>
inline unsigned short toComponent<unsigned short>(double value)
{
    return static_cast<unsigned short>(wrapToModulus(value, 65536.0) & 0xFFFF);
}

template <>
inline short toComponent<short>(double value)
{
    int bits = static_cast<int>(wrapToModulus(value, 65536.0) & 0xFFFF);
    return static_cast<short>(bits >= 0x8000 ? bits - 0x10000 : bits);
}

/** Component access of an OSG value type: `Number` (the type a component
 *  is stored as), `count`, `get(value, i)` and `set(value, i, number)`; an
 *  index outside 0..count-1 reads 0 and is ignored on set. */
template <class T>
struct Components;

/** The osg::Vec* types: their own components in order. */
template <class V>
struct VecComponents
{
    using Number = typename V::value_type;
    static constexpr unsigned count = V::num_components;

    static double get(const V& value, unsigned i) { return i < count ? static_cast<double>(value.ptr()[i]) : 0.0; }

    static void set(V& value, unsigned i, double number)
    {
        if (i < count)
            value.ptr()[i] = toComponent<typename V::value_type>(number);
    }
};

template <> struct Components<osg::Vec2b> : VecComponents<osg::Vec2b> {};
template <> struct Components<osg::Vec2d> : VecComponents<osg::Vec2d> {};
template <> struct Components<osg::Vec2f> : VecComponents<osg::Vec2f> {};
template <> struct Components<osg::Vec2s> : VecComponents<osg::Vec2s> {};
template <> struct Components<osg::Vec3b> : VecComponents<osg::Vec3b> {};
template <> struct Components<osg::Vec3d> : VecComponents<osg::Vec3d> {};
template <> struct Components<osg::Vec3f> : VecComponents<osg::Vec3f> {};
template <> struct Components<osg::Vec3s> : VecComponents<osg::Vec3s> {};
template <> struct Components<osg::Vec4b> : VecComponents<osg::Vec4b> {};
template <> struct Components<osg::Vec4d> : VecComponents<osg::Vec4d> {};
template <> struct Components<osg::Vec4f> : VecComponents<osg::Vec4f> {};
template <> struct Components<osg::Vec4s> : VecComponents<osg::Vec4s> {};
template <> struct Components<osg::Vec4ub> : VecComponents<osg::Vec4ub> {};

/** x, y, z, w: the raw quaternion, not angles. */
template <>
struct Components<osg::Quat>
{
    using Number = osg::Quat::value_type;
    static constexpr unsigned count = 4;

    static double get(const osg::Quat& value, unsigned i) { return i < count ? value[i] : 0.0; }

    static void set(osg::Quat& value, unsigned i, double number)
    {
        if (i < count)
            value[i] = number;
    }
};

/** Row by row: component 4*i + j is element [i][j], translation in row 3. */
template <>
struct Components<osg::Matrixd>
{
    using Number = osg::Matrixd::value_type;
    static constexpr unsigned count = 16;

    static double get(const osg::Matrixd& value, unsigned i) { return i < count ? value(i / 4, i % 4) : 0.0; }

    static void set(osg::Matrixd& value, unsigned i, double number)
    {
        if (i < count)
            value(i / 4, i % 4) = number;
    }
};

/** Centre x, y, z, then the radius. */
template <>
struct Components<osg::BoundingSphere>
{
    using Number = osg::BoundingSphere::value_type;
    static constexpr unsigned count = 4;

    static double get(const osg::BoundingSphere& value, unsigned i)
    {
        if (i < 3)
            return value.center()[i];
        return i == 3 ? value.radius() : 0.0;
    }

    static void set(osg::BoundingSphere& value, unsigned i, double number)
    {
        if (i < 3)
            value.center()[i] = toComponent<Number>(number);
        else if (i == 3)
            value.radius() = toComponent<Number>(number);
    }
};

/** Minimum x, y, z, then maximum x, y, z. */
template <>
struct Components<osg::BoundingBox>
{
    using Number = osg::BoundingBox::value_type;
    static constexpr unsigned count = 6;

    static double get(const osg::BoundingBox& value, unsigned i)
    {
        if (i < 3)
            return value._min[i];
        return i < count ? value._max[i - 3] : 0.0;
    }

    static void set(osg::BoundingBox& value, unsigned i, double number)
    {
        if (i < 3)
            value._min[i] = toComponent<Number>(number);
        else if (i < count)
            value._max[i - 3] = toComponent<Number>(number);
    }
};

/** The four coefficients a, b, c, d by the plane's own element access; the
 *  rest of the plane object is left as it is. */
template <>
struct Components<osg::Plane>
{
    using Number = osg::Plane::value_type;
    static constexpr unsigned count = 4;

    static double get(const osg::Plane& value, unsigned i) { return i < count ? value[i] : 0.0; }

    static void set(osg::Plane& value, unsigned i, double number)
    {
        if (i < count)
            value[i] = toComponent<osg::Plane::value_type>(number);
    }
};

/** Minimum, then maximum. */
template <>
struct Components<osgParticle::range<float>>
{
    using Number = float;
    static constexpr unsigned count = 2;

    static double get(const osgParticle::range<float>& value, unsigned i)
    {
        if (i == 0)
            return value.minimum;
        return i == 1 ? value.maximum : 0.0;
    }

    static void set(osgParticle::range<float>& value, unsigned i, double number)
    {
        if (i == 0)
            value.minimum = toComponent<float>(number);
        else if (i == 1)
            value.maximum = toComponent<float>(number);
    }
};

/** The minimum's components, then the maximum's. */
template <class V>
struct Components<osgParticle::range<V>>
{
    using Number = typename V::value_type;
    static constexpr unsigned half = V::num_components;
    static constexpr unsigned count = 2 * half;

    static double get(const osgParticle::range<V>& value, unsigned i)
    {
        if (i < half)
            return value.minimum[i];
        return i < count ? value.maximum[i - half] : 0.0;
    }

    static void set(osgParticle::range<V>& value, unsigned i, double number)
    {
        if (i < half)
            value.minimum[i] = toComponent<typename V::value_type>(number);
        else if (i < count)
            value.maximum[i - half] = toComponent<typename V::value_type>(number);
    }
};

/** Exact equality of every component, no tolerance. */
template <class T>
bool sameComponents(const T& a, const T& b)
{
    for (unsigned i = 0; i < Components<T>::count; ++i)
        if (!(Components<T>::get(a, i) == Components<T>::get(b, i)))
            return false;
    return true;
}

} // namespace valueprops
