/*
 * Drives osgProducer::Viewer through whole frames and checks what comes out: pixels read back with
 * captureImage, windows as the X server lists them, and callbacks counted in the scene. A viewer
 * is given its cameras, options and scene first, then realised, then stepped with sync, update and
 * frame in that order. The windows come from a host, from the viewer itself or from a
 * configuration file, and later tests take the display or the screen sizes away to see realize
 * fail. The scenes are flat unlit squares, so a pixel's colour tells directly what was drawn
 * there.
 */
#include <osgProducer/Viewer.h>

#include "support/HostWindow.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Texture2D>
#include <osgGA/TrackballManipulator>

#include <OpenThreads/Thread>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

using namespace outsidetest;

namespace {

/** An unlit square facing the default trackball home position. */
osg::ref_ptr<osg::Node> square(const osg::Vec4& colour)
{
    // The corner (-1, 0, -1) and the two edges of length 2 span x and z from -1 to 1 in the plane
    // y = 0, so the square is centred on the origin.
    osg::ref_ptr<osg::Geometry> quad = osg::createTexturedQuadGeometry(
        osg::Vec3(-1.0f, 0.0f, -1.0f), osg::Vec3(2.0f, 0.0f, 0.0f), osg::Vec3(0.0f, 0.0f, 2.0f));
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(1);
    (*colours)[0] = colour;
    quad->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
    // With lighting on, the headlight would shade the square and the channels would no longer read
    // back near 0 or 255.
    quad->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(quad.get());
    return geode;
}

osg::ref_ptr<osg::Node> redSquare()
{
    return square(osg::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

// Each round waits for the frame before it, so the last frame started here has not been waited for
// when this returns. It is also run on viewers that failed to realise, where sync must still
// return true.
void step(osgProducer::Viewer& viewer, int frames = 1)
{
    for (int i = 0; i < frames; ++i)
    {
        EXPECT_TRUE(viewer.sync()) << "the previous frame was never swapped";
        viewer.update();
        viewer.frame();
    }
}

const unsigned int StandardOptions = 895; // what the program asks for

/** A viewer made by `make` and realised, or null when it could not be
 *  realised. Only the display is waited for: a display busy with clients
 *  that just went may refuse a connection for a moment. */
template <class Make>
osg::ref_ptr<osgProducer::Viewer> realized(Make make, osgProducer::Viewer::ThreadingModel model)
{
    // A fatal ASSERT works only in functions returning void, so a display that does not answer is
    // recorded and the viewer is still tried.
    EXPECT_TRUE(swtest::waitForDisplay()) << "the display accepts no connection";
    osg::ref_ptr<osgProducer::Viewer> viewer = make();
    // Callers get null when realize fails, so they check valid() before they step the viewer.
    return viewer->realize(model) ? viewer : nullptr;
}

/** A viewer from one of the sample configuration files, once the display
 *  accepts connections. */
osg::ref_ptr<osgProducer::Viewer> configuredViewer(const std::string& name)
{
    EXPECT_TRUE(swtest::waitForDisplay()) << "the display accepts no connection";
    // Not realised yet: callers still set options, scene and display settings, which have to be in
    // place before the windows open.
    return new osgProducer::Viewer(std::string(OSGPRODUCER_CFG_DIR) + "/" + name);
}

// Base for tests in which the host owns the window. The window goes to the surface of camera 0
// before realize, so the viewer adopts it instead of opening one, and each test starts with a
// realised viewer that has not been stepped.
class HostedViewer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = createHostWindow(0, 0, 320, 240, "hosted");
        ASSERT_TRUE(window.valid());
        viewer = new osgProducer::Viewer;
        viewer->getCamera(0)->getRenderSurface()->setWindow(window.get());
        viewer->setUpViewer(StandardOptions);
        viewer->setSceneData(redSquare().get());
        ASSERT_TRUE(viewer->realize());
        // Blue shares no channel with the red square: channel 0 stands for the square and channel
        // 2 for the background.
        viewer->getOsgViewer()->getCamera()->setClearColor(osg::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    }

    // Members are destroyed in reverse order, so the viewer goes first, while this reference still
    // holds the window.
    osg::ref_ptr<osgViewer::GraphicsWindow> window;
    osg::ref_ptr<osgProducer::Viewer> viewer;
};

TEST_F(HostedViewer, RendersIntoTheHostWindowSingleThreaded)
{
    EXPECT_EQ(viewer->getOsgViewer()->getThreadingModel(), osgViewer::ViewerBase::SingleThreaded);
    EXPECT_EQ(viewer->getCamera(0)->getOsgCamera()->getGraphicsContext(), window.get());
    step(*viewer, 3);

    osg::ref_ptr<osg::Image> image = new osg::Image;
    ASSERT_TRUE(viewer->captureImage(*image));
    ASSERT_EQ(image->s(), 320);
    ASSERT_EQ(image->t(), 240);
    const unsigned char* centre = pixel(*image, 160, 120);
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[2], 20);
    // Two pixels in from the corner lies outside the square, so the background must show. The
    // limits 20 and 240 leave room for rounding by the driver.
    const unsigned char* corner = pixel(*image, 2, 2);
    EXPECT_LT(corner[0], 20);
    EXPECT_GT(corner[2], 240);

    // what the viewer read is what the X window shows
    swtest::XDisplay display;
    swtest::XImage shown = display.capture(xWindowId(window.get()));
    ASSERT_EQ(shown.width, 320);
    // Rows of the captured image count from the bottom, rows of the X image from the top: row 120
    // becomes 240 - 1 - 120 = 119.
    const unsigned char* screenCentre = shown.at(160, 240 - 1 - 120);
    EXPECT_EQ(screenCentre[0], centre[0]);
    EXPECT_EQ(screenCentre[2], centre[2]);
}

TEST_F(HostedViewer, FrameStampRuns)
{
    step(*viewer);
    double first = viewer->getFrameStamp()->getReferenceTime();
    unsigned int number = viewer->getFrameStamp()->getFrameNumber();
    swtest::pause(30);
    step(*viewer);
    EXPECT_GT(viewer->getFrameStamp()->getReferenceTime(), first);
    EXPECT_EQ(viewer->getFrameStamp()->getFrameNumber(), number + 1);
}

TEST_F(HostedViewer, PreparedSceneViewsCompileTheWholeSceneOnTheNextDraw)
{
    // a textured square far behind the camera: drawing never meets it
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(4, 4, 1, GL_RGB, GL_UNSIGNED_BYTE);
    std::fill(image->data(), image->data() + image->getTotalSizeInBytes(), 200);
    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
    texture->setUnRefImageDataAfterApply(false);
    // The camera is set at y = -6 looking towards the origin, so this square at y = -1000 lies 994
    // units behind it and is culled in each frame.
    osg::ref_ptr<osg::Geometry> behind = osg::createTexturedQuadGeometry(
        osg::Vec3(-1.0f, -1000.0f, -1.0f), osg::Vec3(2.0f, 0.0f, 0.0f), osg::Vec3(0.0f, 0.0f, 2.0f));
    behind->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture.get());
    osg::ref_ptr<osg::Geode> hidden = new osg::Geode;
    hidden->addDrawable(behind.get());
    osg::ref_ptr<osg::Group> scene = new osg::Group;
    scene->addChild(redSquare().get());
    viewer->setSceneData(scene.get());
    osgGA::CameraManipulator* manipulator = viewer->getKeySwitchMatrixManipulator();
    // A home given by hand turns off the one computed from the scene's bounds, which would move
    // once the far square is added.
    manipulator->setHomePosition(osg::Vec3d(0.0, -6.0, 0.0), osg::Vec3d(), osg::Vec3d(0.0, 0.0, 1.0));
    manipulator->home(0.0);
    const unsigned int context = window->getState()->getContextID();
    step(*viewer, 2); // a new scene is compiled whole on its first draw
    // Added only after the whole scene has been compiled, so the texture has had no occasion to
    // reach the driver.
    scene->addChild(hidden.get());
    step(*viewer, 2);
    // A control: if the texture object existed already, the last check would pass without prepare
    // having done anything.
    ASSERT_EQ(texture->getTextureObject(context), nullptr) << "the texture was drawn: it cannot tell prepare apart";

