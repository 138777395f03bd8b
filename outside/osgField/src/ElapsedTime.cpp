/*
 * Publishes its own clock's value as a double; having no input type, it accepts no input.
 */
#include <osgField/ElapsedTime.h>

namespace osgField {

ElapsedTime::ElapsedTime() : _clock(false)
{
    setName("ElapsedTime");
    setTypes(nullptr, ValueType::of<double>(), &_clock.value);
}

ElapsedTime::ElapsedTime(const ElapsedTime& other, const osg::CopyOp& copyop)
    : Field(other, copyop), _clock(other._clock)
{
    // The base copy sets no types.
    setTypes(nullptr, ValueType::of<double>(), &_clock.value);
}

ElapsedTime::~ElapsedTime() = default;

} // namespace osgField
