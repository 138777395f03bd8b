// The View Settings dialog on the real frame: its key and tool, its fields
// typed into with the keyboard, and what the view shows afterwards.
#include "FrameDialogFixture.h"

#include "dialogs/wxZelViewDialog.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/DisplaySettings>
#include <zel/ViewManager.h>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/toolbar.h>

using namespace swtest;

namespace {

// Leaves the dialog hidden after SetUp. Tests that use the mouse, the keyboard or the picture show
// it first; the others call reload() and send events to the hidden controls.
class ViewDialogTest : public FrameDialogFixture
{
protected:
    void SetUp() override
    {
        FrameDialogFixture::SetUp();
        _dialog = dialog<wxZelViewDialog>();
        ASSERT_NE(_dialog, nullptr);
        // The manager is a single instance shared by the dialog, the inspector and the view, so a
        // test can change a value on one side and look for it on another.
        _manager = zel::ViewManager::instance();
    }

    wxTextCtrl* field(const char* name) { return control<wxTextCtrl>(_dialog, name); }
    wxCheckBox* box(const char* name) { return control<wxCheckBox>(_dialog, name); }
    wxComboBox* combo(const char* name) { return control<wxComboBox>(_dialog, name); }

    /** Enter pressed in a field holding `text`, as the keyboard would do it. */
    void enter(const char* name, const wxString& text)
    {
        wxTextCtrl* f = field(name);
        // ChangeValue() puts the text in without a text event, so the dialog hears of it through
        // the Enter event alone.
        f->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, f->GetId());
        // A handmade event carries no sender, so it is filled in as a real one would have it.
        event.SetEventObject(f);
        // ProcessEvent() runs the handlers before it returns, so a check can follow at once
        // without pumping, and the dialog need not be on screen.
        f->GetEventHandler()->ProcessEvent(event);
    }

    wxZelViewDialog* _dialog = nullptr;
    zel::ViewManager* _manager = nullptr;
};

/** Pixels of pure red and of pure cyan: the two eyes of an anaglyph. */
void countAnaglyph(const XImage& image, size_t& red, size_t& cyan)
{
    // Both counts start from zero at each call, so the same variables can be used for several
    // pictures.
    red = cyan = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    {
        // Red must be brighter than 60 with green and blue each below a quarter of it: (120, 20,
        // 20) counts, (120, 40, 20) does not, as 40 is not below 30. Cyan needs nearly no red, so
        // no pixel counts as both, and greys count as neither.
        int r = image.rgb[i], g = image.rgb[i + 1], b = image.rgb[i + 2];
        if (r > 60 && g < r / 4 && b < r / 4)
            ++red;
        if (r < 20 && g > 60 && b > 60)
            ++cyan;
    }
}

} // namespace

TEST_F(ViewDialogTest, WindowCommandAndToolShowAndHideItWithTheManagersValues)
{
    // Set before the dialog is shown: the field can read 50 only if showing it reloads the values.
    _manager->setHorizontalFov(50.0);
    show(Scenewright::ID_WINDOW_VIEW, _dialog);
    EXPECT_EQ(_dialog->GetTitle(), "View Settings");
    EXPECT_EQ(field("ID_VIEW_PROJ_HORFOV_TEXT")->GetValue(), "50") << "reloaded before it is shown";
    hide(Scenewright::ID_WINDOW_VIEW, _dialog);

    // A value other than the first, so that the tool's way of showing the dialog is proved to
    // reload as well.
    _manager->setHorizontalFov(40.0);
    clickTool(Scenewright::ID_WINDOW_VIEW);
    EXPECT_TRUE(OwnWindows::waitUntil([this]() { return _dialog->IsShownOnScreen(); }))
        << "the View settings tool shows it";
    EXPECT_NE(OwnWindows::window("View Settings").id, 0u);
    EXPECT_EQ(field("ID_VIEW_PROJ_HORFOV_TEXT")->GetValue(), "40");
    clickTool(Scenewright::ID_WINDOW_VIEW);
    EXPECT_TRUE(OwnWindows::waitUntil([this]() { return !_dialog->IsShown(); }));
    // IsShown() tells what wxWidgets holds; this waits until the window has gone from the screen
    // too.
    EXPECT_TRUE(OwnWindows::waitUnmapped(OwnWindows::window("View Settings", true, 0)));
}

