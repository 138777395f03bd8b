#pragma once

#include <wx/string.h>

class wxConfigBase;

namespace osg {
class DisplaySettings;
}

/** The display settings kept under "/wxZelDisplayDialog/": the one table of
 *  their keys, stored names and valid values, read by the start-up code that
 *  applies them to OSG's display settings before the viewer is created and
 *  by the display dialog that edits them for the next start.
 *
 *  A key that is absent, or holds text that is not a valid value, counts as
 *  absent: both readers use the defaults below (start-up keeps the library's
 *  mode for a stored mode name that names none). */
class DisplaySettingsConfig
{
public:
    /** Key names, in the order the display dialog stores them. */
    static const char* const UseConfigFile;
    static const char* const ConfigFilename;
    static const char* const Stereo;
    static const char* const StereoMode;
    static const char* const DisplayType;
    static const char* const DoubleBuffer;
    static const char* const RGB;
    static const char* const DepthBuffer;
    static const char* const NumAlphaBits;
    static const char* const NumAccumBits;
    static const char* const NumStencilBits;

    /** Bit counts above this are no request any visual can meet. */
    static const long maxBits = 32;

    /** What start-up uses for an absent or invalid key, and so what the
     *  dialog shows for it: the one set of defaults of both readers ("Stereo"
     *  is the dialog's alone). */
    static constexpr bool defaultUseConfigFile = false;
    static constexpr bool defaultStereo = false;
    static constexpr int defaultStereoMode = 1; // ANAGLYPHIC
    static constexpr int defaultDisplayType = 0; // MONITOR
    static constexpr bool defaultDoubleBuffer = true;
    static constexpr bool defaultRGB = true;
    static constexpr bool defaultDepthBuffer = true;
    static constexpr long defaultAlphaBits = 8;
    static constexpr long defaultAccumBits = 0;
    static constexpr long defaultStencilBits = 0;

    /** The full configuration key of a name. */
    static wxString key(const char* name);

    /** Applies the keys to `settings`; a stored mode or number that is not
     *  valid leaves the library's value (modes) or asks for the start-up
     *  default (numbers). Returns what the keys say about the camera
     *  configuration file: its name in `configFile`, and whether to use it. */
    static bool apply(const wxConfigBase& config, osg::DisplaySettings& settings, wxString& configFile);

    /** The value of a key when it is present and valid; false otherwise. */
    static bool readBool(const wxConfigBase& config, const char* name, bool& value);
    static bool readBits(const wxConfigBase& config, const char* name, long& value);
    /** A stereo mode or display type by its stored name. */
    static bool readStereoMode(const wxConfigBase& config, int& mode);
    static bool readDisplayType(const wxConfigBase& config, int& type);

    /** The stereo mode of a stored name, or -1 for none. */
    static int stereoMode(const wxString& name);
    /** The display type of a stored name, or -1 for none. */
    static int displayType(const wxString& name);

    /** The stored name of a stereo mode, empty for none. */
    static wxString stereoModeName(int mode);
    /** The stored name of a display type, empty for none. */
    static wxString displayTypeName(int type);
};
