// The real program with the desktop around it, two processes at a time: a
// second copy hands its files to the running one, and a run killed after an
// edit offers the changes back at the next start.
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace swtest;

namespace {

const int startTimeout = 20000;

std::string id(const XWindowInfo& window)
{
    return std::to_string(window.id);
}

/** The title of the program's main frame when it names a file ("NAME -
 *  Scenewright", "*NAME - Scenewright"), empty when none does. */
std::string frameTitle(const XDisplay& display, AppProcess& app)
{
    const std::string ending = " - Scenewright";
    for (const XWindowInfo& window : display.windows(app.pid()))
        if (window.title.size() > ending.size() &&
            window.title.compare(window.title.size() - ending.size(), ending.size(), ending) == 0)
            return window.title;
    return std::string();
}

bool titleBecomes(const XDisplay& display, AppProcess& app, const std::string& title, int timeoutMs = startTimeout)
{
    return eventually([&]() { return frameTitle(display, app) == title; }, timeoutMs);
}

/** Removes the first attribute of class `className` through the scene tree:
 *  found with the tree's search (Ctrl+F, its class, Enter chooses it, Escape
 *  ends the search and gives the tree the keyboard), then Delete. */
void removeAttribute(const XWindowInfo& frame, const std::string& className)
{
    xdotool("windowfocus --sync " + id(frame));
    xdotool("key ctrl+f");
    pause(300);
    xdotool("type --delay 30 -- '" + className + "'");
    pause(300);
    xdotool("key Return");
    pause(300);
    xdotool("key Escape");
    pause(300);
    xdotool("key Delete");
}

/** The message box the program asks with: its caption is the program's
 *  name, as the frame's title for a scene without a file is. */
XWindowInfo waitForQuestion(const XDisplay& display, AppProcess& app, unsigned long frameId)
{
    return display.waitFor(
        app.pid(), [&](const XWindowInfo& w) { return w.title == "Scenewright" && w.id != frameId && w.height < 400; },
        startTimeout);
}

/** Answers with `key` pressed on the focused question. Not "key --window":
 *  xdotool fakes a key in the server only for the window that has the
 *  focus, and the question, gone on the press, no longer has it at the
 *  release, so the release went to the dead window as a sent event and the
 *  server kept the key held down. The held key repeated into the next
 *  question and closed it unasked (Escape), or held Alt over the next
 *  test's keys (alt+n). */
void answer(const XWindowInfo& question, const std::string& key)
{
    xdotool("windowfocus --sync " + id(question));
    xdotool("key " + key);
}

std::string recoveryFolder(AppProcess& app)
{
    return app.path("home") + "/.local/share/scenewright/recovery";
}

} // namespace