TEST_F(ViewDialogTest, AFieldOfViewTypedInChangesTheModelsSizeOnScreen)
{
    show(Scenewright::ID_WINDOW_VIEW, _dialog);
    size_t before = modelPixels(picture());
    // A fair number of pixels is asserted first, or the comparison by factor below would mean
    // little.
    ASSERT_GT(before, 1000u) << "the cow is in view";

    OwnWindows::type(field("ID_VIEW_PROJ_HORFOV_TEXT"), "15");
    EXPECT_DOUBLE_EQ(_manager->getHorizontalFov(), 15.0);
    EXPECT_EQ(field("ID_VIEW_PROJ_HORFOV_TEXT")->GetValue(), "15");
    // auto aspect derives the vertical field of view; the dialog shows it
    EXPECT_LT(_manager->getVerticalFov(), 15.0) << "a window wider than high";
    // The field shows %g, thus six significant digits, so the texts are compared and not the
    // numbers: 11.3107342 appears as 11.3107.
    EXPECT_EQ(field("ID_VIEW_PROJ_VERTFOV_TEXT")->GetValue(), wxString::Format("%g", _manager->getVerticalFov()));
    EXPECT_EQ(box("ID_VIEW_PROJ_AUTOASPECT_CHECK")->GetValue(), _manager->getAutoAspect());
    size_t after = modelPixels(picture());
    // Going down to 15 degrees magnifies the cow in both directions, so its area grows with the
    // square of the scale and a factor of 2 is a modest demand.
    EXPECT_GT(after, before * 2) << "a narrower field of view shows the cow larger";

    // typed without Enter: nothing is applied
    OwnWindows::type(field("ID_VIEW_PROJ_HORFOV_TEXT"), "90", false);
    FrameFixture::pump(100);
    EXPECT_DOUBLE_EQ(_manager->getHorizontalFov(), 15.0);
}

TEST_F(ViewDialogTest, SetMovesTheCameraToTheTypedPlaceAndGetReadsTheCameraBack)
{
    show(Scenewright::ID_WINDOW_VIEW, _dialog);
    XImage before = picture();
    // False leaves out the Enter: all seven fields are filled first and Set takes them together.
    OwnWindows::type(field("ID_VIEW_VIEW_POSX_TEXT"), "0", false);
    OwnWindows::type(field("ID_VIEW_VIEW_POSY_TEXT"), "-40", false);
    OwnWindows::type(field("ID_VIEW_VIEW_POSZ_TEXT"), "5", false);
    OwnWindows::type(field("ID_VIEW_VIEW_ORIH_TEXT"), "0", false);
    OwnWindows::type(field("ID_VIEW_VIEW_ORIP_TEXT"), "0", false);
    OwnWindows::type(field("ID_VIEW_VIEW_ORIR_TEXT"), "0", false);
    OwnWindows::type(field("ID_VIEW_VIEW_DISTANCE_TEXT"), "40", false);
    FrameFixture::pump(100);
    // One coordinate is enough to show that the typed values have not reached the camera yet.
    EXPECT_NE(_manager->getPosition().y(), -40.0) << "the camera fields wait for Set";

    OwnWindows::click(control<wxButton>(_dialog, "ID_VIEW_VIEW_SET_BUTTON"));
    osg::Vec3d position = _manager->getPosition();
    EXPECT_NEAR(position.x(), 0.0, 1e-6);
    EXPECT_NEAR(position.y(), -40.0, 1e-6);
    EXPECT_NEAR(position.z(), 5.0, 1e-6);
    // The angle gets a wider tolerance than the position.
    EXPECT_NEAR(_manager->getEulerOrientation().x(), 0.0, 1e-3);
    EXPECT_NEAR(_manager->getDistance(), 40.0, 1e-6);
    EXPECT_GT(differing(before, picture()), 2000u) << "the view shows the cow from the new place";

    // the fields do not follow the camera by themselves
    XWindowInfo viewer = viewerWindow();
    OwnWindows::drag(viewer, 200, 240, 420, 200);
    // The view needs time to work through the drag before the position is read; it serves as the
    // expected value below.
    FrameFixture::pump(300);
    osg::Vec3d moved = _manager->getPosition();
    // Without a clear move, fields that stayed as they were could pass for fields that were read
    // back.
    ASSERT_GT((moved - position).length(), 1.0) << "the drag turned the camera";
    EXPECT_EQ(field("ID_VIEW_VIEW_POSY_TEXT")->GetValue(), "-40");
    OwnWindows::click(control<wxButton>(_dialog, "ID_VIEW_VIEW_GET_BUTTON"));
    // %g rounds to six significant digits, so the expected text is made from the full value in the
    // same way: -12.3456789 becomes -12.3457.
    EXPECT_EQ(field("ID_VIEW_VIEW_POSX_TEXT")->GetValue(), wxString::Format("%g", moved.x()));
    EXPECT_EQ(field("ID_VIEW_VIEW_POSY_TEXT")->GetValue(), wxString::Format("%g", moved.y()));
    EXPECT_EQ(field("ID_VIEW_VIEW_POSZ_TEXT")->GetValue(), wxString::Format("%g", moved.z()));
}

