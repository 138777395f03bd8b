// The View Animation Control dialog on the real frame: recording a flight
// flown with the mouse, playing it back, scrubbing, speed, loop modes and
// ".path" files.
#include "FrameDialogFixture.h"
#include "support/NoDialog.h"

#include "dialogs/AnimationIcons.h"
#include "dialogs/wxZelViewAnimCtrlDialog.h"

#include <osg/AnimationPath>
#include <osgProducer/Viewer.h>
#include <zel/AnimationPathCtrlManip.h>
#include <zel/ViewManager.h>

#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>

#include <fstream>
#include <sstream>

using namespace swtest;

namespace {

/** A path of 12 s: three points on a circle of radius 50 about the cow,
 *  level, at 0, 6 and 12 s. */
const char* const twelveSeconds = "0 0 -50 0 0 0 0 1\n"
                                  "6 50 0 0 0 0 0 1\n"
                                  "12 0 50 0 0 0 0 1\n";
/** A path of 1 s along the x axis. */
const char* const oneSecond = "0 0 -50 0 0 0 0 1\n"
                              "1 10 -50 0 0 0 0 1\n";

// Drives the dialog with real input and checks the result on the manager, the path manipulator and
// the viewer. These come from the view manager's single instance, so SetUp and TearDown both put
// speed and manipulator back to known values.
class ViewAnimCtrlDialogTest : public FrameDialogFixture
{
protected:
    void SetUp() override
    {
        FrameDialogFixture::SetUp();
        _dialog = dialog<wxZelViewAnimCtrlDialog>();
        ASSERT_NE(_dialog, nullptr);
        _manager = zel::ViewManager::instance();
        _manip = _manager->getAnimationPathCtrlManip();
        _viewer = _manager->getViewer();
        ASSERT_NE(_viewer, nullptr);
        // Speed 1 and looping are set before the dialog is shown, so that what an earlier test
        // chose does not reach this one.
        _manip->setTimeScale(1.0);
        _manip->setLoopMode(osg::AnimationPath::LOOP);
        // Manipulator 0 is not the path's, so a test starts with the mouse flying the view and
        // Record allowed.
        _manager->setManipType(0);
        show(Scenewright::ID_WINDOW_VIEW_ANIMATION, _dialog);
    }

    void TearDown() override
    {
        // Playback is stopped and the view taken from the path while the frame still exists; the
        // base's TearDown comes last.
        _manip->stop();
        _manip->setTimeScale(1.0);
        _manager->setManipType(0);
        FrameDialogFixture::TearDown();
    }

    template <class T>
    T* control(const char* name)
    {
        // Qualified because this template hides the base's control(), which also wants the dialog.
        return FrameDialogFixture::control<T>(_dialog, name);
    }

    // The text has the form time/length with two decimals, such as "3.00/12.00".
    wxString progressText() { return control<wxTextCtrl>("ID_VIEWANIMCTRL_PROGRESS_TEXTCTRL")->GetValue(); }
    // The slider counts thousandths of the path's length: 3 s of 12 s is 250, and the end is 1000.
    int sliderValue() { return control<wxSlider>("ID_VIEWANIMCTRL_PROGRESS_SLIDER")->GetValue(); }

    /** A ".path" file holding `points`, loaded with the dialog's Load button. */
    std::string load(const char* points, const char* name = "flight.path")
    {
        std::string file = FrameFixture::dir() + "/" + name;
        // The file has to be on disk before the click, since the dialog reads it as soon as the
        // file dialog is answered.
        writeFile(file, points);
        // The hook answers the file dialog with this path, so the click goes through the dialog's
        // own Load handler and not straight to the manipulator.
        wxTEST_DIALOG(OwnWindows::click(control<wxButton>("ID_VIEWANIMCTRL_LOAD_BUTTON")),
                      wxExpectModal<wxFileDialog>(wxString::FromUTF8(file.c_str())));
        return file;
    }

