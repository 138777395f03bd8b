#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** The rotation by an angle (radians) about Axis, as a quaternion: for
 *  attitudes and the rotation of a position attitude transform. */
class RotationField : public OperatorField<double, osg::Quat>
{
public:
    RotationField() = default;
    RotationField(const RotationField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, RotationField);

    osg::Quat compute(const double& angle) const override { return osg::Quat(angle, _axis); }

    const osg::Vec3f& getAxis() const { return _axis; }
    void setAxis(const osg::Vec3f& axis) { _axis = axis; }

protected:
    ~RotationField() override = default;

private:
    osg::Vec3f _axis = osg::Vec3f(0.0f, 0.0f, 1.0f);
};

} // namespace osgField
