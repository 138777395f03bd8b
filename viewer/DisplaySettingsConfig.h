#pragma once

#include <wx/string.h>

class wxConfigBase;

namespace osg {
class DisplaySettings;
}

/** The display settings the display dialog keeps under "/wxZelDisplayDialog/",
 *  applied to OSG's display settings before the viewer is created. */
class DisplaySettingsConfig
{
public:
    /** Applies the keys to `settings`; mode texts that match no known name
     *  leave the library's value. Returns what the keys say about the camera
     *  configuration file: its name in `configFile`, and whether to use it. */
    static bool apply(wxConfigBase& config, osg::DisplaySettings& settings, wxString& configFile);

    /** The stereo mode of a stored name, or -1 for none. */
    static int stereoMode(const wxString& name);
    /** The display type of a stored name, or -1 for none. */
    static int displayType(const wxString& name);

    /** The stored name of a stereo mode, empty for none. */
    static wxString stereoModeName(int mode);
    /** The stored name of a display type, empty for none. */
    static wxString displayTypeName(int type);
};
