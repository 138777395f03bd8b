// Start-up and shutdown of the real program: the command line, the single
// instance, the titles and the end of the run.
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>


using namespace swtest;

namespace {

const int startTimeout = 20000;

XWindowInfo waitForFrame(const XDisplay& display, AppProcess& app, const std::string& title)
{
    return display.waitForWindow(app.pid(), title, true, startTimeout);
}

/** Every window `app` shows, mapped or not, from now until it ends or
 *  `timeoutMs` pass; false in `ended` when it was still running then. */
std::vector<XWindowInfo> windowsUntilExit(const XDisplay& display, AppProcess& app, int timeoutMs, bool& ended)
{
    std::vector<XWindowInfo> seen;
    pid_t pid = app.pid();
    ended = false;
    for (int waited = 0; waited <= timeoutMs && !ended; waited += 10)
    {
        for (const XWindowInfo& window : display.windows(pid, false))
        {
            bool known = false;
            for (XWindowInfo& earlier : seen)
                if (earlier.id == window.id)
                {
                    earlier.mapped = earlier.mapped || window.mapped;
                    known = true;
                }
            if (!known)
                seen.push_back(window);
        }
        ended = app.waitForExit(0);
        if (!ended)
            pause(10);
    }
    return seen;
}

std::string describe(const std::vector<XWindowInfo>& windows)
{
    std::string text;
    for (const XWindowInfo& w : windows)
        text += "'" + w.title + "' " + std::to_string(w.x) + "," + std::to_string(w.y) + " " +
                std::to_string(w.width) + "x" + std::to_string(w.height) + (w.mapped ? " mapped\n" : " unmapped\n");
    return text;
}

void closeWith(AppProcess& app, const XWindowInfo& frame, const std::string& keys)
{
    xdotool("windowfocus --sync " + std::to_string(frame.id));
    xdotool("key --window " + std::to_string(frame.id) + " " + keys);
    // the program ends on the key: xdotool, finding its window gone, may
    // leave the keys pressed on the display for the tests that follow
    xdotool("keyup " + keys);
    ASSERT_TRUE(app.waitForExit(15000)) << "the program did not end";
}

/** Pixels of `picture` that differ from its corner (the clear colour). */
size_t modelPixels(const XImage& picture)
{
    if (picture.width < 3 || picture.height < 3)
        return 0;
    const unsigned char* corner = picture.at(2, 2);
    return picture.countDiffering(corner[0], corner[1], corner[2], 12);
}

} // namespace

TEST(Startup, NoArgumentsShowsAnEmptySceneTitledByTheApplication)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start());
    XWindowInfo frame = waitForFrame(display, app, "Scenewright");
    ASSERT_NE(frame.id, 0u) << "running " << app.running() << " exit " << app.exitCode() << " " << app.errors() << display.describe(app.pid());
    XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
    EXPECT_NE(viewer.id, 0u) << "the viewer window's title is the name and its outer size";
    closeWith(app, frame, "alt+x");
    EXPECT_EQ(app.exitCode(), 0) << app.errors();
    EXPECT_TRUE(fileExists(app.path("init.ini"))) << "the first normal exit leaves init.ini beside the program";
}

TEST(Startup, ACleanStartAndEndPrintNothing)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start({dataFile("cow.osg")}));
    XWindowInfo frame = waitForFrame(display, app, "cow.osg - Scenewright");
    ASSERT_NE(frame.id, 0u) << app.errors();
    ASSERT_NE(display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout).id, 0u);
    display.requestClose(frame.id);
    ASSERT_TRUE(app.waitForExit(15000));
    EXPECT_EQ(app.exitCode(), 0);
    // the toolkit's critical messages included, which go around the
    // program's message window straight to the process's error output
    EXPECT_EQ(app.errors(), "");
    EXPECT_EQ(app.output(), "");
}

TEST(Startup, SceneOnTheCommandLineIsLoadedAndNamesTheTitle)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start({dataFile("cow.osg")}));
    XWindowInfo frame = waitForFrame(display, app, "cow.osg - Scenewright");
    ASSERT_NE(frame.id, 0u) << "running " << app.running() << " exit " << app.exitCode() << " " << app.errors() << display.describe(app.pid());
    app.stop();
}

