// The display settings dialog: it shows the display keys of the
// configuration, and OK writes them back for the next start.
#include "dialogs/wxZelDisplayDialog.h"
#include "support/TestPaths.h"
#include "viewer/DisplaySettingsConfig.h"

#include <osg/DisplaySettings>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <sstream>

using namespace swtest;

namespace {

// Gives each test a folder of its own with an init.ini in it. start() makes that file the
// program's global configuration and opens the dialog on it; the tests then work the controls by
// their XRC names and compare the file's text or the settings read back from it.
class DisplayDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _dir = makeTempDir("sw-display-");
        _frame = new wxFrame(nullptr, wxID_ANY, "parent");
    }

    void TearDown() override
    {
        _frame->Destroy();
        // Set() hands back the former configuration, which the caller then owns. A wxFileConfig
        // can still write its file when it is deleted, so the folder is removed after it.
        delete wxConfigBase::Set(nullptr);
        removeTree(_dir);
    }

    std::string iniPath() const { return _dir + "/init.ini"; }

    /** The configuration of a program that starts with `ini` beside it. */
    void start(const std::string& ini)
    {
        // The file has to be written first, as wxFileConfig reads it when constructed. On a second
        // start() the former configuration is deleted only after that, so it should have no
        // unsaved changes left that would overwrite the new text.
        writeFile(iniPath(), ini);
        delete wxConfigBase::Set(new wxFileConfig("Scenewright", "Scenewright",
                                                  wxString::FromUTF8(iniPath().c_str()), wxEmptyString,
                                                  wxCONFIG_USE_LOCAL_FILE));
        // A second start() only moves the pointer to the new dialog; the earlier one stays a child
        // of the frame until TearDown().
        _dialog = new wxZelDisplayDialog(_frame);
        _dialog->Show();
        // mapped before anything hides it again, as a user's dialog is
        wxStopWatch watch;
        while (watch.Time() < 300)
            wxTheApp->Yield(true);
    }

    // Finds a control of the current dialog by its XRC name. Callers use the result unchecked, so
    // the name and the type must be those of a control in the dialog.
    template <class T>
    T* control(const char* name)
    {
        return XRCCTRL(*_dialog, name, T);
    }

    // Sends the button's event straight to the dialog, with no mouse involved, then lets pending
    // events run so that their effects are there when the test goes on.
    void press(const char* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, XRCID(button));
        event.SetEventObject(control<wxWindow>(button));
        _dialog->GetEventHandler()->ProcessEvent(event);
        wxTheApp->Yield(true);
    }

    /** The lines of the display group in the file, in the file's order. */
    std::vector<std::string> displayLines()
    {
        std::vector<std::string> lines;
        std::string text = readFile(iniPath());
        size_t at = text.find("[wxZelDisplayDialog]\n");
        if (at == std::string::npos)
            return lines;
        // 21 is the length of the group's header with its line break. Reading stops at an empty
        // line, at the next group's bracket or at the end of the file. A missing group and an
        // empty one both give no lines.
        std::istringstream in(text.substr(at + 21));
        for (std::string line; std::getline(in, line) && !line.empty() && line[0] != '[';)
            lines.push_back(line);
        return lines;
    }

    // Filled by position, so the order of the members matters: the five check boxes first, then
    // the texts. The texts are what the controls show and not the names in the file: "Vertical
    // Split" for a stored VERTICAL_SPLIT.
    struct Shown
    {
        bool useConfigFile, stereo, doubleBuffer, rgb, depthBuffer;
        const char* configFile;
        const char* stereoMode;
        const char* displayType;
        const char *alpha, *accum, *stencil;
    };

    void expectShown(const Shown& s)
    {
        EXPECT_EQ(control<wxCheckBox>("ID_DISPLAY_USECONFIG_CHECKBOX")->GetValue(), s.useConfigFile);
        EXPECT_EQ(control<wxTextCtrl>("ID_DISPLAY_CONFIG_FILENAME_TEXTCTRL")->GetValue(), s.configFile);
        EXPECT_EQ(control<wxCheckBox>("ID_DISPLAY_STEREO_CHECKBOX")->GetValue(), s.stereo);
        EXPECT_EQ(control<wxComboBox>("ID_DISPLAY_STEREO_MODE_COMBO")->GetValue(), s.stereoMode);
        EXPECT_EQ(control<wxComboBox>("ID_DISPLAY_DISPLAY_TYPE_COMBO")->GetValue(), s.displayType);
        EXPECT_EQ(control<wxCheckBox>("ID_DISPLAY_DOUBLEBUFFER_CHECKBOX")->GetValue(), s.doubleBuffer);
        EXPECT_EQ(control<wxCheckBox>("ID_DISPLAY_RGB_CHECKBOX")->GetValue(), s.rgb);
        EXPECT_EQ(control<wxCheckBox>("ID_DISPLAY_DEPTHBUFFER_CHECKBOX")->GetValue(), s.depthBuffer);
        EXPECT_EQ(control<wxTextCtrl>("ID_DISPLAY_ALPHABITS_TEXTCTRL")->GetValue(), s.alpha);
        EXPECT_EQ(control<wxTextCtrl>("ID_DISPLAY_ACCUMBITS_TEXTCTRL")->GetValue(), s.accum);
        EXPECT_EQ(control<wxTextCtrl>("ID_DISPLAY_STENCILBITS_TEXTCTRL")->GetValue(), s.stencil);
    }

    /** The display settings a start on the file as it is now would apply,
     *  read as the frame reads them, over a library value of LEFT_EYE on a
     *  POWERWALL (what a stored name matching nothing leaves). */
    std::string startupSettings()
    {
        // The settings are read from disk by a second configuration, so changes still in memory
        // must be written first. Get(false) creates none when there is none, as after
        // Set(nullptr).
        if (wxConfigBase* current = wxConfigBase::Get(false))
            current->Flush();
        wxFileConfig config("Scenewright", "Scenewright", wxString::FromUTF8(iniPath().c_str()), wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE);
        osg::ref_ptr<osg::DisplaySettings> settings = new osg::DisplaySettings;
        // Neither value is what an empty configuration gives (stereo 1, type 0), so a name that
        // matched nothing shows up as stereo 4 and type 1.
        settings->setStereoMode(osg::DisplaySettings::LEFT_EYE);
        settings->setDisplayType(osg::DisplaySettings::POWERWALL);
        wxString file;
        bool useFile = DisplaySettingsConfig::apply(config, *settings, file);
        std::ostringstream text;
        text << "file " << useFile << " '" << file.utf8_str() << "' stereo " << settings->getStereoMode() << " type "
             << settings->getDisplayType() << " double " << settings->getDoubleBuffer() << " rgb "
             << settings->getRGB() << " depth " << settings->getDepthBuffer() << " alpha "
             << settings->getMinimumNumAlphaBits() << " accum " << settings->getMinimumNumAccumRedBits() << ","
             << settings->getMinimumNumAccumGreenBits() << "," << settings->getMinimumNumAccumBlueBits() << ","
             << settings->getMinimumNumAccumAlphaBits() << " stencil " << settings->getMinimumNumStencilBits();
        return text.str();
    }

    // The test's own folder; the frame made in SetUp() owns every dialog that start() opens.
    std::string _dir;
    wxFrame* _frame = nullptr;
    wxZelDisplayDialog* _dialog = nullptr;
};

} // namespace

