// The display keys of the configuration applied to OSG's display settings.
#include "viewer/DisplaySettingsConfig.h"

#include <osg/DisplaySettings>

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace {

// Outcome of one run of the reader. The ref_ptr owns the settings object, so it outlives the
// config and stream local to apply() and the tests can inspect it after the return.
struct Applied
{
    osg::ref_ptr<osg::DisplaySettings> settings = new osg::DisplaySettings;
    wxString file;
    bool useFile = false;
};

// Parses the text from memory, so no test touches a configuration file on disk, and hands back
// everything the reader wrote.
Applied apply(const char* ini)
{
    wxStringInputStream stream(ini);
    wxFileConfig config(stream);
    Applied result;
    // Neither preset is a start-up default. A test can therefore tell a key that was reset to its
    // default from one whose value was left alone.
    result.settings->setStereoMode(osg::DisplaySettings::LEFT_EYE);
    result.settings->setDisplayType(osg::DisplaySettings::POWERWALL);
    result.useFile = DisplaySettingsConfig::apply(config, *result.settings, result.file);
    return result;
}

} // namespace

TEST(DisplaySettingsConfig, EmptyConfigurationGivesTheDefaults)
{
    // With no keys at all the LEFT_EYE and POWERWALL presets are overwritten by ANAGLYPHIC and
    // MONITOR. An absent key thus differs from an unknown mode text, which keeps the preset.
    Applied a = apply("");
    EXPECT_FALSE(a.useFile);
    EXPECT_TRUE(a.file.empty());
    EXPECT_EQ(a.settings->getStereoMode(), osg::DisplaySettings::ANAGLYPHIC);
    EXPECT_EQ(a.settings->getDisplayType(), osg::DisplaySettings::MONITOR);
    EXPECT_TRUE(a.settings->getDoubleBuffer());
    EXPECT_TRUE(a.settings->getRGB());
    EXPECT_TRUE(a.settings->getDepthBuffer());
    EXPECT_EQ(a.settings->getMinimumNumAlphaBits(), 8u);
    EXPECT_EQ(a.settings->getMinimumNumAccumRedBits(), 0u);
    EXPECT_EQ(a.settings->getMinimumNumStencilBits(), 0u);
}

TEST(DisplaySettingsConfig, ModeTextsAreComparedExactly)
{
    struct Case
    {
        const char* stereo;
        osg::DisplaySettings::StereoMode expected;
    };
    // Matching is case-sensitive: "anaglyphic" is as unknown as "NOT_A_MODE", and both leave
    // LEFT_EYE from apply().
    const Case cases[] = {
        {"QUAD_BUFFER", osg::DisplaySettings::QUAD_BUFFER},
        {"VERTICAL_INTERLACE", osg::DisplaySettings::VERTICAL_INTERLACE},
        {"anaglyphic", osg::DisplaySettings::LEFT_EYE}, // unknown: the library's value stays
        {"NOT_A_MODE", osg::DisplaySettings::LEFT_EYE},
    };
    for (const Case& c : cases)
    {
        std::string ini = std::string("[wxZelDisplayDialog]\nStereoMode=") + c.stereo + "\n";
        EXPECT_EQ(apply(ini.c_str()).settings->getStereoMode(), c.expected) << c.stereo;
    }
    // The accepted text is REALTY_CENTER, and it selects the library's REALITY_CENTER. The
    // library's own spelling counts as unknown, so the POWERWALL preset survives it. Changing the
    // accepted text would stop existing configurations from matching.
    EXPECT_EQ(apply("[wxZelDisplayDialog]\nDisplayType=REALTY_CENTER\n").settings->getDisplayType(),
              osg::DisplaySettings::REALITY_CENTER);
    EXPECT_EQ(apply("[wxZelDisplayDialog]\nDisplayType=REALITY_CENTER\n").settings->getDisplayType(),
              osg::DisplaySettings::POWERWALL);
}

TEST(DisplaySettingsConfig, BitsAndBuffersAndTheCameraFile)
{
    Applied a = apply("[wxZelDisplayDialog]\nNumAccumBits=16\nNumStencilBits=8\nNumAlphaBits=0\n"
                      "DoubleBuffer=0\nDepthBuffer=0\nUseConfigFile=1\nConfigFilename=/tmp/two.cfg\n");
    // The single NumAccumBits value is spread over all four accumulation channels.
    EXPECT_EQ(a.settings->getMinimumNumAccumRedBits(), 16u);
    EXPECT_EQ(a.settings->getMinimumNumAccumGreenBits(), 16u);
    EXPECT_EQ(a.settings->getMinimumNumAccumBlueBits(), 16u);
    EXPECT_EQ(a.settings->getMinimumNumAccumAlphaBits(), 16u);
    EXPECT_EQ(a.settings->getMinimumNumStencilBits(), 8u);
    // An explicit 0 is a valid value and must not be replaced by the default of 8.
    EXPECT_EQ(a.settings->getMinimumNumAlphaBits(), 0u);
    EXPECT_FALSE(a.settings->getDoubleBuffer());
    EXPECT_FALSE(a.settings->getDepthBuffer());
    EXPECT_TRUE(a.useFile);
    EXPECT_EQ(a.file, "/tmp/two.cfg");
}

TEST(DisplaySettingsConfig, DamagedNumbersAskForNothingUnreasonable)
{
    Applied a = apply("[wxZelDisplayDialog]\nNumAccumBits=-5\nNumStencilBits=99999999999\nNumAlphaBits=abc\n");
    EXPECT_EQ(a.settings->getMinimumNumAccumRedBits(), 0u);
    // Only an upper bound is checked here, so the reader may clamp the huge number or fall back to
    // a default.
    EXPECT_LE(a.settings->getMinimumNumStencilBits(), 64u);
}

/** Text that is no valid value counts as absent: the start-up default. */
TEST(DisplaySettingsConfig, InvalidValuesGiveTheStartupDefaults)
{
    Applied a = apply("[wxZelDisplayDialog]\nNumAlphaBits=40\nNumStencilBits=8x\nDoubleBuffer=maybe\nRGB=2\n"
                      "UseConfigFile=yes\n");
    // 40 is a number but still gives the default 8, and "8x" gives 0 rather than its leading 8.
    EXPECT_EQ(a.settings->getMinimumNumAlphaBits(), 8u);
    EXPECT_EQ(a.settings->getMinimumNumStencilBits(), 0u);
    EXPECT_TRUE(a.settings->getDoubleBuffer());
    EXPECT_TRUE(a.settings->getRGB());
    EXPECT_FALSE(a.useFile);

    // the dialog and the start-up reader know the same names
    for (int mode = 0; mode < 8; ++mode)
        EXPECT_EQ(DisplaySettingsConfig::stereoMode(DisplaySettingsConfig::stereoModeName(mode)), mode);
    EXPECT_EQ(DisplaySettingsConfig::displayTypeName(2), "REALTY_CENTER");
    // Modes 0 to 7 survive the round trip above; 8 is the first index past them and has an empty
    // name.
    EXPECT_EQ(DisplaySettingsConfig::stereoModeName(8), "");
}