TEST(Startup, SecondFileIsLoadedOnlyWhenTheFirstFails)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    {
        AppProcess app;
        ASSERT_TRUE(app.start({dataFile("glider.osg"), dataFile("cow.osg")}));
        EXPECT_NE(waitForFrame(display, app, "glider.osg - Scenewright").id, 0u);
        app.stop();
    }
    {
        AppProcess app;
        ASSERT_TRUE(app.start({dataFile("no-such-scene.osg"), dataFile("cow.osg")}));
        EXPECT_NE(waitForFrame(display, app, "cow.osg - Scenewright").id, 0u);
        app.stop();
    }
}

TEST(Startup, MissingSceneLeavesTheTitleAtTheApplicationName)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app("Editor");
    ASSERT_TRUE(app.start({dataFile("no-such-scene.osg")}));
    XWindowInfo frame = waitForFrame(display, app, "Editor");
    EXPECT_NE(frame.id, 0u) << "appName is the executable's own name";
    app.stop();
}

TEST(Startup, RelativeSceneNameIsTheExecutablesFolders)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    writeFile(app.path("local.osg"), readFile(dataFile("glider.osg")));
    std::string elsewhere = makeTempDir("sw-cwd-");
    ASSERT_TRUE(app.start({"local.osg"}, elsewhere));
    EXPECT_NE(waitForFrame(display, app, "local.osg - Scenewright").id, 0u);
    app.stop();
    removeTree(elsewhere);
}

TEST(Startup, UnknownOptionEndsStartUpWithTheParsersMessage)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start({"--no-such-option", dataFile("glider.osg")}));
    bool ended = false;
    std::vector<XWindowInfo> shown = windowsUntilExit(display, app, startTimeout, ended);
    ASSERT_TRUE(ended) << "the program went on running";
    EXPECT_NE(app.exitCode(), 0);
    EXPECT_NE(app.output().find("--no-such-option"), std::string::npos) << app.output();
    // the viewer window comes with the frame's construction; the frame
    // itself is shown only once the command line is accepted
    for (const XWindowInfo& window : shown)
        EXPECT_FALSE(window.mapped && !(window.width == 640 && window.height == 480))
            << "a window other than the viewer's was shown:\n" << describe(shown);
}

TEST(Startup, SecondCopyEndsAtOnceAndSilently)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess first;
    ASSERT_TRUE(first.start());
    XWindowInfo frame = waitForFrame(display, first, "Scenewright");
    ASSERT_NE(frame.id, 0u) << first.errors();

    // the same user (HOME) starts the program again
    AppProcess second;
    second.writeConfig("");
    std::string home = first.path("home");
    ASSERT_TRUE(second.start({}, std::string(), home));
    bool ended = false;
    std::vector<XWindowInfo> shown = windowsUntilExit(display, second, startTimeout, ended);
    ASSERT_TRUE(ended) << "the second copy went on running";
    // (the toolkit keeps a hidden window of its own for every connection)
    for (const XWindowInfo& window : shown)
        EXPECT_FALSE(window.mapped) << "the second copy showed a window:\n" << describe(shown);
    EXPECT_EQ(second.exitCode(), 0) << "ending because a copy runs is no failure";
    EXPECT_TRUE(second.output().empty());
    EXPECT_TRUE(second.errors().empty()) << second.errors();
    EXPECT_TRUE(first.running()) << first.exitCode() << " " << first.errors();
    first.stop();
}

TEST(Startup, ClosingTheViewerWindowEndsTheRunAsExitDoes)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start());
    XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
    ASSERT_NE(viewer.id, 0u);
    display.requestClose(viewer.id);
    ASSERT_TRUE(app.waitForExit(15000));
    EXPECT_EQ(app.exitCode(), 0);
    std::string ini = app.readConfig();
    EXPECT_NE(ini.find("[wxOsgViewerWindow]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Scenewright]"), std::string::npos) << ini;
}

TEST(Startup, SceneIsRenderedInTheViewerWindow)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start({dataFile("cow.osg")}));
    XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
    ASSERT_NE(viewer.id, 0u);
    // the corner shows the clear colour; the model covers a good part of the rest
    EXPECT_TRUE(eventually(
        [&] {
            XImage picture = display.capture(viewer.id);
            if (picture.width < 3 || picture.height < 3)
                return false;
            const unsigned char* corner = picture.at(2, 2);
            size_t model = picture.countDiffering(corner[0], corner[1], corner[2], 12);
            return model > picture.rgb.size() / 3 / 20;
        },
        startTimeout))
        << "less than 5% of the view differs from the background";
    app.stop();
}

