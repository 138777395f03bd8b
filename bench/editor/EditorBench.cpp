// The whole editor on its real frame loop (the GTK main loop with the
// frame's timer), with its frame, trees and inspector shown:
// - frames per second against a bare single-threaded osgViewer::Viewer
//   (osgviewer --SingleThreaded) on the same scene and view size, the view
//   turning on both sides, the inspector showing a drawable: both paced to
//   the editor's ceiling (its 5 ms frame timer; osgviewer's
//   --run-max-frame-rate 200), and both unpaced (the editor with
//   SCENEWRIGHT_FRAME_INTERVAL=0); against osgViewer's default threading,
//   and with the view's highlight of the chosen geode, for information;
// - the editor's own CPU per frame outside drawing: its GUI thread's CPU
//   time per frame, unpaced, less that of the bare single-threaded viewer's
//   thread per frame on the same scene (both draw on that thread; the GL's
//   own threads count on neither side);
// - how long a menu takes to open, and a tree item to be chosen, after a
//   real click (XTEST) while the view turns;
// - how long choosing the heaviest objects takes, from the choice to the
//   property grid painted, against one frame at 60 Hz.
// Scenes: the heaviest sample scene and a generated one of 20,000
// transforms, each with a geode, a drawable, a state set and a material.
// Needs a display (scripts/bench runs it under Xvfb).
#include "BenchStats.h"
#include "BenchTable.h"
#include "TriangleGeode.h"

#include "app/Scenewright.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "viewer/wxOsgGLCanvas.h"
#include "viewer/wxOsgViewerWindow.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgGA/KeySwitchMatrixManipulator>
#include <osgGA/TrackballManipulator>
#include <osgParticle/ParticleSystem>
#include <osgProducer/Viewer.h>
#include <osgText/Text>
#include <osgViewer/Viewer>
#include <zel/ProducerManager.h>
#include <zel/ReflectorManager.h>
#include <zel/SelectionManager.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>
// last: X11 defines names OSG and wx use
#include "EditorFrame.h"
#include "XTestInput.h"

using bench::median;

namespace {

using Clock = std::chrono::steady_clock;

const double WarmUpSeconds = 1.5;
const double MeasureSeconds = 4.0;
const int Rounds = 3;
const int Clicks = 6;
/** The editor's frame timer: 5 ms from one frame's start to the next's. */
const int EditorInterval = 5;
/** The most frames a second the editor's frame timer allows. */
const double EditorCeiling = 1000.0 / EditorInterval;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/** Milliseconds of CPU the calling thread has used. */
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

/** Frames a second, and the drawing thread's CPU milliseconds per frame. */
struct Rate
{
    double fps = 0.0;
    double cpuMs = 0.0;
};

/** The view turning about the scene, the same on both sides. */
void turn(osgGA::CameraManipulator* manipulator, int frame)
{
    if (osgGA::TrackballManipulator* trackball = dynamic_cast<osgGA::TrackballManipulator*>(manipulator))
        trackball->setRotation(osg::Quat(osg::PI_2, osg::Vec3d(1, 0, 0)) *
                               osg::Quat(frame * 0.01, osg::Vec3d(0, 0, 1)));
}

/** 20,000 transforms, each a geode with a geometry that has a state set and
 *  a material; one text at the end, for the inspector's heaviest objects. */
osg::ref_ptr<osg::Group> makeTransforms(int count)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    const int side = 141;
    for (int i = 0; i < count; ++i)
    {
        osg::ref_ptr<osg::MatrixTransform> transform =
            new osg::MatrixTransform(osg::Matrix::translate((i % side) * 2.0, (i / side) * 2.0, 0));
        osg::ref_ptr<osg::Material> material = new osg::Material;
        material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(i % 7 / 7.0f, 0.5f, 0.5f, 1.0f));
        osg::ref_ptr<osg::Geode> geode = bench::triangleGeode(material.get());
        transform->addChild(geode.get());
        root->addChild(transform.get());
    }
    osg::ref_ptr<osg::Geode> label = new osg::Geode;
    osg::ref_ptr<osgText::Text> text = new osgText::Text;
    text->setText("Twenty thousand transforms");
    text->setCharacterSize(20.0f);
    label->addDrawable(text.get());
    root->addChild(label.get());
    return root;
}

