// The frame's view in the test process: the frame loop the frame timer
// drives, and a real click in the viewer window choosing the picked node.
#include "app/FrameLoop.h"
#include "app/Scenewright.h"
#include "document/SceneDocument.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"
#include "viewer/wxOsgGLCanvas.h"
#include "viewer/wxOsgGraphicsWindow.h"

#include <osg/Geode>
#include <osg/NodeCallback>

#include <gtest/gtest.h>

#include <vector>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <atomic>
#include <cstdlib>
#include <functional>

#include <unistd.h>

using namespace swtest;

namespace {

/** Counts the cull traversals that reach the node it is set on: one per
 *  frame drawn (and camera). */
class CullCounter : public osg::NodeCallback
{
public:
    void operator()(osg::Node* node, osg::NodeVisitor* visitor) override
    {
        ++culls;
        traverse(node, visitor);
    }
    std::atomic<int> culls{0};
};

/** Marks a node as changing in every update, as an animated scene does. */
class Turning : public osg::NodeCallback
{
public:
    void operator()(osg::Node* node, osg::NodeVisitor* visitor) override { traverse(node, visitor); }
};

/** The root of the frame's scene made to move, its pictures counted, for
 *  the life of the object. */
class Moving
{
public:
    explicit Moving(osg::Node* root) : _root(root), _counter(new CullCounter)
    {
        if (!_root.valid())
            return;
        _root->setUpdateCallback(new Turning);
        _root->setCullCallback(_counter.get());
    }
    ~Moving()
    {
        if (!_root.valid())
            return;
        _root->setUpdateCallback(nullptr);
        _root->setCullCallback(nullptr);
    }
    int culls() const { return _counter->culls; }

private:
    osg::ref_ptr<osg::Node> _root;
    osg::ref_ptr<CullCounter> _counter;
};

/** Counts pictures as CullCounter does, each taking `ms` milliseconds
 *  more, as a scene slow to draw does. */
class SlowCull : public CullCounter
{
public:
    explicit SlowCull(int ms) : _ms(ms) {}
    void operator()(osg::Node* node, osg::NodeVisitor* visitor) override
    {
        usleep(static_cast<useconds_t>(_ms) * 1000);
        CullCounter::operator()(node, visitor);
    }

private:
    int _ms;
};

/** Counts the paints of a window for the life of the object. */
struct PaintCount
{
    explicit PaintCount(wxWindow* window) : window(window) { window->Bind(wxEVT_PAINT, &PaintCount::onPaint, this); }
    ~PaintCount() { window->Unbind(wxEVT_PAINT, &PaintCount::onPaint, this); }
    void onPaint(wxPaintEvent& event)
    {
        ++count;
        event.Skip();
    }
    wxWindow* window;
    int count = 0;
};

class ViewerFrameTest : public testing::Test
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }

    /** Lets the frame run until `condition` holds or `ms` pass. */
    static bool runUntil(const std::function<bool()>& condition, int ms)
    {
        wxStopWatch watch;
        while (!condition())
        {
            if (watch.Time() > ms)
                return false;
            FrameFixture::pump(10);
        }
        return true;
    }

    unsigned int frameNumber() { return frame()->getViewer()->getFrameStamp()->getFrameNumber(); }

    /** Runs the toolkit's own main loop, as the program does, for `ms`. */
    static void runMainLoop(int ms)
    {
        wxTimer stop;
        stop.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxTheApp->ExitMainLoop(); });
        stop.StartOnce(ms);
        wxTheApp->MainLoop();
    }

    /** The scene root as the frame holds it. */
    osg::Node* sceneRoot()
    {
        wxOsgTreeCtrl* tree = frame()->getSceneTree();
        return dynamic_cast<osg::Node*>(tree->getItemObject(tree->GetRootItem()));
    }
};

} // namespace

TEST_F(ViewerFrameTest, TheTimerComesBackAfterEveryFrameAndLeavesTimeToPaint)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    Moving moving(sceneRoot());
    unsigned int start = frameNumber();
    EXPECT_TRUE(runUntil([&] { return frameNumber() >= start + 30 && moving.culls() >= 30; }, 15000))
        << "frames stopped after " << frameNumber() - start << ", pictures after " << moving.culls();

    // between frames the other windows are painted
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    PaintCount paints(tree);
    for (int round = 0; round < 3; ++round)
    {
        int before = paints.count;
        int picturesBefore = moving.culls();
        tree->Refresh();
        EXPECT_TRUE(runUntil([&] { return paints.count > before; }, 5000)) << "round " << round;
        EXPECT_TRUE(runUntil([&] { return moving.culls() > picturesBefore; }, 5000)) << "round " << round;
    }
}