TEST(Startup, TheSceneIsDrawnBeforeTheRestOfTheEditorIsShown)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start({dataFile("dumptruck.osg")}));
    // the first picture of the viewer window that shows the model, and
    // whether any other window of the program was on the screen by then
    bool drawn = false, othersShown = false;
    for (int waited = 0; waited < startTimeout && !drawn && app.running(); waited += 2)
    {
        unsigned long viewer = 0;
        bool others = false;
        for (const XWindowInfo& window : display.windows(app.pid()))
        {
            if (window.title == "Scenewright - 640 x 480")
                viewer = window.id;
            else
                others = true;
        }
        if (viewer)
        {
            XImage picture = display.capture(viewer);
            if (modelPixels(picture) * 100 > static_cast<size_t>(picture.width) * picture.height)
            {
                drawn = true;
                othersShown = others;
            }
        }
        if (!drawn)
            pause(2);
    }
    ASSERT_TRUE(drawn) << "the model never showed: " << app.errors() << display.describe(app.pid());
    EXPECT_FALSE(othersShown) << "the main frame was shown before the scene was drawn: "
                              << display.describe(app.pid());
    // and the frame that comes after names the scene it drew
    EXPECT_NE(display.waitForWindow(app.pid(), "dumptruck.osg - Scenewright", true, startTimeout).id, 0u);
    app.stop();
}

TEST(Startup, TheViewerWindowIsOnTheScreenWhileTheFirstSceneIsStillBeingRead)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    // the program runs the probe beside its real executable: a file of its
    // own here (a hard link, or a copy across file systems), beside a probe
    // that waits for the test before it reads
    ASSERT_EQ(std::remove(app.executablePath().c_str()), 0);
    if (::link(executable().c_str(), app.executablePath().c_str()) != 0)
    {
        std::filesystem::copy_file(executable(), app.executablePath());
        std::filesystem::permissions(app.executablePath(), std::filesystem::perms::owner_all);
    }
    const std::string started = app.path("probe-started"), go = app.path("go");
    const std::string held = app.installDir() + "/zelprobe";
    // held for a minute at most, should the test end before letting it go
    writeFile(held, "#!/bin/sh\ntouch '" + started + "'\ni=0\nwhile [ ! -e '" + go +
                        "' ] && [ $i -lt 3000 ]; do sleep 0.02; i=$((i+1)); done\nexec '" + probe() +
                        "' \"$@\"\n");
    ASSERT_EQ(::chmod(held.c_str(), 0755), 0);
    ASSERT_TRUE(app.start({dataFile("cow.osg")}));
    ASSERT_TRUE(eventually([&] { return fileExists(started); }, startTimeout)) << "the probe was not run";

    // the scene is not read yet: the viewer window comes up all the same,
    // and the frame, which shows the scene, waits for it
    XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
    EXPECT_NE(viewer.id, 0u) << "no viewer window while the probe was held: " << display.describe(app.pid());
    EXPECT_EQ(display.waitForWindow(app.pid(), "cow.osg - Scenewright", true, 0).id, 0u)
        << "the frame named a scene not read yet";

    writeFile(go, "");
    EXPECT_NE(waitForFrame(display, app, "cow.osg - Scenewright").id, 0u)
        << "the scene was not opened once the probe went on: " << app.errors() << display.describe(app.pid());
    app.stop();
}

TEST(Startup, TheStartUpViewOfTheDefaultSettingsIsWhereTheSceneIsFirstSeenFrom)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    // a placement behind the model, looking away from it: the view shows
    // only the clear colour while the placement holds
    writeFile(app.path("defaults.zel"), "ViewManager {\n  Position 0 0 -1000\n  Rotation 0 0 0 1\n  Distance 1\n}\n");
    ASSERT_TRUE(app.start({dataFile("cow.osg")}));
    ASSERT_NE(display.waitForWindow(app.pid(), "cow.osg - Scenewright", true, startTimeout).id, 0u)
        << app.errors();
    XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
    ASSERT_NE(viewer.id, 0u);
    // pictures drawn once the frame is up, after the load placed the camera
    pause(500);
    XImage picture = display.capture(viewer.id);
    ASSERT_GT(picture.width, 3);
    EXPECT_EQ(modelPixels(picture), 0u) << "the scene was framed instead of seen from the start-up view";
    app.stop();
}