    /** The play button shows the icon `icon`. */
    bool playShows(AnimationIcons::Icon icon)
    {
        // The button's bitmap is compared as an image, so the check sees what is on the button and
        // not a state kept elsewhere.
        wxImage shown = control<wxBitmapButton>("ID_VIEWANIMCTRL_PLAY_BUTTON")->GetBitmapLabel().ConvertToImage();
        wxImage expected = AnimationIcons::image(icon);
        // Just the icon's opaque pixels are compared, since the rest may show whatever lies behind
        // it. Red and blue are enough to tell Play from Pause: at (6, 12) Play is grey with red
        // 0x80, Pause is navy with red 0, so each fails against the other. The loops rely on the
        // 16 x 16 size that the icon test checks.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (expected.GetAlpha(x, y) > 128 &&
                    (shown.GetRed(x, y) != expected.GetRed(x, y) || shown.GetBlue(x, y) != expected.GetBlue(x, y)))
                    return false;
        return true;
    }

    // Asks the viewer itself, so a test sees whether recording really runs and not what the dialog
    // believes.
    bool recording() const { return _viewer->getRecordingAnimationPath(); }

    /** Where the view's camera stood at the last frame drawn. */
    osg::Vec3d cameraPosition() const
    {
        // The view matrix takes world coordinates to the eye's, so the translation of its inverse
        // is the eye's place in the world. It changes with the next frame, which is why callers
        // pump events after moving the time.
        return osg::Matrixd::inverse(_viewer->getOsgViewer()->getCamera()->getViewMatrix()).getTrans();
    }

    wxZelViewAnimCtrlDialog* _dialog = nullptr;
    zel::ViewManager* _manager = nullptr;
    zel::AnimationPathCtrlManip* _manip = nullptr;
    osgProducer::Viewer* _viewer = nullptr;
};

struct Sample
{
    // Seconds since the path's first point, not the viewer's clock, so the value can go straight
    // into setTime().
    double time;
    osg::Vec3d position;
};

} // namespace

/** The icons are the program's own 16 x 16 pictures: a dark red disc, a
 *  navy triangle with grey sloping sides, two navy bars, a navy square. */