TEST_F(ViewerFrameTest, FramesOneAfterAnotherLeaveTheToolkitItsPaintsAndPostedEvents)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    // the other windows' idle work (the tree readies its search when idle),
    // also while frames that draw nothing follow each other with no pause
    int idles = 0;
    auto countIdle = [&idles](wxIdleEvent& event) {
        ++idles;
        event.Skip();
    };
    tree->Bind(wxEVT_IDLE, countIdle);
    frame()->setFrameInterval(0);
    runMainLoop(400);
    EXPECT_GE(idles, 5) << "a still scene, frames with no pause";

    Moving moving(sceneRoot());
    PaintCount paints(tree);
    // the default pace, and frames drawn one after another with no pause
    for (int interval : {5, 0})
    {
        frame()->setFrameInterval(interval);
        for (int round = 0; round < 3; ++round)
        {
            int paintsBefore = paints.count;
            bool posted = false;
            int picturesBefore = moving.culls();
            int idlesBefore = idles;
            tree->Refresh();
            frame()->CallAfter([&posted] { posted = true; });
            runMainLoop(400);
            EXPECT_GT(paints.count, paintsBefore) << "interval " << interval << ", round " << round;
            EXPECT_TRUE(posted) << "interval " << interval << ", round " << round;
            EXPECT_GE(moving.culls(), picturesBefore + 5) << "interval " << interval << ", round " << round;
            EXPECT_GE(idles, idlesBefore + 5) << "interval " << interval << ", round " << round;
        }
    }
    tree->Unbind(wxEVT_IDLE, countIdle);
    frame()->setFrameInterval(5);
}

TEST(FrameIntervalTest, TheEnvironmentSetsMillisecondsFromNoneToOneSecond)
{
    const struct
    {
        const char* text;
        int interval;
    } cases[] = {{nullptr, 5}, {"", 5},     {"0", 0},    {"12", 12},   {"1000", 1000},
                 {"1001", 5},  {"-1", 5},   {"5ms", 5},  {"fast", 5},  {" 3", 3}};
    for (const auto& c : cases)
    {
        if (c.text)
            setenv("SCENEWRIGHT_FRAME_INTERVAL", c.text, 1);
        else
            unsetenv("SCENEWRIGHT_FRAME_INTERVAL");
        EXPECT_EQ(FrameLoop::intervalFromEnvironment(), c.interval) << (c.text ? c.text : "(unset)");
    }
    unsetenv("SCENEWRIGHT_FRAME_INTERVAL");
}

TEST_F(ViewerFrameTest, NoFrameIsDrawnWhileTheViewerWindowIsUnmapped)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    osg::ref_ptr<osg::Node> root = sceneRoot();
    ASSERT_TRUE(root.valid());
    osg::ref_ptr<CullCounter> counter = new CullCounter;
    root->setCullCallback(counter.get());
    EXPECT_TRUE(runUntil([&] { return counter->culls > 3; }, 10000)) << "the scene is drawn";

    wxOsgViewerWindow* window = frame()->getViewerWindow();
    ASSERT_NE(window, nullptr);
    window->Hide();
    FrameFixture::pump(100);
    int culls = counter->culls;
    unsigned int start = frameNumber();
    EXPECT_TRUE(runUntil([&] { return frameNumber() >= start + 10; }, 10000)) << "frames go on being stepped";
    EXPECT_EQ(counter->culls, culls) << "but none is drawn";

    window->Show();
    EXPECT_TRUE(runUntil([&] { return counter->culls > culls; }, 10000)) << "drawn again once shown";
    root->setCullCallback(nullptr);
}

