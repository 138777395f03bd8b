#pragma once

#include <osgField/TypedField.h>

#include <osg/Math>

#include <cmath>

namespace osgField {

/** A periodic wave of a time: Offset + Amplitude * wave(Frequency * t +
 *  Phase), the wave of period 1 given by Derived::wave, from -1 to 1, 0 at
 *  0 and rising like a sine. Phase is in cycles. */
template<class Derived>
class OscillatorField : public FilterField<Derived, double, double>
{
public:
    double getAmplitude() const { return _amplitude; }
    void setAmplitude(double amplitude) { _amplitude = amplitude; }
    double getFrequency() const { return _frequency; }
    void setFrequency(double frequency) { _frequency = frequency; }
    double getPhase() const { return _phase; }
    void setPhase(double phase) { _phase = phase; }
    double getOffset() const { return _offset; }
    void setOffset(double offset) { _offset = offset; }

    double compute(double time) const { return _offset + _amplitude * Derived::wave(_frequency * time + _phase); }

protected:
    OscillatorField() = default;
    OscillatorField(const OscillatorField& other, const osg::CopyOp& copyop)
        : FilterField<Derived, double, double>(other, copyop), _amplitude(other._amplitude),
          _frequency(other._frequency), _phase(other._phase), _offset(other._offset)
    {
    }

    /** The position in the period, 0 to 1. */
    static double fraction(double cycles) { return cycles - std::floor(cycles); }

private:
    double _amplitude = 1.0;
    double _frequency = 1.0;
    double _phase = 0.0;
    double _offset = 0.0;
};

#define OSGFIELD_OSCILLATOR(NAME)                                                                                   \
    class NAME : public OscillatorField<NAME>                                                                        \
    {                                                                                                                \
    public:                                                                                                          \
        NAME() = default;                                                                                            \
        NAME(const NAME& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)                               \
            : OscillatorField<NAME>(other, copyop)                                                                   \
        {                                                                                                            \
        }                                                                                                            \
        META_Object(osgField, NAME);                                                                                 \
        static double wave(double cycles);                                                                           \
                                                                                                                     \
    protected:                                                                                                       \
        ~NAME() override = default;                                                                                  \
    };

/** sin(2 pi x). */
OSGFIELD_OSCILLATOR(SineField)
/** Straight from 0 up to 1 at a quarter, down to -1 at three quarters, up to 0. */
OSGFIELD_OSCILLATOR(TriangleField)
/** 1 in the first half of each period, -1 in the second. */
OSGFIELD_OSCILLATOR(SquareField)
/** Straight from 0 up to 1 at half the period, then from -1 up to 0. */
OSGFIELD_OSCILLATOR(SawtoothField)

#undef OSGFIELD_OSCILLATOR

inline double SineField::wave(double cycles)
{
    return std::sin(2.0 * osg::PI * cycles);
}

inline double TriangleField::wave(double cycles)
{
    const double u = fraction(cycles);
    return u < 0.25 ? 4.0 * u : u < 0.75 ? 2.0 - 4.0 * u : 4.0 * u - 4.0;
}

inline double SquareField::wave(double cycles)
{
    return fraction(cycles) < 0.5 ? 1.0 : -1.0;
}

inline double SawtoothField::wave(double cycles)
{
    return 2.0 * fraction(cycles + 0.5) - 1.0;
}

} // namespace osgField
