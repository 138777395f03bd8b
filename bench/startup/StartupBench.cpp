// Time from start to the first rendered frame of the largest sample scene,
// against osgviewer showing the same file in a window of the same size.
// A frame counts as rendered once the view shows more than its clear colour.
// Then where the editor's time goes: the toolkit's start alone, the reader
// probe alone, the read alone (each in a process of its own, as at a real
// start), and the editor's first frame without its probe (a copy of the
// program with no probe beside it reads directly, as without one).
#include "BenchTable.h"
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <osgDB/ReadFile>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace swtest;
using Clock = std::chrono::steady_clock;

namespace {

const char* const scene = "dumptruck.osg";

/** Milliseconds until a window of `pid` (any window of the display for 0)
 *  with `title` and the size of the view shows more than one colour, or -1
 *  after 60 s. */
double untilFirstPicture(const XDisplay& display, pid_t pid, const std::string& title, Clock::time_point start)
{
    while (Clock::now() - start < std::chrono::seconds(60))
    {
        for (const XWindowInfo& window : display.windows(pid))
        {
            if (window.title != title || window.width < 600 || window.height < 400)
                continue;
            XImage image = display.capture(window.id);
            if (image.width == 0)
                continue;
            const unsigned char* corner = image.at(1, 1);
            if (image.countDiffering(corner[0], corner[1], corner[2], 12) > image.rgb.size() / 3 / 50)
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        pause(5);
    }
    return -1.0;
}

double scenewright(const XDisplay& display, bool withProbe = true)
{
    AppProcess app;
    if (!withProbe)
    {
        // a copy, not a link: the program looks for its probe beside itself
        std::filesystem::remove(app.executablePath());
        std::filesystem::copy_file(executable(), app.executablePath());
    }
    Clock::time_point start = Clock::now();
    app.start({dataFile(scene)});
    double ms = untilFirstPicture(display, app.pid(), "Scenewright - 640 x 480", start);
    app.kill();
    return ms;
}

double osgviewer(const XDisplay& display)
{
    std::string file = dataFile(scene);
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0)
    {
        execl(OSGVIEWER_EXECUTABLE, "osgviewer", "--window", "16", "16", "640", "480", "--SingleThreaded",
              file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // osgviewer's window names no process and has no title
    double ms = untilFirstPicture(display, 0, "", start);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return ms;
}

/** Milliseconds from starting `work` in a child process to its end. */
template <class Work>
double inChild(Work work)
{
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0)
    {
        work();
        _exit(127);
    }
    waitpid(pid, nullptr, 0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double toolkitAlone()
{
    return inChild([]() { execl(TOOLKIT_START_EXECUTABLE, "toolkit", static_cast<char*>(nullptr)); });
}

/** The probe as the editor runs it: glibc's heap checks on. */
double probeAlone()
{
    std::string file = dataFile(scene), probeFile = probe();
    return inChild([&]() {
        setenv("LD_PRELOAD", "libc_malloc_debug.so.0", 1);
        setenv("GLIBC_TUNABLES", "glibc.malloc.check=3:glibc.malloc.perturb=165", 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        dup2(null, 3);
        execl(probeFile.c_str(), "zelprobe", file.c_str(), static_cast<char*>(nullptr));
    });
}

double readAlone()
{
    std::string file = dataFile(scene);
    return inChild([&]() {
        osg::ref_ptr<osg::Node> node = osgDB::readRefNodeFile(file);
        _exit(node.valid() ? 0 : 1);
    });
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    XDisplay display;
    if (!display.valid())
    {
        std::fprintf(stderr, "bench_startup needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    std::vector<double> ours, theirs, unprobed, toolkit, probing, reading;
    for (int run = 0; run < 5; ++run)
    {
        ours.push_back(scenewright(display));
        theirs.push_back(osgviewer(display));
        unprobed.push_back(scenewright(display, false));
        toolkit.push_back(toolkitAlone());
        probing.push_back(probeAlone());
        reading.push_back(readAlone());
        std::printf("round %d: editor %.0f ms, osgviewer %.0f ms, editor without probe %.0f ms; alone: toolkit %.0f ms, "
                    "probe %.0f ms, read %.0f ms\n",
                    run + 1, ours.back(), theirs.back(), unprobed.back(), toolkit.back(), probing.back(),
                    reading.back());
    }
    double a = median(ours), b = median(theirs);
    std::printf("first frame of %s: Scenewright %.0f ms, osgviewer %.0f ms; ratio %.2f\n", scene, a, b, a / b);
    bench::row(std::string("first frame, ") + scene + " (editor / osgviewer)", a, b, "ms", "<= 1.1", 0);
    bench::row(std::string("first frame, ") + scene + ", editor without its probe / osgviewer", median(unprobed), b,
               "ms", "-", 0);
    bench::row("start alone: the toolkit with a GL canvas to its first idle / osgviewer", median(toolkit), b, "ms",
               "-", 0);
    bench::row(std::string("start alone: the probe reading ") + scene + " / osgviewer", median(probing), b, "ms", "-",
               0);
    bench::row(std::string("start alone: reading ") + scene + " in a fresh process / osgviewer", median(reading), b,
               "ms", "-", 0);
    return 0;
}
