// Time from start to the usable editor on the largest sample scene, and to
// its first picture, against osgviewer --SingleThreaded showing the same
// file in a window of the same size. Everything is seen from outside, as a
// user would: a new process is started and the display polled.
// A picture counts once the model is drawn: the view holds at least nine
// tenths of the model pixels (pixels other than the background) it holds
// once the picture has settled; the same rule on both sides. The editor is
// usable once, in one poll, its frame is on the screen titled with the
// scene, its scene tree shows every item row it shows once settled, and its
// view is drawn. A run that settles on none within a minute fails the
// benchmark: it has no time to put in a median.
// Then where the editor's time goes: the toolkit's start alone, the reader
// probe alone, the read alone (each in a process of its own, as at a real
// start), and the editor without its probe (a copy of the program with no
// probe beside it reads directly, as without one).
#include "BenchStats.h"
#include "BenchTable.h"
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <osgDB/ReadFile>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <climits>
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

/** Item rows of a tree in the picture: bands at least 8 pixels high of
 *  rows that are mostly white (a tree's background) and hold dark pixels
 *  (an item's text or icon), the gaps inside an item (between the letters'
 *  parts) 4 rows at most. The frame's other white rows (the search box's
 *  icon, the empty grid) make no band that high. */
int treeItemRows(const XImage& image)
{
    int items = 0, bandStart = -1, lastInked = -100;
    auto closeBand = [&]() {
        if (bandStart >= 0 && lastInked - bandStart + 1 >= 8)
            ++items;
    };
    for (int y = 0; y < image.height; ++y)
    {
        int white = 0, dark = 0;
        for (int x = 0; x < image.width; ++x)
        {
            const unsigned char* p = image.at(x, y);
            if (p[0] >= 250 && p[1] >= 250 && p[2] >= 250)
                ++white;
            else if (p[0] < 100 && p[1] < 100 && p[2] < 100)
                ++dark;
        }
        if (white * 10 < image.width * 6 || dark < 3)
            continue;
        if (y - lastInked > 4)
        {
            closeBand();
            bandStart = y;
        }
        lastInked = y;
    }
    closeBand();
    return items;
}

/** A figure taken again and again that settles: the same within 2% for a
 *  second, and above `floor`. */
class Settling
{
public:
    explicit Settling(size_t floor)
        : _floor(floor)
    {
    }

    void add(size_t value, Clock::time_point now)
    {
        if (!_seen || value * 50 < _value * 49 || value * 49 > _value * 50)
        {
            _value = value;
            _since = now;
        }
        _seen = true;
    }
    bool settled(Clock::time_point now) const
    {
        return _seen && _value > _floor && now - _since > std::chrono::seconds(1);
    }
    size_t value() const { return _value; }

private:
    size_t _floor;
    bool _seen = false;
    size_t _value = 0;
    Clock::time_point _since;
};

/** One poll of the editor's windows. */
struct Sample
{
    double ms;
    size_t pixels;  ///< model pixels of the view (0 while it is not there)
    int items;      ///< item rows of the scene tree (0 while the frame is not there)
};

double since(Clock::time_point start, Clock::time_point now)
{
    return std::chrono::duration<double, std::milli>(now - start).count();
}

/** Milliseconds from `start` to the first picture of the view that shows the
 *  model, or -1 when none did within 60 s. `window` finds the view's window
 *  among the display's (0 while it is not there yet). */
double untilModelDrawn(const XDisplay& display, const std::function<unsigned long()>& window, Clock::time_point start)
{
    std::vector<Sample> samples;
    const auto deadline = start + std::chrono::seconds(60);
    unsigned long id = 0;
    Settling view(0);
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
                samples.push_back({since(start, now), pixels, 0});
                // the view settles on more than 1% of its pixels
                view.add(pixels * 100 > static_cast<size_t>(image.width) * image.height ? pixels : 0, now);
                if (view.settled(now))
                {
                    for (const Sample& sample : samples)
                        if (sample.pixels * 10 >= view.value() * 9)
                            return sample.ms;
                }
            }
        }
        pause(5);
    }
    return -1.0;
}

/** When the editor showed its first picture and when it became usable
 *  (milliseconds from its start; -1 when it did not within 60 s). */
struct EditorStart
{
    double firstPicture = -1.0;
    double usable = -1.0;
};