TEST_F(ViewDialogTest, BackgroundColourIsTheViewsClearColour)
{
    show(Scenewright::ID_WINDOW_VIEW, _dialog);
    wxButton* button = control<wxButton>(_dialog, "ID_VIEW_BGCOLOR_BUTTON");
    wxTEST_DIALOG(OwnWindows::click(button), ChooseColour(wxColour(255, 0, 128)));
    osg::Vec4 colour = _manager->getClearColor();
    EXPECT_FLOAT_EQ(colour.r(), 1.0f);
    EXPECT_FLOAT_EQ(colour.g(), 0.0f);
    // Channels go from 0..255 to 0..1, so 128 becomes 128 / 255, about 0.502, and not one half.
    EXPECT_NEAR(colour.b(), 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(colour.a(), 1.0f);
    XImage image = picture();
    // A pixel by the corner shows the clear colour as long as the model does not reach there.
    const unsigned char* corner = image.at(2, 2);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 0);
    // One step either way is allowed for rounding on the way from 0.502 back to a byte.
    EXPECT_NEAR(corner[2], 128, 1);

    // cancelling the colour dialog changes nothing
    wxTEST_DIALOG(OwnWindows::click(button), ChooseColour::cancel());
    EXPECT_EQ(_manager->getClearColor(), colour);
}

TEST_F(ViewDialogTest, StereoOnInAnaglyphDrawsTheRedAndTheCyanEye)
{
    show(Scenewright::ID_WINDOW_VIEW, _dialog);
    size_t red = 0, cyan = 0;
    // Counted before stereo goes on, to show that the scene itself has few such pixels and that
    // the later counts come from the two eyes.
    countAnaglyph(picture(), red, cyan);
    EXPECT_LT(red + cyan, 200u) << "one eye only before";

    // The mode is chosen while stereo is still off, so the first stereo picture is already an
    // anaglyph.
    choose(combo("ID_VIEW_STEREO_MODE_COMBO"), "Anaglyphic");
    EXPECT_EQ(_manager->getStereoMode(), osg::DisplaySettings::ANAGLYPHIC);
    OwnWindows::click(box("ID_VIEW_STEREO_CHECK"));
    ASSERT_TRUE(_manager->getStereo()) << "a click on Enable switches stereo on";
    EXPECT_TRUE(box("ID_VIEW_STEREO_CHECK")->GetValue());
    countAnaglyph(picture(), red, cyan);
    // Where both eyes' pictures overlap the colours mix; pure red and pure cyan remain where one
    // eye sees the cow and the other does not.
    EXPECT_GT(red, 300u) << "the left eye's edge in red";
    EXPECT_GT(cyan, 300u) << "the right eye's edge in cyan";

    OwnWindows::click(box("ID_VIEW_STEREO_CHECK"));
    EXPECT_FALSE(_manager->getStereo());
}

/** The manager may refuse or change what a field asks for; the field then
 *  shows what the manager holds. Enter and choices go by text. */
