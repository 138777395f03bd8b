#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** Offset + Amplitude · sin(2π · Frequency · x + Phase): fed by the time, a
 *  value swinging Frequency times a second around Offset. */
class SineField : public OperatorField<double, double>
{
public:
    SineField() = default;
    SineField(const SineField& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, SineField);

    double compute(const double& x) const override;

    double getAmplitude() const { return _amplitude; }
    void setAmplitude(double amplitude) { _amplitude = amplitude; }
    /** Cycles per unit of the operand (per second of the time). */
    double getFrequency() const { return _frequency; }
    void setFrequency(double frequency) { _frequency = frequency; }
    /** Radians. */
    double getPhase() const { return _phase; }
    void setPhase(double phase) { _phase = phase; }
    double getOffset() const { return _offset; }
    void setOffset(double offset) { _offset = offset; }

protected:
    ~SineField() override = default;

private:
    double _amplitude = 1.0;
    double _frequency = 1.0;
    double _phase = 0.0;
    double _offset = 0.0;
};

} // namespace osgField
