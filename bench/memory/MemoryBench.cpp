// Peak resident memory of the editor against the floor of its own stack, a
// minimal wx + OSG viewer (floor_viewer: the toolkit, one GL canvas, an
// osgViewer::Viewer) showing the same scene in a window of the same size,
// on the smallest sample scene and on a generated one of 20,000 transforms
// (each a geode, a geometry, a state set and a material: about 100,000
// objects); osgviewer's figures are printed beside them, for reference.
//
// A figure is the peak of the memory the process and every process it
// starts (the editor's reader probe) hold at once: the sum of their resident
// sizes (VmRSS), sampled every 10 ms, and never less than one process's own
// peak (VmHWM, which the kernel keeps between samples). A probe that has
// ended counts no more: its peak is not added to the editor's later one as
// if they had been held together. The figure is taken once the view shows
// the model and the figure has not grown by more than a half per cent for two seconds, after three
// seconds at least; each side's figure is the median of three runs.
//
// The editor's own share per object is
//   ((editor - floor) on the big scene - the same on the small one)
//   / the big scene's object count:
// what the editor spends on each object it lists, beyond what a viewer
// needs to hold and draw it.
//
// A side that shows no model within a minute, or ends, makes the benchmark
// end with 1 after printing what it measured.
// Needs a display (scripts/bench runs it under Xvfb).
#include "BenchStats.h"
#include "BenchTable.h"
#include "TriangleGeode.h"
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/NodeVisitor>
#include <osgDB/WriteFile>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace swtest;

namespace {

/** A field of /proc/PID/status in kilobytes, 0 when the process is gone. */
long statusKb(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const size_t length = std::strlen(field);
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::atol(line.c_str() + length);
    return 0;
}

/** The children of a process as the kernel lists them, its threads' too. */
std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream list(tasks + "/" + entry->d_name + "/children");
            pid_t child = 0;
            while (list >> child)
                children.push_back(child);
        }
        closedir(dir);
    }
    return children;
}

/** One side's run: its peak as defined above, and the parts it is made of. */
struct Peak
{
    long kb = 0;         // the peak of the live processes together
    long ownKb = 0;      // the process's own peak (VmHWM)
    long othersKb = 0;   // the largest peak of a process it started
    long summedKb = 0;   // the process's peak plus each started one's, as if held at once
    bool drawn = false;  // the view showed the model
};

/** Pixels of the picture that differ from its background (the colour of
 *  its top left corner). */
size_t modelPixels(const XImage& image)
{
    const unsigned char* corner = image.at(1, 1);
    return image.countDiffering(corner[0], corner[1], corner[2], 12);
}

/** Samples process `pid` and its descendants every 10 ms until the view
 *  (the window `window` finds, 0 while there is none) shows the model and
 *  the peak has settled; at most a minute. */
Peak settledPeak(pid_t pid, const XDisplay& display, const std::function<unsigned long()>& window)
{
    Peak peak;
    std::map<pid_t, long> othersHwm;
    auto sample = [&]() {
        long live = statusKb(pid, "VmRSS:");
        std::vector<pid_t> open = childrenOf(pid);
        while (!open.empty())
        {
            pid_t child = open.back();
            open.pop_back();
            live += statusKb(child, "VmRSS:");
            if (long hwm = statusKb(child, "VmHWM:"))
                othersHwm[child] = std::max(othersHwm[child], hwm);
            for (pid_t grandchild : childrenOf(child))
                open.push_back(grandchild);
        }
        peak.ownKb = std::max(peak.ownKb, statusKb(pid, "VmHWM:"));
        peak.kb = std::max({peak.kb, live, peak.ownKb});
        for (const auto& other : othersHwm)
            peak.kb = std::max(peak.kb, other.second);
    };
    auto shown = [&]() {
        unsigned long id = window();
        if (!id)
            return false;
        XImage image = display.capture(id);
        // a thousandth of the view: glider.osg seen edge on is a thin line
        return image.width > 0 && modelPixels(image) * 1000 > static_cast<size_t>(image.width) * image.height;
    };
    // settled: within a half per cent of the figure two seconds ago (a
    // drawing process's resident size moves by a few pages all the time)
    int still = 0;
    long settledAt = 0;
    for (int waited = 0; waited < 6000; ++waited)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sample();
        if (peak.kb * 200 <= settledAt * 201)
            ++still;
        else
        {
            still = 0;
            settledAt = peak.kb;
        }
        if (!peak.drawn && waited % 10 == 0)
            peak.drawn = shown();
        if (peak.drawn && waited >= 300 && still >= 200)
            break;
    }
    peak.summedKb = peak.ownKb;
    for (const auto& other : othersHwm)
    {
        peak.summedKb += other.second;
        peak.othersKb = std::max(peak.othersKb, other.second);
    }
    return peak;
}

