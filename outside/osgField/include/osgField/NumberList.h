#pragma once

#include <string>
#include <vector>

namespace osgField {

/** Appends the numbers of a text separated by blanks, commas or semicolons
 *  to `numbers`; false when something else is in it. */
bool readNumberList(const std::string& text, std::vector<double>& numbers);

} // namespace osgField
