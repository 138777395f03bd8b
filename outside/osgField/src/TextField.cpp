/*
 * Formats a number as fixed-point text with 0 to 12 decimals, between prefix and suffix.
 */
#include <osgField/TextField.h>

#include <algorithm>
#include <cstdio>

namespace osgField {

std::string TextField::compute(double x) const
{
    char number[512];
    std::snprintf(number, sizeof(number), "%.*f", std::clamp(_precision, 0, 12), x);
    return _prefix + number + _suffix;
}

} // namespace osgField
