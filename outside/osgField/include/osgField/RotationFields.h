#pragma once

#include <osgField/TypedField.h>

namespace osgField {

/** A rotation by an angle (radians) about Axis. */
class AxisAngleRotation : public FilterField<AxisAngleRotation, double, osg::Quat>
{
public:
    AxisAngleRotation() = default;
    AxisAngleRotation(const AxisAngleRotation& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop), _axis(other._axis)
    {
    }
    META_Object(osgField, AxisAngleRotation);

    const osg::Vec3f& getAxis() const { return _axis; }
    void setAxis(const osg::Vec3f& axis) { _axis = axis; }

    osg::Quat compute(double angle) const
    {
        return _axis.length2() > 0.0f ? osg::Quat(angle, osg::Vec3d(_axis)) : osg::Quat();
    }

protected:
    ~AxisAngleRotation() override = default;

private:
    osg::Vec3f _axis{0.0f, 0.0f, 1.0f};
};

/** A rotation from heading, pitch and roll in radians (x, y, z of the
 *  input): roll about the y axis first, then pitch about x, then heading
 *  about z, as OSG's vehicles and viewpoints turn (z up, y ahead). */
class HeadingPitchRollRotation : public FilterField<HeadingPitchRollRotation, osg::Vec3f, osg::Quat>
{
public:
    HeadingPitchRollRotation() = default;
    HeadingPitchRollRotation(const HeadingPitchRollRotation& other,
                             const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop)
    {
    }
    META_Object(osgField, HeadingPitchRollRotation);

    osg::Quat compute(const osg::Vec3f& hpr) const
    {
        return osg::Quat(hpr.z(), osg::Vec3d(0.0, 1.0, 0.0)) * osg::Quat(hpr.y(), osg::Vec3d(1.0, 0.0, 0.0)) *
               osg::Quat(hpr.x(), osg::Vec3d(0.0, 0.0, 1.0));
    }

protected:
    ~HeadingPitchRollRotation() override = default;
};

} // namespace osgField
