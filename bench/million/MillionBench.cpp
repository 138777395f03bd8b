// A generated scene of a million listed objects (MillionScene.h), written
// as .osgb and .ive into a temporary folder (removed after):
// - open to usable against osgviewer --SingleThreaded's first frame, both
//   watched from outside: the editor is usable once its frame is titled
//   with the file's name (the tree is built before the title names the
//   file) and its view shows the model; osgviewer once its window does;
// - the editor's own memory per object: its peak resident memory once
//   usable less osgviewer's once it drew, per listed object;
// - in the editor (this process, on its real frame loop): a tree row
//   clicked (XTEST) to the inspector's rows painted; a word typed letter by
//   letter (XTEST) into the tree, each key to the filtered tree painted; a
//   block of about 100,000 objects removed through the editor, then Undo to
//   the tree painted, and the view's picture after it beside a picture of
//   the unchanged scene.
// Needs a display (scripts/bench runs it under Xvfb).
#include "BenchStats.h"
#include "BenchTable.h"
#include "MillionScene.h"

#include "app/Scenewright.h"
#include "document/SceneDocument.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "scenetree/wxOsgTreeSearchCtrl.h"
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <zel/ReflectorManager.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/init.h>
#include <wx/propgrid/propgrid.h>
#include <wx/timer.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
// last: X11 defines names OSG and wx use
#include "EditorFrame.h"
#include "XTestInput.h"

using bench::median;
using Clock = std::chrono::steady_clock;