TEST(Startup, CtrlOOpensASceneNotTheOptimiser)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start());
    XWindowInfo frame = display.waitForWindow(app.pid(), "Scenewright", true, startTimeout);
    ASSERT_NE(frame.id, 0u) << "running " << app.running() << " exit " << app.exitCode() << " " << app.errors() << display.describe(app.pid());
    xdotool("windowfocus --sync " + std::to_string(frame.id));
    xdotool("key --window " + std::to_string(frame.id) + " ctrl+o");
    XWindowInfo dialog = display.waitForWindow(app.pid(), "Load a scene file", true, 10000);
    EXPECT_NE(dialog.id, 0u);
    EXPECT_EQ(display.waitForWindow(app.pid(), "Optimize Sub Tree", true, 500).id, 0u);
    app.stop();
}

TEST(Startup, F5ShowsAndHidesTheProducerSettings)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start());
    XWindowInfo frame = display.waitForWindow(app.pid(), "Scenewright", true, startTimeout);
    ASSERT_NE(frame.id, 0u);
    auto press = [&](const char* key) {
        xdotool("windowfocus --sync " + std::to_string(frame.id));
        xdotool(std::string("key ") + key);
    };
    press("F5");
    XWindowInfo dialog = display.waitForWindow(app.pid(), "Producer Settings", true, 10000);
    ASSERT_NE(dialog.id, 0u) << "F5 shows the dialog";
    press("F5");
    bool hidden = false;
    for (int i = 0; i < 100 && !hidden; ++i, pause(50))
        hidden = !display.info(dialog.id).mapped;
    EXPECT_TRUE(hidden) << "F5 again hides it";

    // it stays hidden at the next start, and shown when it was left shown
    press("F5");
    ASSERT_NE(display.waitForWindow(app.pid(), "Producer Settings", true, 10000).id, 0u);
    display.requestClose(frame.id);
    ASSERT_TRUE(app.waitForExit(15000));
    EXPECT_NE(app.readConfig().find("[wxZelProducerDialog]\nShown=1"), std::string::npos) << app.readConfig();
    ASSERT_TRUE(app.start());
    EXPECT_NE(display.waitForWindow(app.pid(), "Producer Settings", true, startTimeout).id, 0u);
    app.stop();
}

namespace {

/** One camera in a window of its own, named so that the test finds it. */
const char* const oneWindowConfig = "Camera \"Main\"\n"
                                    "{\n"
                                    "    RenderSurface \"Configured Window\"\n"
                                    "    {\n"
                                    "        Visual { SetSimple }\n"
                                    "        Screen 0;\n"
                                    "        WindowRectangle 100 100 320 240;\n"
                                    "        Border on;\n"
                                    "    }\n"
                                    "}\n";

/** A still path that holds the camera behind the model, looking away. */
const char* const lookingAwayPath = "0 0 0 -1000 0 0 0 1\n"
                                    "1 0 0 -1000 0 0 0 1\n";

} // namespace

TEST(Startup, CameraConfigurationOptionMakesTheViewerFromTheFileAndLoadsTheScene)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    writeFile(app.path("one.cfg"), oneWindowConfig);
    ASSERT_TRUE(app.start({"-c", "one.cfg", dataFile("cow.osg")}));
    XWindowInfo frame = waitForFrame(display, app, "cow.osg - Scenewright");
    ASSERT_NE(frame.id, 0u) << "exit " << app.exitCode() << " " << app.output() << app.errors();
    // OSG's windows name no process: the X server says whose they are
    XWindowInfo configured = display.waitFor(
        0,
        [&](const XWindowInfo& window) {
            return window.title == "Configured Window" && display.clientPid(window.id) == app.pid();
        },
        startTimeout);
    EXPECT_NE(configured.id, 0u) << "no window of the configuration:\n" << display.describe(0);
    EXPECT_EQ(configured.width, 320);
    EXPECT_EQ(configured.height, 240);
    EXPECT_EQ(display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, 500).id, 0u)
        << "the viewer window stays while the configuration's windows are used:\n" << display.describe(app.pid());
    display.requestClose(frame.id);
    ASSERT_TRUE(app.waitForExit(15000));
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_EQ(app.output(), "");
}