TEST(AnimationIcons, AreDrawnAsDescribed)
{
    // One probe of an icon: the pixel to look at and what is expected there. The colour is ignored
    // when opaque is false.
    struct Pixel
    {
        AnimationIcons::Icon icon;
        int x, y;
        bool opaque;
        unsigned char r, g, b;
    };
    // The probes sit in pairs on both sides of an edge. Record is opaque at x = 3 and clear at x =
    // 2 in row 8; Pause is navy at 6 and 9 with 7 and 8 clear, a gap of two pixels; Play in column
    // 6 covers rows 4 to 12, with 3 and 13 clear.
    const Pixel pixels[] = {
        {AnimationIcons::Record, 8, 8, true, 0x80, 0, 0},      {AnimationIcons::Record, 3, 8, true, 0x80, 0, 0},
        {AnimationIcons::Record, 2, 8, false, 0, 0, 0},        {AnimationIcons::Record, 0, 0, false, 0, 0, 0},
        {AnimationIcons::Play, 6, 8, true, 0, 0, 0x80},        {AnimationIcons::Play, 9, 8, true, 0, 0, 0x80},
        {AnimationIcons::Play, 10, 8, true, 0x80, 0x80, 0x80}, {AnimationIcons::Play, 6, 4, true, 0x80, 0x80, 0x80},
        {AnimationIcons::Play, 6, 12, true, 0x80, 0x80, 0x80}, {AnimationIcons::Play, 6, 3, false, 0, 0, 0},
        {AnimationIcons::Play, 6, 13, false, 0, 0, 0},         {AnimationIcons::Pause, 4, 4, true, 0, 0, 0x80},
        {AnimationIcons::Pause, 6, 12, true, 0, 0, 0x80},      {AnimationIcons::Pause, 7, 8, false, 0, 0, 0},
        {AnimationIcons::Pause, 8, 8, false, 0, 0, 0},         {AnimationIcons::Pause, 9, 8, true, 0, 0, 0x80},
        {AnimationIcons::Pause, 11, 8, true, 0, 0, 0x80},      {AnimationIcons::Pause, 12, 8, false, 0, 0, 0},
        {AnimationIcons::Stop, 4, 4, true, 0, 0, 0x80},        {AnimationIcons::Stop, 12, 12, true, 0, 0, 0x80},
        {AnimationIcons::Stop, 3, 3, false, 0, 0, 0},          {AnimationIcons::Stop, 13, 13, false, 0, 0, 0},
    };
    for (const Pixel& p : pixels)
    {
        wxImage image = AnimationIcons::image(p.icon);
        // The size is asserted before pixels are read, because the probes would otherwise lie
        // outside a smaller image.
        ASSERT_EQ(image.GetWidth(), 16);
        ASSERT_EQ(image.GetHeight(), 16);
        EXPECT_EQ(image.GetAlpha(p.x, p.y) == wxIMAGE_ALPHA_OPAQUE, p.opaque) << p.icon << " at " << p.x << "," << p.y;
        if (p.opaque)
        {
            EXPECT_EQ(image.GetRed(p.x, p.y), p.r) << p.icon << " at " << p.x << "," << p.y;
            EXPECT_EQ(image.GetGreen(p.x, p.y), p.g) << p.icon << " at " << p.x << "," << p.y;
            EXPECT_EQ(image.GetBlue(p.x, p.y), p.b) << p.icon << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(ViewAnimCtrlDialogTest, RecordedFlightPlaysBackThroughTheSamePlaces)
{
    EXPECT_EQ(_dialog->GetTitle(), "View Animation Control");
    EXPECT_TRUE(playShows(AnimationIcons::Play));
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_RECORD_BUTTON"));
    ASSERT_TRUE(recording());
    ASSERT_NE(_viewer->getAnimationPath(), nullptr);

    // fly with the trackball while the viewer records; note where the view's
    // camera stood at the times the path reached (the camera keeps the last
    // frame's place until the next frame, whatever input comes meanwhile)
    std::vector<Sample> samples;
    auto note = [&]() {
        // The path is fetched anew at each call, and an empty one is passed over because it has no
        // first or last time yet.
        osg::AnimationPath* path = _viewer->getAnimationPath();
        if (!path || path->empty())
            return;
        double time = path->getLastTime() - path->getFirstTime();
        // A new sample needs more than 0.05 s of path since the last one. With the last at 0.40, a
        // call at 0.43 adds nothing and one at 0.47 does, so repeated calls within one frame do
        // not pile up copies.
        if (samples.empty() || time > samples.back().time + 0.05)
            samples.push_back({time, cameraPosition()});
    };
    // The callback takes its samples while the drag is under way; afterwards the camera positions
    // in between would be gone.
    OwnWindows::drag(viewerWindow(), 150, 240, 500, 240, 20, note);
    FrameFixture::pump(200);
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_STOP_BUTTON"));
    EXPECT_FALSE(recording()) << "Stop ends the recording";
    EXPECT_EQ(_manager->getCurrentManipTypeName(), "AnimationPathCtrlManip") << "and hands the view to the path";
    // Five is the least that keeps the picks below apart: with 5 samples they are 1, 2 and 3, and
    // the first and last are left out.
    ASSERT_GE(samples.size(), 5u) << "a flight of several frames";
    double length = _manip->getTimeLength();
    ASSERT_GT(length, 0.5);
    // The viewing distance serves as the yardstick, so the tolerances fit a model of any size. At
    // a distance of 50 the drag must move the camera more than 15, a recorded place must be met
    // within 0.05, and playback must pass within 5.
    double radius = _manager->getDistance();
    ASSERT_GT((samples.front().position - samples.back().position).length(), radius * 0.3)
        << "the drag moved the camera";

    // the camera at a recorded time is where it was then
    for (const Sample& s : {samples[1], samples[samples.size() / 2], samples[samples.size() - 2]})
    {
        _manip->setTime(s.time);
        // The new time reaches the camera with the next frame, and cameraPosition() reads the last
        // frame drawn.
        FrameFixture::pump(60);
        EXPECT_LT((cameraPosition() - s.position).length(), radius * 1e-3) << "at " << s.time << " s";
    }

    // playing (at half speed, so that a frame moves the camera only a little)
    // comes by the middle and the end of the flight
    _manip->stop();
    _manip->setTimeScale(0.5);
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_PLAY_BUTTON"));
    EXPECT_TRUE(_manip->isPlaying());
    EXPECT_TRUE(playShows(AnimationIcons::Pause));
    // The waits run one after the other, and a place missed in one pass comes round again because
    // the path loops. At half speed a pass takes twice the length, so four times the length allows
    // two passes plus 2 s: a flight of 1.5 s gets 8000 ms, and one pass takes 3 s.
    for (const Sample& s : {samples[samples.size() / 2], samples[samples.size() - 2]})
        EXPECT_TRUE(OwnWindows::waitUntil([&]() { return (cameraPosition() - s.position).length() < radius * 0.1; },
                                          static_cast<int>(length * 1000 * 4) + 2000))
            << "playback came by the place of " << s.time << " s";
}

TEST_F(ViewAnimCtrlDialogTest, ProgressShowsTimeAndLengthAndTheSliderScrubs)
{
    load(twelveSeconds);
    EXPECT_DOUBLE_EQ(_manip->getTimeLength(), 12.0);
    _manip->setTime(3.0);
    // The text is polled because the dialog's timer writes it some time after setTime().
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return progressText() == "3.00/12.00"; })) << progressText();
    // 3 of 12 s is a quarter, hence 250 of 1000.
    EXPECT_EQ(sliderValue(), 250);

    // a length of 0 keeps the slider at 0
    _manip->setAnimationPath(new osg::AnimationPath);
    // Just the length is compared, since nothing here fixes the time shown in front of it.
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return progressText().EndsWith("/0.00"); })) << progressText();
    EXPECT_EQ(sliderValue(), 0);

    // a press half way along the slider moves the time there and gives the
    // view to the path
    load(twelveSeconds);
    // The view is taken from the path first, so that the check after the press proves the slider
    // gave it back.
    _manager->setManipType(0);
    wxSlider* slider = control<wxSlider>("ID_VIEWANIMCTRL_PROGRESS_SLIDER");
    wxPoint at = slider->GetScreenPosition();
    wxSize size = slider->GetSize();
    // Without --window these are screen coordinates, hence the slider's screen position plus half
    // its size. The button is held for a moment so that press and release arrive as separate
    // steps.
    OwnWindows::xdotool("mousemove " + std::to_string(at.x + size.x / 2) + " " + std::to_string(at.y + size.y / 2) +
                        " sleep 0.1 mousedown 1 sleep 0.2 mouseup 1");
    // Half of 12 s, give or take 5 % of the length for the slider's margins and thumb.
    EXPECT_NEAR(_manip->getTime(), 6.0, 0.6);
    EXPECT_EQ(_manager->getCurrentManipTypeName(), "AnimationPathCtrlManip");
    FrameFixture::pump(100);
    // The path's point at 6 s is (50, 0, 0). The wide tolerance matches the one on the time, as
    // the press may land a little beside the middle.
    EXPECT_NEAR(_manager->getPosition().x(), 50.0, 10.0) << "the camera stands at the path's middle point";
}