/** Frames per second of a bare osgViewer::Viewer, as osgviewer runs it,
 *  seeing what the editor sees: its projection, and the view of its own
 *  manipulator turned the same way. A `ceiling` above 0 paces the frames
 *  as osgviewer --run-max-frame-rate does: each frame starts no sooner than
 *  1/ceiling s after the one before. */
Rate bareFps(osg::Node* scene, int width, int height, Scenewright* frame, bool singleThreaded, double ceiling = 0)
{
    osgViewer::Viewer* editor = frame->getViewer()->getOsgViewer();
    osgGA::CameraManipulator* manipulator =
        frame->getViewer()->getKeySwitchMatrixManipulator()->getCurrentMatrixManipulator();
    osg::ref_ptr<osgViewer::Viewer> viewer = new osgViewer::Viewer;
    viewer->setUpViewInWindow(16, 16, width, height);
    viewer->setSceneData(scene);
    if (singleThreaded)
        viewer->setThreadingModel(osgViewer::ViewerBase::SingleThreaded);
    viewer->realize();
    osg::Camera* camera = viewer->getCamera();
    camera->setProjectionMatrix(editor->getCamera()->getProjectionMatrix());
    camera->setComputeNearFarMode(editor->getCamera()->getComputeNearFarMode());
    camera->setCullingMode(editor->getCamera()->getCullingMode());
    auto step = [&](int frameNumber) {
        Clock::time_point started = Clock::now();
        turn(manipulator, frameNumber);
        camera->setViewMatrix(manipulator->getInverseMatrix());
        viewer->frame();
        if (ceiling > 0)
        {
            double rest = 1000.0 / ceiling - msSince(started);
            if (rest > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(rest * 1000)));
        }
    };
    int frameNumber = 0;
    Clock::time_point start = Clock::now();
    while (msSince(start) < WarmUpSeconds * 1000)
        step(frameNumber++);
    int first = frameNumber;
    double cpu = threadCpuMs();
    start = Clock::now();
    while (msSince(start) < MeasureSeconds * 1000)
        step(frameNumber++);
    Rate rate{(frameNumber - first) / (msSince(start) / 1000.0), (threadCpuMs() - cpu) / (frameNumber - first)};
    viewer->setSceneData(nullptr);
    return rate;
}

/** Turns the editor's view on every update traversal of the viewer's
 *  camera, and counts frames. */
class Turner : public osg::NodeCallback
{
public:
    explicit Turner(osgProducer::Viewer* viewer) : _viewer(viewer) {}
    void operator()(osg::Node* node, osg::NodeVisitor* visitor) override
    {
        turn(_viewer->getKeySwitchMatrixManipulator()->getCurrentMatrixManipulator(), frames++);
        traverse(node, visitor);
    }
    std::atomic<int> frames{0};

private:
    osgProducer::Viewer* _viewer;
};

/** Runs the toolkit's main loop for `seconds`, as the program's own does. */
void runMainLoop(double seconds)
{
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxTheApp->ExitMainLoop(); });
    stop.StartOnce(static_cast<int>(seconds * 1000));
    wxTheApp->MainLoop();
}

/** Frames per second of the editor's own loop, its frames `interval` ms
 *  apart (0: unpaced), and its GUI thread's CPU per frame. */
Rate editorFps(Scenewright* frame, Turner& turner, int interval)
{
    frame->setFrameInterval(interval);
    runMainLoop(WarmUpSeconds);
    int first = turner.frames;
    double cpu = threadCpuMs();
    Clock::time_point start = Clock::now();
    runMainLoop(MeasureSeconds);
    int frames = turner.frames - first;
    Rate rate{frames / (msSince(start) / 1000.0), frames > 0 ? (threadCpuMs() - cpu) / frames : 0.0};
    frame->setFrameInterval(EditorInterval);
    return rate;
}

struct Responsiveness
{
    double menu = 0.0;
    double tree = 0.0;
    /** False when no menu open or no tree choice was seen at all: a median
     *  of nothing is no figure, and 0 ms would read as the best one. */
    bool seen = false;
};