    ASSERT_FALSE(viewer->getSceneHandlerList().empty());
    for (auto& handler : viewer->getSceneHandlerList())
    {
        ASSERT_TRUE(handler->getSceneView()->getRenderer());
        handler->getSceneView()->prepare();
    }
    step(*viewer);
    EXPECT_NE(texture->getTextureObject(context), nullptr) << "the next draw made the texture object";
}

/** Squares one behind the other that count how often they are culled and
 *  drawn; the `raiseAt`-th cull or draw (from 1; 0 never) raises `flag`,
 *  as a host's watcher would on a key pressed meanwhile. */
struct CountedSquares
{
    // One Counts is shared by the callbacks of all the squares, so the numbers are totals over the
    // scene. The callbacks refer into the CountedSquares object, which has to outlive the frames
    // drawn with its scene.
    struct Counts
    {
        int culled = 0, drawn = 0;
        int raiseOnCull = 0, raiseOnDraw = 0;
        bool flag = false;
    };

    class Cull : public osg::NodeCallback
    {
    public:
        explicit Cull(Counts& counts) : _counts(counts) {}
        void operator()(osg::Node* node, osg::NodeVisitor* visitor) override
        {
            // The count goes up before the comparison, so the first call compares 1 and a raise
            // value of 0 never matches. The square that raises the flag is itself still counted
            // and traversed.
            if (++_counts.culled == _counts.raiseOnCull)
                _counts.flag = true;
            // A cull callback takes the place of the node's own traversal; without this call the
            // square would never reach the draw.
            traverse(node, visitor);
        }

    private:
        Counts& _counts;
    };

    class Draw : public osg::Drawable::DrawCallback
    {
    public:
        explicit Draw(Counts& counts) : _counts(counts) {}
        void drawImplementation(osg::RenderInfo& info, const osg::Drawable* drawable) const override
        {
            if (++_counts.drawn == _counts.raiseOnDraw)
                _counts.flag = true;
            // Draws the geometry itself, since a draw callback replaces the drawable's own
            // drawing.
            drawable->drawImplementation(info);
        }

    private:
        Counts& _counts;
    };

    explicit CountedSquares(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            osg::ref_ptr<osg::Node> node = redSquare();
            osg::Geode* geode = node->asGeode();
            geode->setCullCallback(new Cull(counts));
            geode->getDrawable(0)->setDrawCallback(new Draw(counts));
            // a display list would call the callback once, as it is made
            geode->getDrawable(0)->setUseDisplayList(false);
            // each its own state: no two drawables merge into one leaf
            geode->getDrawable(0)->getOrCreateStateSet()->setRenderBinDetails(0, "RenderBin");
            scene->addChild(node.get());
        }
    }

    // Starts a fresh frame's count. A flag left raised by the frame before could end the next
    // interruptible one early.
    void reset(int cullRaise, int drawRaise)
    {
        counts.culled = counts.drawn = 0;
        counts.raiseOnCull = cullRaise;
        counts.raiseOnDraw = drawRaise;
        counts.flag = false;
    }

    Counts counts;
    osg::ref_ptr<osg::Group> scene = new osg::Group;
};