namespace {

const int OpenRounds = 3;
const int Clicks = 8;
const int SearchRounds = 3;
const int UndoRounds = 3;
const char* const SearchWord = "material";

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/** Kilobytes of a /proc/PID/status line ("VmHWM:"), 0 when unreadable. */
long statusKb(pid_t pid, const std::string& key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::atol(line.c_str() + key.size());
    return 0;
}

/** True when more than 1% of the window's pixels differ from its corner's. */
bool showsModel(const swtest::XDisplay& display, unsigned long window)
{
    swtest::XImage image = display.capture(window);
    if (image.width <= 0)
        return false;
    const unsigned char* corner = image.at(1, 1);
    size_t pixels = image.countDiffering(corner[0], corner[1], corner[2], 12);
    return pixels * 100 > static_cast<size_t>(image.width) * image.height;
}

struct Opened
{
    double ms = -1.0;
    long peakKb = 0;
};

/** Milliseconds until `ready` holds, polled every 20 ms; -1 after 180 s. */
template <class Ready>
double until(Clock::time_point start, Ready ready)
{
    while (msSince(start) < 180000.0)
    {
        if (ready())
            return msSince(start);
        swtest::pause(20);
    }
    return -1.0;
}

Opened openEditor(const swtest::XDisplay& display, const std::string& file)
{
    swtest::AppProcess app;
    const std::string name = std::filesystem::path(file).filename().string();
    Clock::time_point start = Clock::now();
    app.start({file});
    Opened opened;
    opened.ms = until(start, [&]() {
        bool titled = false;
        unsigned long view = 0;
        for (const swtest::XWindowInfo& window : display.windows(app.pid()))
        {
            if (window.title.find(name + " - Scenewright") != std::string::npos)
                titled = true;
            else if (window.title.rfind("Scenewright - ", 0) == 0 && window.title.find(" x ") != std::string::npos)
                view = window.id;
        }
        return titled && view && showsModel(display, view);
    });
    if (opened.ms >= 0)
    {
        swtest::pause(1000);
        opened.peakKb = statusKb(app.pid(), "VmHWM:");
    }
    app.kill();
    return opened;
}

Opened openOsgviewer(const swtest::XDisplay& display, const std::string& file)
{
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0)
    {
        execl("/usr/bin/osgviewer", "osgviewer", "--window", "16", "16", "640", "480", "--SingleThreaded",
              file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Opened opened;
    opened.ms = until(start, [&]() {
        for (const swtest::XWindowInfo& window : display.windows(0))
            if (window.width == 640 && window.height == 480 && display.clientPid(window.id) == pid)
                return showsModel(display, window.id);
        return false;
    });
    if (opened.ms >= 0)
    {
        swtest::pause(1000);
        opened.peakKb = statusKb(pid, "VmHWM:");
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return opened;
}

/** Milliseconds a fresh process takes to read `file`. */
double readInChild(const std::string& file)
{
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0)
    {
        osg::ref_ptr<osg::Node> node = osgDB::readRefNodeFile(file);
        _exit(node.valid() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? msSince(start) : -1.0;
}

/** Runs the toolkit's main loop for `seconds`, as the program's own does. */
void runMainLoop(double seconds)
{
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxTheApp->ExitMainLoop(); });
    stop.StartOnce(static_cast<int>(seconds * 1000));
    wxTheApp->MainLoop();
}

/** Runs the main loop until `done`, at most `seconds`. */
void runUntil(const std::atomic<bool>& done, double seconds)
{
    Clock::time_point start = Clock::now();
    while (!done && msSince(start) < seconds * 1000)
        runMainLoop(0.05);
}

/** The screen point of the label of the tree's row `row` (0 the top);
 *  false unless the whole row shows in the tree (a click on a row cut by
 *  the tree's edge lands on the sash below it and chooses nothing). */
bool rowPoint(wxOsgTreeCtrl* tree, int row, wxPoint& point)
{
    wxTreeItemId item = tree->GetRootItem();
    for (int i = 0; i < row && item.IsOk(); ++i)
        item = tree->GetNextVisible(item);
    wxRect rect;
    if (!item.IsOk() || !tree->GetBoundingRect(item, rect, true))
        return false;
    if (!wxRect(tree->GetClientSize()).Contains(rect))
        return false;
    point = tree->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    return true;
}

/** Clicks on tree rows, each timed from the click to the grid painted. */
std::vector<double> chooseRows(Scenewright* frame)
{
    wxOsgTreeCtrl* tree = frame->getSceneTree();
    wxPropertyGrid* grid = frame->getPropGrid()->GetGrid();
    tree->EnsureVisible(tree->GetRootItem());
    runMainLoop(0.3);
    std::vector<wxPoint> points(2);
    if (!rowPoint(tree, 3, points[0]) || !rowPoint(tree, 5, points[1]))
    {
        std::fprintf(stderr, "bench_million: the tree shows too few whole rows to click on\n");
        return {};
    }
    std::vector<double> times;
    XTestInput input;
    std::atomic<bool> seen{false};
    auto chosen = [&](wxTreeEvent& event) {
        event.Skip();
        // after the frame's own handlers: the grid shows the new object
        tree->CallAfter([&]() {
            grid->Refresh();
            grid->Update();
            times.push_back(msSince(input.sent));
            seen = true;
        });
    };
    tree->Bind(wxEVT_TREE_SEL_CHANGED, chosen);
    for (int i = 0; i < Clicks; ++i)
    {
        seen = false;
        std::thread click([&]() {
            usleep(200000);
            input.click(points[i % 2].x, points[i % 2].y);
        });
        runUntil(seen, 10.0);
        click.join();
        runMainLoop(0.2);
    }
    tree->Unbind(wxEVT_TREE_SEL_CHANGED, chosen);
    return times;
}

/** The word typed letter by letter into the focused tree (which opens its
 *  search box): the slowest key, from the key to the filtered tree painted;
 *  -1 when a key was not seen. */
double typeWord(Scenewright* frame)
{
    wxOsgTreeCtrl* tree = frame->getSceneTree();
    wxOsgTreeSearchCtrl* search = frame->getSceneSearch();
    XTestInput input;
    std::atomic<bool> seen{false};
    std::vector<double> times;
    auto typed = [&](wxCommandEvent& event) {
        event.Skip();
        search->CallAfter([&]() {
            tree->Update();
            times.push_back(msSince(input.sent));
            seen = true;
        });
    };
    search->Bind(wxEVT_TEXT, typed);
    tree->SetFocus();
    runMainLoop(0.2);
    const std::string word = SearchWord;
    bool missed = false;
    for (char letter : word)
    {
        seen = false;
        std::thread key([&]() {
            usleep(150000);
            input.key(static_cast<KeySym>(letter));
        });
        runUntil(seen, 30.0);
        key.join();
        missed = missed || !seen;
    }
    search->Unbind(wxEVT_TEXT, typed);
    std::printf("  keys:");
    for (double ms : times)
        std::printf(" %.1f", ms);
    std::printf(" ms; %zu matches\n", tree->getMatchCount());
    search->close();
    runMainLoop(0.3);
    if (missed || times.empty())
        return -1.0;
    return *std::max_element(times.begin(), times.end());
}

/** The item of the root's child named `name`. */
wxTreeItemId blockItem(wxOsgTreeCtrl* tree, const std::string& name)
{
    wxTreeItemIdValue cookie;
    wxTreeItemId root = tree->GetRootItem();
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk(); child = tree->GetNextChild(root, cookie))
        if (osg::Node* node = dynamic_cast<osg::Node*>(tree->getItemObject(child)))
            if (node->getName() == name)
                return child;
    return wxTreeItemId();
}

struct UndoTimes
{
    double remove = -1.0;
    double undo = -1.0;
    /** The view's first picture after the Undo, and the next one, of the
     *  same scene with nothing changed. */
    double picture = -1.0;
    double still = -1.0;
};

/** Removes a block through the editor, timed to the tree painted and the
 *  view drawn; then takes it back with Undo, timed to the document whole
 *  again, the tree painted and the inspector showing the block: the editor
 *  usable. The view's picture is timed apart, beside one of the unchanged
 *  scene: on a scene slow to draw the loop draws it once the user pauses,
 *  and a picture of a million objects costs what it costs any viewer. */
UndoTimes removeAndUndo(Scenewright* frame)
{
    wxOsgTreeCtrl* tree = frame->getSceneTree();
    UndoTimes times;
    wxTreeItemId item = blockItem(tree, "block_5");
    if (!item.IsOk())
        return times;
    const unsigned int before = tree->GetCount();
    times.remove = bench::milliseconds([&]() {
        frame->removeTreeItem(item);
        tree->Update();
        frame->stepFrame();
    });
    const unsigned int removed = tree->GetCount();
    runMainLoop(0.3);
    times.undo = bench::milliseconds([&]() {
        wxCommandEvent undo(wxEVT_MENU, Scenewright::ID_UNDO);
        frame->GetEventHandler()->ProcessEvent(undo);
        tree->Update();
        frame->getPropGrid()->Update();
    });
    times.picture = bench::milliseconds([&]() { frame->stepFrame(); });
    times.still = bench::milliseconds([&]() { frame->stepFrame(); });
    const unsigned int back = tree->GetCount();
    std::printf("  items: %u, %u after the removal, %u after Undo\n", before, removed, back);
    if (back != before || removed >= before)
        times.undo = -1.0;
    runMainLoop(0.3);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    swtest::XDisplay display;
    if (!display.valid())
    {
        std::fprintf(stderr, "bench_million needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    bool failed = false;
    char folder[] = "/tmp/sw-bench-million-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    const std::string dir = folder;
    const std::string osgb = dir + "/million.osgb", ive = dir + "/million.ive";
    {
        osg::ref_ptr<osg::Group> scene = bench::millionScene();
        if (!osgDB::writeNodeFile(*scene, osgb) || !osgDB::writeNodeFile(*scene, ive))
        {
            std::fprintf(stderr, "bench_million: cannot write the scene into %s\n", folder);
            return 2;
        }
    }
    // the format read fastest, osgviewer reading it as well
    const double osgbRead = readInChild(osgb), iveRead = readInChild(ive);
    const std::string file = (iveRead > 0 && iveRead < osgbRead) ? ive : osgb;
    std::printf("reading in a fresh process: .osgb %.0f ms, .ive %.0f ms; measured on %s\n", osgbRead, iveRead,
                file.c_str());
    std::fflush(stdout);

    std::vector<double> ours, theirs, ourPeak, theirPeak;
    // one round on a busy machine, where each takes minutes
    const int openRounds = std::getenv("SCENEWRIGHT_MILLION_ONE_ROUND") ? 1 : OpenRounds;
    for (int round = 0; round < openRounds; ++round)
    {
        Opened editor = openEditor(display, file);
        Opened viewer = openOsgviewer(display, file);
        std::printf("round %d: editor usable after %.0f ms (peak %ld kB), osgviewer first frame after %.0f ms (peak %ld "
                    "kB)\n",
                    round + 1, editor.ms, editor.peakKb, viewer.ms, viewer.peakKb);
        std::fflush(stdout);
        if (editor.ms < 0 || viewer.ms < 0)
        {
            failed = true;
            continue;
        }
        ours.push_back(editor.ms);
        theirs.push_back(viewer.ms);
        ourPeak.push_back(static_cast<double>(editor.peakKb));
        theirPeak.push_back(static_cast<double>(viewer.peakKb));
    }
    if (!ours.empty())
        bench::row("million objects: open to usable / osgviewer --SingleThreaded first frame", median(ours) / 1000.0,
                   median(theirs) / 1000.0, "s", "<= 1.5", 2);

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    osg::ref_ptr<zel::ReflectorManager> reflection = new zel::ReflectorManager;
    Scenewright* frame = bench::makeEditorFrame(dir);
    runMainLoop(0.5);
    // the read shows its progress: its window is watched for from outside
    std::atomic<bool> reading{true}, progressShown{false};
    std::thread watch([&]() {
        swtest::XDisplay watcher;
        while (reading && !progressShown)
        {
            for (const swtest::XWindowInfo& window : watcher.windows(::getpid()))
                if (window.title == "Reading")
                    progressShown = true;
            swtest::pause(20);
        }
    });
    const bool loaded = frame->loadScene(wxString::FromUTF8(file.c_str()));
    reading = false;
    watch.join();
    std::printf("the read's progress window %s\n", progressShown ? "showed" : "did not show");
    if (!progressShown)
        failed = true;
    if (!loaded)
    {
        std::fprintf(stderr, "bench_million: the editor did not open %s\n", file.c_str());
        failed = true;
    }
    else
    {
        runMainLoop(1.0);
        const unsigned int objects = frame->getSceneTree()->GetCount();
        std::printf("the tree lists %u objects\n", objects);
        if (!ourPeak.empty())
        {
            const double perObject = (median(ourPeak) - median(theirPeak)) * 1024.0 / objects;
            std::printf("peak resident: editor %.0f MB, osgviewer %.0f MB\n", median(ourPeak) / 1024.0,
                        median(theirPeak) / 1024.0);
            bench::row("million objects: editor's own memory per object (peak, editor less osgviewer)", perObject, 0,
                       "bytes", "-", 0);
        }

        std::vector<double> chosen = chooseRows(frame);
        std::printf("choices:");
        for (double ms : chosen)
            std::printf(" %.1f", ms);
        std::printf(" ms\n");
        if (chosen.size() < static_cast<size_t>(Clicks))
            failed = true;
        if (!chosen.empty())
            bench::row("million objects: a tree item chosen to its rows painted", median(chosen), 0, "ms",
                       "<= 50 ms");

        // typed at once after the tree was built, and after two seconds of
        // looking at it (the tree readies its search while idle)
        for (double wait : {0.3, 2.0})
        {
            std::vector<double> worst;
            for (int round = 0; round < SearchRounds; ++round)
            {
                frame->getSceneTree()->buildTree(frame->getDocument().getRoot());
                runMainLoop(wait);
                double ms = typeWord(frame);
                std::printf("search round %d, %.1f s after the build: worst key %.1f ms\n", round + 1, wait, ms);
                if (ms < 0)
                    failed = true;
                else
                    worst.push_back(ms);
            }
            if (!worst.empty())
                bench::row(std::string("million objects: worst search keystroke (\"") + SearchWord + "\", typed " +
                               (wait < 1 ? "at once" : "2 s") + " after the tree was built)",
                           median(worst), 0, "ms", "<= 100 ms");
        }

        // what any change of structure cost when the tree was built again
        std::vector<double> rebuilds;
        for (int round = 0; round < 3; ++round)
            rebuilds.push_back(bench::milliseconds([&]() {
                frame->getSceneTree()->buildTree(frame->getDocument().getRoot());
                frame->getSceneTree()->Update();
            }));
        bench::row("million objects: the whole tree built again and painted", median(rebuilds), 0, "ms", "-");
        runMainLoop(0.3);

        std::vector<double> removes, undos, pictures, stills;
        for (int round = 0; round < UndoRounds; ++round)
        {
            UndoTimes times = removeAndUndo(frame);
            std::printf("undo round %d: remove %.1f ms, undo %.1f ms, the picture after it %.1f ms, the next one "
                        "%.1f ms\n",
                        round + 1, times.remove, times.undo, times.picture, times.still);
            if (times.undo < 0)
                failed = true;
            else
            {
                removes.push_back(times.remove);
                undos.push_back(times.undo);
                pictures.push_back(times.picture);
                stills.push_back(times.still);
            }
        }
        if (!undos.empty())
        {
            bench::row("million objects: Undo of removing a group of 100,000 objects, to the tree painted and the "
                       "inspector showing it",
                       median(undos), 0, "ms", "<= 200 ms");
            bench::row("million objects: the view's picture after that Undo / a picture of the unchanged scene",
                       median(pictures), median(stills), "ms", "-");
            bench::row("million objects: removing a group of 100,000 objects, to the tree painted and the view "
                       "drawn",
                       median(removes), 0, "ms", "-");
        }
    }

    frame->Destroy();
    runMainLoop(0.2);
    delete wxConfigBase::Set(nullptr);
    reflection = nullptr;
    std::filesystem::remove_all(dir);
    wxEntryCleanup();
    return failed ? 1 : 0;
}
