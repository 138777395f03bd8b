// Peak resident memory of the editor beside osgviewer's on the same scene,
// on the smallest sample scene and on a generated one of 20,000 transforms
// (each a geode, a geometry, a state set and a material: about 100,000
// objects). The editor's own share per object is
//   ((editor - osgviewer) on the big scene - the same on the small one)
//   / the big scene's object count:
// what the editor spends on each object it lists, beyond what OSG needs to
// hold and draw it. The editor's figure holds the peak of the reader probe
// it reads the scene in, each side's figure is the median of three runs.
// Needs a display (scripts/bench runs it under Xvfb).
#include "BenchStats.h"
#include "BenchTable.h"
#include "TriangleGeode.h"
#include "support/AppProcess.h"
#include "support/TestPaths.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/NodeVisitor>
#include <osgDB/WriteFile>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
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

/** The peak of a process and of every process it starts (the editor's
 *  reader probe): the process's own VmHWM plus the last VmHWM seen of each
 *  descendant, read every 10 ms. A probe that has ended keeps the peak last
 *  seen. The figure is taken once it has stopped growing for two seconds
 *  (the scene read, listed and drawn), after at least three seconds; at
 *  most a minute. */
long settledPeakKb(pid_t pid)
{
    std::map<pid_t, long> descendants;
    long peak = 0;
    auto sample = [&]() {
        std::vector<pid_t> open = childrenOf(pid);
        while (!open.empty())
        {
            pid_t child = open.back();
            open.pop_back();
            if (long kb = statusKb(child, "VmHWM:"))
                descendants[child] = kb;
            for (pid_t grandchild : childrenOf(child))
                open.push_back(grandchild);
        }
        long total = statusKb(pid, "VmHWM:");
        for (const auto& descendant : descendants)
            total += descendant.second;
        return total;
    };
    int still = 0;
    for (int waited = 0; waited < 6000; ++waited)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        long now = sample();
        still = now == peak ? still + 1 : 0;
        peak = now;
        if (waited >= 300 && still >= 200)
            break;
    }
    return peak;
}

/** The median of three runs of `measure`. */
template <class Measure>
long medianOfThree(Measure measure)
{
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run)
        runs.push_back(static_cast<double>(measure()));
    return static_cast<long>(bench::median(runs));
}

long editorPeakKb(const std::string& scene)
{
    return medianOfThree([&scene]() {
        AppProcess app;
        app.start({scene});
        long kb = settledPeakKb(app.pid());
        app.kill();
        return kb;
    });
}

long osgviewerPeakKb(const std::string& scene)
{
    return medianOfThree([&scene]() {
        pid_t pid = fork();
        if (pid == 0)
        {
            execl("/usr/bin/osgviewer", "osgviewer", "--window", "16", "16", "640", "480", scene.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        long kb = settledPeakKb(pid);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return kb;
    });
}

osg::ref_ptr<osg::Group> makeTransforms(int count)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    for (int i = 0; i < count; ++i)
    {
        osg::ref_ptr<osg::MatrixTransform> transform =
            new osg::MatrixTransform(osg::Matrix::translate((i % 141) * 2.0, (i / 141) * 2.0, 0));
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
    if (!std::getenv("DISPLAY"))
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
    long oursSmall = editorPeakKb(small), theirsSmall = osgviewerPeakKb(small);
    long oursBig = editorPeakKb(big), theirsBig = osgviewerPeakKb(big);
    std::printf("peak RSS: glider.osg editor %ld kB, osgviewer %ld kB; 20,000 transforms (%ld objects) editor %ld kB, "
                "osgviewer %ld kB\n",
                oursSmall, theirsSmall, count.objects, oursBig, theirsBig);
    bench::row("peak RSS, glider.osg (editor / osgviewer)", oursSmall / 1024.0, theirsSmall / 1024.0, "MB", "-");
    bench::row("peak RSS, 20,000 transforms (editor / osgviewer)", oursBig / 1024.0, theirsBig / 1024.0, "MB", "-");
    double perObject = ((oursBig - theirsBig) - (oursSmall - theirsSmall)) * 1024.0 / count.objects;
    bench::row("editor's own memory per listed object", perObject, 0, "bytes", "watch", 0);
    removeTree(dir);
    return 0;
}
