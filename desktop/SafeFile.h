#pragma once

#include <wx/string.h>

#include <functional>

namespace osgDB {
class Output;
}

/** Text files in OSG's native format written without ever destroying the
 *  old file: the content goes to a temporary file beside the target, which
 *  is renamed over it only once it is complete. */
class SafeFile
{
public:
    /** Writes `path` through `write`; false (and the old file untouched)
     *  when the temporary file cannot be written or renamed, with the
     *  system's reason in `reason` when given. */
    static bool write(const wxString& path, const std::function<void(osgDB::Output&)>& write,
                      wxString* reason = nullptr);
};