EditorStart scenewright(const XDisplay& display, bool withProbe = true)
{
    AppProcess app;
    if (!withProbe)
    {
        // a copy, not a link: the program looks for its probe beside itself
        std::filesystem::remove(app.executablePath());
        std::filesystem::copy_file(executable(), app.executablePath());
    }
    const std::string viewTitle = "Scenewright - 640 x 480", frameTitle = std::string(scene) + " - Scenewright";
    Clock::time_point start = Clock::now();
    app.start({dataFile(scene)});
    const auto deadline = start + std::chrono::seconds(60);
    unsigned long view = 0, frame = 0;
    std::vector<Sample> samples;
    Settling pictures(0), trees(2);
    EditorStart result;
    while (Clock::now() < deadline)
    {
        if (!view || !frame)
        {
            // the frame counts once it is mapped with the scene's name
            for (const XWindowInfo& window : display.windows(app.pid()))
            {
                if (window.title == viewTitle)
                    view = window.id;
                else if (window.title == frameTitle)
                    frame = window.id;
            }
        }
        Sample sample{0.0, 0, 0};
        int viewArea = 0;
        if (view)
        {
            XImage image = display.capture(view);
            sample.pixels = image.width > 0 ? modelPixels(image) : 0;
            viewArea = image.width * image.height;
        }
        if (frame)
        {
            // the tree is in the frame's upper half
            XImage image = display.capture(frame, INT_MAX, display.info(frame).height / 2);
            sample.items = image.width > 0 ? treeItemRows(image) : 0;
        }
        Clock::time_point now = Clock::now();
        sample.ms = since(start, now);
        samples.push_back(sample);
        // the view settles on more than 1% of its pixels
        pictures.add(sample.pixels * 100 > static_cast<size_t>(viewArea) ? sample.pixels : 0, now);
        trees.add(static_cast<size_t>(sample.items), now);
        if (pictures.settled(now) && trees.settled(now))
        {
            for (const Sample& s : samples)
            {
                const bool drawn = s.pixels * 10 >= pictures.value() * 9;
                if (drawn && result.firstPicture < 0)
                    result.firstPicture = s.ms;
                if (drawn && s.items >= static_cast<int>(trees.value()))
                {
                    result.usable = s.ms;
                    break;
                }
            }
            break;
        }
        pause(5);
    }
    app.kill();
    return result;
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
    std::vector<double> usable, ours, theirs, usableUnprobed, unprobed, toolkit, probing, reading;
    for (int run = 0; run < 9; ++run)
    {
        EditorStart editor = scenewright(display);
        theirs.push_back(osgviewer(display));
        EditorStart bare = scenewright(display, false);
        if (editor.usable < 0 || bare.usable < 0 || theirs.back() < 0)
        {
            std::fprintf(stderr, "bench_startup: run %d did not settle within 60 s (%s)\n", run + 1,
                         editor.usable < 0 ? "Scenewright" : bare.usable < 0 ? "Scenewright without its probe"
                                                                             : "osgviewer");
            return 1;
        }
        usable.push_back(editor.usable);
        ours.push_back(editor.firstPicture);
        usableUnprobed.push_back(bare.usable);
        unprobed.push_back(bare.firstPicture);
        toolkit.push_back(toolkitAlone());
        probing.push_back(probeAlone());
        reading.push_back(readAlone());
        std::printf("round %d: editor usable %.0f ms, first picture %.0f ms; osgviewer %.0f ms; editor without probe "
                    "usable %.0f ms, first picture %.0f ms; alone: toolkit %.0f ms, probe %.0f ms, read %.0f ms\n",
                    run + 1, usable.back(), ours.back(), theirs.back(), usableUnprobed.back(), unprobed.back(),
                    toolkit.back(), probing.back(), reading.back());
    }
    const double b = median(theirs);
    const std::string baseline = "osgviewer --SingleThreaded first picture";
    std::printf("%s: usable editor %.0f ms, editor's first picture %.0f ms, %s %.0f ms\n", scene, median(usable),
                median(ours), baseline.c_str(), b);
    bench::row(std::string("usable editor, ") + scene +
                   ": process start to the frame titled, the tree painted and the view drawn / " + baseline,
               median(usable), b, "ms", "<= 1.15", 0);
    bench::row(std::string("first picture, ") + scene + " (editor / osgviewer --SingleThreaded)", median(ours), b,
               "ms", "<= 1.1", 0);
    bench::row(std::string("usable editor, ") + scene + ", without its probe / " + baseline, median(usableUnprobed),
               b, "ms", "-", 0);
    bench::row(std::string("first picture, ") + scene + ", editor without its probe / osgviewer --SingleThreaded",
               median(unprobed), b, "ms", "-", 0);
    bench::row("start alone: the toolkit with a GL canvas to its first idle / " + baseline, median(toolkit), b, "ms",
               "-", 0);
    bench::row(std::string("start alone: the probe reading ") + scene + " / " + baseline, median(probing), b, "ms",
               "-", 0);
    bench::row(std::string("start alone: reading ") + scene + " in a fresh process / " + baseline, median(reading), b,
               "ms", "-", 0);
    return 0;
}