TEST_F(DisplayDialogTest, EmptyConfigurationShowsTheDialogsDefaults)
{
    start("");
    EXPECT_EQ(_dialog->GetTitle(), "Display Settings");
    expectShown({false, false, true, true, true, "", "Anaglyphic", "Monitor", "8", "0", "0"});
}

TEST_F(DisplayDialogTest, StoredValuesAreShown)
{
    start("[wxZelDisplayDialog]\nUseConfigFile=1\nConfigFilename=/tmp/wall.cfg\nStereo=1\n"
          "StereoMode=VERTICAL_SPLIT\nDisplayType=REALTY_CENTER\nDoubleBuffer=0\nRGB=0\nDepthBuffer=0\n"
          "NumAlphaBits=4\nNumAccumBits=16\nNumStencilBits=1\n");
    // Each value differs from the default shown for an empty configuration, so a control that
    // ignored its key would be noticed.
    expectShown({true, true, false, false, false, "/tmp/wall.cfg", "Vertical Split", "Reality Center", "4", "16", "1"});
}

TEST_F(DisplayDialogTest, OkWritesEveryKeyInOrder)
{
    // A key already in the group keeps its place and its value; the dialog's keys follow it in the
    // order they are written.
    start("[wxZelDisplayDialog]\nShown=0\n");
    control<wxComboBox>("ID_DISPLAY_DISPLAY_TYPE_COMBO")->SetStringSelection("Reality Center");
    // Only the leading number counts: "12abc" is stored as NumAlphaBits=12.
    control<wxTextCtrl>("ID_DISPLAY_ALPHABITS_TEXTCTRL")->ChangeValue("12abc");
    press("ID_DISPLAY_OK_BUTTON");
    std::vector<std::string> expected = {"Shown=0",          "UseConfigFile=0",  "ConfigFilename=",
                                         "Stereo=0",         "StereoMode=ANAGLYPHIC",
                                         "DisplayType=REALTY_CENTER", "DoubleBuffer=1", "RGB=1",
                                         "DepthBuffer=1",    "NumAlphaBits=12",  "NumAccumBits=0",
                                         "NumStencilBits=0"};
    // The file is read with no Flush() by the test, so OK itself has to bring the keys to disk.
    EXPECT_EQ(displayLines(), expected) << readFile(iniPath());
    EXPECT_FALSE(_dialog->IsShown()) << "OK closes the dialog";
}

