/*
 * Turns a position, a rotation or a scale into a 4x4 matrix, one filter field class for each. The
 * classes supply only compute() and their settings; the FilterField base takes compute() from the
 * class passed as its first template argument.
 */
#pragma once

#include <osgField/TypedField.h>

namespace osgField {

/** A translation matrix from a position. */
class TranslationMatrix : public FilterField<TranslationMatrix, osg::Vec3d, osg::Matrixd>
{
public:
    TranslationMatrix() = default;
    TranslationMatrix(const TranslationMatrix& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop)
    {
    }
    META_Object(osgField, TranslationMatrix);

    osg::Matrixd compute(const osg::Vec3d& position) const { return osg::Matrixd::translate(position); }

protected:
    ~TranslationMatrix() override = default;
};

/** A rotation matrix from a rotation, turning about Center. */
class RotationMatrix : public FilterField<RotationMatrix, osg::Quat, osg::Matrixd>
{
public:
    RotationMatrix() = default;
    // A new setting must be copied here too, or copies fall back to its default.
    RotationMatrix(const RotationMatrix& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop), _center(other._center)
    {
    }
    META_Object(osgField, RotationMatrix);

    const osg::Vec3d& getCenter() const { return _center; }
    void setCenter(const osg::Vec3d& center) { _center = center; }

    osg::Matrixd compute(const osg::Quat& rotation) const
    {
        // OSG multiplies row vectors, so the leftmost matrix acts first: Center moves to the
        // origin, the turn happens, Center moves back. With Center (1,0,0) and a quarter turn
        // about z, (2,0,0) goes to (1,0,0), (0,1,0), then (1,1,0).
        return osg::Matrixd::translate(-_center) * osg::Matrixd::rotate(rotation) * osg::Matrixd::translate(_center);
    }

protected:
    ~RotationMatrix() override = default;

private:
    // Starts at zero, which turns about the origin.
    osg::Vec3d _center;
};

/** A scale matrix from the scale along x, y and z. */
class ScaleMatrix : public FilterField<ScaleMatrix, osg::Vec3d, osg::Matrixd>
{
public:
    // A Vec3d starts as zeros, which would scale everything down to a point; ones give the
    // identity.
    ScaleMatrix() { _operand.set(1.0, 1.0, 1.0); }
    ScaleMatrix(const ScaleMatrix& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
        : FilterField(other, copyop)
    {
    }
    META_Object(osgField, ScaleMatrix);

    osg::Matrixd compute(const osg::Vec3d& scale) const { return osg::Matrixd::scale(scale); }

protected:
    ~ScaleMatrix() override = default;
};

} // namespace osgField