/** The colour of the middle of the window as the display shows it. */
osg::Vec3i shownCentre(osgViewer::GraphicsWindow* window)
{
    // The picture is read from the X window, not from the viewer: a frame given up must leave the
    // old picture there, and only the display can show that.
    syncWithDisplay(window);
    swtest::XDisplay display;
    swtest::XImage shown = display.capture(xWindowId(window));
    const unsigned char* p = shown.at(shown.width / 2, shown.height / 2);
    return osg::Vec3i(p[0], p[1], p[2]);
}

TEST_F(HostedViewer, AnInterruptibleFrameGivesUpWhenItsFlagIsRaisedAndTheWindowKeepsItsPicture)
{
    const int squares = 40;
    CountedSquares counted(squares);
    viewer->setSceneData(counted.scene.get());
    viewer->setInterruptFlag(&counted.counts.flag);
    step(*viewer, 2);
    ASSERT_EQ(shownCentre(window.get()), osg::Vec3i(255, 0, 0)) << "the red squares are not on the screen";
    osgGA::CameraManipulator* manipulator = viewer->getKeySwitchMatrixManipulator();
    const osg::Matrixd facingThem = manipulator->getMatrix();

    // The raise values go into reset; shown is the result expected of frame and decides the colour
    // expected on the display; culled and drawn are the totals expected out of 40 squares.
    struct Case
    {
        const char* what;
        bool interruptible;
        int raiseOnCull, raiseOnDraw;
        bool shown;
        int culled, drawn;
    };
    const Case cases[] = {
        // the cull visits nothing after the flag: nothing is drawn
        {"raised while culled", true, 10, 0, false, 10, 0},
        // the draw stops after the drawable that saw it
        {"raised while drawn", true, 0, 15, false, squares, 15},
        {"never raised", true, 0, 0, true, squares, squares},
        {"raised in a frame that may not be given up", false, 10, 15, true, squares, squares},
    };
    for (const Case& c : cases)
    {
        // the camera looks away from the squares and back: a picture that
        // reaches the screen shows the blue background, one given up the red
        viewer->sync();
        viewer->update();
        // A plain translation leaves the camera looking down the negative z axis from x = 100,
        // with the squares at the origin out of sight. The update after it carries the new matrix
        // to the camera before the frame.
        manipulator->setByMatrix(osg::Matrixd::translate(100.0, -10.0, 0.0));
        viewer->update();
        // Clears the flag the previous case may have raised and raises none here, so the blue
        // picture is drawn in full.
        counted.reset(0, 0);
        viewer->frame();
        ASSERT_EQ(shownCentre(window.get()), osg::Vec3i(0, 0, 255)) << c.what;
        manipulator->setByMatrix(facingThem);
        viewer->update();
        counted.reset(c.raiseOnCull, c.raiseOnDraw);
        // frame returns whether its picture was shown. In the first case the flag rises at the
        // 10th cull: 10 culled, 0 drawn, false, and the window stays blue.
        EXPECT_EQ(viewer->frame(c.interruptible), c.shown) << c.what;
        EXPECT_EQ(counted.counts.culled, c.culled) << c.what;
        EXPECT_EQ(counted.counts.drawn, c.drawn) << c.what;
        EXPECT_EQ(shownCentre(window.get()), c.shown ? osg::Vec3i(255, 0, 0) : osg::Vec3i(0, 0, 255)) << c.what;
    }
}

TEST_F(HostedViewer, OptionsInstallTheStandardManipulatorsAndHandlers)
{
    osgGA::KeySwitchMatrixManipulator* manipulators = viewer->getKeySwitchMatrixManipulator();
    ASSERT_TRUE(manipulators);
    ASSERT_EQ(manipulators->getNumMatrixManipulators(), 5u);
    std::vector<std::string> names;
    for (unsigned int i = 0; i < 5; ++i)
        names.push_back(manipulators->getMatrixManipulatorWithIndex(i)->className());
    EXPECT_EQ(names[0], "TrackballManipulator");
    EXPECT_EQ(names[1], "Drive");
    EXPECT_EQ(names[2], "FlightManipulator");
    EXPECT_EQ(names[3], "TerrainManipulator");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 5u);
    EXPECT_TRUE(viewer->getStatsHandler());
    EXPECT_TRUE(viewer->getHelpHandler());
    EXPECT_EQ(viewer->getLightingMode(), osg::View::HEADLIGHT);

    viewer->selectCameraManipulator(2);
    EXPECT_EQ(manipulators->getCurrentMatrixManipulator(), manipulators->getMatrixManipulatorWithIndex(2));

    // set up again with fewer options: the first set is replaced, not added to
    viewer->setUpViewer(osgProducer::Viewer::TRACKBALL_MANIPULATOR | osgProducer::Viewer::SKY_LIGHT_SOURCE);
    EXPECT_EQ(viewer->getKeySwitchMatrixManipulator()->getNumMatrixManipulators(), 1u);
    EXPECT_FALSE(viewer->getStatsHandler());
    EXPECT_EQ(viewer->getLightingMode(), osg::View::SKY_LIGHT);
}

TEST_F(HostedViewer, EscapeEndsTheViewerOnlyWithItsOption)
{
    step(*viewer);
    window->getEventQueue()->keyPress(osgGA::GUIEventAdapter::KEY_Escape);
    window->getEventQueue()->keyRelease(osgGA::GUIEventAdapter::KEY_Escape);
    step(*viewer);
    EXPECT_FALSE(viewer->done());

    viewer->setUpViewer(StandardOptions | osgProducer::Viewer::ESCAPE_SETS_DONE);
    window->getEventQueue()->keyPress(osgGA::GUIEventAdapter::KEY_Escape);
    window->getEventQueue()->keyRelease(osgGA::GUIEventAdapter::KEY_Escape);
    step(*viewer);
    EXPECT_TRUE(viewer->done());
}