TEST_F(DisplayDialogTest, CancelWritesNothingAndTheNextShowingDropsTheEdits)
{
    start("[wxZelDisplayDialog]\nStereoMode=LEFT_EYE\n");
    std::string before = readFile(iniPath());
    control<wxComboBox>("ID_DISPLAY_STEREO_MODE_COMBO")->SetStringSelection("Right Eye");
    control<wxCheckBox>("ID_DISPLAY_STEREO_CHECKBOX")->SetValue(true);
    // Enter in a field stores nothing either
    wxCommandEvent enter(wxEVT_TEXT_ENTER, XRCID("ID_DISPLAY_ALPHABITS_TEXTCTRL"));
    _dialog->GetEventHandler()->ProcessEvent(enter);
    press("ID_DISPLAY_CANCEL_BUTTON");
    EXPECT_FALSE(_dialog->IsShown());
    // Writes out whatever Cancel or Enter might have left in memory; without it a wrongly stored
    // value would not show in the file.
    wxConfigBase::Get()->Flush();
    EXPECT_EQ(readFile(iniPath()), before);
    // reload() takes the controls back to the stored values, here LEFT_EYE and no stereo, in place
    // of the edits made above.
    _dialog->reload();
    EXPECT_EQ(control<wxComboBox>("ID_DISPLAY_STEREO_MODE_COMBO")->GetValue(), "Left Eye");
    EXPECT_FALSE(control<wxCheckBox>("ID_DISPLAY_STEREO_CHECKBOX")->GetValue());
}

