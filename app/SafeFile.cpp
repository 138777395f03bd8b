/*
 * Writes a file by filling a temporary one and renaming it over the target, so that a failed write
 * leaves the old content in place.
 */
#include "app/SafeFile.h"

#include <osgDB/Output>

#include <wx/filename.h>
#include <wx/log.h>

#include <cstdio>

bool SafeFile::write(const wxString& path, const std::function<void(osgDB::Output&)>& writeContent)
{
    wxLogNull quiet;
    wxFileName target(path);
    wxString temporary = wxFileName::CreateTempFileName(target.GetPathWithSep() + "." + target.GetFullName());
    if (temporary.empty())
        return false;

    bool ok = false;
    {
        osgDB::Output output(temporary.fn_str());
        if (output.is_open())
        {
            writeContent(output);
            output.flush();
            // Asked after the flush, so that an error in writing buffered content counts too.
            ok = !output.fail();
            output.close();
        }
    }
    if (ok)
        ok = std::rename(temporary.fn_str(), path.fn_str()) == 0;
    // No half-written temporary file stays behind.
    if (!ok)
        std::remove(temporary.fn_str());
    return ok;
}
