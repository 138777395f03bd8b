// What the display dialog stores applies to the viewer of the next start,
// not to the running one; and the dialog itself is made when its command
// first asks for it, and at a start after a run that ended with it shown.
#include "app/Scenewright.h"
#include "dialogs/wxZelDisplayDialog.h"
#include "support/FrameFixture.h"
#include "support/OwnWindows.h"
#include "support/TestPaths.h"

#include <osg/DisplaySettings>
#include <zel/ReflectorManager.h>
#include <zel/ViewManager.h>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/xrc/xmlres.h>

using namespace swtest;

namespace {

/** A start of the program inside the test process, on the configuration
 *  file `ini`. */
Scenewright* start(const std::string& ini)
{
    wxConfigBase::Set(new wxFileConfig("Scenewright", "Scenewright", wxString::FromUTF8(ini.c_str()), wxEmptyString,
                                       wxCONFIG_USE_LOCAL_FILE));
    Scenewright* frame = new Scenewright;
    char name[] = "Scenewright";
    char* argv[] = {name, nullptr};
    frame->processCommandLine(1, argv);
    FrameFixture::pump(300);
    return frame;
}

void end(Scenewright* frame)
{
    frame->Close(true);
    FrameFixture::pump(200);
    delete wxConfigBase::Set(nullptr);
}

wxZelDisplayDialog* displayDialog(Scenewright* frame)
{
    for (wxWindow* child : frame->GetChildren())
        if (wxZelDisplayDialog* dialog = dynamic_cast<wxZelDisplayDialog*>(child))
            return dialog;
    return nullptr;
}

/** The display dialog as its Window menu item shows it. */
wxZelDisplayDialog* toggleDisplayDialog(Scenewright* frame)
{
    wxCommandEvent toggle(wxEVT_MENU, Scenewright::ID_WINDOW_DISPLAY);
    frame->GetEventHandler()->ProcessEvent(toggle);
    return displayDialog(frame);
}

} // namespace

TEST(DisplayRestart, AStereoModeStoredWithOkIsTheNextViewersAndNotThisOnes)
{
    osg::ref_ptr<zel::ReflectorManager> reflector = new zel::ReflectorManager;
    std::string dir = makeTempDir("sw-display-restart-");
    std::string ini = dir + "/init.ini";
    writeFile(ini, "[wxZelDisplayDialog]\nStereoMode=ANAGLYPHIC\n");

    Scenewright* frame = start(ini);
    EXPECT_EQ(zel::ViewManager::instance()->getStereoMode(), osg::DisplaySettings::ANAGLYPHIC);
    wxZelDisplayDialog* dialog = toggleDisplayDialog(frame);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(OwnWindows::window("Display Settings").id, 0u);
    // below the viewer window, where the click reaches its OK button
    dialog->Move(16, 540);
    wxComboBox* mode = XRCCTRL(*dialog, "ID_DISPLAY_STEREO_MODE_COMBO", wxComboBox);
    EXPECT_EQ(mode->GetValue(), "Anaglyphic");
    mode->SetStringSelection("Horizontal Split");
    OwnWindows::click(XRCCTRL(*dialog, "ID_DISPLAY_OK_BUTTON", wxButton));
    EXPECT_TRUE(OwnWindows::waitUntil([dialog]() { return !dialog->IsShown(); })) << "OK closes it";
    EXPECT_NE(readFile(ini).find("StereoMode=HORIZONTAL_SPLIT"), std::string::npos) << readFile(ini);
    EXPECT_EQ(zel::ViewManager::instance()->getStereoMode(), osg::DisplaySettings::ANAGLYPHIC)
        << "the running viewer is left alone";
    end(frame);

    frame = start(ini);
    EXPECT_EQ(osg::DisplaySettings::instance()->getStereoMode(), osg::DisplaySettings::HORIZONTAL_SPLIT);
    EXPECT_EQ(zel::ViewManager::instance()->getStereoMode(), osg::DisplaySettings::HORIZONTAL_SPLIT)
        << "the new viewer has the stored mode";
    end(frame);
    reflector = nullptr;
    removeTree(dir);
}

TEST(DisplayRestart, TheDialogIsMadeWhenFirstAskedForAndAtTheStartAfterItWasLeftShown)
{
    osg::ref_ptr<zel::ReflectorManager> reflector = new zel::ReflectorManager;
    std::string dir = makeTempDir("sw-display-made-");
    std::string ini = dir + "/init.ini";
    writeFile(ini, "");

    Scenewright* frame = start(ini);
    frame->finishStart();
    FrameFixture::pump(100);
    EXPECT_EQ(displayDialog(frame), nullptr) << "made though never asked for";
    wxZelDisplayDialog* dialog = toggleDisplayDialog(frame);
    ASSERT_NE(dialog, nullptr) << "its command makes it";
    EXPECT_TRUE(dialog->IsShown());
    ASSERT_NE(OwnWindows::window("Display Settings").id, 0u);
    end(frame);

    frame = start(ini);
    dialog = displayDialog(frame);
    ASSERT_NE(dialog, nullptr) << "left shown at the end of the last run";
    EXPECT_TRUE(dialog->IsShown());
    end(frame);
    reflector = nullptr;
    removeTree(dir);
}
