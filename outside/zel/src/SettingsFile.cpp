/*
 * Writes a settings file through a temporary beside the target, so the target is replaced only
 * after the whole text has been written, flushed and closed without a stream error.
 */
#include <zel/SettingsFile.h>

#include "AtomicFile.h"

#include <osgDB/Output>

namespace zel {

bool writeSettingsFile(const std::string& path, const std::function<void(osgDB::Output&)>& write,
                       std::string* reason)
{
    std::string temporary = atomicfile::temporaryBeside(path, reason);
    if (temporary.empty())
        return false;
    bool good = false;
    {
        // The inner scope destroys the stream before the temporary is discarded or put in place.
        osgDB::Output output(temporary.c_str());
        if (!output.is_open() && reason)
            *reason = atomicfile::systemError();
        if (output.is_open())
        {
            if (write)
                write(output);
            output.flush();
            good = !output.fail();
            output.close();
            // Closing can still fail after a good flush, so the stream is tested once more.
            good = good && !output.fail();
            if (!good && reason)
                *reason = atomicfile::systemError();
        }
    }
    if (!good)
    {
        atomicfile::discard(temporary);
        return false;
    }
    return atomicfile::replace(temporary, path, reason);
}

} // namespace zel
