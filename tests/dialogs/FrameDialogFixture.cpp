#include "FrameDialogFixture.h"

#include <osgProducer/Viewer.h>
#include <zel/ViewManager.h>

#include <wx/app.h>
#include <wx/toolbar.h>

#include <cstdlib>

#include <dlfcn.h>

namespace swtest {

namespace {

/** The viewing state of a fresh start, saved once and read back before
 *  every test. */
std::string pristineSettings;

/** The frame goes at the end of the program, after every suite. */
class FrameTearDown : public testing::Environment
{
public:
    void TearDown() override { FrameFixture::tearDown(); }
};

testing::Environment* const frameTearDown = testing::AddGlobalTestEnvironment(new FrameTearDown);

} // namespace

void ChooseColour::setNativeColour(wxColourDialog* dialog, const wxColour& colour)
{
    // GdkRGBA and the colour selection of GTK's colour dialog, from the GTK
    // the toolkit loaded
    struct Rgba
    {
        double red, green, blue, alpha;
    } rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    using Selection = void* (*)(void*);
    using SetRgba = void (*)(void*, const Rgba*);
    Selection selection =
        reinterpret_cast<Selection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
    SetRgba set = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
    if (selection && set)
        set(selection(dialog->GetHandle()), &rgba);
}

void FrameDialogFixture::SetUp()
{
    ASSERT_NE(frame(), nullptr);
    if (pristineSettings.empty())
    {
        pristineSettings = FrameFixture::dir() + "/pristine.zel";
        frame()->saveSettings(wxString::FromUTF8(pristineSettings.c_str()));
    }
    if (osgProducer::Viewer* viewer = zel::ViewManager::instance()->getViewer())
    {
        viewer->setRecordingAnimationPath(false);
        viewer->setAnimationPath(nullptr);
    }
    zel::ViewManager::instance()->getAnimationPathCtrlManip()->setAnimationPath(nullptr);
    zel::ViewManager::instance()->getAnimationPathCtrlManip()->stop();
    frame()->loadSettings(wxString::FromUTF8(pristineSettings.c_str()), false);
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    FrameFixture::pump(200);
    for (wxWindow* child : frame()->GetChildren())
    {
        wxDialog* d = dynamic_cast<wxDialog*>(child);
        ASSERT_FALSE(d && d->IsShown()) << d->GetLabel() << " left over from an earlier test";
    }
}

void FrameDialogFixture::TearDown()
{
    // hidden, and gone from the screen before the next test shows them:
    // a window hidden before its mapping arrived would count as shown
    for (wxWindow* child : frame()->GetChildren())
        if (wxDialog* d = dynamic_cast<wxDialog*>(child))
        {
            XWindowInfo window = OwnWindows::window(std::string(d->GetLabel().utf8_str()), true, 0);
            d->Hide();
            if (window.id)
                OwnWindows::waitUnmapped(window);
        }
    FrameFixture::pump(50);
}

XWindowInfo FrameDialogFixture::frameWindow()
{
    return OwnWindows::window(std::string(frame()->GetTitle().utf8_str()));
}

XWindowInfo FrameDialogFixture::viewerWindow()
{
    return OwnWindows::window(std::string(frame()->getAppName().utf8_str()) + " - ", false);
}

void FrameDialogFixture::show(int id, wxWindow* dialog)
{
    ASSERT_FALSE(dialog->IsShown());
    // below the viewer window and beside the frame, where clicks reach it
    dialog->Move(16, 540);
    command(id);
    ASSERT_TRUE(OwnWindows::waitUntil([dialog]() { return dialog->IsShownOnScreen(); }))
        << id << " shows " << dialog->GetLabel();
    ASSERT_NE(OwnWindows::window(std::string(dialog->GetLabel().utf8_str())).id, 0u);
    FrameFixture::pump(100);
}

void FrameDialogFixture::hide(int id, wxWindow* dialog)
{
    XWindowInfo window = OwnWindows::window(std::string(dialog->GetLabel().utf8_str()), true, 0);
    ASSERT_TRUE(dialog->IsShown());
    command(id);
    EXPECT_FALSE(dialog->IsShown()) << "the command hides " << dialog->GetLabel();
    EXPECT_TRUE(OwnWindows::waitUnmapped(window));
}

void FrameDialogFixture::choose(wxComboBox* combo, const wxString& entry)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->FindString(entry, true), wxNOT_FOUND) << entry;
    combo->SetStringSelection(entry);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetString(entry);
    event.SetInt(combo->GetSelection());
    combo->GetEventHandler()->ProcessEvent(event);
}

void FrameDialogFixture::clickTool(int id)
{
    // what the tool bar sends for a click on the tool (the toolkit cannot
    // tell where a GTK tool sits, so the click itself is not made)
    wxToolBar* tools = frame()->GetToolBar();
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->FindById(id), nullptr) << "no tool " << id;
    ASSERT_TRUE(tools->GetToolEnabled(id));
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(event);
}

void FrameDialogFixture::command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    frame()->GetEventHandler()->ProcessEvent(event);
}

XImage FrameDialogFixture::picture()
{
    return OwnWindows::capture(viewerWindow());
}

size_t FrameDialogFixture::modelPixels(const XImage& image)
{
    if (image.width == 0)
        return 0;
    const unsigned char* corner = image.at(1, 1);
    return image.countDiffering(corner[0], corner[1], corner[2], 12);
}

size_t FrameDialogFixture::differing(const XImage& a, const XImage& b, int tolerance)
{
    size_t count = 0;
    for (size_t i = 0; i + 2 < std::min(a.rgb.size(), b.rgb.size()); i += 3)
        if (std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                std::abs(a.rgb[i + 2] - b.rgb[i + 2]) >
            tolerance)
            ++count;
    return count;
}

} // namespace swtest
