#include "viewer/DisplaySettingsConfig.h"

#include <osg/DisplaySettings>

#include <wx/config.h>

namespace {

const char* const stereoModes[] = {"QUAD_BUFFER",      "ANAGLYPHIC", "HORIZONTAL_SPLIT",     "VERTICAL_SPLIT",
                                   "LEFT_EYE",         "RIGHT_EYE",  "HORIZONTAL_INTERLACE", "VERTICAL_INTERLACE"};
const char* const displayTypes[] = {"MONITOR", "POWERWALL", "REALTY_CENTER", "HEAD_MOUNTED_DISPLAY"};

template <size_t N>
int indexOf(const char* const (&names)[N], const wxString& name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<int>(i);
    return -1;
}

template <size_t N>
wxString nameOf(const char* const (&names)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? wxString(names[index]) : wxString();
}

/** A bit count from the configuration, never negative. */
unsigned int bits(wxConfigBase& config, const char* key, long fallback)
{
    long value = config.Read(key, fallback);
    return value < 0 ? 0u : static_cast<unsigned int>(std::min(value, 64L));
}

} // namespace

int DisplaySettingsConfig::stereoMode(const wxString& name)
{
    return indexOf(stereoModes, name);
}

int DisplaySettingsConfig::displayType(const wxString& name)
{
    return indexOf(displayTypes, name);
}

wxString DisplaySettingsConfig::stereoModeName(int mode)
{
    return nameOf(stereoModes, mode);
}

wxString DisplaySettingsConfig::displayTypeName(int type)
{
    return nameOf(displayTypes, type);
}

bool DisplaySettingsConfig::apply(wxConfigBase& config, osg::DisplaySettings& settings, wxString& configFile)
{
    configFile = config.Read("/wxZelDisplayDialog/ConfigFilename", wxString());

    int mode = stereoMode(config.Read("/wxZelDisplayDialog/StereoMode", "ANAGLYPHIC"));
    if (mode >= 0)
        settings.setStereoMode(static_cast<osg::DisplaySettings::StereoMode>(mode));
    int type = displayType(config.Read("/wxZelDisplayDialog/DisplayType", "MONITOR"));
    if (type >= 0)
        settings.setDisplayType(static_cast<osg::DisplaySettings::DisplayType>(type));

    settings.setDoubleBuffer(config.ReadBool("/wxZelDisplayDialog/DoubleBuffer", true));
    settings.setRGB(config.ReadBool("/wxZelDisplayDialog/RGB", true));
    settings.setDepthBuffer(config.ReadBool("/wxZelDisplayDialog/DepthBuffer", true));
    settings.setMinimumNumAlphaBits(bits(config, "/wxZelDisplayDialog/NumAlphaBits", 8));
    unsigned int accum = bits(config, "/wxZelDisplayDialog/NumAccumBits", 0);
    settings.setMinimumNumAccumBits(accum, accum, accum, accum);
    settings.setMinimumNumStencilBits(bits(config, "/wxZelDisplayDialog/NumStencilBits", 0));

    return config.ReadBool("/wxZelDisplayDialog/UseConfigFile", false);
}
