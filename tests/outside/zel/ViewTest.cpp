// The managers on a real view: rendered offscreen under Xvfb, pixels read back.
#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/SettingsFile.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include "support/HostWindow.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PolygonMode>
#include <osg/Texture2D>
#include <osgDB/Input>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgUtil/SceneView>
#include <osgViewer/Renderer>

#include <algorithm>
#include <chrono>
#include <fstream>

using namespace outsidetest;

namespace {

// The window is 320 by 240, so a full picture holds 76800 pixels. The pixel counts and the
// expected centres in the tests are worked out from these two numbers.
const int Width = 320;
const int Height = 240;

// These shortcuts reach process-wide singletons, so what one test sets stays set for the next one
// until the fixture's SetUp puts it back.
zel::ProducerManager& producer() { return *zel::ProducerManager::instance(); }
zel::ViewManager& view() { return *zel::ViewManager::instance(); }
zel::SelectionManager& selection() { return *zel::SelectionManager::instance(); }
zel::PostFXManager& postfx() { return *zel::PostFXManager::instance(); }

template <class Effect>
Effect* effect()
{
    // The effects are searched by their dynamic type and the first match wins. A null result means
    // that no effect of the type is registered, so tests assert on the pointer before they use it.
    for (unsigned int i = 0; i < postfx().getNumEffects(); ++i)
        if (Effect* found = dynamic_cast<Effect*>(postfx().getEffect(i)))
            return found;
    return nullptr;
}

/** A square of side `size` centred at `centre` in the XZ plane, facing -Y
 *  (toward a level camera on the -Y side) unless `away`. */
osg::ref_ptr<osg::Geode> square(const osg::Vec4& colour, const osg::Vec3& centre = osg::Vec3(), float size = 2.0f,
                                bool away = false)
{
    // The quad starts at a corner and spans two edges, and its normal is across x up. For size 2
    // at the origin the corner is (-1, 0, -1) and (2,0,0) x (0,0,2) points along -Y. The away
    // variant starts at the opposite bottom corner and runs toward -X, which covers the same area
    // but turns the normal to +Y.
    float h = size * 0.5f;
    osg::Vec3 corner = centre + osg::Vec3(-h, 0.0f, -h);
    osg::Vec3 across(size, 0.0f, 0.0f), up(0.0f, 0.0f, size);
    osg::ref_ptr<osg::Geometry> quad = away ? osg::createTexturedQuadGeometry(corner + across, -across, up)
                                            : osg::createTexturedQuadGeometry(corner, across, up);
    // One colour bound to the whole drawable is enough. With lighting off this is the exact colour
    // the pixel checks expect.
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(1);
    (*colours)[0] = colour;
    quad->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(quad.get());
    return geode;
}

// The viewer is asked from the view manager at each call rather than taken from the fixture, so a
// test that hands the managers another viewer drives that one. The order is fixed: wait for the
// previous frame, update the scene and camera, then draw.
void step(int frames = 1)
{
    osgProducer::Viewer* viewer = view().getViewer();
    for (int i = 0; i < frames; ++i)
    {
        EXPECT_TRUE(viewer->sync()) << "the previous frame was never swapped";
        viewer->update();
        viewer->frame();
    }
}

/** Frames for `seconds` of the viewer's clock. */
void run(double seconds)
{
    // Flights and animations advance with real time, not with frame counts, so the loop draws as
    // many frames as fit. Callers pass more than the motion needs, such as 0.5 for a flight of 0.3
    // seconds.
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds)
        step();
}

osg::ref_ptr<osg::Image> picture()
{
    // Capturing draws a frame of its own, so a picture already shows changes made since the last
    // step. This matters where the number of frames counts, as in the motion blur test.
    osg::ref_ptr<osg::Image> image = new osg::Image;
    EXPECT_TRUE(view().getViewer()->captureImage(*image));
    return image;
}

// The pointer leads into the image's own storage. Reading it within the same expression as
// picture() is fine, but to keep it longer the image has to be held in a ref_ptr.
const unsigned char* centre(const osg::Image& image)
{
    return pixel(image, Width / 2, Height / 2);
}

/** A level camera 6 units in front of the origin, looking at it. */
void lookAtOrigin()
{
    // Manipulator 0 is the trackball. The distance of 6 equals the way from the eye to the origin,
    // so the point the camera turns about is the origin itself.
    view().setManipType(0u);
    view().setEulerOrientation(osg::Vec3(0.0f, 0.0f, 0.0f));
    view().setPosition(osg::Vec3d(0.0, -6.0, 0.0));
    view().setDistance(6.0);
}

/** Where a world point shows in the window (pixels, origin bottom left). */
osg::Vec3d windowPoint(const osg::Vec3d& world)
{
    // OSG multiplies row vectors from the left, so the matrices read in the order they apply:
    // world to eye, eye to clip space, clip space to pixels. Multiplying a Vec3d by a matrix also
    // divides by w, which gives the perspective. With the camera of lookAtOrigin the origin lands
    // at (160, 120).
    const osg::Camera* camera = view().getViewer()->getCamera(0)->getOsgCamera();
    return world * camera->getViewMatrix() * camera->getProjectionMatrix() *
           camera->getViewport()->computeWindowMatrix();
}

// The call count is needed beside the node, because a click on empty space reports a null node,
// which would look the same as no call at all.
struct Picked
{
    int calls = 0;
    osg::Node* node = nullptr;
};

// The data pointer is the one given at registration, here the fixture's own Picked member.
void onPick(void* data, osg::Node* node)
{
    Picked* picked = static_cast<Picked*>(data);
    ++picked->calls;
    picked->node = node;
}

