/*
 * Adapts wxWidgets strings to the settings writer, passing paths and reasons as UTF-8 and setting
 * the reason only on failure.
 */
#include "desktop/SafeFile.h"

#include <zel/SettingsFile.h>

bool SafeFile::write(const wxString& path, const std::function<void(osgDB::Output&)>& writeContent, wxString* reason)
{
    std::string why;
    bool ok = zel::writeSettingsFile(std::string(path.utf8_str()), writeContent, &why);
    if (!ok && reason)
        *reason = wxString::FromUTF8(why.c_str());
    return ok;
}