TEST_F(ViewDialogTest, FieldsShowWhatTheManagerTookAndCombosGoByText)
{
    // Nothing is shown in this test: reload() fills the controls, and the events go to them
    // directly.
    _dialog->reload();
    double nearBefore = _manager->getNear();
    enter("ID_VIEW_PROJ_NEAR_TEXT", "0");
    EXPECT_DOUBLE_EQ(_manager->getNear(), nearBefore) << "a near clip of 0 is refused";
    // The refused 0 does not stay in the field; the manager's value replaces it.
    EXPECT_EQ(field("ID_VIEW_PROJ_NEAR_TEXT")->GetValue(), wxString::Format("%g", nearBefore));

    // The far clip goes to 5000 first, so that a near clip of 6000 lies beyond it and forces the
    // manager to move it.
    enter("ID_VIEW_PROJ_FAR_TEXT", "5000");
    enter("ID_VIEW_PROJ_NEAR_TEXT", "6000");
    EXPECT_DOUBLE_EQ(_manager->getNear(), 6000.0);
    EXPECT_GT(_manager->getFar(), 6000.0) << "the far clip is pushed out";
    EXPECT_EQ(field("ID_VIEW_PROJ_FAR_TEXT")->GetValue(), wxString::Format("%g", _manager->getFar()));

    // One case for a whole-number field: the text entered, the number the manager must hold, and
    // the text the field must show afterwards.
    struct Split
    {
        const char* typed;
        int written;
        const char* shown;
    };
    // Fractions are cut toward zero and not rounded: 2.9 gives 2, and -2.9 gives -2 where rounding
    // down would give -3. Text without a number gives 0. Leading blanks and trailing letters are
    // passed over, so " 7px" gives 7.
    for (const Split& c : {Split{"2.9", 2, "2"}, Split{"-2.9", -2, "-2"}, Split{"abc", 0, "0"}, Split{" 7px", 7, "7"}})
    {
        enter("ID_VIEW_STEREO_HORSEP_TEXT", c.typed);
        EXPECT_EQ(_manager->getStereoHorizontalSeparation(), c.written) << c.typed;
        EXPECT_EQ(field("ID_VIEW_STEREO_HORSEP_TEXT")->GetValue(), c.shown) << c.typed;
    }
    enter("ID_VIEW_STEREO_VERTSEP_TEXT", "3.5");
    EXPECT_EQ(_manager->getStereoVerticalSeparation(), 3);

    choose(combo("ID_VIEW_SEEK_UPMODE_COMBO"), "Coord.System");
    EXPECT_EQ(_manager->getSeekUpMode(), 3);
    choose(combo("ID_VIEW_SEEK_UPMODE_COMBO"), "None");
    // Choosing "None" leaves the mode at the 3 set by the choice before it.
    EXPECT_EQ(_manager->getSeekUpMode(), 3);
    // Now the other direction: the mode is set on the manager, and the combo must find the
    // matching text on reload.
    _manager->setSeekUpMode(1);
    _dialog->reload();
    EXPECT_EQ(combo("ID_VIEW_SEEK_UPMODE_COMBO")->GetValue(), "Y-up");
    _manager->setSeekUpMode(3);
    _dialog->reload();
    EXPECT_EQ(combo("ID_VIEW_SEEK_UPMODE_COMBO")->GetValue(), "Coord.System");

    choose(combo("ID_VIEW_SEEK_TARGETTYPE_COMBO"), "Point");
    EXPECT_EQ(_manager->getSeekTargetType(), 1);
    choose(combo("ID_VIEW_PROJ_CLIPCALC_COMBO"), "Manual");
    EXPECT_EQ(_manager->getClipCalcMode(), 0);
    choose(combo("ID_VIEW_PROJ_CLIPCALC_COMBO"), "By Primitive");
    EXPECT_EQ(_manager->getClipCalcMode(), 2);
    choose(combo("ID_VIEW_STEREO_MODE_COMBO"), "Vertical Interlace");
    EXPECT_EQ(_manager->getStereoMode(), 7);

    enter("ID_VIEW_SEEK_DURATION_TEXT", "2.5s");
    // The trailing letter is dropped, but the fraction stays, unlike in the separation fields
    // above.
    EXPECT_DOUBLE_EQ(_manager->getSeekDuration(), 2.5);
    enter("ID_VIEW_STEREO_SEP_TEXT", "0.07");
    EXPECT_NEAR(_manager->getStereoSeparation(), 0.07, 1e-9);
}