TEST_F(HostedViewer, UsageListsOptionsAndBindings)
{
    osg::ref_ptr<osg::ApplicationUsage> usage = new osg::ApplicationUsage;
    viewer->getUsage(*usage);
    EXPECT_EQ(usage->getCommandLineOptions().count("-c <filename>"), 1u);
    EXPECT_FALSE(usage->getKeyboardMouseBindings().empty());
    // the statistics key of the statistics handler is among them
    EXPECT_EQ(usage->getKeyboardMouseBindings().count("s"), 1u);
}

TEST_F(HostedViewer, RecordingAppendsTheCameraEveryFrame)
{
    osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
    viewer->setAnimationPath(path.get());
    viewer->setRecordingAnimationPath(true);
    osgGA::CameraManipulator* manipulator = viewer->getKeySwitchMatrixManipulator();
    for (int i = 0; i < 6; ++i)
    {
        // Gives each frame its own position, from y = -10 for i = 0 to y = -15 for i = 5, so the
        // last control point tells whether the last frame was recorded.
        manipulator->setByMatrix(osg::Matrixd::translate(0.0, -10.0 - i, 0.0));
        step(*viewer);
        // The path is keyed by time, so two frames at the same time would leave one control point;
        // the pause keeps them apart.
        swtest::pause(5);
    }
    viewer->setRecordingAnimationPath(false);
    step(*viewer, 2);

    ASSERT_EQ(path->getTimeControlPointMap().size(), 6u);
    EXPECT_DOUBLE_EQ(path->getFirstTime(), 0.0);
    EXPECT_GT(path->getLastTime(), 0.0);
    const osg::AnimationPath::ControlPoint& last = path->getTimeControlPointMap().rbegin()->second;
    EXPECT_NEAR(last.getPosition().y(), -15.0, 1e-6);
}

