#pragma once

#include <osgField/TypedField.h>

#include <cmath>
#include <limits>

namespace osgField {

/** Explicit conversions between the number types, for a chain whose next
 *  field wants a type the automatic conversion of a connection does not
 *  give the way the user means it (a number rounded down to an index). */
#define OSGFIELD_CONVERSION(NAME, IN, OUT, EXPRESSION)                                                              \
    class NAME : public FilterField<NAME, IN, OUT>                                                                   \
    {                                                                                                                \
    public:                                                                                                          \
        NAME() = default;                                                                                            \
        NAME(const NAME& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY) : FilterField(other, copyop) \
        {                                                                                                            \
        }                                                                                                            \
        META_Object(osgField, NAME);                                                                                 \
        OUT compute(IN x) const { return EXPRESSION; }                                                               \
                                                                                                                     \
    protected:                                                                                                       \
        ~NAME() override = default;                                                                                  \
    };

/** The greatest integer not above x, held within int's range (NaN gives 0). */
inline int floorToInt(double x)
{
    if (!(x == x))
        return 0;
    const double f = std::floor(x);
    if (f <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (f >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

/** Rounded down. */
OSGFIELD_CONVERSION(DoubleToInt, double, int, floorToInt(x))
OSGFIELD_CONVERSION(IntToDouble, int, double, static_cast<double>(x))
OSGFIELD_CONVERSION(DoubleToFloat, double, float, static_cast<float>(x))
OSGFIELD_CONVERSION(FloatToDouble, float, double, static_cast<double>(x))
/** true when not 0. */
OSGFIELD_CONVERSION(DoubleToBool, double, bool, x != 0.0)
OSGFIELD_CONVERSION(BoolToDouble, bool, double, x ? 1.0 : 0.0)
OSGFIELD_CONVERSION(IntToBool, int, bool, x != 0)
OSGFIELD_CONVERSION(BoolToInt, bool, int, x ? 1 : 0)

#undef OSGFIELD_CONVERSION

} // namespace osgField