/** Menu opens and tree choices, each from the click to the toolkit's event,
 *  while the editor draws. */
Responsiveness measureResponsiveness(Scenewright* frame)
{
    std::vector<double> menus, choices;
    XTestInput clicker;

    wxRect bar = frame->GetMenuBar()->GetScreenRect();
    wxPoint fileTitle(bar.x + 18, bar.y + bar.height / 2);
    auto opened = [&](wxMenuEvent& event) {
        menus.push_back(msSince(clicker.sent));
        event.Skip();
    };
    frame->Bind(wxEVT_MENU_OPEN, opened);

    wxOsgTreeCtrl* tree = frame->getSceneTree();
    std::vector<wxPoint> rows;
    wxTreeItemId item = tree->GetRootItem();
    for (int i = 0; i < 4 && item.IsOk(); ++i, item = tree->GetNextVisible(item))
    {
        wxRect rect;
        if (i >= 2 && tree->GetBoundingRect(item, rect, true))
            rows.push_back(tree->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    }
    auto choice = [&](wxTreeEvent& event) {
        choices.push_back(msSince(clicker.sent));
        event.Skip();
    };
    tree->Bind(wxEVT_TREE_SEL_CHANGED, choice);

    std::atomic<bool> done{false};
    std::thread clicks([&]() {
        for (int i = 0; i < Clicks; ++i)
        {
            usleep(200000);
            clicker.click(fileTitle.x, fileTitle.y);
            usleep(300000);
            clicker.key(XK_Escape);
            if (rows.size() == 2)
            {
                usleep(200000);
                clicker.click(rows[i % 2].x, rows[i % 2].y);
            }
        }
        usleep(300000);
        done = true;
    });
    while (!done)
        runMainLoop(0.2);
    clicks.join();
    tree->Unbind(wxEVT_TREE_SEL_CHANGED, choice);
    frame->Unbind(wxEVT_MENU_OPEN, opened);
    if (menus.size() < static_cast<size_t>(Clicks))
        std::printf("  only %zu of %d menu opens seen\n", menus.size(), Clicks);
    if (choices.size() < static_cast<size_t>(Clicks))
        std::printf("  only %zu of %d tree choices seen\n", choices.size(), Clicks);
    if (menus.empty() || choices.empty())
    {
        std::fprintf(stderr, "bench_editor: %zu menu opens and %zu tree choices seen; no responsiveness figures\n",
                     menus.size(), choices.size());
        return {};
    }
    return {median(menus), median(choices), true};
}

/** The heaviest objects the inspector meets: particle systems, the
 *  geometry with the longest vertex array, texts. */
class Heaviest : public osg::NodeVisitor
{
public:
    Heaviest() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Drawable& drawable) override
    {
        if (!first)
            first = &drawable;
        if (dynamic_cast<osgParticle::ParticleSystem*>(&drawable))
            particles = &drawable;
        else if (dynamic_cast<osgText::Text*>(&drawable))
            text = &drawable;
        else if (osg::Geometry* g = drawable.asGeometry())
            if (g->getVertexArray() && g->getVertexArray()->getNumElements() > vertices)
            {
                vertices = g->getVertexArray()->getNumElements();
                geometry = g;
            }
    }
    osg::Drawable* first = nullptr;
    osg::Drawable* particles = nullptr;
    osg::Drawable* text = nullptr;
    osg::Geometry* geometry = nullptr;
    unsigned int vertices = 0;
};