TEST_F(ViewAnimCtrlDialogTest, TimerTouchesTheControlsOnlyWhenTheProgressMoved)
{
    load(twelveSeconds);
    _manip->setTime(3.0);
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return progressText() == "3.00/12.00"; }));
    // ChangeValue() sends no text event, so the dialog does not notice the marker, and any write
    // by the timer would wipe it out.
    control<wxTextCtrl>("ID_VIEWANIMCTRL_PROGRESS_TEXTCTRL")->ChangeValue("untouched");
    FrameFixture::pump(100);
    EXPECT_EQ(progressText(), "untouched") << "nothing moved, so nothing is written";
    _manip->setTime(4.5);
    // The new time replaces the marker, which shows that the timer was still running while it left
    // the text alone.
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return progressText() == "4.50/12.00"; }));
}

TEST_F(ViewAnimCtrlDialogTest, SaveThenLoadGivesTheSamePath)
{
    std::string original = load(twelveSeconds);
    std::string saved = FrameFixture::dir() + "/saved.path";
    wxTEST_DIALOG(OwnWindows::click(control<wxButton>("ID_VIEWANIMCTRL_SAVE_BUTTON")),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(saved.c_str())));
    ASSERT_TRUE(fileExists(saved));
    std::istringstream text(readFile(saved));
    // The saved file is parsed into a fresh path here, so the check does not depend on the
    // dialog's own Load.
    osg::ref_ptr<osg::AnimationPath> written = new osg::AnimationPath;
    written->read(text);
    ASSERT_EQ(written->getTimeControlPointMap().size(), 3u);
    // The map is keyed by time as a double. A lookup by 6.0 works because a small whole number
    // passes through text unchanged.
    EXPECT_EQ(written->getTimeControlPointMap().count(6.0), 1u);
    EXPECT_NEAR(written->getTimeControlPointMap().at(6.0).getPosition().x(), 50.0, 1e-9);

    // An empty path goes in first; the three points found later must therefore come from the file.
    _manip->setAnimationPath(new osg::AnimationPath);
    wxTEST_DIALOG(OwnWindows::click(control<wxButton>("ID_VIEWANIMCTRL_LOAD_BUTTON")),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(saved.c_str())));
    ASSERT_NE(_manip->getAnimationPath(), nullptr);
    EXPECT_EQ(_viewer->getAnimationPath(), _manip->getAnimationPath()) << "the viewer and the player share it";
    const osg::AnimationPath::TimeControlPointMap& points = _manip->getAnimationPath()->getTimeControlPointMap();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points.at(12.0).getPosition().y(), 50.0, 1e-9);
    EXPECT_EQ(_manip->getAnimationPath()->getLoopMode(), osg::AnimationPath::LOOP);

    // with no path at all Save asks nothing
    _viewer->setAnimationPath(nullptr);
    // A named object, so that it lives to the end of the test and the click below happens while it
    // is in force.
    NoDialogExpected none("saving with no animation path");
    OwnWindows::click(control<wxButton>("ID_VIEWANIMCTRL_SAVE_BUTTON"));
}

