#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** The matrix that turns by an angle (radians) about Axis, then moves to
 *  Position: fed by the time, it spins a matrix transform in place. */
class RotationMatrixField : public OperatorField<double, osg::Matrixd>
{
public:
    RotationMatrixField() = default;
    RotationMatrixField(const RotationMatrixField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, RotationMatrixField);

    osg::Matrixd compute(const double& angle) const override;

    const osg::Vec3f& getAxis() const { return _axis; }
    void setAxis(const osg::Vec3f& axis) { _axis = axis; }
    const osg::Vec3f& getPosition() const { return _position; }
    void setPosition(const osg::Vec3f& position) { _position = position; }

protected:
    ~RotationMatrixField() override = default;

private:
    osg::Vec3f _axis = osg::Vec3f(0.0f, 0.0f, 1.0f);
    osg::Vec3f _position;
};

} // namespace osgField