TEST_F(ViewerFrameTest, AClickOnTheModelBringsTheSceneGraphPageAndChoosesTheNode)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    osg::Group* root = sceneRoot() ? sceneRoot()->asGroup() : nullptr;
    ASSERT_NE(root, nullptr);
    osg::Geode* cow = dynamic_cast<osg::Geode*>(root->getChild(0));
    ASSERT_NE(cow, nullptr);
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_FIELDS);

    XDisplay display;
    ASSERT_TRUE(display.valid());
    XWindowInfo viewer;
    ASSERT_TRUE(runUntil(
        [&] {
            for (const XWindowInfo& window : display.windows(getpid()))
                if (window.title == "Scenewright - 640 x 480")
                    viewer = window;
            return viewer.id != 0;
        },
        10000))
        << display.describe(getpid());
    // the cow fills the middle of the view once the camera has framed it
    ASSERT_TRUE(runUntil(
        [&] {
            XImage picture = display.capture(viewer.id);
            if (picture.width < 320)
                return false;
            const unsigned char* corner = picture.at(2, 2);
            const unsigned char* middle = picture.at(picture.width / 2, picture.height / 2);
            return std::abs(middle[0] - corner[0]) + std::abs(middle[1] - corner[1]) +
                       std::abs(middle[2] - corner[2]) > 30;
        },
        10000));

    xdotool("mousemove --window " + std::to_string(viewer.id) + " " + std::to_string(viewer.width / 2) + " " +
            std::to_string(viewer.height / 2) + " click 1");
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    EXPECT_TRUE(runUntil([&] { return tree->GetSelection().IsOk(); }, 10000)) << "nothing was picked";
    EXPECT_EQ(frame()->getNotebook()->GetSelection(), Scenewright::PAGE_SCENE);
    ASSERT_TRUE(tree->GetSelection().IsOk());
    EXPECT_EQ(tree->getItemObject(tree->GetSelection()), cow);
    EXPECT_EQ(frame()->getCurrentObject(), cow);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), cow);
}

TEST_F(ViewerFrameTest, AStillSceneIsDrawnAgainOnlyWhenSomethingAsksForIt)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    osg::ref_ptr<osg::Group> root = sceneRoot() ? sceneRoot()->asGroup() : nullptr;
    ASSERT_TRUE(root.valid());
    osg::ref_ptr<CullCounter> counter = new CullCounter;
    root->setCullCallback(counter.get());
    runMainLoop(500);

    // still: only the few pictures that keep the view from growing stale
    // (one each quarter second), where a frame every 5 ms drew 200
    int before = counter->culls;
    runMainLoop(1000);
    EXPECT_LE(counter->culls - before, 6) << "a still scene is drawn on and on";

    wxOsgGLCanvas* canvas = frame()->getViewerWindow()->getCanvas();
    const struct
    {
        const char* what;
        std::function<void()> ask;
    } cases[] = {
        {"a change of the document",
         [&] {
             EXPECT_TRUE(frame()->getDocument().addNode("Add Group", root.get(), new osg::Group, nullptr, nullptr));
         }},
        {"a command",
         [&] {
             wxCommandEvent command(wxEVT_MENU, wxID_HIGHEST + 999);
             frame()->GetEventHandler()->ProcessEvent(command);
         }},
        {"a paint of the view", [&] { canvas->Refresh(); }},
        {"a key in the view",
         [&] { canvas->getGraphicsWindow()->getEventQueue()->keyPress(osgGA::GUIEventAdapter::KEY_Shift_L); }},
    };
    for (const auto& c : cases)
    {
        // asked for just after a picture, a picture comes well before the
        // next stale one (250 ms later); a loaded machine may be late
        // once, so the case has three tries
        bool drawnSoon = false;
        for (int attempt = 0; attempt < 3 && !drawnSoon; ++attempt)
        {
            const int last = counter->culls;
            ASSERT_TRUE(runUntil([&] { return counter->culls > last; }, 5000)) << c.what;
            wxStopWatch watch;
            const int drawn = counter->culls;
            c.ask();
            drawnSoon = runUntil([&] { return counter->culls > drawn; }, 5000) && watch.Time() < 200;
        }
        EXPECT_TRUE(drawnSoon) << c.what << " drew nothing until the view was stale";
    }

    // a scene that changes in every update is drawn frame after frame
    root->setUpdateCallback(new Turning);
    before = counter->culls;
    runMainLoop(1000);
    EXPECT_GE(counter->culls - before, 15) << "a moving scene is drawn";
    root->setUpdateCallback(nullptr);
    root->setCullCallback(nullptr);
}

TEST_F(ViewerFrameTest, ASceneSlowToDrawWaitsForTheUserToPause)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    osg::ref_ptr<osg::Node> root = sceneRoot();
    ASSERT_TRUE(root.valid());
    // 80 ms a picture: slow
    osg::ref_ptr<SlowCull> slow = new SlowCull(80);
    root->setCullCallback(slow.get());
    ASSERT_TRUE(runUntil([&] { return slow->culls >= 1; }, 10000)) << "the scene is drawn";
    runMainLoop(500);

    // a command every 40 ms for a second and a half: each asks for a
    // picture, none is drawn while the user goes on
    const int before = slow->culls;
    wxStopWatch watch;
    while (watch.Time() < 1500)
    {
        wxCommandEvent command(wxEVT_MENU, wxID_HIGHEST + 999);
        frame()->GetEventHandler()->ProcessEvent(command);
        runMainLoop(40);
    }
    EXPECT_LE(slow->culls - before, 1) << "pictures drawn between the user's commands";

    // once the user pauses, the picture asked for comes
    const int during = slow->culls;
    EXPECT_TRUE(runUntil([&] { return slow->culls > during; }, 3000)) << "no picture after the pause";
    root->setCullCallback(nullptr);
}

