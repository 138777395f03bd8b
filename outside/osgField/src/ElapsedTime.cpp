#include <osgField/ElapsedTime.h>

namespace osgField {

ElapsedTime::ElapsedTime()
{
    setName("ElapsedTime");
}

ElapsedTime::ElapsedTime(const ElapsedTime& other, const osg::CopyOp& copyop)
    : Field(other, copyop), _value(other._value)
{
}

ElapsedTime::~ElapsedTime() = default;

} // namespace osgField