TEST(Startup, AnimationPathOptionPlaysThePathOverTheScene)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    writeFile(app.path("away.path"), lookingAwayPath);
    ASSERT_TRUE(app.start({"-p", "away.path", dataFile("cow.osg")}));
    ASSERT_NE(waitForFrame(display, app, "cow.osg - Scenewright").id, 0u) << app.output() << app.errors();
    XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
    ASSERT_NE(viewer.id, 0u);
    // every picture drawn (not black) from the second second after the frame
    // is up: the path holds the camera where the model is out of sight (the
    // first frame, drawn while the rest of the editor is made, may still
    // show the scene framed on a busy machine)
    int drawn = 0;
    size_t most = 0;
    for (int i = 0; i < 40; ++i, pause(100))
    {
        if (i < 10)
            continue;
        XImage picture = display.capture(viewer.id);
        if (picture.width < 3 || picture.height < 3)
            continue;
        const unsigned char* corner = picture.at(2, 2);
        if (corner[0] == 0 && corner[1] == 0 && corner[2] == 0)
            continue;
        ++drawn;
        most = std::max(most, modelPixels(picture));
    }
    EXPECT_GT(drawn, 0) << "the view was never drawn";
    EXPECT_EQ(most, 0u) << "the scene was framed instead of seen from the path";
    app.stop();
}

TEST(Startup, BadViewerOptionsEndStartUpWithTheParsersMessage)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{dataFile("cow.osg"), "-c"}, "argument to `-c` is missing"},
        {{"-c", "no-such.cfg", dataFile("cow.osg")}, "cannot read the camera configuration no-such.cfg"},
        {{"-p", "no-such.path", dataFile("cow.osg")}, "cannot read the animation path no-such.path"},
        {{"-p", dataFile("cow.osg")}, "cannot read the animation path"},
    };
    XDisplay display;
    ASSERT_TRUE(display.valid());
    for (const Case& c : cases)
    {
        AppProcess app;
        ASSERT_TRUE(app.start(c.args));
        ASSERT_TRUE(app.waitForExit(startTimeout)) << c.message << ": the program went on running";
        EXPECT_NE(app.exitCode(), 0) << c.message;
        EXPECT_NE(app.output().find(c.message), std::string::npos) << c.message << ": " << app.output();
    }
}

TEST(Startup, StereoOptionSplitsTheViewInTwo)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    // the model pixels of the middle columns: the model's middle in one
    // view, the edge between the eyes' halves in a horizontal split
    auto middleModelPixels = [&](const std::vector<std::string>& args, std::string& where) {
        AppProcess app;
        where = args.front();
        if (!app.start(args))
            return static_cast<size_t>(-1);
        XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
        if (viewer.id == 0 || display.waitForWindow(app.pid(), "cow.osg - Scenewright", true, startTimeout).id == 0)
            return static_cast<size_t>(-1);
        pause(500);
        XImage picture = display.capture(viewer.id);
        app.stop();
        if (picture.width < 16)
            return static_cast<size_t>(-1);
        const unsigned char* corner = picture.at(2, 2);
        size_t count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = picture.width / 2 - 2; x <= picture.width / 2 + 2; ++x)
            {
                const unsigned char* pixel = picture.at(x, y);
                for (int c = 0; c < 3; ++c)
                    if (std::abs(pixel[c] - corner[c]) > 12)
                    {
                        ++count;
                        break;
                    }
            }
        return count;
    };
    std::string where;
    size_t mono = middleModelPixels({dataFile("cow.osg")}, where);
    ASSERT_NE(mono, static_cast<size_t>(-1)) << where;
    ASSERT_GT(mono, 100u) << "the model covers the middle of a single view";
    size_t split = middleModelPixels({"--stereo", "HORIZONTAL_SPLIT", dataFile("cow.osg")}, where);
    ASSERT_NE(split, static_cast<size_t>(-1)) << where;
    EXPECT_LT(split, mono / 10) << "the view was not split between the eyes";
}
