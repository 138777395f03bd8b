#pragma once

// Saving never destroys the old file: everything is written to a new file
// beside the target, which is renamed over the target only once complete.

#include <string>

namespace zel {
namespace atomicfile {

/** A new, unused file name in the target's folder with the target's
 *  extension (writers pick their format by it); the file exists, empty.
 *  Empty when the folder takes no new file, with the system's reason. */
std::string temporaryBeside(const std::string& target, std::string* reason = nullptr);

/** Renames the finished temporary over the target; on failure the
 *  temporary is removed, the target left as it was and the reason given. */
bool replace(const std::string& temporary, const std::string& target, std::string* reason = nullptr);

/** The system's text for the last error (errno). */
std::string systemError();

/** Removes a temporary that will not be used. */
void discard(const std::string& temporary);

} // namespace atomicfile
} // namespace zel
