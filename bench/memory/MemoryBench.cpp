// Peak resident memory of the editor beside osgviewer's on the same scene,
// on the smallest sample scene and on a generated one of 20,000 transforms
// (each a geode, a geometry, a state set and a material: about 100,000
// objects). The editor's own share per object is
//   ((editor - osgviewer) on the big scene - the same on the small one)
//   / the big scene's object count:
// what the editor spends on each object it lists, beyond what OSG needs to
// hold and draw it. Needs a display (scripts/bench runs it under Xvfb).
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
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace swtest;

namespace {

/** VmHWM of a process in kilobytes, 0 when it is gone. */
long peakKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

/** The peak once it has stopped growing for two seconds (the scene read,
 *  listed and drawn), after at least three seconds; at most a minute. */
long settledPeakKb(pid_t pid)
{
    long peak = 0;
    int still = 0;
    for (int waited = 0; waited < 600; ++waited)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        long now = peakKb(pid);
        still = now == peak ? still + 1 : 0;
        peak = now;
        if (waited >= 30 && still >= 20)
            break;
    }
    return peak;
}

long editorPeakKb(const std::string& scene)
{
    AppProcess app;
    app.start({scene});
    long kb = settledPeakKb(app.pid());
    app.kill();
    return kb;
}

long osgviewerPeakKb(const std::string& scene)
{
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