TEST_F(ViewAnimCtrlDialogTest, LoopModesSwingLoopAndStopAtTheEnd)
{
    load(oneSecond);
    wxComboBox* loop = control<wxComboBox>("ID_VIEWANIMCTRL_LOOP_COMBO");
    EXPECT_EQ(loop->GetValue(), "Loop") << "a loaded path loops";

    // Loop: past the end the time starts again from 0
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_PLAY_BUTTON"));
    // The wait for 0.8 has to come first: the time is also below 0.3 right after Play, and the
    // second wait would succeed without a wrap.
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return _manip->getTime() > 0.8; }, 3000));
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return _manip->getTime() < 0.3; }, 3000)) << "wrapped to the start";

    // choosing a loop mode stops the playback
    choose(loop, "Swing");
    EXPECT_EQ(_manip->getLoopMode(), osg::AnimationPath::SWING);
    EXPECT_FALSE(_manip->isPlaying());
    EXPECT_TRUE(playShows(AnimationIcons::Play));
    // Each change of loop mode has stopped the playback, so Play is needed again before the new
    // mode can be watched.
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_PLAY_BUTTON"));
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return _manip->getTime() > 0.9; }, 3000));
    // The time is read again because playback went on after the wait. The fall is measured from
    // that value: from 0.95 it has to get below 0.65.
    double late = _manip->getTime();
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return _manip->getTime() < late - 0.3; }, 3000))
        << "swinging back toward the start";
    EXPECT_TRUE(_manip->isPlaying());

    choose(loop, "No Loop");
    EXPECT_EQ(_manip->getLoopMode(), osg::AnimationPath::NO_LOOPING);
    EXPECT_FALSE(_manip->isPlaying());
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_PLAY_BUTTON"));
    EXPECT_TRUE(playShows(AnimationIcons::Pause));
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return !_manip->isPlaying(); }, 3000)) << "stops at the end";
    // The time stops exactly on the path's length, not on the last frame's step past or before it.
    EXPECT_DOUBLE_EQ(_manip->getTime(), 1.0);
    // The icon gets a wait of its own, as the manipulator stops by itself and the button follows a
    // little later.
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return playShows(AnimationIcons::Play); }, 1000))
        << "the button offers Play again once the path ended";
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return progressText() == "1.00/1.00"; })) << progressText();
    EXPECT_EQ(sliderValue(), 1000);
}