TEST(Desktop, ASecondCopyHandsItsFileToTheRunningOneAndEnds)
{
    ASSERT_TRUE(waitForDisplay());
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess first;
    ASSERT_TRUE(first.start({dataFile("cow.osg")}));
    ASSERT_TRUE(titleBecomes(display, first, "cow.osg - Scenewright")) << first.errors();

    // the same user (HOME) starts the program again, from a folder of its
    // own: a relative name is taken from the second copy's folder
    struct Case
    {
        std::vector<std::string> arguments;
        std::string title;
    };
    AppProcess second;
    second.writeConfig("");
    const std::string home = first.path("home");
    const std::string relative = second.path("moved.osg");
    writeFile(relative, readFile(dataFile("glider.osg")));
    const std::vector<Case> cases = {
        {{dataFile("glider.osg")}, "glider.osg - Scenewright"},
        {{"moved.osg"}, "moved.osg - Scenewright"},
        // options are the second copy's, never a file; the first file opens
        {{"--stereo", "OFF", dataFile("dumptruck.osg"), dataFile("cow.osg")}, "dumptruck.osg - Scenewright"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(second.start(c.arguments, std::string(), home));
        ASSERT_TRUE(second.waitForExit(startTimeout)) << "the second copy went on running";
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(second.errors(), "");
        EXPECT_TRUE(titleBecomes(display, first, c.title)) << frameTitle(display, first);
    }
    EXPECT_TRUE(first.running());
    first.stop();
}

TEST(Desktop, AModifiedSceneIsAskedAboutBeforeTheHandedFileOpens)
{
    ASSERT_TRUE(waitForDisplay());
    XDisplay display;
    AppProcess first;
    const std::string scene = first.path("cow.osg");
    writeFile(scene, readFile(dataFile("cow.osg")));
    ASSERT_TRUE(first.start({scene}));
    ASSERT_TRUE(titleBecomes(display, first, "cow.osg - Scenewright")) << first.errors();
    const XWindowInfo frame = display.waitForWindow(first.pid(), "cow.osg - Scenewright", true, startTimeout);
    removeAttribute(frame, "Texture2D");
    ASSERT_TRUE(titleBecomes(display, first, "*cow.osg - Scenewright"));

    AppProcess second;
    second.writeConfig("");
    ASSERT_TRUE(second.start({dataFile("glider.osg")}, std::string(), first.path("home")));
    EXPECT_TRUE(second.waitForExit(startTimeout));
    EXPECT_EQ(second.exitCode(), 0);
    // "Save changes to cow.osg?": Cancel keeps the scene, as for Open
    XWindowInfo question = waitForQuestion(display, first, frame.id);
    ASSERT_NE(question.id, 0u) << display.describe(first.pid());
    answer(question, "Escape");
    pause(500);
    EXPECT_EQ(frameTitle(display, first), "*cow.osg - Scenewright");

    // again, and No: the handed file opens, the change is not saved
    ASSERT_TRUE(second.start({dataFile("glider.osg")}, std::string(), first.path("home")));
    EXPECT_TRUE(second.waitForExit(startTimeout));
    question = waitForQuestion(display, first, frame.id);
    ASSERT_NE(question.id, 0u) << display.describe(first.pid());
    answer(question, "alt+n");
    EXPECT_TRUE(titleBecomes(display, first, "glider.osg - Scenewright")) << frameTitle(display, first);
    EXPECT_NE(readFile(scene).find("Texture2D"), std::string::npos) << "nothing was saved";
    first.stop();
}

TEST(Desktop, ARunKilledAfterAnEditOffersItsChangesAtTheNextStart)
{
    ASSERT_TRUE(waitForDisplay());
    XDisplay display;
    AppProcess app;
    const std::string scene = app.path("cow.osg");
    const std::string original = readFile(dataFile("cow.osg"));
    ASSERT_NE(original.find("Texture2D"), std::string::npos);
    writeFile(scene, original);
    setenv("SCENEWRIGHT_RECOVERY_SECONDS", "1", 1);
    ASSERT_TRUE(app.start({scene}));
    const XWindowInfo frame = display.waitForWindow(app.pid(), "cow.osg - Scenewright", true, startTimeout);
    ASSERT_NE(frame.id, 0u) << app.errors();
    const std::string folder = recoveryFolder(app);
    pause(1500);
    EXPECT_FALSE(fileExists(folder + "/scene.note")) << "an unmodified scene is not copied";

    removeAttribute(frame, "Texture2D");
    ASSERT_TRUE(titleBecomes(display, app, "*cow.osg - Scenewright"));
    ASSERT_TRUE(eventually([&]() { return fileExists(folder + "/scene.note"); }, 10000))
        << "no copy within the interval";
    struct stat status;
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the copy is the user's alone";
    app.kill();
    ASSERT_TRUE(app.waitForExit(5000));
    EXPECT_EQ(readFile(scene), original) << "the user's file is never written by the copy";

    // the next start asks; Yes brings the scene back, modified, as cow.osg
    ASSERT_TRUE(app.start());
    XWindowInfo question = waitForQuestion(display, app, 0);
    ASSERT_NE(question.id, 0u) << display.describe(app.pid());
    answer(question, "alt+y");
    ASSERT_TRUE(titleBecomes(display, app, "*cow.osg - Scenewright")) << frameTitle(display, app);

    // Save writes the user's file, and the copy goes
    const XWindowInfo restored = display.waitForWindow(app.pid(), "*cow.osg - Scenewright", true, startTimeout);
    xdotool("windowfocus --sync " + id(restored));
    xdotool("key --window " + id(restored) + " ctrl+s");
    EXPECT_TRUE(titleBecomes(display, app, "cow.osg - Scenewright")) << frameTitle(display, app);
    EXPECT_TRUE(eventually([&]() { return readFile(scene).find("Texture2D") == std::string::npos; }, 5000))
        << "the saved file still has the texture";
    EXPECT_NE(readFile(scene).find("Material"), std::string::npos);
    EXPECT_FALSE(fileExists(folder + "/scene.note"));
    EXPECT_FALSE(fileExists(folder + "/scene.osgb"));

    // an edit, a copy, and a clean exit (Exit, No to saving): the copy goes
    const XWindowInfo saved = display.waitForWindow(app.pid(), "cow.osg - Scenewright", true, startTimeout);
    removeAttribute(saved, "Material");
    ASSERT_TRUE(titleBecomes(display, app, "*cow.osg - Scenewright"));
    EXPECT_TRUE(eventually([&]() { return fileExists(folder + "/scene.note"); }, 10000));
    xdotool("windowfocus --sync " + id(saved));
    xdotool("key --window " + id(saved) + " alt+x");
    xdotool("keyup alt+x");
    question = waitForQuestion(display, app, saved.id);
    ASSERT_NE(question.id, 0u) << display.describe(app.pid());
    answer(question, "alt+n");
    EXPECT_TRUE(app.waitForExit(15000));
    EXPECT_FALSE(fileExists(folder + "/scene.note"));
    EXPECT_FALSE(fileExists(folder + "/scene.osgb"));
    EXPECT_NE(readFile(scene).find("Material"), std::string::npos) << "No saved nothing";
    unsetenv("SCENEWRIGHT_RECOVERY_SECONDS");
}
