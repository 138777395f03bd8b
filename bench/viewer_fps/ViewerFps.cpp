// Frames per second of osgProducer::Viewer driving a sample scene with the
// zel managers installed, against a bare osgViewer::Viewer on the same scene,
// window size and machine, measured in the same run in alternating rounds.
// Needs a display (run it under xvfb-run). Prints the ratio layer / bare.
#include "BenchStats.h"
#include "BenchTable.h"

#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>

#include <osgDB/ReadFile>
#include <osgGA/TrackballManipulator>
#include <osgViewer/Viewer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using bench::median;

namespace {

const int Width = 640;
const int Height = 480;
// These frames run before the clock starts, so one-time costs of the first draws, such as sending
// textures and geometry to the graphics card, stay out of the measured rate.
const int WarmUpFrames = 30;
const int Frames = 300;
const int Rounds = 5;

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/** The scene turning slowly, so that every frame draws something new. */
void turn(osgGA::CameraManipulator* manipulator, int frame)
{
    // The cast gives null for a null pointer or another kind of manipulator, and the view then
    // stays still. The first quaternion tilts by 90 degrees about x, the second turns about z by
    // 0.01 radians a frame: frame 299 stands at 2.99 radians, just short of a half turn. Both
    // viewers get the same sequence of angles, so they draw matching views.
    osgGA::TrackballManipulator* trackball = dynamic_cast<osgGA::TrackballManipulator*>(manipulator);
    if (trackball)
        trackball->setRotation(osg::Quat(osg::PI_2, osg::Vec3d(1, 0, 0)) *
                               osg::Quat(frame * 0.01, osg::Vec3d(0, 0, 1)));
}

double bareFps(osg::Node* scene)
{
    osg::ref_ptr<osgViewer::Viewer> viewer = new osgViewer::Viewer;
    viewer->setUpViewInWindow(0, 0, Width, Height);
    osg::ref_ptr<osgGA::TrackballManipulator> trackball = new osgGA::TrackballManipulator;
    viewer->setCameraManipulator(trackball.get());
    viewer->setSceneData(scene);
    viewer->realize();
    for (int i = 0; i < WarmUpFrames; ++i)
        viewer->frame();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Frames; ++i)
    {
        // The rotation is set before frame(), whose update traversal reads the manipulator; set
        // afterwards, it would show one frame late.
        turn(trackball.get(), i);
        viewer->frame();
    }
    // 300 frames in 2.5 seconds give 120 frames per second.
    return Frames / seconds(start);
}

// Builds a new viewer each round, as the bare side does, but the managers are shared instances
// that outlast it. So each round must hand them its own viewer before the scene is set through
// them.
double layerFps(osg::Node* scene)
{
    osg::ref_ptr<osgProducer::Viewer> viewer = new osgProducer::Viewer;
    viewer->getCamera(0)->getRenderSurface()->setWindowRectangle(0, 0, Width, Height);
    viewer->setUpViewer(895);
    zel::ProducerManager::instance()->setViewer(viewer.get());
    zel::ViewManager::instance()->setViewer(viewer.get());
    zel::SelectionManager::instance()->setViewer(viewer.get());
    viewer->realize();
    zel::PostFXManager::instance()->setViewer(viewer.get());
    zel::ProducerManager::instance()->setSceneData(scene);
    zel::ViewManager::instance()->viewAll();

    // This must be a trackball for turn() to have an effect; with another kind, this side would
    // draw a still view against a turning one.
    osgGA::CameraManipulator* trackball =
        viewer->getKeySwitchMatrixManipulator()->getMatrixManipulatorWithIndex(0);
    auto step = [&]() {
        viewer->sync();
        viewer->update();
        viewer->frame();
    };
    for (int i = 0; i < WarmUpFrames; ++i)
        step();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Frames; ++i)
    {
        turn(trackball, i);
        step();
    }
    // Stands before the clock is read, so the time this last wait takes counts towards the rate.
    viewer->sync();
    double fps = Frames / seconds(start);
    // Runs once the rate is computed, so the clearing is not measured.
    zel::ProducerManager::instance()->clear();
    return fps;
}

} // namespace

int main(int argc, char** argv)
{
    // A missing display ends with 0, so a run without one does not count as failed, while an
    // unreadable scene ends with 1.
    if (!std::getenv("DISPLAY"))
    {
        std::printf("viewer_fps: no display (run under xvfb-run)\n");
        return 0;
    }
    std::string file = argc > 1 ? argv[1] : std::string(SCENEWRIGHT_DATA_DIR) + "/dumptruck.osg";
    osg::ref_ptr<osg::Node> scene = osgDB::readRefNodeFile(file);
    if (!scene.valid())
    {
        std::printf("viewer_fps: cannot read %s\n", file.c_str());
        return 1;
    }
    // Added once, ahead of the rounds: inside layerFps() they would be added again in each of the
    // five.
    zel::PostFXManager::instance()->addEffect(new zel::MotionBlurEffect);
    zel::PostFXManager::instance()->addEffect(new zel::FaderEffect);

    std::vector<double> bare, layer;
    for (int round = 0; round < Rounds; ++round)
    {
        bare.push_back(bareFps(scene.get()));
        layer.push_back(layerFps(scene.get()));
        std::printf("round %d: bare %.1f fps, layer %.1f fps\n", round + 1, bare.back(), layer.back());
    }
    double bareMedian = median(bare), layerMedian = median(layer);
    std::printf("scene %s, %dx%d, %d frames per round, median of %d rounds\n", file.c_str(), Width, Height, Frames,
                Rounds);
    std::printf("bare osgViewer::Viewer: %.1f fps\n", bareMedian);
    std::printf("osgProducer::Viewer with the managers: %.1f fps\n", layerMedian);
    // Above 1 the layer is the faster one; 57 against 60 frames per second prints 0.950.
    std::printf("ratio layer / bare: %.3f\n", layerMedian / bareMedian);
    bench::row("viewer layer with the managers / bare osgViewer (own windows)", layerMedian, bareMedian, "fps", "-");
    return 0;
}
