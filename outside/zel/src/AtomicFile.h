#pragma once

// Saving never destroys the old file: everything is written to a new file
// beside the target, which is renamed over the target only once complete.

#include <string>

namespace zel {
namespace atomicfile {

/** A new, unused file name in the target's folder with the target's
 *  extension (writers pick their format by it); the file exists, empty. */
std::string temporaryBeside(const std::string& target);

/** Renames the finished temporary over the target; on failure the
 *  temporary is removed and the target left as it was. */
bool replace(const std::string& temporary, const std::string& target);

/** Removes a temporary that will not be used. */
void discard(const std::string& temporary);

} // namespace atomicfile
} // namespace zel