TEST_F(HostedViewer, FullScreenCoversTheScreenAndComesBack)
{
    step(*viewer);
    osgProducer::RenderSurface* surface = viewer->getCamera(0)->getRenderSurface();
    EXPECT_TRUE(surface->isEmbedded());
    swtest::XDisplay display;
    surface->fullScreen(true);
    step(*viewer, 2);
    int x, y, width, height;
    window->getWindowRectangle(x, y, width, height);
    EXPECT_EQ(width, display.screenWidth());
    EXPECT_EQ(height, display.screenHeight());
    surface->fullScreen(false);
    step(*viewer, 2);
    window->getWindowRectangle(x, y, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
}

TEST(OwnWindowViewer, OpensItsWindowAtTheSurfaceRectangleAndSyncs)
{
    osg::ref_ptr<osgProducer::Viewer> viewer = realized(
        [] {
            osg::ref_ptr<osgProducer::Viewer> made = new osgProducer::Viewer;
            made->getCamera(0)->getRenderSurface()->setWindowRectangle(20, 30, 200, 150);
            made->getCamera(0)->getRenderSurface()->setWindowName("own window");
            made->setUpViewer(StandardOptions);
            made->setSceneData(redSquare().get());
            return made;
        },
        osgProducer::Viewer::DefaultThreadingModel);
    ASSERT_TRUE(viewer.valid());
    osgViewer::Viewer::Windows windows;
    viewer->getOsgViewer()->getWindows(windows);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(viewer->getCamera(0)->getRenderSurface()->getWindow(), windows.front());
    step(*viewer, 5);
    osg::ref_ptr<osg::Image> image = new osg::Image;
    ASSERT_TRUE(viewer->captureImage(*image));
    EXPECT_EQ(image->s(), 200);
    EXPECT_GT(pixel(*image, 100, 75)[0], 240);
    EXPECT_EQ(viewer->getNumLostSyncs(), 0u) << "every picture waited for its own frame";
}

TEST(ConfiguredViewer, TwoWindowConfigurationOpensTwoWindows)
{
    swtest::XDisplay display;
    std::size_t before = display.windows().size();
    osg::ref_ptr<osgProducer::Viewer> viewer = configuredViewer("two_windows.cfg");
    EXPECT_TRUE(viewer->isConfigured());
    ASSERT_EQ(viewer->getNumberOfCameras(), 2u);
    viewer->setUpViewer(StandardOptions);
    viewer->setSceneData(redSquare().get());
    ASSERT_TRUE(viewer->realize(osgProducer::Viewer::SingleThreaded));
    step(*viewer, 3);

    osgViewer::Viewer::Windows windows;
    viewer->getOsgViewer()->getWindows(windows);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_NE(viewer->getCamera(0)->getRenderSurface()->getWindow(),
              viewer->getCamera(1)->getRenderSurface()->getWindow());
    std::vector<swtest::XWindowInfo> shown;
    // Windows may appear on the server late: the list is read again every 50 ms, at most 40 times.
    // An empty list starts below before + 2, so it is read at least once.
    for (int waited = 0; waited < 2000 && shown.size() < before + 2; waited += 50)
    {
        swtest::pause(50);
        shown = display.windows();
    }
    EXPECT_EQ(shown.size(), before + 2);
    // side by side where the file puts them, as the X server sees them
    std::set<int> lefts;
    // Picks out the windows by their size of 400 by 300; a set makes the order in which the server
    // lists them irrelevant.
    for (const swtest::XWindowInfo& window : shown)
        if (window.width == 400 && window.height == 300)
            lefts.insert(window.x);
    EXPECT_EQ(lefts, (std::set<int>{0, 410}));
}

TEST(ConfiguredViewer, OneWindowConfigurationRenders)
{
    osg::ref_ptr<osgProducer::Viewer> viewer = configuredViewer("one_window.cfg");
    ASSERT_TRUE(viewer->isConfigured());
    ASSERT_EQ(viewer->getNumberOfCameras(), 1u);
    viewer->setUpViewer(StandardOptions);
    viewer->setSceneData(redSquare().get());
    ASSERT_TRUE(viewer->realize(osgProducer::Viewer::SingleThreaded));
    step(*viewer, 3);
    osg::ref_ptr<osg::Image> image = new osg::Image;
    ASSERT_TRUE(viewer->captureImage(*image));
    EXPECT_EQ(image->s(), 640);
    EXPECT_GT(pixel(*image, 320, 240)[0], 240);
}

/** Holds the swap of one frame for a while, as a driver that loses one,
 *  then swaps as the context's own swap callback does. */
class StalledSwap : public osg::GraphicsContext::SwapCallback
{
public:
    StalledSwap(osg::GraphicsContext::SwapCallback* next, unsigned int ms) : _next(next), _ms(ms) {}
    void swapBuffersImplementation(osg::GraphicsContext* context) override
    {
        // exchange returns the old value: the first swap gets false and sleeps, later ones get
        // true and pass. With 3000 ms this is 3,000,000 microseconds. The flag is atomic because a
        // graphics thread may run the swap.
        if (!_stalled.exchange(true))
            OpenThreads::Thread::microSleep(_ms * 1000u);
        // A context need not have a swap callback of its own, so a null one falls back to the
        // context's built-in swap.
        if (_next.valid())
            _next->swapBuffersImplementation(context);
        else
            context->swapBuffersImplementation();
    }

private:
    osg::ref_ptr<osg::GraphicsContext::SwapCallback> _next;
    unsigned int _ms;
    std::atomic<bool> _stalled{false};
};

TEST(ThreadedViewer, SyncThatGivesUpOnAFrameSaysSoAndCountsIt)
{
    osg::ref_ptr<osgProducer::Viewer> viewer = configuredViewer("one_window.cfg");
    ASSERT_TRUE(viewer->isConfigured());
    viewer->setUpViewer(osgProducer::Viewer::NO_OPTIONS);
    // nothing dynamic: frame() then hands the draw over and returns, and
    // only sync waits for it
    osg::ref_ptr<osg::Node> scene = redSquare();
    struct Static : osg::NodeVisitor
    {
        Static() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
        // The overloads for special node types end up in this one, so it reaches groups and geodes
        // alike; without the traverse call only the root would be marked.
        void apply(osg::Node& node) override
        {
            node.setDataVariance(osg::Object::STATIC);
            if (node.getStateSet())
                node.getStateSet()->setDataVariance(osg::Object::STATIC);
            traverse(node);
        }
    } makeStatic;
    scene->accept(makeStatic);
    viewer->setSceneData(scene.get());
    ASSERT_TRUE(viewer->realize(osgProducer::Viewer::DefaultThreadingModel));
    // the model osgViewer picks for one window of its own on a machine with
    // several cores: frame() returns once the frame is culled
    viewer->getOsgViewer()->setThreadingModel(osgViewer::ViewerBase::DrawThreadPerContext);
    step(*viewer, 3);
    EXPECT_EQ(viewer->getNumLostSyncs(), 0u);

    osg::GraphicsContext* context = viewer->getCamera(0)->getOsgCamera()->getGraphicsContext();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(viewer->sync()) << "every frame so far is swapped, so the next swap is the next frame's";
    osg::ref_ptr<osg::GraphicsContext::SwapCallback> counting = context->getSwapCallback();
    // The swap is held for 3 s while sync gives up after 2, so about 1 s is left when it returns;
    // the pause of 1.5 s further down covers that and the late swap.
    context->setSwapCallback(new StalledSwap(counting.get(), 3000));
    viewer->update();
    viewer->frame();
    EXPECT_FALSE(viewer->sync()) << "the stalled frame is not swapped within two seconds";
    EXPECT_EQ(viewer->getNumLostSyncs(), 1u);

    // the frame comes late; the viewer goes on
    swtest::pause(1500);
    step(*viewer, 3);
    context->setSwapCallback(counting.get());
    EXPECT_EQ(viewer->getNumLostSyncs(), 1u);
}

/** Where a window of an anaglyph picture of a white object on black shows
 *  the left eye's image (red alone) and the right eye's (green and blue). */
struct EyeImages
{
    std::size_t left = 0, right = 0, both = 0;
    // The red pixels include the white ones, where both images overlap, so this is the centre of
    // the whole left image.
    double leftCentre = 0.0; // mean x of the red pixels

    explicit EyeImages(const osg::Image& image)
    {
        double sum = 0.0;
        std::size_t red = 0;
        for (int y = 0; y < image.t(); ++y)
            for (int x = 0; x < image.s(); ++x)
            {
                const unsigned char* p = pixel(image, x, y);
                // With 128 as the limit, (255, 0, 0) counts as left, (0, 255, 255) as right and
                // (255, 255, 255) as both; black counts nowhere.
                bool r = p[0] > 128, g = p[1] > 128, b = p[2] > 128;
                left += r && !g && !b;
                right += !r && g && b;
                both += r && g && b;
                if (r)
                    sum += x, ++red;
            }
        // Without a red pixel there is no mean; -1 lies outside the image and avoids a division by
        // zero.
        leftCentre = red ? sum / red : -1.0;
    }
};

TEST(OwnWindowViewer, AScreenWindowOpenedByOsgViewerSwitchesStereoLive)
{
    // no rectangle: osgViewer opens the window over the screen, and makes
    // the eyes for it itself
    osg::ref_ptr<osg::DisplaySettings> settings = new osg::DisplaySettings(*osg::DisplaySettings::instance());
    // Set on a copy, so the settings shared by the whole process keep their values for the other
    // tests.
    settings->setStereo(true);
    settings->setStereoMode(osg::DisplaySettings::ANAGLYPHIC);
    osg::ref_ptr<osgProducer::Viewer> viewer = realized(
        [&settings] {
            osg::ref_ptr<osgProducer::Viewer> made = new osgProducer::Viewer;
            made->getOsgViewer()->setDisplaySettings(settings.get());
            made->setUpViewer(osgProducer::Viewer::NO_OPTIONS);
            made->setSceneData(square(osg::Vec4(1.0f, 1.0f, 1.0f, 1.0f)).get());
            return made;
        },
        osgProducer::Viewer::SingleThreaded);
    ASSERT_TRUE(viewer.valid());
    osgViewer::Viewer* osgViewer = viewer->getOsgViewer();
    osgViewer->getCamera()->setViewMatrixAsLookAt(osg::Vec3d(0.0, -6.0, 0.0), osg::Vec3d(), osg::Vec3d(0.0, 0.0, 1.0));
    osgViewer->getCamera()->setClearColor(osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_EQ(osgViewer->getNumSlaves(), 2u);
    step(*viewer, 2);
    osg::ref_ptr<osg::Image> image = new osg::Image;
    ASSERT_TRUE(viewer->captureImage(*image));
    EyeImages stereo(*image);
    EXPECT_GT(stereo.left, 1000u);
    EXPECT_GT(stereo.right, 1000u);

    // The viewer holds this same settings object, so a change here needs only applyStereo to take
    // effect.
    settings->setStereo(false);
    viewer->applyStereo();
    EXPECT_EQ(osgViewer->getNumSlaves(), 0u);
    step(*viewer, 2);
    ASSERT_TRUE(viewer->captureImage(*image));
    EyeImages plain(*image);
    EXPECT_EQ(plain.left + plain.right, 0u);
    EXPECT_GT(plain.both, 1000u);

    settings->setStereo(true);
    viewer->applyStereo();
    EXPECT_EQ(osgViewer->getNumSlaves(), 2u);
    EXPECT_EQ(viewer->getNumLostSyncs(), 0u) << "every picture waited for its own frame";
}

class ConfiguredStereo : public ::testing::TestWithParam<osgProducer::Viewer::ThreadingModel>
{
};

TEST_P(ConfiguredStereo, ChangesLiveInEveryWindowAndKeepsItsOffset)
{
    osg::ref_ptr<osgProducer::Viewer> viewer = configuredViewer("two_windows.cfg");
    ASSERT_EQ(viewer->getNumberOfCameras(), 2u);
    osg::ref_ptr<osg::DisplaySettings> settings = new osg::DisplaySettings(*osg::DisplaySettings::instance());
    viewer->getOsgViewer()->setDisplaySettings(settings.get());
    viewer->setUpViewer(osgProducer::Viewer::NO_OPTIONS); // the camera stays where it is put
    viewer->setSceneData(square(osg::Vec4(1.0f, 1.0f, 1.0f, 1.0f)).get());
    ASSERT_TRUE(viewer->realize(GetParam()));
    osgViewer::Viewer* osgViewer = viewer->getOsgViewer();
    osgViewer->getCamera()->setViewMatrixAsLookAt(osg::Vec3d(0.0, -6.0, 0.0), osg::Vec3d(), osg::Vec3d(0.0, 0.0, 1.0));
    for (unsigned int i = 0; i < 2; ++i)
        viewer->getCamera(i)->getOsgCamera()->setClearColor(osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    step(*viewer, 3);

    // Takes one picture per camera, in camera order, so that index i means the same window in
    // plain, stereo and again.
    auto pictures = [&]() {
        std::vector<osg::ref_ptr<osg::Image>> images;
        for (unsigned int i = 0; i < 2; ++i)
        {
            images.push_back(new osg::Image);
            EXPECT_TRUE(viewer->captureImage(*images.back(), i));
        }
        return images;
    };
    std::vector<osg::ref_ptr<osg::Image>> plain = pictures();
    // one wide view: the square at the inner edge of each window
    EXPECT_GT(EyeImages(*plain[0]).leftCentre, 300.0);
    EXPECT_LT(EyeImages(*plain[1]).leftCentre, 100.0);

    settings->setStereoMode(osg::DisplaySettings::ANAGLYPHIC);
    settings->setStereo(true);
    viewer->applyStereo();
    step(*viewer, 3);
    // Two slaves for the configured cameras and two eyes for each of them: 2 + 2 * 2 = 6.
    EXPECT_EQ(osgViewer->getNumSlaves(), 2u + 2u * 2u);
    std::vector<osg::ref_ptr<osg::Image>> stereo = pictures();
    for (unsigned int i = 0; i < 2; ++i)
    {
        // the images part; at the window's edge one of them leaves it
        EyeImages eyes(*stereo[i]);
        EXPECT_GT(eyes.left + eyes.right, 300u) << i;
        EXPECT_GT(eyes.both, 300u) << i;
        // each window's eyes see what its camera sees
        EXPECT_NEAR(eyes.leftCentre, EyeImages(*plain[i]).leftCentre, 40.0) << i;
    }

    settings->setStereo(false);
    viewer->applyStereo();
    step(*viewer, 3);
    EXPECT_EQ(osgViewer->getNumSlaves(), 2u);
    // After switching back, not one pixel may differ from the first pictures, so the eyes leave
    // nothing behind and the offsets of the cameras are intact.
    std::vector<osg::ref_ptr<osg::Image>> again = pictures();
    for (unsigned int i = 0; i < 2; ++i)
        EXPECT_EQ(countDiffering(*plain[i], *again[i], 0), 0u) << i;
    EXPECT_EQ(viewer->getNumLostSyncs(), 0u) << "every picture waited for its own frame";
}

INSTANTIATE_TEST_SUITE_P(Threading, ConfiguredStereo,
                         ::testing::Values(osgProducer::Viewer::SingleThreaded,
                                           osgProducer::Viewer::ThreadPerCamera));

/** OSG's windowing system, except that the screens' settings cannot be
 *  read: what its X11 interface answers (empty settings) when the display
 *  refuses that one connection, as a server at its limit of clients does
 *  while others come and go. Put in front of OSG's own while it lives. */
class UnreadableScreens : public osg::GraphicsContext::WindowingSystemInterface
{
public:
    // The initialiser runs before the insertion, so _real is OSG's own interface and the calls
    // passed on cannot come back here.
    UnreadableScreens() : _real(osg::GraphicsContext::getWindowingSystemInterface())
    {
        osg::GraphicsContext::WindowingSystemInterfaces::Interfaces& interfaces =
            osg::GraphicsContext::getWindowingSystemInterfaces()->getInterfaces();
        // First in the list, it is the one OSG asks. The list holds a reference of its own, so the
        // object stays until remove is called.
        interfaces.insert(interfaces.begin(), this);
    }

    void remove() { osg::GraphicsContext::getWindowingSystemInterfaces()->removeWindowingSystemInterface(this); }

    // Answered truthfully, so a screen is found and only its size is unknown.
    unsigned int getNumScreens(const osg::GraphicsContext::ScreenIdentifier& screen) override
    {
        return _real->getNumScreens(screen);
    }
    void getScreenSettings(const osg::GraphicsContext::ScreenIdentifier&,
                           osg::GraphicsContext::ScreenSettings& settings) override
    {
        settings = osg::GraphicsContext::ScreenSettings();
    }
    void enumerateScreenSettings(const osg::GraphicsContext::ScreenIdentifier&,
                                 osg::GraphicsContext::ScreenSettingsList& settings) override
    {
        settings.clear();
    }
    // Passed on unchanged, so a window whose size is known without the screen still opens.
    osg::GraphicsContext* createGraphicsContext(osg::GraphicsContext::Traits* traits) override
    {
        return _real->createGraphicsContext(traits);
    }

private:
    osg::ref_ptr<osg::GraphicsContext::WindowingSystemInterface> _real;
};

/** A display name no X server answers to while it is set as $DISPLAY. */
class NoDisplay
{
public:
    NoDisplay()
    {
        const char* display = std::getenv("DISPLAY");
        // A std::string cannot be built from a null pointer, so an unset DISPLAY is saved as an
        // empty one.
        _saved = display ? display : "";
        int number = 31999;
        struct stat info;
        // A local X server listens on a socket named after its number, and stat returns 0 when
        // that name exists. The loop counts down from 31999 to the first number without one, or
        // stops at 1000.
        while (number > 1000 && stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) == 0)
            --number;
        setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
    }
    ~NoDisplay() { setenv("DISPLAY", _saved.c_str(), 1); }

private:
    std::string _saved;
};

/** A way of asking the viewer for windows of its own. */
struct OwnWindows
{
    const char* what;
    // A function and not a finished viewer, so that the viewer is built while the condition under
    // test already holds.
    std::function<osg::ref_ptr<osgProducer::Viewer>()> make;
    osgProducer::Viewer::ThreadingModel threading;
};

osg::ref_ptr<osgProducer::Viewer> screenViewer(bool stereo)
{
    osg::ref_ptr<osgProducer::Viewer> viewer = new osgProducer::Viewer;
    osg::ref_ptr<osg::DisplaySettings> settings = new osg::DisplaySettings(*osg::DisplaySettings::instance());
    settings->setStereo(stereo);
    settings->setStereoMode(osg::DisplaySettings::ANAGLYPHIC);
    viewer->getOsgViewer()->setDisplaySettings(settings.get());
    return viewer;
}

const OwnWindows overTheScreen{"a window over the screen", [] { return screenViewer(false); },
                               osgProducer::Viewer::SingleThreaded};
const OwnWindows overTheScreenThreaded{"a window over the screen, threaded", [] { return screenViewer(false); },
                                       osgProducer::Viewer::DefaultThreadingModel};
const OwnWindows stereoOverTheScreen{"a stereo window over the screen", [] { return screenViewer(true); },
                                     osgProducer::Viewer::SingleThreaded};
const OwnWindows atARectangle{"a window at its rectangle",
                              [] {
                                  osg::ref_ptr<osgProducer::Viewer> viewer = new osgProducer::Viewer;
                                  viewer->getCamera(0)->getRenderSurface()->setWindowRectangle(20, 30, 200, 150);
                                  return viewer;
                              },
                              osgProducer::Viewer::DefaultThreadingModel};
const OwnWindows ofAConfigurationFile{
    "the windows of a configuration file",
    [] { return osg::ref_ptr<osgProducer::Viewer>(new osgProducer::Viewer(std::string(OSGPRODUCER_CFG_DIR) + "/two_windows.cfg")); },
    osgProducer::Viewer::ThreadPerCamera};

/** Asks for the windows while a `Condition` holds, then checks the viewer
 *  failed cleanly: not realised, done, drawing nothing, and no window of it
 *  left on the server. */
template <class Condition>
void expectCleanFailure(const OwnWindows& own)
{
    // Connected before the condition changes DISPLAY, so this connection can count the server's
    // windows throughout.
    swtest::XDisplay server;
    std::size_t before = server.windows(0, false).size();
    osg::ref_ptr<osgProducer::Viewer> viewer;
    {
        // Lives only for this block, so its destructor puts the surroundings back even when the
        // ASSERT leaves the function early.
        Condition condition;
        viewer = own.make();
        viewer->setUpViewer(StandardOptions);
        viewer->setSceneData(redSquare().get());
        // a failure here would go on to draw into a window that is not there
        ASSERT_FALSE(viewer->realize(own.threading)) << own.what;
    }
    EXPECT_FALSE(viewer->isRealized()) << own.what;
    EXPECT_TRUE(viewer->done()) << own.what;
    step(*viewer, 3);
    osg::ref_ptr<osg::Image> image = new osg::Image;
    EXPECT_FALSE(viewer->captureImage(*image)) << own.what;
    // The condition is over by now and the display could be reached, but a viewer that failed once
    // must not open windows afterwards.
    EXPECT_FALSE(viewer->realize(own.threading)) << own.what << ": a failed viewer stays failed";
    std::size_t after = server.windows(0, false).size();
    // Closed windows may stay listed for a moment, so this waits up to 2 s. The viewer is still
    // alive here: its failure, not its destructor, must have removed the windows.
    for (int waited = 0; waited < 2000 && after != before; waited += 50)
    {
        swtest::pause(50);
        after = server.windows(0, false).size();
    }
    EXPECT_EQ(after, before) << own.what << ": a window left behind";
    viewer = nullptr;
}

TEST(ViewerWithoutADisplay, FailsCleanlyWhateverWindowsItAsksFor)
{
    // An ASSERT inside the helper leaves only the helper, so the remaining kinds of windows are
    // still tried after a failure.
    for (const OwnWindows& own : {overTheScreen, overTheScreenThreaded, stereoOverTheScreen, atARectangle,
                                  ofAConfigurationFile})
        expectCleanFailure<NoDisplay>(own);
}

struct ScreensCannotBeRead
{
    ScreensCannotBeRead() : screens(new UnreadableScreens) {}
    // Needed because OSG's list holds a reference too: giving up ours alone would leave the
    // interface in front for the tests that follow.
    ~ScreensCannotBeRead() { screens->remove(); }
    osg::ref_ptr<UnreadableScreens> screens;
};

TEST(ViewerWithoutADisplay, AScreenWindowWithoutTheScreensSizeFailsCleanly)
{
    // osgViewer asks the server for a window of no size, is refused, and
    // would draw a whole screen into the driver's empty buffer
    for (const OwnWindows& own : {overTheScreen, overTheScreenThreaded, stereoOverTheScreen})
        expectCleanFailure<ScreensCannotBeRead>(own);
}

TEST(ViewerWithoutADisplay, WindowsOfAKnownSizeOpenWithoutTheScreensSize)
{
    ScreensCannotBeRead screens;
    osg::ref_ptr<osgProducer::Viewer> viewer = realized(
        [] {
            osg::ref_ptr<osgProducer::Viewer> made = atARectangle.make();
            made->setUpViewer(StandardOptions);
            made->setSceneData(redSquare().get());
            return made;
        },
        osgProducer::Viewer::DefaultThreadingModel);
    ASSERT_TRUE(viewer.valid());
    step(*viewer, 3);
    osg::ref_ptr<osg::Image> image = new osg::Image;
    ASSERT_TRUE(viewer->captureImage(*image));
    EXPECT_EQ(image->s(), 200);
    EXPECT_GT(pixel(*image, 100, 75)[0], 240);
}

// Empty content means that no file is written, so the viewer is given a path that does not exist;
// configured is the answer expected of isConfigured.
struct BadConfiguration
{
    const char* name;
    std::string content;
    bool configured;
};

class BadConfigurationFile : public ::testing::TestWithParam<BadConfiguration>
{
};

TEST_P(BadConfigurationFile, NeverCrashesAndKeepsACamera)
{
    const BadConfiguration& bad = GetParam();
    // Each case has a folder of its own, so its file cannot meet one from another case; the folder
    // goes after the viewer.
    std::string folder = swtest::makeTempDir("osgproducer-bad-");
    std::string path = folder + "/" + bad.name;
    if (!bad.content.empty())
        swtest::writeFile(path, bad.content);
    // The constructor reads the file, so it is the step that must survive; nothing is realised and
    // no window opens.
    osg::ref_ptr<osgProducer::Viewer> viewer = new osgProducer::Viewer(path);
    EXPECT_EQ(viewer->isConfigured(), bad.configured) << bad.name;
    EXPECT_GE(viewer->getNumberOfCameras(), 1u) << bad.name;
    viewer = nullptr;
    swtest::removeTree(folder);
}

std::string binary(std::size_t size)
{
    std::string bytes(size, '\0');
    // Keeps bits 13 to 20 of the product as the byte: 0 for i = 0, 187 for i = 1, 119 for i = 2.
    // The pattern is the same on each run, also where size_t has 32 bits, because wrapping only
    // touches higher bits.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    return bytes;
}

// A damaged file counts as configured as soon as one camera or view can be read from it, as in
// syntax.cfg and truncated.cfg. A well-formed scene.osg does not, since a scene without a view
// sets up no camera.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConfigurationFile,
    ::testing::Values(
        BadConfiguration{"missing.cfg", "", false},
        BadConfiguration{"binary.cfg", binary(30000), false},
        BadConfiguration{"syntax.cfg", "Camera \"a\" { Lens { Perspective 1 2 ; } }", true},
        BadConfiguration{"truncated.cfg", "Camera \"a\" { RenderSurface \"w\" { WindowRectangle 0 0 64 48;", true},
        BadConfiguration{"braces.cfg", "}}}}{{{{", false},
        BadConfiguration{"binary.view", binary(30000), false},
        BadConfiguration{"prose.view", "hello }}} {{{ world", false},
        // what OSG's own reader takes of a damaged view
        BadConfiguration{"damaged.view", "osgViewer::View { Camera { ViewMatrix 1 2 } } } }", true},
        BadConfiguration{"scene.osg", "Group { }", false}));

} // namespace
