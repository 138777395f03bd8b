/*
 * Turns one number into a point on a line in vector space. SpreadField holds the two vectors and
 * the formula, and passes the concrete class on to FilterField, which calls compute on each
 * update. The concrete classes add only a default axis and the OSG object methods.
 */
#pragma once

#include <osgField/TypedField.h>

namespace osgField {

/** A number spread along an axis into a vector: Origin + x * Axis (a
 *  position moving along a line, a colour fading from one to another). */
template<class Derived, class V>
class SpreadField : public FilterField<Derived, double, V>
{
public:
    const V& getOrigin() const { return _origin; }
    void setOrigin(const V& origin) { _origin = origin; }
    const V& getAxis() const { return _axis; }
    void setAxis(const V& axis) { _axis = axis; }

    // x is narrowed to the vector's component type before multiplying. Origin (1, 0, 0), Axis (0,
    // 2, 0) and x 3 give (1, 6, 0).
    V compute(double x) const { return _origin + _axis * static_cast<typename V::value_type>(x); }

protected:
    explicit SpreadField(const V& axis) : _axis(axis) {}
    SpreadField(const SpreadField& other, const osg::CopyOp& copyop)
        : FilterField<Derived, double, V>(other, copyop), _origin(other._origin), _axis(other._axis)
    {
    }

private:
    // OSG vectors start as zeros, so by default the result is x * Axis.
    V _origin;
    V _axis;
};

class SpreadVec3 : public SpreadField<SpreadVec3, osg::Vec3f>
{
public:
    SpreadVec3() : SpreadField(osg::Vec3f(1.0f, 0.0f, 0.0f)) {}
    SpreadVec3(const SpreadVec3& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : SpreadField(other, copyop)
    {
    }
    META_Object(osgField, SpreadVec3);

protected:
    ~SpreadVec3() override = default;
};

class SpreadVec4 : public SpreadField<SpreadVec4, osg::Vec4f>
{
public:
    // From the zero origin, x fills all four components alike, alpha included.
    SpreadVec4() : SpreadField(osg::Vec4f(1.0f, 1.0f, 1.0f, 1.0f)) {}
    SpreadVec4(const SpreadVec4& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : SpreadField(other, copyop)
    {
    }
    META_Object(osgField, SpreadVec4);

protected:
    ~SpreadVec4() override = default;
};

} // namespace osgField
