// Time from start to the first frame that shows the largest sample scene,
// against osgviewer showing the same file in a window of the same size.
// A frame counts once the model is drawn: the view holds at least nine
// tenths of the model pixels (pixels other than the background) it holds
// once the picture has settled. A run that shows no model within a minute
// fails the benchmark: it has no time to put in a median.
// Then where the editor's time goes: the toolkit's start alone, the reader
// probe alone, the read alone (each in a process of its own, as at a real
// start), and the editor's first frame without its probe (a copy of the
// program with no probe beside it reads directly, as without one).
#include "BenchStats.h"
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
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace swtest;
using Clock = std::chrono::steady_clock;

using bench::median;

namespace {

const char* const scene = "dumptruck.osg";

/** Pixels of the picture that differ from its background (the colour of
 *  its top left corner). */
size_t modelPixels(const XImage& image)
{
    const unsigned char* corner = image.at(1, 1);
    return image.countDiffering(corner[0], corner[1], corner[2], 12);
}

/** Milliseconds from `start` to the first picture of the view that shows the
 *  model, or -1 when none did within 60 s. `window` finds the view's window
 *  among the display's (0 while it is not there yet). */
double untilModelDrawn(const XDisplay& display, const std::function<unsigned long()>& window, Clock::time_point start)
{
    struct Sample
    {
        double ms;
        size_t pixels;
    };
    std::vector<Sample> samples;
    const auto deadline = start + std::chrono::seconds(60);
    unsigned long id = 0;
    Clock::time_point settledSince;
    size_t settledAt = 0;
    while (Clock::now() < deadline)
    {
        if (!id)
            id = window();
        if (id)
        {
            XImage image = display.capture(id);
            if (image.width > 0)
            {
                Clock::time_point now = Clock::now();
                size_t pixels = modelPixels(image);
                samples.push_back({std::chrono::duration<double, std::milli>(now - start).count(), pixels});
                // settled: more than 1% of the view, the same within 2% for a second
                if (pixels * 100 > static_cast<size_t>(image.width) * image.height &&
                    pixels * 50 >= settledAt * 49 && pixels * 49 <= settledAt * 50)
                {
                    if (now - settledSince > std::chrono::seconds(1))
                    {
                        for (const Sample& sample : samples)
                            if (sample.pixels * 10 >= pixels * 9)
                                return sample.ms;
                    }
                }
                else
                {
                    settledAt = pixels;
                    settledSince = now;
                }
            }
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
    double ms = untilModelDrawn(
        display,
        [&]() {
            for (const XWindowInfo& window : display.windows(app.pid()))
                if (window.title == "Scenewright - 640 x 480")
                    return window.id;
            return 0ul;
        },
        start);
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
    // osgviewer's window names no process: the X server knows whose it is
    double ms = untilModelDrawn(
        display,
        [&]() {
            for (const XWindowInfo& window : display.windows(0))
                if (window.width == 640 && window.height == 480 && display.clientPid(window.id) == pid)
                    return window.id;
            return 0ul;
        },
        start);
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
    for (int run = 0; run < 9; ++run)
    {
        ours.push_back(scenewright(display));
        theirs.push_back(osgviewer(display));
        if (ours.back() < 0 || theirs.back() < 0)
        {
            std::fprintf(stderr, "bench_startup: run %d showed no model within 60 s (%s)\n", run + 1,
                         ours.back() < 0 ? "Scenewright" : "osgviewer");
            return 1;
        }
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