/** The first item of `tree` below `parent` that holds `object`. */
wxTreeItemId findItem(wxOsgTreeCtrl* tree, const wxTreeItemId& parent, osg::Referenced* object)
{
    if (tree->getItemObject(parent) == object)
        return parent;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
    {
        wxTreeItemId found = findItem(tree, child, object);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

/** Milliseconds from choosing the item of `object` in the tree, as a click
 *  chooses it, to the grid painted. */
double choose(Scenewright* frame, osg::Referenced* object)
{
    wxOsgTreeCtrl* tree = frame->getSceneTree();
    wxTreeItemId item = findItem(tree, tree->GetRootItem(), object);
    if (!item.IsOk())
        return -1.0;
    std::vector<double> times;
    for (int i = 0; i < 5; ++i)
    {
        tree->Unselect();
        frame->setCurrentObject(nullptr, true);
        runMainLoop(0.1);
        Clock::time_point start = Clock::now();
        tree->SelectItem(item);
        wxPropertyGrid* grid = frame->getPropGrid()->GetGrid();
        grid->Refresh();
        grid->Update();
        times.push_back(msSince(start));
    }
    return median(times);
}

struct SceneRun
{
    std::string name;
    std::string path;
    /** The goal of the editor's own CPU per frame, "-" for none. */
    std::string cpuGoal;
};

} // namespace

int main(int argc, char** argv)
{
    bool failed = false;
    if (!std::getenv("DISPLAY"))
    {
        std::fprintf(stderr, "bench_editor needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();

    char folder[] = "/tmp/sw-bench-editor-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    const std::string dir = folder;
    const std::string generated = dir + "/transforms20000.osg";
    osgDB::writeNodeFile(*makeTransforms(20000), generated);

    osg::ref_ptr<zel::ReflectorManager> reflection = new zel::ReflectorManager;
    Scenewright* frame = bench::makeEditorFrame(dir);

    const std::vector<SceneRun> scenes = {
        {"dumptruck.osg", std::string(SCENEWRIGHT_DATA_DIR) + "/dumptruck.osg", "-"},
        {"20,000 transforms", generated, "<= 0.2 ms"}};
    for (const SceneRun& scene : scenes)
    {
        std::printf("%s: loading\n", scene.name.c_str());
        std::fflush(stdout);
        if (!frame->loadScene(wxString::FromUTF8(scene.path.c_str())))
        {
            std::printf("cannot load %s\n", scene.path.c_str());
            continue;
        }
        osg::Node* root = zel::ProducerManager::instance()->getSceneData();
        // on the viewer's camera, not the scene: a callback on the scene's
        // root would send the update traversal through all its children,
        // which the bare viewer, turned from outside, never does
        osg::ref_ptr<Turner> turner = new Turner(frame->getViewer());
        osg::Camera* viewCamera = frame->getViewer()->getOsgViewer()->getCamera();
        viewCamera->addUpdateCallback(turner.get());
        // the inspector shows an object chosen in the tree: the first
        // drawable, whose geode the viewer then highlights
        Heaviest drawables;
        root->accept(drawables);
        frame->getSceneTree()->selectObject(drawables.first);
        runMainLoop(0.5);

        wxSize view = frame->getViewerWindow()->getCanvas()->GetClientSize();
        std::printf("%s: the view's manipulator is a %s\n", scene.name.c_str(),
                    frame->getViewer()->getKeySwitchMatrixManipulator()->getCurrentMatrixManipulator()->className());
        osg::ref_ptr<osg::Node> bareScene = osgDB::readRefNodeFile(scene.path);
        std::vector<double> paced, unpaced, lit, theirs, single, singlePaced, ownCpu;
        // the view highlights the chosen drawable's geode: drawn once more,
        // as lines, which osgviewer does not do; measured apart
        osg::ref_ptr<osg::Node> highlighted = zel::SelectionManager::instance()->getSelected();
        for (int round = 0; round < Rounds; ++round)
        {
            theirs.push_back(bareFps(bareScene.get(), view.x, view.y, frame, false).fps);
            Rate bare = bareFps(bareScene.get(), view.x, view.y, frame, true);
            single.push_back(bare.fps);
            singlePaced.push_back(bareFps(bareScene.get(), view.x, view.y, frame, true, EditorCeiling).fps);
            if (highlighted.valid())
                zel::SelectionManager::instance()->select(highlighted.get(), false);
            paced.push_back(editorFps(frame, *turner, EditorInterval).fps);
            Rate editor = editorFps(frame, *turner, 0);
            unpaced.push_back(editor.fps);
            ownCpu.push_back(editor.cpuMs - bare.cpuMs);
            if (highlighted.valid())
            {
                zel::SelectionManager::instance()->select(highlighted.get(), true);
                lit.push_back(editorFps(frame, *turner, EditorInterval).fps);
            }
            std::printf("%s round %d (%d x %d): editor paced %.1f fps (%.1f fps with the selection highlighted), "
                        "unpaced %.1f fps; osgViewer single-threaded paced %.1f fps, unpaced %.1f fps, default "
                        "threading %.1f fps; GUI thread CPU per unpaced frame: editor %.3f ms, osgViewer %.3f ms\n",
                        scene.name.c_str(), round + 1, view.x, view.y, paced.back(), lit.empty() ? 0.0 : lit.back(),
                        unpaced.back(), singlePaced.back(), single.back(), theirs.back(), editor.cpuMs, bare.cpuMs);
        }
        const std::string ceiling = std::to_string(static_cast<int>(EditorCeiling));
        bench::row("frame rate, " + scene.name + ", both paced to " + ceiling +
                       " fps (editor / osgviewer --SingleThreaded --run-max-frame-rate " + ceiling + ")",
                   median(paced), median(singlePaced), "fps", ">= 0.97");
        bench::row("frame rate, " + scene.name +
                       ", both unpaced (editor with SCENEWRIGHT_FRAME_INTERVAL=0 / osgviewer --SingleThreaded)",
                   median(unpaced), median(single), "fps", ">= 0.97");
        bench::row("frame rate, " + scene.name + " (editor paced / osgviewer, its default threading, unpaced)",
                   median(paced), median(theirs), "fps", "-");
        if (!lit.empty())
            bench::row("frame rate, " + scene.name + ", the chosen drawable's geode highlighted (editor / osgviewer "
                       "--SingleThreaded --run-max-frame-rate " + ceiling + ")",
                       median(lit), median(singlePaced), "fps", "-");
        bench::row("editor's own CPU per frame outside drawing (loop, trees, inspector, managers), " + scene.name,
                   median(ownCpu), 0, "ms", scene.cpuGoal, 3);

        Responsiveness r = measureResponsiveness(frame);
        failed = failed || !r.seen;
        if (r.seen)
            bench::row("menu opens while drawing, " + scene.name, r.menu, 0, "ms", "<= 100 ms");
        if (r.seen)
            bench::row("tree item chosen while drawing, " + scene.name, r.tree, 0, "ms", "<= 100 ms");
        viewCamera->removeUpdateCallback(turner.get());
    }

    // the heaviest objects, each in its own scene, from choice to painted grid
    const double frame60 = 1000.0 / 60.0;
    struct Pick
    {
        const char* what;
        std::string path;
        int kind;
    };
    const std::vector<Pick> picks = {{"particle system (spaceship.osgt)", std::string(SCENEWRIGHT_DATA_DIR) + "/spaceship.osgt", 0},
                                     {"geometry with the largest arrays (cow.osg)", std::string(SCENEWRIGHT_DATA_DIR) + "/cow.osg", 1},
                                     {"text (20,000 transforms)", generated, 2}};
    for (const Pick& pick : picks)
    {
        if (!frame->loadScene(wxString::FromUTF8(pick.path.c_str())))
            continue;
        Heaviest heaviest;
        zel::ProducerManager::instance()->getSceneData()->accept(heaviest);
        osg::Referenced* object = pick.kind == 0 ? static_cast<osg::Referenced*>(heaviest.particles)
                                  : pick.kind == 1 ? static_cast<osg::Referenced*>(heaviest.geometry)
                                                   : static_cast<osg::Referenced*>(heaviest.text);
        if (!object)
            continue;
        runMainLoop(0.3);
        double ms = choose(frame, object);
        bench::row(std::string("choosing the ") + pick.what + " to rows painted", ms, frame60, "ms", "<= 1.0", 2);
    }

    frame->Destroy();
    runMainLoop(0.2);
    delete wxConfigBase::Set(nullptr);
    reflection = nullptr;
    std::remove(generated.c_str());
    std::remove((dir + "/init.ini").c_str());
    rmdir(dir.c_str());
    wxEntryCleanup();
    return failed ? 1 : 0;
}