Peak editorPeak(const XDisplay& display, const std::string& scene)
{
    AppProcess app;
    app.start({scene});
    Peak peak = settledPeak(app.pid(), display, [&]() {
        for (const XWindowInfo& window : display.windows(app.pid()))
            if (window.title == "Scenewright - 640 x 480")
                return window.id;
        return 0ul;
    });
    app.kill();
    return peak;
}

/** A program of `argv` (its path first) in a process of its own, whose view
 *  is the 640 x 480 window it makes. */
Peak programPeak(const XDisplay& display, const std::vector<std::string>& argv)
{
    pid_t pid = fork();
    if (pid == 0)
    {
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // osgviewer's window names no process: the X server knows whose it is
    Peak peak = settledPeak(pid, display, [&]() {
        for (const XWindowInfo& window : display.windows(pid))
            if (window.width == 640 && window.height == 480)
                return window.id;
        for (const XWindowInfo& window : display.windows(0))
            if (window.width == 640 && window.height == 480 && display.clientPid(window.id) == pid)
                return window.id;
        return 0ul;
    });
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return peak;
}

/** Three runs of each side, taken in turns. */
struct Sides
{
    std::vector<Peak> editor, floor, osgviewer;
};

Sides measure(const XDisplay& display, const std::string& scene)
{
    Sides sides;
    for (int run = 0; run < 3; ++run)
    {
        std::fprintf(stderr, "%s: run %d\n", scene.c_str(), run + 1);
        sides.editor.push_back(editorPeak(display, scene));
        sides.floor.push_back(programPeak(display, {FLOOR_VIEWER_EXECUTABLE, scene}));
        sides.osgviewer.push_back(
            programPeak(display, {"/usr/bin/osgviewer", "--window", "16", "16", "640", "480", scene}));
    }
    return sides;
}

/** The median of the runs' figures, in kB; -1 when a run did not draw. */
long medianKb(const std::vector<Peak>& runs, long Peak::*figure = &Peak::kb)
{
    std::vector<double> values;
    for (const Peak& run : runs)
    {
        if (!run.drawn)
            return -1;
        values.push_back(static_cast<double>(run.*figure));
    }
    return static_cast<long>(bench::median(values));
}

void printRuns(const char* scene, const char* side, const std::vector<Peak>& runs)
{
    for (const Peak& run : runs)
        std::printf("%s, %s: peak %ld kB (own %ld kB, started process %ld kB, both peaks summed %ld kB)%s\n", scene,
                    side, run.kb, run.ownKb, run.othersKb, run.summedKb, run.drawn ? "" : ", the model never shown");
}

osg::ref_ptr<osg::Group> makeTransforms(int count)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    for (int i = 0; i < count; ++i)
    {
        // upright, facing the default view (which looks along +y): a grid
        // of triangles lying flat would be seen edge on, and show nothing;
        // nearly as large as their spacing, so that the view's culling of
        // features under two pixels leaves them drawn
        osg::ref_ptr<osg::MatrixTransform> transform =
            new osg::MatrixTransform(osg::Matrix::scale(1.9, 1.9, 1.9) * osg::Matrix::rotate(osg::PI_2, osg::X_AXIS) *
                                     osg::Matrix::translate((i % 141) * 2.0, 0, (i / 141) * 2.0));
        osg::ref_ptr<osg::Geode> geode = bench::triangleGeode();
        transform->addChild(geode.get());
        root->addChild(transform.get());
    }
    return root;
}