TEST_F(ViewerFrameTest, AfterASlowPictureTheWindowsWaitingArePaintedBeforeTheNextOne)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    PaintCount paints(tree);
    // a scene that changes every frame, 120 ms a picture; each picture
    // notes how many times the tree had been painted when it began
    class NotingCull : public SlowCull
    {
    public:
        explicit NotingCull(const int& paints) : SlowCull(120), _paints(paints) {}
        void operator()(osg::Node* node, osg::NodeVisitor* visitor) override
        {
            paintsSeen.push_back(_paints);
            SlowCull::operator()(node, visitor);
        }
        std::vector<int> paintsSeen;

    private:
        const int& _paints;
    };
    osg::ref_ptr<osg::Node> root = sceneRoot();
    ASSERT_TRUE(root.valid());
    root->setUpdateCallback(new Turning);
    osg::ref_ptr<NotingCull> slow = new NotingCull(paints.count);
    root->setCullCallback(slow.get());
    runMainLoop(600);
    ASSERT_GE(slow->culls, 2) << "the scene is drawn";

    for (int round = 0; round < 3; ++round)
    {
        // the program busy a while, as with a load, and the tree changed
        // meanwhile: the frame's timer is long due when the loop runs again
        wxMilliSleep(30);
        tree->Refresh();
        const int before = paints.count, culls = slow->culls;
        runMainLoop(400);
        ASSERT_GT(slow->culls, culls) << "round " << round << ": no picture";
        ASSERT_GT(paints.count, before) << "round " << round << ": the tree was not painted";
        EXPECT_GT(slow->paintsSeen[culls], before) << "round " << round << ": a picture came before the tree's paint";
    }
    root->setUpdateCallback(nullptr);
    root->setCullCallback(nullptr);
}

TEST_F(ViewerFrameTest, AKeyPressedWhileASlowPictureIsMadeGivesThatPictureUp)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    osg::ref_ptr<osg::Group> root = dynamic_cast<osg::Group*>(sceneRoot());
    ASSERT_TRUE(root.valid() && root->getNumChildren() > 0);

    // 80 ms a picture: slow. The root's cull presses a key when asked to,
    // before its children are culled; the child's cull tells whether the
    // picture went on past it
    class PressingCull : public SlowCull
    {
    public:
        PressingCull() : SlowCull(80) {}
        void operator()(osg::Node* node, osg::NodeVisitor* visitor) override
        {
            pressed = press.exchange(false);
            if (pressed)
            {
                xdotool("key shift");
                // the watcher's thread sees the press in milliseconds
                usleep(500 * 1000);
            }
            SlowCull::operator()(node, visitor);
            pressed = false;
        }
        std::atomic<bool> press{false};
        bool pressed = false;
    };
    class ChildCull : public osg::NodeCallback
    {
    public:
        explicit ChildCull(const PressingCull& root) : _root(root) {}
        void operator()(osg::Node* node, osg::NodeVisitor* visitor) override
        {
            ++culls;
            if (_root.pressed)
                ++afterThePress;
            traverse(node, visitor);
        }
        int culls = 0, afterThePress = 0;

    private:
        const PressingCull& _root;
    };
    osg::ref_ptr<PressingCull> slow = new PressingCull;
    osg::ref_ptr<ChildCull> child = new ChildCull(*slow);
    osg::Node* first = root->getChild(0);
    root->setCullCallback(slow.get());
    first->setCullCallback(child.get());
    ASSERT_TRUE(runUntil([&] { return slow->culls >= 2; }, 10000)) << "the scene is drawn";
    runMainLoop(500);

    // a command asks for a picture; a key is pressed while it is made
    slow->press = true;
    const int started = slow->culls, completed = child->culls;
    wxCommandEvent command(wxEVT_MENU, wxID_HIGHEST + 999);
    frame()->GetEventHandler()->ProcessEvent(command);
    ASSERT_TRUE(runUntil([&] { return slow->culls > started; }, 5000)) << "no picture was begun";
    EXPECT_FALSE(slow->press);
    EXPECT_EQ(child->afterThePress, 0) << "the picture went on after the key";

    // the picture is still wanted: it comes once the user pauses
    EXPECT_TRUE(runUntil([&] { return child->culls > completed; }, 5000)) << "the picture never came";
    root->setCullCallback(nullptr);
    first->setCullCallback(nullptr);
}
