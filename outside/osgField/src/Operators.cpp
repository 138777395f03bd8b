// The operator kinds' copies and the computations too long for a header.
#include <osgField/ModuloField.h>
#include <osgField/OffsetField.h>
#include <osgField/RotationField.h>
#include <osgField/RotationMatrixField.h>
#include <osgField/ScaleField.h>
#include <osgField/SineField.h>
#include <osgField/TextField.h>
#include <osgField/TranslationMatrixField.h>

#include <osg/Math>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace osgField {

SineField::SineField(const SineField& other, const osg::CopyOp& copyop)
    : OperatorField(other, copyop), _amplitude(other._amplitude), _frequency(other._frequency), _phase(other._phase),
      _offset(other._offset)
{
}

// The frequency counts cycles per unit of x, while the phase is in radians, because 2*pi scales
// only the frequency term. With amplitude 2, frequency 0.5, phase 0 and offset 1, x = 0.5 gives 1
// + 2 * sin(pi / 2) = 3.
double SineField::compute(const double& x) const
{
    return _offset + _amplitude * std::sin(2.0 * osg::PI * _frequency * x + _phase);
}

ScaleField::ScaleField(const ScaleField& other, const osg::CopyOp& copyop)
    : OperatorField(other, copyop), _factor(other._factor)
{
}

OffsetField::OffsetField(const OffsetField& other, const osg::CopyOp& copyop)
    : OperatorField(other, copyop), _offset(other._offset)
{
}

ModuloField::ModuloField(const ModuloField& other, const osg::CopyOp& copyop)
    : OperatorField(other, copyop), _period(other._period)
{
}

// The result lies in [0, |period|) for finite x, also when x is negative.
double ModuloField::compute(const double& x) const
{
    // fmod by zero would give NaN, so a zero, infinite or NaN period passes x through unchanged.
    if (_period == 0.0 || !std::isfinite(_period))
        return x;
    const double period = std::fabs(_period);
    double wrapped = std::fmod(x, period);
    // fmod keeps the sign of x: -1 with period 3 leaves -1, and adding 3 gives 2. A tiny remainder
    // such as -1e-20 plus 3 rounds to 3 itself, which the return line turns into 0.
    if (wrapped < 0.0)
        wrapped += period;
    // fmod of a value just below a multiple can round up to the period itself
    return wrapped >= period ? 0.0 : wrapped;
}

RotationField::RotationField(const RotationField& other, const osg::CopyOp& copyop)
    : OperatorField(other, copyop), _axis(other._axis)
{
}

RotationMatrixField::RotationMatrixField(const RotationMatrixField& other, const osg::CopyOp& copyop)
    : OperatorField(other, copyop), _axis(other._axis), _position(other._position)
{
}

osg::Matrixd RotationMatrixField::compute(const double& angle) const
{
    // OSG multiplies row vectors from the left, so the rotation acts first, about the origin, and
    // the translation then moves the result to _position. Swapping the factors would swing the
    // position around the axis.
    return osg::Matrixd::rotate(angle, osg::Vec3d(_axis)) * osg::Matrixd::translate(osg::Vec3d(_position));
}

TranslationMatrixField::TranslationMatrixField(const TranslationMatrixField& other, const osg::CopyOp& copyop)
    : OperatorField(other, copyop)
{
}

TextField::TextField(const TextField& other, const osg::CopyOp& copyop)
    : OperatorField(other, copyop), _prefix(other._prefix), _suffix(other._suffix), _precision(other._precision)
{
}

std::string TextField::compute(const double& x) const
{
    // The largest double has 309 digits before the point; with sign, point and the 12 decimals the
    // clamp allows, the text still fits.
    char number[512];
    std::snprintf(number, sizeof(number), "%.*f", std::clamp(_precision, 0, 12), x);
    return _prefix + number + _suffix;
}

} // namespace osgField
