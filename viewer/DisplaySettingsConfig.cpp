/*
 * Turns stored display options into osg::DisplaySettings values by reading text entries under one
 * fixed config group. Numeric entries go through readInteger and a range check, while mode and
 * type entries are looked up in two name tables whose positions double as the library's enum
 * values. The individual readers report failure and leave the caller's variable alone, so apply
 * can preload a default and ignore the result. The same tables serve the reverse direction, from
 * number to stored name.
 */
#include "viewer/DisplaySettingsConfig.h"

#include <osg/DisplaySettings>

#include <wx/config.h>

const char* const DisplaySettingsConfig::UseConfigFile = "UseConfigFile";
const char* const DisplaySettingsConfig::ConfigFilename = "ConfigFilename";
const char* const DisplaySettingsConfig::Stereo = "Stereo";
const char* const DisplaySettingsConfig::StereoMode = "StereoMode";
const char* const DisplaySettingsConfig::DisplayType = "DisplayType";
const char* const DisplaySettingsConfig::DoubleBuffer = "DoubleBuffer";
const char* const DisplaySettingsConfig::RGB = "RGB";
const char* const DisplaySettingsConfig::DepthBuffer = "DepthBuffer";
const char* const DisplaySettingsConfig::NumAlphaBits = "NumAlphaBits";
const char* const DisplaySettingsConfig::NumAccumBits = "NumAccumBits";
const char* const DisplaySettingsConfig::NumStencilBits = "NumStencilBits";

namespace {

/** The stored names, in the order of osg::DisplaySettings' values. */
const char* const stereoModes[] = {"QUAD_BUFFER",      "ANAGLYPHIC", "HORIZONTAL_SPLIT",     "VERTICAL_SPLIT",
                                   "LEFT_EYE",         "RIGHT_EYE",  "HORIZONTAL_INTERLACE", "VERTICAL_INTERLACE"};
// Positions are cast directly to osg::DisplaySettings::DisplayType, so reordering entries would
// change what a stored name selects.
const char* const displayTypes[] = {"MONITOR", "POWERWALL", "REALTY_CENTER", "HEAD_MOUNTED_DISPLAY"};

// Compares exactly, including case, and gives the position of the match or -1. With the stereo
// table, "ANAGLYPHIC" gives 1 and "anaglyphic" gives -1.
template <size_t N>
int indexOf(const char* const (&names)[N], const wxString& name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<int>(i);
    return -1;
}

// Reverse of indexOf; an index outside the table gives an empty string instead of reading past the
// array.
template <size_t N>
wxString nameOf(const char* const (&names)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? wxString(names[index]) : wxString();
}

/** The whole text of a key as a decimal integer; false when absent or not one. */
bool readInteger(const wxConfigBase& config, const char* name, long& value)
{
    wxString text;
    if (!config.Read(DisplaySettingsConfig::key(name), &text))
        return false;
    // Surrounding blanks are tolerated, but ToLong must consume all the rest: " 8 " reads as 8,
    // while "8x" fails.
    text.Trim(true).Trim(false);
    return text.ToLong(&value, 10);
}

// The text is looked up untrimmed, unlike in readInteger, and index is written only once a match
// is found.
bool readName(const wxConfigBase& config, const char* name, int (*lookup)(const wxString&), int& index)
{
    wxString text;
    if (!config.Read(DisplaySettingsConfig::key(name), &text))
        return false;
    int found = lookup(text);
    if (found < 0)
        return false;
    index = found;
    return true;
}

} // namespace

wxString DisplaySettingsConfig::key(const char* name)
{
    // The leading slash makes the path absolute, so the result does not depend on the config
    // object's current group.
    return wxString("/wxZelDisplayDialog/") + name;
}

// Accepts only the integers 0 and 1; "2" or "true" returns false and leaves value unchanged.
bool DisplaySettingsConfig::readBool(const wxConfigBase& config, const char* name, bool& value)
{
    long number = 0;
    if (!readInteger(config, name, number) || number < 0 || number > 1)
        return false;
    value = number != 0;
    return true;
}

bool DisplaySettingsConfig::readBits(const wxConfigBase& config, const char* name, long& value)
{
    long number = 0;
    // Out-of-range counts are rejected, not clamped, so value keeps what the caller put there.
    if (!readInteger(config, name, number) || number < 0 || number > maxBits)
        return false;
    value = number;
    return true;
}

bool DisplaySettingsConfig::readStereoMode(const wxConfigBase& config, int& mode)
{
    return readName(config, StereoMode, &DisplaySettingsConfig::stereoMode, mode);
}

bool DisplaySettingsConfig::readDisplayType(const wxConfigBase& config, int& type)
{
    return readName(config, DisplayType, &DisplaySettingsConfig::displayType, type);
}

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

// Fills settings from the config and returns whether a config file is to be used. configFile is
// set in either case, and is empty when no name is stored.
bool DisplaySettingsConfig::apply(const wxConfigBase& config, osg::DisplaySettings& settings, wxString& configFile)
{
    configFile = config.Read(key(ConfigFilename), wxString());

    // an absent mode means the default name; a stored one that names nothing
    // leaves the library's value
    wxString text;
    int mode = config.Read(key(StereoMode), &text) ? stereoMode(text) : defaultStereoMode;
    if (mode >= 0)
        settings.setStereoMode(static_cast<osg::DisplaySettings::StereoMode>(mode));
    int type = config.Read(key(DisplayType), &text) ? displayType(text) : defaultDisplayType;
    if (type >= 0)
        settings.setDisplayType(static_cast<osg::DisplaySettings::DisplayType>(type));

    // The result of readBool is ignored on purpose: a missing or malformed entry leaves the
    // fallback in place, unlike an unknown mode or type name, which skips the setter.
    auto flag = [&config](const char* name, bool fallback) {
        bool value = fallback;
        readBool(config, name, value);
        return value;
    };
    auto bits = [&config](const char* name, long fallback) {
        long value = fallback;
        readBits(config, name, value);
        // readBits never stores a negative number, so a value taken from the config converts to
        // unsigned unchanged.
        return static_cast<unsigned int>(value);
    };
    settings.setDoubleBuffer(flag(DoubleBuffer, defaultDoubleBuffer));
    settings.setRGB(flag(RGB, defaultRGB));
    settings.setDepthBuffer(flag(DepthBuffer, defaultDepthBuffer));
    settings.setMinimumNumAlphaBits(bits(NumAlphaBits, defaultAlphaBits));
    // One stored count serves all four accumulation channels: 8 requests 8 bits each for red,
    // green, blue and alpha.
    unsigned int accum = bits(NumAccumBits, defaultAccumBits);
    settings.setMinimumNumAccumBits(accum, accum, accum, accum);
    settings.setMinimumNumStencilBits(bits(NumStencilBits, defaultStencilBits));

    return flag(UseConfigFile, defaultUseConfigFile);
}