/** Objects the scene tree lists: nodes, drawables, state sets, attributes. */
class Count : public osg::NodeVisitor
{
public:
    Count() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Node& node) override
    {
        ++objects;
        stateSet(node.getStateSet());
        traverse(node);
    }
    void apply(osg::Geode& geode) override
    {
        ++objects;
        for (unsigned int i = 0; i < geode.getNumDrawables(); ++i)
        {
            ++objects;
            stateSet(geode.getDrawable(i)->getStateSet());
        }
    }
    void stateSet(osg::StateSet* s)
    {
        if (!s)
            return;
        objects += 1 + s->getAttributeList().size();
        for (const auto& unit : s->getTextureAttributeList())
            objects += unit.size();
    }
    long objects = 0;
};

} // namespace

int main()
{
    XDisplay display;
    if (!display.valid())
    {
        std::fprintf(stderr, "bench_memory needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    std::string dir = makeTempDir("sw-bench-memory-");
    std::string big = dir + "/transforms20000.osg";
    osg::ref_ptr<osg::Group> scene = makeTransforms(20000);
    osgDB::writeNodeFile(*scene, big);
    Count count;
    scene->accept(count);
    scene = nullptr;

    std::string small = dataFile("glider.osg");
    Sides smallSides = measure(display, small), bigSides = measure(display, big);
    removeTree(dir);
    printRuns("glider.osg", "editor", smallSides.editor);
    printRuns("glider.osg", "floor", smallSides.floor);
    printRuns("glider.osg", "osgviewer", smallSides.osgviewer);
    printRuns("20,000 transforms", "editor", bigSides.editor);
    printRuns("20,000 transforms", "floor", bigSides.floor);
    printRuns("20,000 transforms", "osgviewer", bigSides.osgviewer);
    std::printf("20,000 transforms: %ld objects listed\n", count.objects);

    const long oursSmall = medianKb(smallSides.editor), floorSmall = medianKb(smallSides.floor),
               theirsSmall = medianKb(smallSides.osgviewer);
    const long oursBig = medianKb(bigSides.editor), floorBig = medianKb(bigSides.floor),
               theirsBig = medianKb(bigSides.osgviewer);
    std::printf("editor without its probe (own peak, median): glider.osg %ld kB, 20,000 transforms %ld kB\n",
                medianKb(smallSides.editor, &Peak::ownKb), medianKb(bigSides.editor, &Peak::ownKb));
    const bool complete = oursSmall > 0 && floorSmall > 0 && oursBig > 0 && floorBig > 0;
    if (oursSmall > 0 && floorSmall > 0)
        bench::row("peak RSS, glider.osg (editor / minimal wx + OSG viewer)", oursSmall / 1024.0, floorSmall / 1024.0,
                   "MB", "<= 1.10");
    if (oursSmall > 0 && theirsSmall > 0)
        bench::row("peak RSS, glider.osg (editor / osgviewer)", oursSmall / 1024.0, theirsSmall / 1024.0, "MB", "-");
    if (oursBig > 0 && floorBig > 0)
        bench::row("peak RSS, 20,000 transforms (editor / minimal wx + OSG viewer)", oursBig / 1024.0,
                   floorBig / 1024.0, "MB", "<= 1.10");
    if (oursBig > 0 && theirsBig > 0)
        bench::row("peak RSS, 20,000 transforms (editor / osgviewer)", oursBig / 1024.0, theirsBig / 1024.0, "MB",
                   "-");
    if (complete)
    {
        double perObject = ((oursBig - floorBig) - (oursSmall - floorSmall)) * 1024.0 / count.objects;
        bench::row("editor's own memory per listed object (against the minimal viewer)", perObject, 0, "bytes",
                   "<= 150 bytes", 0);
    }
    if (!complete || theirsSmall <= 0 || theirsBig <= 0)
    {
        std::fprintf(stderr, "bench_memory: a side did not show its model within a minute\n");
        return 1;
    }
    return 0;
}
