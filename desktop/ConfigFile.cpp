/*
 * Chooses the settings file by testing whether the program's folder can be written, then opens it,
 * first making the fallback folder when that is the one chosen.
 */
#include "desktop/ConfigFile.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <unistd.h>

namespace {

const char* const configName = "init.ini";

bool writableDir(const wxString& dir)
{
    wxString path = dir.empty() ? wxString(".") : dir;
    return access(path.fn_str(), W_OK | X_OK) == 0;
}

} // namespace

wxString ConfigFile::userDir()
{
    wxString base;
    // A relative value is ignored like an empty one, so the folder never depends on the working
    // directory.
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty() || !wxIsAbsolutePath(base))
        base = wxGetHomeDir() + "/.config";
    return base + "/scenewright";
}

wxString ConfigFile::location(const wxString& executableDir)
{
    if (writableDir(executableDir))
        return configName;
    return userDir() + "/" + configName;
}

wxFileConfig* ConfigFile::open(const wxString& executableDir)
{
    wxString file = location(executableDir);
    long style = wxCONFIG_USE_LOCAL_FILE;
    // Only the fallback is absolute. Without the flag below, wxFileConfig would put the bare name
    // in the home directory.
    if (wxIsAbsolutePath(file))
        wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    else
        style |= wxCONFIG_USE_RELATIVE_PATH;
    // a damaged or unreadable file must not pop up error boxes: defaults apply
    wxLogNull quiet;
    wxFileConfig* config = new wxFileConfig("Scenewright", "Scenewright", file, wxEmptyString, style);
    return config;
}
