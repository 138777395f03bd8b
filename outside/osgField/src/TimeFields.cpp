/*
 * Derives values from a time: a local clock's settings, a fraction of a cycle from 0 to 1, and an
 * integer stepping through a range. The computations keep no state, so the same time gives the
 * same result.
 */
#include <osgField/TimeFields.h>

#include <cmath>

namespace osgField {

LocalTime::LocalTime(const LocalTime& other, const osg::CopyOp& copyop) : FilterField(other, copyop)
{
    // Only the settings are copied; the clock's other state starts afresh.
    _clock.speed = other._clock.speed;
    _clock.paused = other._clock.paused;
}

CycleField::CycleField(const CycleField& other, const osg::CopyOp& copyop)
    : FilterField(other, copyop), _interval(other._interval), _loop(other._loop), _start(other._start)
{
}

double CycleField::compute(double time) const
{
    // The negated comparisons also catch NaN.
    if (!(_interval > 0.0) || !(time > _start))
        return 0.0;
    const double cycles = (time - _start) / _interval;
    if (!_loop)
        return cycles >= 1.0 ? 1.0 : cycles;
    // With start 1 and interval 4, time 7 gives 1.5 cycles and so 0.5.
    const double fraction = cycles - std::floor(cycles);
    return fraction < 1.0 ? fraction : 0.0;
}

CounterField::CounterField(const CounterField& other, const osg::CopyOp& copyop)
    : FilterField(other, copyop), _interval(other._interval), _first(other._first), _last(other._last),
      _loop(other._loop)
{
}

int CounterField::compute(double time) const
{
    if (!(_interval > 0.0) || _last < _first || !(time > 0.0))
        return _first;
    const double steps = std::floor(time / _interval);
    // Taken in double, as the int difference could overflow. For 1 to 3 with interval 2, time 7
    // makes 3 steps; fmod(3, 3) is 0, so the loop is back at 1.
    const double span = static_cast<double>(_last) - static_cast<double>(_first);
    if (_loop)
        return _first + static_cast<int>(std::fmod(steps, span + 1.0));
    return steps >= span ? _last : _first + static_cast<int>(steps);
}

} // namespace osgField