TEST_F(ViewDialogTest, ManipulatorComboListsTheViewersManipulatorsAndSwitchesThem)
{
    _dialog->reload();
    wxComboBox* manipulators = combo("ID_VIEW_MANIP_TYPE_COMBO");
    // The counts must agree before the loop compares by index.
    ASSERT_EQ(manipulators->GetCount(), _manager->getNumManipTypes());
    // The order matters as well as the names, because a manipulator is also chosen by its index.
    for (unsigned int i = 0; i < manipulators->GetCount(); ++i)
        EXPECT_EQ(std::string(manipulators->GetString(i).utf8_str()), _manager->getManipTypeName(i));
    EXPECT_EQ(std::string(manipulators->GetValue().utf8_str()), _manager->getCurrentManipTypeName());

    choose(manipulators, "AnimationPathCtrlManip");
    EXPECT_EQ(_manager->getCurrentManipTypeName(), "AnimationPathCtrlManip");
    choose(manipulators, manipulators->GetString(0));
    // The combo's first entry must lead to manipulator 0.
    EXPECT_EQ(_manager->getCurrentManipType(), 0u);
    // the View menu shows the same choice
    frame()->GetMenuBar()->UpdateMenus();
    // Check marks are set by the update events that UpdateMenus() sends, so this is read after
    // that call.
    EXPECT_TRUE(frame()->GetMenuBar()->IsChecked(Scenewright::ID_MANIPULATOR_FIRST));
}

/** The dialog and the View Manager's rows in the inspector show one truth. */
TEST_F(ViewDialogTest, InspectorRowsAndTheDialogAgree)
{
    show(Scenewright::ID_WINDOW_VIEW, _dialog);
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_MANAGERS);
    wxOsgTreeCtrl* managers = frame()->getManagersTree();
    // Selecting the manager in the tree is what brings its rows into the property grid; the pump
    // below lets that happen.
    ASSERT_TRUE(managers->selectObject(_manager));
    FrameFixture::pump(50);
    ASSERT_EQ(frame()->getPropGrid()->getCurrentObject(), _manager);

    OwnWindows::type(field("ID_VIEW_PROJ_HORFOV_TEXT"), "33");
    // The grid does not follow the dialog by itself, so its Reload tool is triggered here with an
    // event of that tool's id, sent through the toolbar as a click would be.
    wxCommandEvent reload(wxEVT_TOOL, wxOsgPropGrid::TOOL_RELOAD);
    wxToolBar* tools = frame()->getPropGrid()->GetToolBar();
    reload.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(reload);
    wxPGProperty* row = nullptr;
    // The row is looked up by its label after the reload, so the pointer belongs to the rows now
    // in the grid.
    for (wxPropertyGridIterator it = frame()->getPropGrid()->GetGrid()->GetIterator(); !it.AtEnd(); ++it)
        if ((*it)->GetLabel() == "HorizontalFov")
            row = *it;
    // Asserted because the row is used directly from here on.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetValueAsString(), "33") << "the dialog's value in the inspector after Reload";

    // and the other way round: an edit in the inspector shows at the next reload
    frame()->getPropGrid()->GetGrid()->ChangePropertyValue(row, wxVariant(21.0));
    FrameFixture::pump(50);
    EXPECT_DOUBLE_EQ(_manager->getHorizontalFov(), 21.0);
    // Hiding and showing again is what makes the dialog reload, so the inspector's 21 reaches its
    // field.
    hide(Scenewright::ID_WINDOW_VIEW, _dialog);
    show(Scenewright::ID_WINDOW_VIEW, _dialog);
    EXPECT_EQ(field("ID_VIEW_PROJ_HORFOV_TEXT")->GetValue(), "21");
    // The notebook goes back to the scene page, leaving the frame as other tests expect to find
    // it.
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
}

TEST_F(ViewDialogTest, ASettingsFileReadWhileShownRefreshesIt)
{
    show(Scenewright::ID_WINDOW_VIEW, _dialog);
    // The file gets 4 while the manager then goes on with 1, so the two sources can be told apart.
    _manager->setSeekDuration(4.0);
    std::string file = FrameFixture::dir() + "/seek.zel";
    frame()->saveSettings(wxString::FromUTF8(file.c_str()));
    _manager->setSeekDuration(1.0);
    // Brings the 1 into the field; a 4 seen afterwards can therefore come just from reading the
    // file.
    _dialog->reload();
    EXPECT_EQ(field("ID_VIEW_SEEK_DURATION_TEXT")->GetValue(), "1");
    ASSERT_TRUE(frame()->loadSettings(wxString::FromUTF8(file.c_str()), false));
    // No reload() and no pumping in between: by the time loadSettings() returns, the open dialog
    // must already show the new value.
    EXPECT_EQ(field("ID_VIEW_SEEK_DURATION_TEXT")->GetValue(), "4");
}