// Each test gets a fresh window and viewer, while the managers live on between tests. The settings
// text written once for the suite is read back before each test, so a test can change any setting
// that text covers without undoing it.
class ManagedView : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The effects are registered once and before the defaults are written, so the post effect
        // manager writes its state with both in place. Tests find them again by type through
        // effect().
        postfx().addEffect(new zel::MotionBlurEffect);
        postfx().addEffect(new zel::FaderEffect);
        // the managers' first state, to go back to before every test
        defaults = new std::string(writeAll());
    }

    static void TearDownTestSuite()
    {
        delete defaults;
        defaults = nullptr;
    }

    static std::string writeAll()
    {
        // The settings writer takes a path, so the text goes through a file in a temporary folder,
        // which is removed once the file has been read into memory.
        std::string folder = swtest::makeTempDir("zel-view-");
        std::string path = folder + "/defaults.zel";
        zel::writeSettingsFile(path, [](osgDB::Output& output) {
            producer().write(output);
            selection().write(output);
            view().write(output);
            zel::ViewpointManager::instance()->write(output);
            postfx().write(output);
        });
        std::string text = swtest::readFile(path);
        swtest::removeTree(folder);
        return text;
    }

    static void readAll(const std::string& text)
    {
        // The stream is declared before the input that reads from it, so it is destroyed after it.
        std::istringstream stream(text);
        osgDB::Input input;
        input.attach(&stream);
        // Each manager is offered the current field in turn, and the first one that takes it ends
        // the round. A field that nobody takes is skipped together with its block, because
        // otherwise the loop would stay on it forever.
        while (!input.eof())
            if (!(producer().read(input) || selection().read(input) || view().read(input, false) ||
                  zel::ViewpointManager::instance()->read(input) || postfx().read(input)))
                input.advanceOverCurrentFieldOrBlock();
        input.detach();
    }

    void SetUp() override
    {
        window = createHostWindow(0, 0, Width, Height, "zel view");
        ASSERT_TRUE(window.valid());
        viewer = new osgProducer::Viewer;
        // The viewer draws into the window made above instead of opening its own. That lets tests
        // push mouse events into the window's queue and resize it directly.
        viewer->getCamera(0)->getRenderSurface()->setWindow(window.get());
        viewer->setUpViewer(895);
        // These three managers get the viewer before it is realized, the post effect manager only
        // after. The test that brings its own viewer keeps the same order.
        producer().setViewer(viewer.get());
        view().setViewer(viewer.get());
        selection().setViewer(viewer.get());
        ASSERT_TRUE(viewer->realize());
        // A failed realize ends SetUp before this point, so the effects are attached only to a
        // viewer that was realized.
        postfx().setViewer(viewer.get());
        for (auto& handler : viewer->getSceneHandlerList())
            handler->getSceneView()->prepare();

        // The settings are read when the managers already have the new viewer, so they act on this
        // one and not on the viewer of the previous test.
        readAll(*defaults);
        selection().select(nullptr, false);
        producer().clear();
        // Black is set explicitly because many checks count on it: a half transparent red over
        // black gives 128, and hollow or culled squares are recognised by dark pixels.
        view().setClearColor(osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        step(2);
    }

    void TearDown() override
    {
        // The selection manager outlives the test while picked dies with it, so a callback left
        // registered would write into a destroyed object. The removal runs whether or not the test
        // added the callback.
        selection().removeSelectionChangedFunc(onPick, &picked);
        producer().clear();
        // pictures wait for their frames too: none may have been given up
        if (osgProducer::Viewer* current = view().getViewer())
        {
            // This is checked on the viewer the view manager holds now, which may be another than
            // the fixture's or none at all.
            EXPECT_EQ(current->getNumLostSyncs(), 0u) << "a frame was never swapped";
        }
    }

    static std::string* defaults;
    osg::ref_ptr<osgViewer::GraphicsWindow> window;
    osg::ref_ptr<osgProducer::Viewer> viewer;
    Picked picked;
};

std::string* ManagedView::defaults = nullptr;

const osg::Vec4 Red(1.0f, 0.0f, 0.0f, 1.0f);
const osg::Vec4 White(1.0f, 1.0f, 1.0f, 1.0f);
// Unlit grey is about 128 in each channel, which is far more than the tolerance of 40 away from
// the yellow (255, 255, 0) of the highlight. An unselected square therefore adds nothing to the
// yellow counts.
const osg::Vec4 Grey(0.5f, 0.5f, 0.5f, 1.0f);

// ---------------------------------------------------------------- drawing

TEST_F(ManagedView, LinePolygonModeDrawsOnlyTheEdges)
{
    producer().setLighting(false);
    producer().setSceneData(square(Red).get());
    lookAtOrigin();
    step(2);
    // More than 15000 pixels means a side of at least 123 pixels. The outline of such a square has
    // about 500 pixels, which is why the bounds of 100 and 2000 below tell lines apart from both a
    // fill and an empty picture.
    std::size_t filled = countNear(*picture(), 255, 0, 0, 10);
    EXPECT_GT(filled, 15000u);

    producer().setPolygonMode(GL_LINE);
    step(2);
    std::size_t lines = countNear(*picture(), 255, 0, 0, 10);
    EXPECT_GT(lines, 100u);
    EXPECT_LT(lines, 2000u);
    EXPECT_LT(centre(*picture())[0], 10); // hollow

    // In point mode just the corners remain, so the count falls below the lower bound used for
    // lines.
    producer().setPolygonMode(GL_POINT);
    step(2);
    EXPECT_LT(countNear(*picture(), 255, 0, 0, 10), 100u);
}

TEST_F(ManagedView, LightingAndTwoSideLightingChangeTheShading)
{
    // a red square whose lit side faces away from the camera
    osg::ref_ptr<osg::Geode> geode = square(Red, osg::Vec3(), 2.0f, true);
    producer().setSceneData(geode.get());
    lookAtOrigin();
    step(2);
    // The normal points away from the camera, so the light contributes little and the red stays
    // dark. This value is the base for the comparison with two-sided lighting.
    int lit = centre(*picture())[0];
    EXPECT_LT(lit, 120);

    // Two-sided lighting shades a back face with its normal reversed, so the same square is now
    // lit as if it faced the camera.
    producer().setTwoSideLighting(true);
    step(2);
    int twoSided = centre(*picture())[0];
    EXPECT_GT(twoSided, lit + 60);

    // Two-sided lighting goes off first, so the full red that follows can come only from lighting
    // being off: the plain colour 1.0 is drawn as 255.
    producer().setTwoSideLighting(false);
    producer().setLighting(false);
    step(2);
    EXPECT_GT(centre(*picture())[0], 250);

    // another light leaves lighting off
    for (int mode : {1, 0})
    {
        // Mode 1 is the sky light and mode 0 the headlight. Choosing a light must not bring back
        // the shading that was switched off above.
        producer().setLightMode(mode);
        step(2);
        EXPECT_GT(centre(*picture())[0], 250) << mode;
    }
}

TEST_F(ManagedView, TexturingOffShowsTheBareColour)
{
    osg::ref_ptr<osg::Image> green = new osg::Image;
    // A row of 4 RGB texels takes 12 bytes, a multiple of 4, so there is no padding and texel i
    // starts at byte i * 3.
    green->allocateImage(4, 4, 1, GL_RGB, GL_UNSIGNED_BYTE);
    for (int i = 0; i < 16; ++i)
    {
        green->data()[i * 3] = 0;
        green->data()[i * 3 + 1] = 255;
        green->data()[i * 3 + 2] = 0;
    }
    // Texture and colour are multiplied, so white lets the green texture through unchanged and
    // shows itself once the texture is gone. Red is the channel that tells the two apart.
    osg::ref_ptr<osg::Geode> geode = square(White);
    // The texture is switched on at the geode, below the root, so turning texturing off has to win
    // over a state set deeper in the graph.
    geode->getOrCreateStateSet()->setTextureAttributeAndModes(0, new osg::Texture2D(green.get()));
    producer().setLighting(false);
    producer().setSceneData(geode.get());
    lookAtOrigin();
    step(2);
    // the picture is held while its pixels are read
    osg::ref_ptr<osg::Image> texturedPicture = picture();
    const unsigned char* textured = centre(*texturedPicture);
    EXPECT_LT(textured[0], 20);
    EXPECT_GT(textured[1], 240);

    producer().setTexturing(false);
    step(2);
    osg::ref_ptr<osg::Image> barePicture = picture();
    const unsigned char* bare = centre(*barePicture);
    EXPECT_GT(bare[0], 240);
    EXPECT_GT(bare[1], 240);
}

TEST_F(ManagedView, BackfaceCullingHidesTheBackOfASquare)
{
    producer().setLighting(false);
    producer().setSceneData(square(Red, osg::Vec3(), 2.0f, true).get());
    lookAtOrigin();
    step(2);
    // The back is visible while culling is off. Without this check a square that was never drawn
    // would pass the dark test below as well.
    EXPECT_GT(centre(*picture())[0], 240);
    producer().setBackfaceCulling(true);
    step(2);
    EXPECT_LT(centre(*picture())[0], 10);
}