TEST_F(ViewAnimCtrlDialogTest, SpeedScalesThePlaybackButNotARecording)
{
    load(twelveSeconds);
    // Typed with Enter, which is what hands the value to the manipulator.
    OwnWindows::type(control<wxTextCtrl>("ID_VIEWANIMCTRL_TIMESCALE_TEXTCTRL"), "2");
    EXPECT_DOUBLE_EQ(_manip->getTimeScale(), 2.0);
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_PLAY_BUTTON"));
    ASSERT_TRUE(_manip->isPlaying());
    // Playback gets a moment to start, so that the first reading below falls into steady running.
    FrameFixture::pump(200);
    // Path time and frame clock are read together, so the ratio does not depend on how long the
    // pump really takes: 1.6 s of path in 0.8 s of view gives 2.0. About 1 s of play at this speed
    // uses some 2 of the 12 s, far from a wrap that would spoil the difference.
    double time0 = _manip->getTime(), clock0 = _viewer->getFrameStamp()->getReferenceTime();
    FrameFixture::pump(800);
    double time1 = _manip->getTime(), clock1 = _viewer->getFrameStamp()->getReferenceTime();
    EXPECT_NEAR((time1 - time0) / (clock1 - clock0), 2.0, 0.1) << "two path seconds for each second of the view";

    // play twice: pause, and the icon goes back
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_PLAY_BUTTON"));
    EXPECT_FALSE(_manip->isPlaying());
    EXPECT_TRUE(playShows(AnimationIcons::Play));
    double paused = _manip->getTime();
    FrameFixture::pump(200);
    // The time must stand still exactly, not just slow down, so the value from before the pump is
    // compared.
    EXPECT_DOUBLE_EQ(_manip->getTime(), paused);

    // while recording the speed is left alone
    _manager->setManipType(0);
    // This needs the view taken from the path, as just done, since Record answers with a warning
    // while the path drives it.
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_RECORD_BUTTON"));
    ASSERT_TRUE(recording());
    OwnWindows::type(control<wxTextCtrl>("ID_VIEWANIMCTRL_TIMESCALE_TEXTCTRL"), "3");
    // The speed stays at the 2 typed earlier, although 3 was entered with Enter.
    EXPECT_DOUBLE_EQ(_manip->getTimeScale(), 2.0);
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_RECORD_BUTTON"));
    EXPECT_FALSE(recording()) << "Record again only stops";
}

namespace {

/** The warning Record gives while the path drives the view. */
class RecordWarning : public wxExpectModalBase<wxMessageDialog>
{
protected:
    // The modal hook calls this in place of showing the message, so text, caption and icon are
    // checked here. The result is what the dialog's caller gets back, as if OK had been pressed.
    // The style is a set of flags, hence the test of a single bit.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "You can't record view animation with AnimationPath Manipulator.");
        EXPECT_EQ(dialog->GetCaption(), "Warning");
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxICON_EXCLAMATION);
        return wxID_OK;
    }
};

} // namespace

TEST_F(ViewAnimCtrlDialogTest, RecordWhileThePathDrivesTheViewIsRefused)
{
    load(twelveSeconds);
    _manager->setManipType("AnimationPathCtrlManip");
    // Kept to compare addresses: a refused recording must leave this very path in place, and a
    // permitted one must put in another.
    osg::AnimationPath* before = _manip->getAnimationPath();
    wxTEST_DIALOG(OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_RECORD_BUTTON")), RecordWarning());
    EXPECT_FALSE(recording());
    EXPECT_EQ(_manip->getAnimationPath(), before);

    // with another manipulator a new, empty path starts
    _manager->setManipType(0);
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_RECORD_BUTTON"));
    ASSERT_TRUE(recording());
    EXPECT_NE(_manip->getAnimationPath(), before);
    // Player and viewer hold the same object, so what the viewer records is what the player later
    // plays.
    EXPECT_EQ(_manip->getAnimationPath(), _viewer->getAnimationPath());
    EXPECT_EQ(_viewer->getAnimationPath()->getLoopMode(), osg::AnimationPath::LOOP);
    // Record pressed again ends the recording, so it does not run on into TearDown.
    OwnWindows::click(control<wxBitmapButton>("ID_VIEWANIMCTRL_RECORD_BUTTON"));
}