TEST_F(DisplayDialogTest, BrowseFillsTheFieldOnlyAndCancelledBrowseNothing)
{
    start("");
    std::string cfg = _dir + "/two.cfg";
    writeFile(cfg, "");
    // The macro answers the file dialog with this path as if the user had accepted it, so the
    // press returns without anyone at the screen.
    wxTEST_DIALOG(press("ID_DISPLAY_CONFIGFILE_BROWSE_BUTTON"),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(cfg.c_str())));
    EXPECT_EQ(control<wxTextCtrl>("ID_DISPLAY_CONFIG_FILENAME_TEXTCTRL")->GetValue(), wxString::FromUTF8(cfg.c_str()));
    wxConfigBase::Get()->Flush();
    EXPECT_TRUE(displayLines().empty()) << "nothing is stored before OK";

    // a path chosen and then cancelled is not taken
    std::string other = _dir + "/other.cfg";
    writeFile(other, "");
    // The hook sets the path but ends the dialog with wxID_CANCEL, so the field must still hold
    // the first file.
    wxTEST_DIALOG(press("ID_DISPLAY_CONFIGFILE_BROWSE_BUTTON"),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(other.c_str()), wxID_CANCEL).Describe("cancelled"));
    EXPECT_EQ(control<wxTextCtrl>("ID_DISPLAY_CONFIG_FILENAME_TEXTCTRL")->GetValue(), wxString::FromUTF8(cfg.c_str()));
}

/** A value the file holds that is no valid one shows the dialog's default,
 *  and OK leaves the file's text alone unless the user changed that control. */
TEST_F(DisplayDialogTest, DamagedValuesShowTheDefaultAndAreNotWrittenBack)
{
    // Names in the wrong case or unknown, numbers out of range and words where a number or a
    // switch belongs: each must be caught by its own control.
    start("[wxZelDisplayDialog]\nStereoMode=anaglyphic\nDisplayType=CAVE\nNumAlphaBits=-3\nNumAccumBits=999\n"
          "NumStencilBits=lots\nDoubleBuffer=maybe\n");
    // The same row as for an empty configuration: a damaged value is shown just as a missing one.
    expectShown({false, false, true, true, true, "", "Anaglyphic", "Monitor", "8", "0", "0"});
    press("ID_DISPLAY_OK_BUTTON");
    std::string ini = readFile(iniPath());
    for (const char* kept : {"StereoMode=anaglyphic", "DisplayType=CAVE", "NumAlphaBits=-3", "NumAccumBits=999",
                             "NumStencilBits=lots", "DoubleBuffer=maybe"})
        EXPECT_NE(ini.find(kept), std::string::npos) << kept << " was rewritten:\n" << ini;
    // RGB was missing, not damaged, so OK writes its default. Only keys with an unusable value are
    // left alone.
    EXPECT_NE(ini.find("RGB=1"), std::string::npos) << "the sound keys are written as usual";

    // a damaged key the user does change is written
    _dialog->reload();
    // The list's label and the stored name differ: "H.M.D" goes to the file as
    // HEAD_MOUNTED_DISPLAY.
    control<wxComboBox>("ID_DISPLAY_DISPLAY_TYPE_COMBO")->SetStringSelection("H.M.D");
    control<wxTextCtrl>("ID_DISPLAY_ACCUMBITS_TEXTCTRL")->ChangeValue("16");
    press("ID_DISPLAY_OK_BUTTON");
    ini = readFile(iniPath());
    EXPECT_NE(ini.find("DisplayType=HEAD_MOUNTED_DISPLAY"), std::string::npos) << ini;
    EXPECT_NE(ini.find("NumAccumBits=16"), std::string::npos) << ini;
    // Changing two damaged keys must not take the third with it.
    EXPECT_NE(ini.find("StereoMode=anaglyphic"), std::string::npos) << ini;
}

/** Showing the dialog and pressing OK without a change leaves the next start
 *  as it would have been: what the dialog shows first is what is in force. */