TEST_F(ManagedView, ClearColourFillsTheBackground)
{
    view().setClearColor(osg::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    step(2);
    // The scene is empty, so the colour must cover the full 76800 pixels.
    EXPECT_EQ(countNear(*picture(), 0, 255, 0, 2), static_cast<std::size_t>(Width * Height));
    EXPECT_EQ(view().getClearColor(), osg::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(ManagedView, LightModeAndColoursReachTheViewersLight)
{
    // No frame is drawn here. The values are read straight back from the viewer, which shows that
    // the producer manager passes them on at once.
    producer().setLightMode(1);
    producer().setLightDiffuse(osg::Vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(viewer->getLightingMode(), osg::View::SKY_LIGHT);
    ASSERT_TRUE(viewer->getLight());
    EXPECT_EQ(viewer->getLight()->getDiffuse(), osg::Vec4(0.1f, 0.2f, 0.3f, 1.0f));
    producer().setLightMode(0);
    EXPECT_EQ(viewer->getLightingMode(), osg::View::HEADLIGHT);
    producer().setLODScale(3.0f);
    EXPECT_FLOAT_EQ(viewer->getOsgViewer()->getCamera()->getLODScale(), 3.0f);
}

TEST_F(ManagedView, StatisticsAndHelpDrawOverThePicture)
{
    producer().setSceneData(square(Grey).get());
    lookAtOrigin();
    step(3);
    // This picture without overlays is the reference for the whole test. Each overlay must change
    // more than 50 pixels noticeably, and switching it off must bring back a picture that differs
    // nowhere by more than the threshold.
    osg::ref_ptr<osg::Image> plain = picture();

    producer().setFrameStatsMode(1);
    step(3);
    EXPECT_GT(countDiffering(*plain, *picture(), 30), 50u);
    producer().setFrameStatsMode(3);
    step(3);
    EXPECT_GT(countDiffering(*plain, *picture(), 30), 50u);
    // Zero differing pixels means that no leftover text or graph stays in the picture after the
    // mode is switched off.
    producer().setFrameStatsMode(0);
    step(3);
    EXPECT_EQ(countDiffering(*plain, *picture(), 30), 0u);

    producer().setDisplayHelp(true);
    step(3);
    EXPECT_GT(countDiffering(*plain, *picture(), 30), 50u);
    producer().setDisplayHelp(false);
    step(3);
    EXPECT_EQ(countDiffering(*plain, *picture(), 30), 0u);
}

// ---------------------------------------------------------------- post effects

TEST_F(ManagedView, FaderBlendsItsColourByItsAlpha)
{
    zel::FaderEffect* fader = effect<zel::FaderEffect>();
    ASSERT_TRUE(fader);
    // The effect covers the whole window. If it were drawn in line mode, its edges alone would
    // show and the count of blended pixels would collapse.
    producer().setPolygonMode(GL_LINE); // the camera's state must not reach the effect
    fader->setColor(osg::Vec4(1.0f, 0.0f, 0.0f, 0.5f));
    fader->setEnable(true);
    step(2);
    // Half of full red over black is 0.5 * 255 = 127.5, so pixels near 128 are counted. At most 9
    // of the 76800 pixels may fall outside the tolerance.
    EXPECT_GT(countNear(*picture(), 128, 0, 0, 3), static_cast<std::size_t>(Width * Height - 10));

    fader->setEnable(false);
    step(2);
    EXPECT_EQ(countNear(*picture(), 0, 0, 0, 1), static_cast<std::size_t>(Width * Height));
}

TEST_F(ManagedView, MotionBlurLeavesATrailBehindAMovingObject)
{
    zel::MotionBlurEffect* blur = effect<zel::MotionBlurEffect>();
    ASSERT_TRUE(blur);
    osg::ref_ptr<osg::MatrixTransform> mover = new osg::MatrixTransform;
    // The matrix is rewritten between frames, so the transform is marked as changing at run time.
    mover->setDataVariance(osg::Object::DYNAMIC);
    mover->addChild(square(White, osg::Vec3(), 1.0f).get());
    producer().setLighting(false);
    producer().setSceneData(mover.get());
    lookAtOrigin();

    // Four frames at the left place fill the blur's memory with the object there. The move is then
    // followed by exactly one frame, the one picture() draws. One more step would let the trail
    // fade to 0.36 * 255, about 92, instead of the expected 153.
    auto frameAfterMoving = [&](bool blurred) {
        blur->setEnable(blurred);
        blur->setPersistence(0.6);
        mover->setMatrix(osg::Matrixd::translate(-1.5, 0.0, 0.0));
        step(4);
        mover->setMatrix(osg::Matrixd::translate(1.5, 0.0, 0.0));
        return picture(); // draws the frame after the move
    };
    // The camera stands still through the test, so one projected position serves the sharp, the
    // trailing and the faded picture.
    osg::Vec3d oldPlace = windowPoint(osg::Vec3d(-1.5, 0.0, 0.0));

    osg::ref_ptr<osg::Image> sharp = frameAfterMoving(false);
    const unsigned char* left = pixel(*sharp, static_cast<int>(oldPlace.x()), static_cast<int>(oldPlace.y()));
    // Without blur the place the object has left is black again in the very next frame. This is
    // the contrast for the trail measured below.
    EXPECT_LT(left[0], 5);

    osg::ref_ptr<osg::Image> trailing = frameAfterMoving(true);
    const unsigned char* trail = pixel(*trailing, static_cast<int>(oldPlace.x()), static_cast<int>(oldPlace.y()));
    // The old place was fully white and is now black, so what remains is 0.6 * 255 = 153. The new
    // place got its first white frame and shows 0.4 * 255 = 102.
    EXPECT_NEAR(trail[0], 0.6 * 255, 12); // one frame old: the persistence
    // where the object is now, its first frame shows by 1 - persistence
    osg::Vec3d newPlace = windowPoint(osg::Vec3d(1.5, 0.0, 0.0));
    EXPECT_NEAR(pixel(*trailing, static_cast<int>(newPlace.x()), static_cast<int>(newPlace.y()))[0], 0.4 * 255, 12);

    // with time the trail fades away
    step(12);
    osg::ref_ptr<osg::Image> later = picture();
    // When each frame keeps 0.6 of the previous one, 255 falls below 10 after 7 frames. The 12
    // steps and the frame of the picture leave ample margin.
    EXPECT_LT(pixel(*later, static_cast<int>(oldPlace.x()), static_cast<int>(oldPlace.y()))[0], 10);
    blur->setEnable(false);
}

// ---------------------------------------------------------------- selection

TEST_F(ManagedView, SelectionHighlightDrawsOverTheSelectedNode)
{
    osg::ref_ptr<osg::Geode> geode = square(Grey);
    producer().setLighting(false);
    producer().setSceneData(geode.get());
    lookAtOrigin();
    step(2);
    // Nothing yellow may be there before the selection, so that the counts below measure the
    // highlight alone.
    EXPECT_EQ(countNear(*picture(), 255, 255, 0, 40), 0u);

    selection().addSelectionChangedFunc(onPick, &picked);
    selection().select(geode.get(), true);
    step(2);
    EXPECT_EQ(picked.calls, 0); // the program's own call is not called back
    EXPECT_EQ(selection().getSelected(), geode.get());
    std::size_t yellow = countNear(*picture(), 255, 255, 0, 40);
    EXPECT_GT(yellow, 200u);
    EXPECT_LT(yellow, 5000u); // lines, not a fill
    EXPECT_EQ(geode->getNumParents(), 1u); // the decorator is no parent of it

    // The decorator has a polygon mode of its own. Filled, it covers the square, so the count
    // rises from an outline to more than 15000 pixels.
    selection().getSelectionDecorator()->setPolygonMode(GL_FILL);
    step(2);
    EXPECT_GT(countNear(*picture(), 255, 255, 0, 40), 15000u);

    selection().getSelectionDecorator()->setEnable(false);
    step(2);
    EXPECT_EQ(countNear(*picture(), 255, 255, 0, 40), 0u);
    // The decorator is enabled again before the selection is cleared. Otherwise the missing yellow
    // below could come from the disabled decorator instead of the empty selection.
    selection().getSelectionDecorator()->setEnable(true);
    selection().select(nullptr, false);
    step(2);
    EXPECT_EQ(countNear(*picture(), 255, 255, 0, 40), 0u);
    EXPECT_FALSE(producer().getRootNode()->containsNode(geode.get()) &&
                 producer().getSceneData() != geode.get());
}

TEST_F(ManagedView, SelectingTheDecoratorOrANodeOutsideTheSceneKeepsTheSelection)
{
    osg::ref_ptr<osg::Geode> geode = square(Grey);
    producer().setLighting(false);
    producer().setSceneData(geode.get());
    lookAtOrigin();
    selection().select(geode.get(), true);
    step(2);
    // The count is kept to compare it for equality later: a refused selection must leave the
    // highlight exactly as it was, neither gone nor drawn elsewhere.
    std::size_t yellow = countNear(*picture(), 255, 255, 0, 40);
    ASSERT_GT(yellow, 200u);

    // the decorator drawn as its own selection would cull itself without end
    selection().select(selection().getSelectionDecorator(), true);
    step(2);
    EXPECT_EQ(selection().getSelected(), geode.get());
    EXPECT_EQ(countNear(*picture(), 255, 255, 0, 40), yellow);

    // This square is never added to the scene, so there is no path along which a highlight could
    // be placed.
    osg::ref_ptr<osg::Geode> detached = square(Grey);
    selection().select(detached.get(), true);
    step(2);
    EXPECT_EQ(selection().getSelected(), geode.get()) << "a node with no path from the scene root";
    EXPECT_EQ(countNear(*picture(), 255, 255, 0, 40), yellow);
    selection().select(nullptr, false);
}

TEST_F(ManagedView, AClickPicksTheNodeUnderThePointerAndADragDoesNot)
{
    osg::ref_ptr<osg::Group> scene = new osg::Group;
    osg::ref_ptr<osg::Geode> left = square(Red, osg::Vec3(-1.5f, 0.0f, 0.0f), 1.0f);
    osg::ref_ptr<osg::Geode> right = square(White, osg::Vec3(1.5f, 0.0f, 0.0f), 1.0f);
    scene->addChild(left.get());
    scene->addChild(right.get());
    producer().setSceneData(scene.get());
    lookAtOrigin();
    step(2);
    selection().addSelectionChangedFunc(onPick, &picked);

    // The point is given in window coordinates from the bottom left, while mouse events count from
    // the top, hence Height - y: (3, 3) becomes (3, 237). A press and a release at one place make
    // a click, and a motion between them makes a drag. The frames afterwards let the viewer handle
    // the queued events.
    auto click = [&](const osg::Vec3d& at, float dragBy) {
        float x = static_cast<float>(at.x()), y = static_cast<float>(Height - at.y()); // events count from the top
        window->getEventQueue()->mouseButtonPress(x, y, 1);
        if (dragBy != 0.0f)
            window->getEventQueue()->mouseMotion(x + dragBy, y);
        window->getEventQueue()->mouseButtonRelease(x + dragBy, y, 1);
        step(2);
    };

    click(windowPoint(osg::Vec3d(-1.5, 0.0, 0.0)), 0.0f);
    EXPECT_EQ(picked.calls, 1);
    EXPECT_EQ(picked.node, left.get());
    EXPECT_EQ(selection().getSelected(), left.get());

    click(windowPoint(osg::Vec3d(1.5, 0.0, 0.0)), 0.0f);
    EXPECT_EQ(picked.calls, 2);
    EXPECT_EQ(picked.node, right.get());

    // The drag starts on the left square while the right one is selected. Taken for a click it
    // would change both the selection and the call count.
    click(windowPoint(osg::Vec3d(-1.5, 0.0, 0.0)), 40.0f); // a drag steers the camera
    EXPECT_EQ(picked.calls, 2);
    EXPECT_EQ(selection().getSelected(), right.get());

    // Clicking the background is reported too, with a null node, and clears the selection. The
    // count of 3 is what proves the call.
    click(osg::Vec3d(3.0, 3.0, 0.0), 0.0f); // nothing there
    EXPECT_EQ(picked.calls, 3);
    EXPECT_EQ(picked.node, nullptr);
    EXPECT_EQ(selection().getSelected(), nullptr);

    selection().setSelectable(false);
    // The drag has moved the camera, so it is put back and a frame is drawn before the square's
    // place in the window is computed.
    lookAtOrigin();
    step(1);
    // The click hits a square that was picked before, so an unchanged count shows that picking is
    // off and not that the click missed.
    click(windowPoint(osg::Vec3d(-1.5, 0.0, 0.0)), 0.0f);
    EXPECT_EQ(picked.calls, 3);
}

TEST_F(ManagedView, ADoubleClickSeeksTowardTheNode)
{
    osg::ref_ptr<osg::Group> scene = new osg::Group;
    osg::ref_ptr<osg::Geode> target = square(White, osg::Vec3(1.5f, 0.0f, 1.0f), 1.0f);
    scene->addChild(square(Red, osg::Vec3(-1.5f, 0.0f, 0.0f), 1.0f).get());
    scene->addChild(target.get());
    producer().setSceneData(scene.get());
    lookAtOrigin();
    view().setSeekDuration(0.3);
    view().setSeekNodeRatio(2.0);
    step(2);
    // The target lies off the axis at (1.5, 0, 1), so the camera has to turn as well as approach.
    // The starting distance is the root of 2.25 + 36 + 1, about 6.27.
    osg::Vec3d targetCentre = target->getBound().center();
    double before = (view().getPosition() - targetCentre).length();

    osg::Vec3d at = windowPoint(targetCentre);
    window->getEventQueue()->mouseDoubleButtonPress(static_cast<float>(at.x()), static_cast<float>(Height - at.y()), 1);
    step(1);
    EXPECT_TRUE(view().isFlying());
    // The seek takes 0.3 seconds, so after half a second the flight must be over.
    run(0.5);
    EXPECT_FALSE(view().isFlying());

    double after = (view().getPosition() - targetCentre).length();
    EXPECT_LT(after, before * 0.7);
    // The seek stops at the node's bounding radius times the seek ratio. A square of side 1 has
    // the radius 0.707, so the eye ends about 1.41 from its centre.
    EXPECT_NEAR(after, target->getBound().radius() * 2.0, 1e-3);
    // The target now has to appear in the middle of the window, which shows that the camera looks
    // at it and did not just move closer.
    osg::Vec3d now = windowPoint(targetCentre);
    EXPECT_NEAR(now.x(), Width / 2.0, 2.0);
    EXPECT_NEAR(now.y(), Height / 2.0, 2.0);
    // up mode 0 keeps Z up: the camera does not roll
    EXPECT_NEAR(view().getEulerOrientation().z(), 0.0, 0.1);
}

// ---------------------------------------------------------------- camera

TEST_F(ManagedView, ManipulatorsAreNamedAndTheControlManipulatorIsLast)
{
    unsigned int count = view().getNumManipTypes();
    ASSERT_EQ(count, 6u);
    EXPECT_EQ(view().getManipTypeName(0), "TrackballManipulator");
    EXPECT_EQ(view().getManipTypeName(count - 1), "AnimationPathCtrlManip");
    EXPECT_EQ(view().getManipTypeName(count - 1), view().getAnimationPathCtrlManip()->className());
    // Manipulators can be chosen by name or by index, and both ways are checked. An unknown name
    // further down leaves the current choice, index 1, alone.
    view().setManipType(std::string("FlightManipulator"));
    EXPECT_EQ(view().getCurrentManipTypeName(), "FlightManipulator");
    view().setManipType(1u);
    EXPECT_EQ(view().getCurrentManipType(), 1u);
    view().setManipType(std::string("NoSuchManipulator"));
    EXPECT_EQ(view().getCurrentManipType(), 1u);
    view().setManipType(0u);
}

TEST_F(ManagedView, ATwoKeyPathPutsTheCameraBetweenItsKeysAtMidTime)
{
    producer().setSceneData(square(Red).get());
    osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
    // An unrotated camera looks down -Z. A quarter turn about X makes it look along +Y with Z up,
    // the same level view the other tests use.
    osg::Quat level = osg::Quat(osg::PI_2, osg::Vec3d(1.0, 0.0, 0.0));
    path->insert(0.0, osg::AnimationPath::ControlPoint(osg::Vec3d(0.0, -10.0, 0.0), level));
    path->insert(2.0, osg::AnimationPath::ControlPoint(osg::Vec3d(0.0, -20.0, 4.0), level));
    zel::AnimationPathCtrlManip* manip = view().getAnimationPathCtrlManip();
    manip->setAnimationPath(path.get());
    view().setManipType(std::string(manip->className()));
    // Time 1 is halfway between the keys at 0 and 2, so the position is the mean of (0, -10, 0)
    // and (0, -20, 4), which is (0, -15, 2).
    manip->setTime(1.0);
    step(2);
    EXPECT_NEAR((view().getPosition() - osg::Vec3d(0.0, -15.0, 2.0)).length(), 0.0, 1e-6);
    // The inverse of the view matrix carries the eye's position as its translation. This compares
    // the camera that really draws with what the view manager reports.
    osg::Vec3d eye = osg::Matrixd::inverse(viewer->getOsgViewer()->getCamera()->getViewMatrix()).getTrans();
    EXPECT_NEAR((eye - osg::Vec3d(0.0, -15.0, 2.0)).length(), 0.0, 1e-6);

    manip->play();
    run(0.3);
    // Playing goes on from time 1.0, so 0.3 seconds lead to about 1.3. The bound of 1.2 leaves
    // room for a slow start.
    EXPECT_GT(manip->getTime(), 1.2);
    // Stopping also rewinds: the next frame stands at the first key, (0, -10, 0), and not where
    // playing ended.
    manip->stop();
    step(1);
    EXPECT_NEAR((view().getPosition() - osg::Vec3d(0.0, -10.0, 0.0)).length(), 0.0, 1e-6);
    view().setManipType(0u);
}

TEST_F(ManagedView, ViewAllStoreRestoreAndViewpoints)
{
    // The square lies well away from the origin, so it comes to the middle of the window only if
    // viewAll really aims at it.
    osg::ref_ptr<osg::Geode> geode = square(Red, osg::Vec3(20.0f, 30.0f, 5.0f), 4.0f);
    producer().setSceneData(geode.get());
    view().viewAll();
    step(2);
    osg::Vec3d shown = windowPoint(geode->getBound().center());
    EXPECT_NEAR(shown.x(), Width / 2.0, 2.0);
    EXPECT_NEAR(shown.y(), Height / 2.0, 2.0);

    view().storeView();
    // The viewpoint is copied out beside the view manager's own stored view, which gives the test
    // something independent to compare the restored position with.
    zel::Viewpoint stored = view().getViewpoint();
    view().setPosition(osg::Vec3d(0.0, 0.0, 100.0));
    view().setEulerOrientation(osg::Vec3(45.0f, -30.0f, 0.0f));
    step(1);
    EXPECT_NEAR(view().getEulerOrientation().x(), 45.0, 1e-3);
    EXPECT_NEAR(view().getEulerOrientation().y(), -30.0, 1e-3);
    view().restoreView(false);
    step(1);
    // A single frame after restoring is enough to be back, so with false there is no flight.
    EXPECT_NEAR((view().getPosition() - stored.position).length(), 0.0, 1e-6);

    // a viewpoint that keeps the rotation moves the eye only, over its time
    zel::Viewpoint elsewhere;
    elsewhere.position.set(1.0, 2.0, 3.0);
    // This rotation differs from the current one on purpose. Because useRotation is false it must
    // be ignored, and the stored rotation has to survive the flight.
    elsewhere.rotation = osg::Quat(1.0, osg::Vec3d(0.0, 0.0, 1.0));
    elsewhere.useRotation = false;
    elsewhere.distance = 4.0;
    view().setViewpoint(elsewhere, 0.3);
    step(1);
    EXPECT_TRUE(view().isFlying());
    run(0.5);
    EXPECT_NEAR((view().getPosition() - elsewhere.position).length(), 0.0, 1e-6);
    EXPECT_NEAR(view().getDistance(), 4.0, 1e-9);
    // A quaternion and its negative describe the same rotation. The comparison therefore accepts a
    // vanishing sum as well as a vanishing difference.
    EXPECT_TRUE(view().getViewpoint().rotation.asVec4() == stored.rotation.asVec4() ||
                (view().getViewpoint().rotation.asVec4() + stored.rotation.asVec4()).length() < 1e-9 ||
                (view().getViewpoint().rotation.asVec4() - stored.rotation.asVec4()).length() < 1e-9);
}

TEST_F(ManagedView, ProjectionFollowsTheFieldsOfViewAndClipping)
{
    view().setAutoAspect(true);
    view().setVerticalFov(40.0);
    // The horizontal angle follows from the vertical one through the tangents of the half angles,
    // not through the angles themselves: tan(20 degrees) * 320 / 240 is about 0.485, which gives a
    // full angle of about 51.8 degrees.
    double expected = 2.0 * osg::RadiansToDegrees(std::atan(std::tan(osg::DegreesToRadians(20.0)) * Width / Height));
    EXPECT_NEAR(view().getHorizontalFov(), expected, 1e-6);
    double left, right, bottom, top, zNear, zFar;
    ASSERT_TRUE(viewer->getOsgViewer()->getCamera()->getProjectionMatrixAsFrustum(left, right, bottom, top, zNear,
                                                                                   zFar));
    // The top of the frustum divided by its near distance is the tangent of half the vertical
    // angle, so the test recovers the angle from the matrix in use.
    EXPECT_NEAR(2.0 * osg::RadiansToDegrees(std::atan(top / zNear)), 40.0, 1e-6);

    // Without the automatic aspect the two angles are independent: setting the vertical one
    // afterwards must not change the 90 degrees. Half of that is 45 degrees, whose tangent makes
    // right / zNear equal 1.
    view().setAutoAspect(false);
    view().setHorizontalFov(90.0);
    view().setVerticalFov(20.0);
    EXPECT_DOUBLE_EQ(view().getHorizontalFov(), 90.0);
    viewer->getOsgViewer()->getCamera()->getProjectionMatrixAsFrustum(left, right, bottom, top, zNear, zFar);
    EXPECT_NEAR(right / zNear, 1.0, 1e-6);

    // Mode 0 ends the automatic computation of the clipping planes. While it runs, OSG replaces
    // the near and far distances by ones fitted to the scene, so fixed values would not last.
    view().setClipCalcMode(0);
    view().setNear(2.0);
    view().setFar(50.0);
    EXPECT_EQ(viewer->getOsgViewer()->getCamera()->getComputeNearFarMode(), osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    viewer->getOsgViewer()->getCamera()->getProjectionMatrixAsFrustum(left, right, bottom, top, zNear, zFar);
    EXPECT_NEAR(zNear, 2.0, 1e-6);
    EXPECT_NEAR(zFar, 50.0, 1e-4);
}

TEST_F(ManagedView, FullScreenReachesTheViewer)
{
    swtest::XDisplay display;
    view().setFullScreen(true);
    step(2);
    int x, y, width, height;
    window->getWindowRectangle(x, y, width, height);
    // The width is compared with the X screen's own, read over a separate display connection, and
    // later with the size the window had before.
    EXPECT_EQ(width, display.screenWidth());
    view().setFullScreen(false);
    step(2);
    window->getWindowRectangle(x, y, width, height);
    EXPECT_EQ(width, Width);
}

// ---------------------------------------------------------------- stereo

/** What an anaglyph picture of a white object on black shows: the left eye
 *  draws red, the right eye green and blue. */
struct Anaglyph
{
    std::size_t redOnly = 0;  // the left eye's image alone
    std::size_t cyanOnly = 0; // the right eye's alone
    std::size_t white = 0;    // both, or a picture without stereo
    std::size_t shaded = 0;   // grey: lit, though lighting is off
    double redCentre = 0.0, cyanCentre = 0.0; // mean x of each eye's image

    // A channel above 128 counts as drawn. Red alone belongs to the left eye, green with blue to
    // the right eye, and where both eyes draw the pixel is white.
    explicit Anaglyph(const osg::Image& image)
    {
        double redSum = 0.0, cyanSum = 0.0;
        std::size_t red = 0, cyan = 0;
        for (int y = 0; y < image.t(); ++y)
            for (int x = 0; x < image.s(); ++x)
            {
                const unsigned char* p = pixel(image, x, y);
                bool r = p[0] > 128, g = p[1] > 128, b = p[2] > 128;
                redOnly += r && !g && !b;
                cyanOnly += !r && g && b;
                white += p[0] > 250 && p[1] > 250 && p[2] > 250;
                shaded += std::min({p[0], p[1], p[2]}) > 100 && std::max({p[0], p[1], p[2]}) < 245;
                // The centres take in the overlap as well, so each is the mean of an eye's whole
                // image. If the left eye covers columns 100 to 199 and the right eye 130 to 229,
                // the centres are 149.5 and 179.5 and the offset is 30, though columns 130 to 199
                // are white.
                if (r)
                    redSum += x, ++red;
                if (g)
                    cyanSum += x, ++cyan;
            }
        // An eye without pixels gets the centre -1, which avoids a division by zero.
        redCentre = red ? redSum / red : -1.0;
        cyanCentre = cyan ? cyanSum / cyan : -1.0;
    }

    // A positive offset means that the right eye's image lies to the right of the left eye's.
    double offset() const { return cyanCentre - redCentre; }
};

/** Mean x and y of the white pixels of an image, within a rectangle. */
osg::Vec2d whiteCentre(const osg::Image& image, int x0, int y0, int x1, int y1, std::size_t& count)
{
    // The upper limits are exclusive, so neighbouring rectangles can share an edge without
    // counting a pixel twice. The count is reset here, and an area without white gives (-1, -1).
    osg::Vec2d sum;
    count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const unsigned char* p = pixel(image, x, y);
            if (p[0] > 250 && p[1] > 250 && p[2] > 250)
                sum += osg::Vec2d(x, y), ++count;
        }
    return count ? sum / static_cast<double>(count) : osg::Vec2d(-1.0, -1.0);
}

// The eyes are slave cameras of the OSG viewer: two while stereo is on and none without it.
unsigned int eyeCameras()
{
    return view().getViewer()->getOsgViewer()->getNumSlaves();
}

/** An unlit white square behind the point the camera turns about: the eyes
 *  meet at that point (the manipulator's distance), so the square shows
 *  once per eye, the left eye's image to the left. */
void whiteSquareBehindTheCentre()
{
    producer().setLighting(false);
    // The square stands 12 units from the camera, twice the distance at which the eyes meet, so
    // the two images part clearly.
    producer().setSceneData(square(White, osg::Vec3(0.0f, 6.0f, 0.0f), 3.0f).get());
    lookAtOrigin();
}

TEST_F(ManagedView, AnaglyphSwitchesOnAndOffInTheRunningView)
{
    whiteSquareBehindTheCentre();
    step(2);
    // The exact number of white pixels without stereo is kept, because leaving stereo must bring
    // back the same picture and not just a similar one.
    std::size_t plainWhite = Anaglyph(*picture()).white;
    ASSERT_GT(plainWhite, 5000u);

    for (int round = 0; round < 2; ++round) // cameras come and go, never pile up
    {
        view().setStereoMode(osg::DisplaySettings::ANAGLYPHIC);
        view().setStereoSeparation(0.1);
        view().setStereo(true);
        step(2);
        EXPECT_EQ(eyeCameras(), 2u);
        Anaglyph stereo(*picture());
        EXPECT_GT(stereo.redOnly, 1000u);
        EXPECT_GT(stereo.cyanOnly, 1000u);
        EXPECT_GT(stereo.offset(), 20.0); // left eye's image to the left
        // where the images overlap red and cyan make white: the eyes draw
        // with the camera's state, lighting off
        EXPECT_GT(stereo.white, 1000u);
        // With lighting off no grey may appear. An eye camera that missed the drawing state would
        // shade the square and raise this count.
        EXPECT_EQ(stereo.shaded, 0u);

        view().setStereo(false);
        step(2);
        EXPECT_EQ(eyeCameras(), 0u);
        Anaglyph plain(*picture());
        EXPECT_EQ(plain.redOnly, 0u);
        EXPECT_EQ(plain.cyanOnly, 0u);
        EXPECT_EQ(plain.white, plainWhite);
    }
}

TEST_F(ManagedView, StereoEyesKeepTheBackgroundAndDrawingState)
{
    whiteSquareBehindTheCentre();
    view().setClearColor(osg::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    view().setStereoMode(osg::DisplaySettings::ANAGLYPHIC);
    view().setStereo(true);
    step(2);
    osg::ref_ptr<osg::Image> bluePicture = picture();
    // The pixel at (2, 2) is near the corner and away from the square, so it shows the background.
    const unsigned char* blue = pixel(*bluePicture, 2, 2);
    EXPECT_EQ(blue[0], 0);
    EXPECT_EQ(blue[2], 255);

    // changed while stereo is on, the background and the drawing state
    // reach both eyes
    view().setClearColor(osg::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    step(2);
    osg::ref_ptr<osg::Image> greenPicture = picture();
    const unsigned char* corner = pixel(*greenPicture, 2, 2);
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[1], 255);
    EXPECT_EQ(corner[2], 0);
    // The background goes back to black, because a green one would blur the division into red and
    // cyan that the line check relies on.
    view().setClearColor(osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    producer().setPolygonMode(GL_LINE);
    step(2);
    Anaglyph lines(*picture());
    EXPECT_GT(lines.redOnly + lines.cyanOnly, 100u);
    // The bound lies far above an outline drawn twice and below the filled squares, so it fails if
    // an eye still fills its polygons.
    EXPECT_LT(lines.redOnly + lines.cyanOnly + lines.white, 3000u);
}

TEST_F(ManagedView, EyeSeparationMovesTheAnaglyphImagesApart)
{
    whiteSquareBehindTheCentre();
    view().setStereoMode(osg::DisplaySettings::ANAGLYPHIC);
    view().setStereo(true);
    // The separations rise, since each offset is compared with the one before. The last serves as
    // the scale for the proportion.
    const double separations[] = {0.0, 0.05, 0.1, 0.2};
    double offsets[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 4; ++i)
    {
        view().setStereoSeparation(separations[i]);
        step(2);
        offsets[i] = Anaglyph(*picture()).offset();
    }
    EXPECT_NEAR(offsets[0], 0.0, 1.0); // no separation: one white image
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_GT(offsets[i], offsets[i - 1] + 5.0) << separations[i];
        // the images part in proportion to the separation
        EXPECT_NEAR(offsets[i] / separations[i], offsets[3] / separations[3], 0.2 * offsets[3] / separations[3])
            << separations[i];
    }
    EXPECT_EQ(eyeCameras(), 2u); // the same eyes all along
}

TEST_F(ManagedView, SplitStereoShowsTwoCopiesOfTheView)
{
    producer().setLighting(false);
    producer().setSceneData(square(White, osg::Vec3(), 1.5f).get());
    lookAtOrigin();
    view().setStereoAutoAdjustAspectRatio(false);

    struct Case
    {
        osg::DisplaySettings::StereoMode mode;
        bool sideBySide;
    };
    for (const Case& c : {Case{osg::DisplaySettings::HORIZONTAL_SPLIT, true},
                          Case{osg::DisplaySettings::VERTICAL_SPLIT, false}})
    {
        // the white pixels of each half of the window: their count and centre
        std::size_t count[2] = {0, 0};
        osg::Vec2d centres[2];
        auto measure = [&](const osg::Image& image) {
            // Side by side each half is 160 by 240, one above the other 320 by 120. The second
            // rectangle is measured back from the window's far corner, so both together cover the
            // window.
            int w = c.sideBySide ? Width / 2 : Width, h = c.sideBySide ? Height : Height / 2;
            centres[0] = whiteCentre(image, 0, 0, w, h, count[0]);
            centres[1] = whiteCentre(image, Width - w, Height - h, Width, Height, count[1]);
        };

        view().setStereoMode(c.mode);
        // Without separation the halves touch, which makes their middles simple fractions of the
        // window.
        view().setStereoHorizontalSeparation(0);
        view().setStereoVerticalSeparation(0);
        view().setStereo(true);
        step(2);
        osg::ref_ptr<osg::Image> image = picture();
        measure(*image);
        // each half shows the square in its middle, and nothing is between
        osg::Vec2d quarter =
            c.sideBySide ? osg::Vec2d(Width / 4.0, Height / 2.0) : osg::Vec2d(Width / 2.0, Height / 4.0);
        osg::Vec2d apart = c.sideBySide ? osg::Vec2d(Width / 2.0, 0.0) : osg::Vec2d(0.0, Height / 2.0);
        EXPECT_GT(count[0], 500u) << c.mode;
        EXPECT_GT(count[1], 500u) << c.mode;
        EXPECT_NEAR((centres[0] - quarter).length(), 0.0, 3.0) << c.mode;
        EXPECT_NEAR((centres[1] - (quarter + apart)).length(), 0.0, 3.0) << c.mode;
        EXPECT_EQ(countNear(*image, 255, 255, 255, 2), count[0] + count[1]) << c.mode;
        double distance = (centres[1] - centres[0]).length();

        // a separation between the halves moves the copies apart at once,
        // and the strip between them shows the background
        if (c.sideBySide)
            view().setStereoHorizontalSeparation(40);
        else
            view().setStereoVerticalSeparation(40);
        // A green background makes the strip between the halves visible to the count. White and
        // green together must fill the window, so nothing is left uncleared.
        view().setClearColor(osg::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
        step(2);
        image = picture();
        measure(*image);
        // A strip of 40 takes 20 from each half. Side by side the halves become columns 0 to 140
        // and 180 to 320 with middles at 70 and 250, so the distance grows from 160 to 180.
        EXPECT_NEAR((centres[1] - centres[0]).length(), distance + 20.0, 3.0) << c.mode;
        EXPECT_EQ(countNear(*image, 0, 255, 0, 2) + count[0] + count[1], static_cast<std::size_t>(Width * Height))
            << c.mode;
        view().setClearColor(osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }

    view().setStereo(false);
    step(2);
    std::size_t count = 0;
    // Back in the normal view there must be one copy in the middle. A second one left over would
    // pull the mean away from it.
    osg::Vec2d single = whiteCentre(*picture(), 0, 0, Width, Height, count);
    EXPECT_NEAR((single - osg::Vec2d(Width / 2.0, Height / 2.0)).length(), 0.0, 2.0);
}

TEST_F(ManagedView, OverlaysAndPostEffectsOutliveStereoChanges)
{
    producer().setSceneData(square(Grey).get());
    lookAtOrigin();
    step(3);
    osg::ref_ptr<osg::Image> plain = picture();

    // the camera page lists the eyes while they are there
    producer().setFrameStatsMode(3);
    step(3);
    for (int mode : {osg::DisplaySettings::ANAGLYPHIC, osg::DisplaySettings::HORIZONTAL_SPLIT})
    {
        view().setStereoMode(mode);
        view().setStereo(true);
        step(3);
        view().setStereo(false);
        step(3);
    }
    EXPECT_GT(countDiffering(*plain, *picture(), 30), 50u);
    producer().setFrameStatsMode(0);
    step(3);
    EXPECT_EQ(countDiffering(*plain, *picture(), 30), 0u);

    zel::FaderEffect* fader = effect<zel::FaderEffect>();
    ASSERT_TRUE(fader);
    // The scene is removed so that the fader blends over plain black and the expected 128 holds
    // for nearly the whole window.
    producer().setSceneData(nullptr);
    fader->setColor(osg::Vec4(1.0f, 0.0f, 0.0f, 0.5f));
    fader->setEnable(true);
    view().setStereoMode(osg::DisplaySettings::HORIZONTAL_SPLIT);
    view().setStereo(true);
    step(2);
    // hung in the scene, the fader draws in each eye's half
    EXPECT_GT(countNear(*picture(), 128, 0, 0, 3), static_cast<std::size_t>(Width * Height - Width * 2));
    view().setStereo(false);
    step(2);
    // After stereo the same fader fills the single view again, to within fewer than 10 pixels.
    EXPECT_GT(countNear(*picture(), 128, 0, 0, 3), static_cast<std::size_t>(Width * Height - 10));
    fader->setEnable(false);
}

TEST_F(ManagedView, StereoFollowsTheWindowsSize)
{
    producer().setLighting(false);
    producer().setSceneData(square(White).get()); // where the eyes meet: one white image
    lookAtOrigin();
    view().setStereoMode(osg::DisplaySettings::ANAGLYPHIC);
    view().setStereo(true);
    step(2);
    // The window shrinks to 160 by 240 while stereo is on, so the eyes' viewports and projections
    // both have to follow.
    window->setWindowRectangle(0, 0, Width / 2, Height);
    step(3);
    osg::ref_ptr<osg::Image> image = picture();
    ASSERT_EQ(image->s(), Width / 2);
    // still square and in the middle: the projection follows the new shape
    int left = Width, right = -1, bottom = Height, top = -1;
    for (int y = 0; y < image->t(); ++y)
        for (int x = 0; x < image->s(); ++x)
            if (pixel(*image, x, y)[0] > 250 && pixel(*image, x, y)[1] > 250)
            {
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
    ASSERT_GT(right, left);
    // Equal width and height show that the shape is not distorted. The middle is now expected at
    // (80, 120).
    EXPECT_NEAR(right - left, top - bottom, 3);
    EXPECT_NEAR((left + right) / 2.0, Width / 4.0, 2.0);
    EXPECT_NEAR((bottom + top) / 2.0, Height / 2.0, 2.0);
}

/** Counts how often a drawable is compiled: drawn from a display list, it
 *  calls its draw callback only while the list is made. */
class CompileCounter : public osg::Drawable::DrawCallback
{
public:
    void drawImplementation(osg::RenderInfo& renderInfo, const osg::Drawable* drawable) const override
    {
        // The counter is mutable because OSG calls this method on a const object. Passing the call
        // on keeps the drawable visible.
        ++compiles;
        drawable->drawImplementation(renderInfo);
    }
    mutable int compiles = 0;
};

TEST_F(ManagedView, StereoChangesKeepTheScenesGLObjects)
{
    // a big scene would be uploaded again at every change
    osg::ref_ptr<osg::Geode> geode = square(White);
    osg::ref_ptr<CompileCounter> counter = new CompileCounter;
    geode->getDrawable(0)->setDrawCallback(counter.get());
    producer().setSceneData(geode.get());
    lookAtOrigin();
    step(2);
    // Two frames and a single call confirm that the square comes from a display list. Without that
    // the count would rise with each frame and say nothing about stereo.
    ASSERT_EQ(counter->compiles, 1);
    for (int mode : {osg::DisplaySettings::ANAGLYPHIC, osg::DisplaySettings::VERTICAL_SPLIT})
    {
        view().setStereoMode(mode);
        view().setStereo(true);
        step(2);
        view().setStereo(false);
        step(2);
    }
    // OSG keeps display lists per graphics context, so an eye drawing under another context
    // number, or a discarded list, would have raised the count.
    EXPECT_EQ(counter->compiles, 1);
}

TEST_F(ManagedView, AViewerWithItsOwnWindowTakesStereoAndChangesItLive)
{
    whiteSquareBehindTheCentre();
    view().setStereoMode(osg::DisplaySettings::ANAGLYPHIC);
    view().setStereoSeparation(0.1);
    view().setStereo(true); // before the viewer: it starts in stereo

    // a display busy with clients that just went may refuse a connection for
    // a moment: wait for it; the viewer itself is made once
    ASSERT_TRUE(swtest::waitForDisplay());
    // The fixture's viewer stays alive beside this one, but once the managers are handed over,
    // step() and picture() work on this one.
    osg::ref_ptr<osgProducer::Viewer> own = new osgProducer::Viewer;
    own->getCamera(0)->getRenderSurface()->setWindowRectangle(0, 0, Width, Height);
    own->getCamera(0)->getRenderSurface()->setWindowName("own stereo");
    own->setUpViewer(895);
    producer().setViewer(own.get());
    view().setViewer(own.get());
    selection().setViewer(own.get());
    ASSERT_TRUE(own->realize()); // with the threads osgViewer picks
    // As in SetUp, the post effects are attached once the viewer is realized.
    postfx().setViewer(own.get());
    lookAtOrigin();
    step(3);
    Anaglyph first(*picture());
    EXPECT_GT(first.redOnly, 1000u);
    EXPECT_GT(first.cyanOnly, 1000u);
    EXPECT_EQ(first.shaded, 0u);

    view().setStereo(false);
    step(3);
    Anaglyph plain(*picture());
    EXPECT_EQ(plain.redOnly + plain.cyanOnly, 0u);
    EXPECT_GT(plain.white, 5000u);

    view().setStereo(true);
    step(3);
    Anaglyph again(*picture());
    EXPECT_GT(again.redOnly, 1000u);
    // Switching stereo off and on keeps the separation of 0.1, so the images must be as far apart
    // as the first time.
    EXPECT_NEAR(again.offset(), first.offset(), 1.0);
    // Stereo is switched off and a last frame drawn while the local viewer still exists.
    view().setStereo(false);
    step(1);
}

TEST_F(ManagedView, SavedImageMatchesTheView)
{
    producer().setLighting(false);
    osg::ref_ptr<osg::Group> scene = new osg::Group;
    scene->addChild(square(Red, osg::Vec3(-1.0f, 0.0f, 0.0f), 1.5f).get());
    // The two squares differ in colour, size and height, so a mirrored or upside down picture
    // could not match.
    scene->addChild(square(White, osg::Vec3(1.0f, 0.0f, 0.5f), 1.0f).get());
    producer().setSceneData(scene.get());
    lookAtOrigin();
    step(2);

    std::string folder = swtest::makeTempDir("zel-snapshot-");
    // PNG keeps pixels without loss, which allows an exact comparison with the window below.
    std::string png = folder + "/view.png";
    ASSERT_TRUE(view().saveImage(png));
    osg::ref_ptr<osg::Image> saved = osgDB::readRefImageFile(png);
    ASSERT_TRUE(saved.valid());
    ASSERT_EQ(saved->s(), Width);
    ASSERT_EQ(saved->t(), Height);

    swtest::XDisplay display;
    // The second picture comes from the X server and not through the viewer, so an error in the
    // viewer's own capture cannot hide in both.
    swtest::XImage shown = display.capture(xWindowId(window.get()));
    ASSERT_EQ(shown.width, Width);
    std::size_t differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const unsigned char* a = pixel(*saved, x, y);
            // X counts rows from the top and OSG images from the bottom, so row 0 of the saved
            // image belongs to row 239 of the window.
            const unsigned char* b = shown.at(x, Height - 1 - y);
            differing += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
        }
    EXPECT_EQ(differing, 0u);
    // Two empty pictures would be equal as well, so the red square has to be present.
    EXPECT_GT(countNear(*saved, 255, 0, 0, 5), 1000u);

    for (const char* name : {"view.jpg", "view.bmp"})
    {
        // JPEG is lossy, so for these formats the test checks that the file can be read back and
        // has the right width, not its pixels.
        ASSERT_TRUE(view().saveImage(folder + "/" + name)) << name;
        osg::ref_ptr<osg::Image> back = osgDB::readRefImageFile(folder + "/" + name);
        ASSERT_TRUE(back.valid()) << name;
        EXPECT_EQ(back->s(), Width) << name;
    }
    // A file with this name exists beforehand, so the test can show that a refused save leaves the
    // old content alone and gives its reason in the string.
    swtest::writeFile(folder + "/old.nowriter", "old");
    std::string reason;
    EXPECT_FALSE(view().saveImage(folder + "/old.nowriter", &reason));
    EXPECT_EQ(reason, "no writer takes \".nowriter\" images");
    EXPECT_EQ(swtest::readFile(folder + "/old.nowriter"), "old");
    swtest::removeTree(folder);
}

} // namespace
