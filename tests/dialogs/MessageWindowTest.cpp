// The message window of the real frame: what goes wrong while the program
// runs is there, with the names of the files concerned.
#include "FrameDialogFixture.h"

#include "dialogs/wxOsgMessageDialog.h"

#include <iostream>

using namespace swtest;

namespace {

class MessageWindowTest : public FrameDialogFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the dialog looked up next belongs to the frame it sets
        // up.
        FrameDialogFixture::SetUp();
        _dialog = dialog<wxOsgMessageDialog>();
        ASSERT_NE(_dialog, nullptr);
        _text = _dialog->getTextCtrl();
        ASSERT_NE(_text, nullptr);
    }

    // Waits for the text instead of looking once, since output may reach the control some time
    // after it was written. The needle is taken as UTF-8.
    bool shows(const std::string& needle)
    {
        wxString wanted = wxString::FromUTF8(needle.c_str());
        return OwnWindows::waitUntil([&]() { return _text->GetValue().find(wanted) != wxString::npos; });
    }

    wxOsgMessageDialog* _dialog = nullptr;
    wxTextCtrl* _text = nullptr;
};

} // namespace

TEST_F(MessageWindowTest, ASceneNamingAMissingImageLeavesOsgsWarningThere)
{
    std::string scene = FrameFixture::dir() + "/textured.osg";
    // The scene is well formed and only the image it names is absent. Loading therefore succeeds,
    // and the warning in the message window is the one sign of the trouble.
    writeFile(scene, "Geode {\n"
                     "  StateSet {\n"
                     "    textureUnit 0 {\n"
                     "      GL_TEXTURE_2D ON\n"
                     "      Texture2D {\n"
                     "        file \"no-such-image-42.png\"\n"
                     "      }\n"
                     "    }\n"
                     "  }\n"
                     "}\n");
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(scene.c_str()))) << "the scene itself loads";
    EXPECT_TRUE(shows("no-such-image-42.png")) << _text->GetValue();
}

TEST_F(MessageWindowTest, AnUnreadableSceneIsThereWithTheFilesName)
{
    std::string broken = FrameFixture::dir() + "/broken-scene.osg";
    writeFile(broken, "this is no scene {{{");
    // Here the load itself fails, and the window has to name the file that was at fault.
    EXPECT_FALSE(frame()->loadScene(wxString::FromUTF8(broken.c_str())));
    EXPECT_TRUE(shows("broken-scene.osg")) << _text->GetValue();
}

TEST_F(MessageWindowTest, OutputWhileHiddenIsThereWhenShown)
{
    // The test means nothing unless the dialog starts out hidden.
    ASSERT_FALSE(_dialog->IsShown());
    std::cout << "written to the output while hidden" << std::endl;
    std::cerr << "written to the errors while hidden" << std::endl;
    // Lets events run while the dialog is still hidden, so that text delivered in that state is
    // covered and not only text that arrives after showing.
    FrameFixture::pump(100);
    show(Scenewright::ID_WINDOW_MESSAGE, _dialog);
    EXPECT_EQ(_dialog->GetTitle(), "Messages");
    EXPECT_TRUE(shows("written to the output while hidden"));
    EXPECT_TRUE(shows("written to the errors while hidden"));
    hide(Scenewright::ID_WINDOW_MESSAGE, _dialog);
    // Read at once, without waiting: the text was there before hiding and must simply still be
    // there.
    EXPECT_NE(_text->GetValue().find("while hidden"), wxString::npos) << "hiding keeps the text";
}