TEST_F(DisplayDialogTest, OkWithoutAChangeKeepsTheNextStartsSettings)
{
    // One expected text serves both checks, before the dialog is opened and after OK.
    struct Case
    {
        const char* ini;
        const char* settings;
    };
    // In the last case Sideways and cave match no name, so the library's values stay (stereo 4,
    // type 1), while the bad DepthBuffer and NumStencilBits fall back to 1 and 0. In the second,
    // NumAlphaBits=0 is a valid value and does not turn into the default 8.
    const Case cases[] = {
        {"", "file 0 '' stereo 1 type 0 double 1 rgb 1 depth 1 alpha 8 accum 0,0,0,0 stencil 0"},
        {"[wxZelDisplayDialog]\nStereoMode=HORIZONTAL_SPLIT\nNumStencilBits=4\nNumAlphaBits=0\nRGB=0\n",
         "file 0 '' stereo 2 type 0 double 1 rgb 0 depth 1 alpha 0 accum 0,0,0,0 stencil 4"},
        {"[wxZelDisplayDialog]\nStereoMode=Sideways\nDisplayType=cave\nNumStencilBits=lots\nDepthBuffer=2\n"
         "UseConfigFile=1\nConfigFilename=/tmp/wall.cfg\n",
         "file 1 '/tmp/wall.cfg' stereo 4 type 1 double 1 rgb 1 depth 1 alpha 8 accum 0,0,0,0 stencil 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ini);
        // The former round's configuration goes before the new text is written; deleted later, it
        // could write its own keys over it. It also leaves startupSettings() nothing to flush.
        delete wxConfigBase::Set(nullptr);
        writeFile(iniPath(), c.ini);
        // Read with no dialog opened on this text yet, so it is the baseline that OK must keep.
        EXPECT_EQ(startupSettings(), c.settings) << "before";
        start(c.ini);
        press("ID_DISPLAY_OK_BUTTON");
        EXPECT_EQ(startupSettings(), c.settings) << "after OK:\n" << readFile(iniPath());
    }
    // the keys of the empty start now hold what was in force
    start("");
    press("ID_DISPLAY_OK_BUTTON");
    std::vector<std::string> expected = {"UseConfigFile=0", "ConfigFilename=", "Stereo=0", "StereoMode=ANAGLYPHIC",
                                         "DisplayType=MONITOR", "DoubleBuffer=1", "RGB=1", "DepthBuffer=1",
                                         "NumAlphaBits=8", "NumAccumBits=0", "NumStencilBits=0"};
    // Eleven keys and no Shown: OK does not add that one, it only keeps it where the file already
    // has it.
    EXPECT_EQ(displayLines(), expected) << readFile(iniPath());

    // a changed control is stored, the garbage beside it kept
    start("[wxZelDisplayDialog]\nStereoMode=Sideways\n");
    control<wxTextCtrl>("ID_DISPLAY_STENCILBITS_TEXTCTRL")->ChangeValue("8");
    press("ID_DISPLAY_OK_BUTTON");
    // Only the stencil bits moved, from 0 to 8. Stereo is still 4, since Sideways stays in the
    // file and matches nothing.
    EXPECT_EQ(startupSettings(), "file 0 '' stereo 4 type 0 double 1 rgb 1 depth 1 alpha 8 accum 0,0,0,0 stencil 8");
    EXPECT_NE(readFile(iniPath()).find("StereoMode=Sideways"), std::string::npos) << readFile(iniPath());

    // a file name through a variable stays as written, not this machine's expansion of it
    start("[wxZelDisplayDialog]\nConfigFilename=$HOME/wall.cfg\n");
    // wxConfig expands variables when it reads a string, unless told not to. The field must show
    // the raw text, or OK would store one machine's home folder.
    EXPECT_EQ(control<wxTextCtrl>("ID_DISPLAY_CONFIG_FILENAME_TEXTCTRL")->GetValue().ToStdString(), "$HOME/wall.cfg");
    press("ID_DISPLAY_OK_BUTTON");
    EXPECT_NE(readFile(iniPath()).find("ConfigFilename=$HOME/wall.cfg"), std::string::npos) << readFile(iniPath());
}
