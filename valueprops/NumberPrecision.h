#pragma once

#include <type_traits>

namespace valueprops {

/** How finely a number row holds its value: the width of the number it
 *  stands for. A row shows the shortest text that reads back to its value at
 *  this precision and counts a text that does as no change, so entering a
 *  row's own text never alters what it edits. */
enum class NumberPrecision
{
    Float,
    Double,
    /** A whole number: shown as the integer, compared exactly. */
    Integer
};

/** The precision of a row standing for a number stored as N. */
template <class N>
constexpr NumberPrecision precisionOf()
{
    if constexpr (std::is_integral_v<N>)
        return NumberPrecision::Integer;
    else if constexpr (std::is_same_v<N, float>)
        return NumberPrecision::Float;
    else
        return NumberPrecision::Double;
}

} // namespace valueprops
