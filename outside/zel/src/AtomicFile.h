#pragma once

// Saving never destroys the old file: everything is written to a new file
// beside the target, which is renamed over the target only once complete.

#include <osgDB/ReaderWriter>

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

/** Ends a save once a writer has written the temporary: replaces the target
 *  when it succeeded; otherwise discards the temporary and gives the
 *  writer's message as the reason, or that no writer takes the target's
 *  extension (`what` names the files, "files" or "images"), or `failure`. */
bool finish(const osgDB::ReaderWriter::WriteResult& result, const std::string& temporary, const std::string& target,
            const char* what, const char* failure, std::string* reason = nullptr);

} // namespace atomicfile
} // namespace zel
