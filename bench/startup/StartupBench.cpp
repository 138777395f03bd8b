// Time from start to the first rendered frame of the largest sample scene,
// against osgviewer showing the same file in a window of the same size.
// A frame counts as rendered once the view shows more than its clear colour.
#include "BenchTable.h"
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <algorithm>
#include <chrono>
#include <csignal>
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

double scenewright(const XDisplay& display)
{
    AppProcess app;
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
    std::vector<double> ours, theirs;
    for (int run = 0; run < 3; ++run)
    {
        ours.push_back(scenewright(display));
        theirs.push_back(osgviewer(display));
    }
    double a = median(ours), b = median(theirs);
    std::printf("first frame of %s: Scenewright %.0f ms, osgviewer %.0f ms; ratio %.2f\n", scene, a, b, a / b);
    bench::row(std::string("first frame, ") + scene + " (editor / osgviewer)", a, b, "ms", "<= 1.1", 0);
    return 0;
}
