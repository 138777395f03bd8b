#pragma once

#include <wx/string.h>

class wxFileConfig;

/** Where "init.ini" lives and how it is opened.
 *
 *  It lives beside the executable (the working directory after start-up).
 *  When that folder cannot be written, as for an installed copy, it lives in
 *  $XDG_CONFIG_HOME/scenewright/ (default ~/.config/scenewright/) instead, so
 *  that the layout and the recent files are not silently lost. */
class ConfigFile
{
public:
    /** The file's path: "init.ini" (relative to the executable's folder) or
     *  the absolute fallback path. */
    static wxString location(const wxString& executableDir);

    /** The user's folder of the program's settings:
     *  $XDG_CONFIG_HOME/scenewright (default ~/.config/scenewright). An
     *  installed copy keeps "init.ini" and "defaults.zel" there. */
    static wxString userDir();

    /** Opens the configuration. A missing, unreadable or damaged file gives
     *  an empty or partial configuration, never a message: the program then
     *  runs on its defaults. Writes go through a temporary file renamed over
     *  the old one, so a save cut short never leaves a half-written file. */
    static wxFileConfig* open(const wxString& executableDir);
};
