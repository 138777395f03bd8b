// The layout of the main frame kept in init.ini from one run to the next,
// and a damaged init.ini survived.
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace swtest;

namespace {

// Shared by the wait for the main frame, the wait for a reopened dialog and each of the two F5
// waits in answersKeys, which can therefore take up to about twice this long.
const int startTimeout = 20000;

// No scene is given, so the frame is known by the application's name alone. A start that fails
// gives back a default XWindowInfo, and callers check only the id against 0. Called again with the
// same AppProcess, it starts the program on the settings that the run before has left, which the
// tests of a second start rely on.
XWindowInfo startAndWaitForFrame(const XDisplay& display, AppProcess& app)
{
    if (!app.start())
        return XWindowInfo();
    return display.waitForWindow(app.pid(), app.appName(), true, startTimeout);
}

/** Whether the program answers keys: F5 shows the producer dialog and F5
 *  again hides it. Asked before the one key that ends the program, which
 *  then must not be lost, as a user's would not. */
bool answersKeys(const XDisplay& display, AppProcess& app, const XWindowInfo& frame)
{
    const std::string id = std::to_string(frame.id);
    // The order matters: the dialog must be hidden on entry, since a first F5 would otherwise hide
    // it and the wait for it to show would fail. Ending on false leaves it hidden again, so the
    // check does not change what is open when the program ends.
    for (bool shown : {true, false})
    {
        xdotool("windowfocus --sync " + id);
        xdotool("key --window " + id + " F5");
        // A timeout of 0 asks for the state at this moment, and eventually() does the repeating.
        // The second pass waits for the window to be gone, which waitForWindow cannot wait for by
        // itself.
        auto dialogShown = [&]() {
            return display.waitForWindow(app.pid(), "Producer Settings", true, 0).id != 0;
        };
        if (!eventually([&]() { return dialogShown() == shown; }, startTimeout))
            return false;
    }
    return true;
}

void exitWithAltX(AppProcess& app, const XWindowInfo& frame)
{
    const std::string id = std::to_string(frame.id);
    xdotool("windowfocus --sync " + id);
    xdotool("key --window " + id + " alt+x");
    // the program ends on the key: xdotool, finding its window gone, may
    // leave the keys pressed on the display for the tests that follow
    xdotool("keyup alt+x");
    // FAIL() returns from this helper only, so the calling test goes on and its later checks may
    // report failures that follow from this one.
    if (!app.waitForExit(30000))
        FAIL() << "the program did not end on Alt+X";
}

/** The value of `key` in `section` of an ini text, or empty. */
std::string iniValue(const std::string& ini, const std::string& section, const std::string& key)
{
    std::string header = "[" + section + "]";
    size_t start = section.empty() ? 0 : ini.find(header);
    if (start == std::string::npos)
        return std::string();
    // The section ends before the next line that opens with a bracket, so a key of the same name
    // in a later section is not taken. In "[Scenewright]\nShown=1\n[Other]" the header is at 0 and
    // the next section's newline at 21, which leaves "[Scenewright]\nShown=1" as the body.
    size_t end = ini.find("\n[", start + 1);
    std::string body = ini.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The newline before the key and the equals sign after it make the whole name match: looking
    // for "Size" does not stop at "FrameSize=". A missing key, a missing section and an empty
    // value all give an empty string.
    size_t at = body.find("\n" + key + "=");
    if (at == std::string::npos)
        return std::string();
    // Steps over the newline, the key and the equals sign: for "Shown" found at 13 the value
    // starts at 13 + 5 + 2 = 20. When no newline follows the value, the length below is still
    // larger than what remains, and substr takes the rest of the body.
    at += key.size() + 2;
    return body.substr(at, body.find('\n', at) - at);
}

} // namespace

TEST(Layout, FirstRunUsesTheDefaultGeometryAndKeepsItAtExit)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    XWindowInfo frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u) << "running " << app.running() << " exit " << app.exitCode() << " " << app.errors() << display.describe(app.pid());
    frame = display.info(frame.id);
    // The default frame stands to the right of the viewer, whose rectangle is checked at the end
    // of this test: the viewer covers 16 to 16 + 640 = 656, and a gap of 16 gives 672. The height
    // follows the screen, so a screen 768 high gives 704.
    EXPECT_EQ(frame.x, 672);
    EXPECT_EQ(frame.y, 16);
    EXPECT_EQ(frame.width, 336);
    EXPECT_EQ(frame.height, display.screenHeight() - 64);
    ASSERT_TRUE(answersKeys(display, app, frame)) << "F5 shows and hides the producer dialog";
    exitWithAltX(app, frame);

    // Read only once exitWithAltX has waited for the program to end, so that what it saves on its
    // way out is in the file.
    std::string ini = app.readConfig();
    EXPECT_EQ(iniValue(ini, "Scenewright", "SplitterPos"), "200");
    EXPECT_EQ(iniValue(ini, "Scenewright", "Shown"), "1");
    // FrameSize holds x, y, width and height in this order, the same four numbers that the display
    // reported above.
    EXPECT_EQ(iniValue(ini, "Scenewright", "FrameSize"),
              "672,16,336," + std::to_string(display.screenHeight() - 64));
    EXPECT_EQ(iniValue(ini, "wxOsgViewerWindow", "FrameSize"), "16,16,640,480");
}

TEST(Layout, MovedFrameComesBackAtTheNextStart)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    XWindowInfo frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u) << "running " << app.running() << " exit " << app.exitCode() << " " << app.errors() << display.describe(app.pid());
    ASSERT_TRUE(answersKeys(display, app, frame)) << "F5 shows and hides the producer dialog";
    std::string id = std::to_string(frame.id);
    xdotool("windowmove --sync " + id + " 100 120");
    xdotool("windowsize --sync " + id + " 420 600");
    // The --sync option waits for the window to change on the display, not for the program to have
    // handled the change; the pause leaves it time for that before the key that ends it.
    pause(300);
    exitWithAltX(app, frame);
    EXPECT_EQ(iniValue(app.readConfig(), "Scenewright", "FrameSize"), "100,120,420,600");

    // The same AppProcess is started a second time, so it finds the init.ini just checked. Nothing
    // is read from the file after this run, hence the plain stop() at the end in place of Alt+X.
    frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u) << "running " << app.running() << " exit " << app.exitCode() << " " << app.errors() << display.describe(app.pid());
    pause(300);
    frame = display.info(frame.id);
    EXPECT_EQ(frame.x, 100);
    EXPECT_EQ(frame.y, 120);
    EXPECT_EQ(frame.width, 420);
    EXPECT_EQ(frame.height, 600);
    app.stop();
}

/** A damaged init.ini never stops the program; what cannot be used leaves
 *  the default geometry. */
struct DamagedConfig
{
    // Names the case in failure messages and, with its spaces replaced, in the test's own name, so
    // it must differ from the other rows even after that.
    const char* name;
    // Written to init.ini as it stands, except for two markers that the test compares with first:
    // "<missing>" writes no file and "<directory>" makes a folder of that name.
    std::string content;
    int x, y, width, height;   // expected frame; height -1: the default height
};

std::string binaryConfig()
{
    const char data[] = "\0\xff\xfe\x00[Scenewright]\x00FrameSize=1,2,3,4\xc3\x28";
    // The length is passed because the data begins with a null byte: built from the pointer alone,
    // the string would be empty. The 1 taken off is the terminator that the compiler adds to the
    // literal.
    return std::string(data, sizeof(data) - 1);
}

class DamagedConfigTest : public testing::TestWithParam<DamagedConfig>
{
};

TEST_P(DamagedConfigTest, StartsWithUsableGeometry)
{
    const DamagedConfig& c = GetParam();
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    // With a folder in its place, the path exists but cannot be opened for writing as a file. The
    // exit code checked at the end covers that case too, when the layout has nowhere to go.
    if (c.content == "<directory>")
        mkdir(app.path("init.ini").c_str(), 0700);
    else if (c.content != "<missing>")
        app.writeConfig(c.content);

    XWindowInfo frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u) << c.name;
    pause(200);
    frame = display.info(frame.id);
    // The table cannot hold the default height, since it depends on the screen the test runs on;
    // -1 stands for it and is worked out here.
    int height = c.height < 0 ? display.screenHeight() - 64 : c.height;
    EXPECT_EQ(frame.x, c.x) << c.name;
    EXPECT_EQ(frame.y, c.y) << c.name;
    EXPECT_EQ(frame.width, c.width) << c.name;
    EXPECT_EQ(frame.height, height) << c.name;
    ASSERT_TRUE(answersKeys(display, app, frame)) << c.name << ": F5 shows and hides the producer dialog";
    exitWithAltX(app, frame);
    EXPECT_EQ(app.exitCode(), 0) << c.name;
}

// Rows that expect 672, 16, 336 and -1 are those whose rectangle is refused as a whole. The one
// partly off screen is cut to its visible part instead: from -100 with width 500 the right edge is
// at 400, from -50 with height 500 the bottom is at 450, which gives 0, 0, 400, 450.
INSTANTIATE_TEST_SUITE_P(
    Layout, DamagedConfigTest,
    testing::Values(
        DamagedConfig{"missing", "<missing>", 672, 16, 336, -1},
        DamagedConfig{"directory", "<directory>", 672, 16, 336, -1},
        DamagedConfig{"garbage", "@@@\n\x01\x02\x7f garbage\n[Scenewright\nFrameSize=a,b\n=\n[[]]\n", 672, 16, 336, -1},
        DamagedConfig{"three numbers", "[Scenewright]\nFrameSize=10,20,300\nShown=1\n", 672, 16, 336, -1},
        DamagedConfig{"huge numbers", "[Scenewright]\nFrameSize=99999999999999,5,400,500\n", 672, 16, 336, -1},
        DamagedConfig{"off every screen", "[Scenewright]\nFrameSize=5000,5000,300,300\n", 672, 16, 336, -1},
        DamagedConfig{"negative size", "[Scenewright]\nFrameSize=10,10,-300,-300\n", 672, 16, 336, -1},
        DamagedConfig{"partly off screen", "[Scenewright]\nFrameSize=-100,-50,500,500\n", 0, 0, 400, 450},
        DamagedConfig{"binary", binaryConfig(), 672, 16, 336, -1}),
    [](const testing::TestParamInfo<DamagedConfig>& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "three
        // numbers" becomes "three_numbers".
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

/** A maximised frame needs a window manager to be maximised by: the tests
 *  of this fixture run one for their own length, and stop it whatever
 *  happens to them. */
class WithWindowManager : public testing::Test
{
protected:
    // Both the assertion and the skip in here keep the test's body from running, but GoogleTest
    // still calls TearDown, so _manager must be right on each way out.
    void SetUp() override
    {
        _manager = fork();
        if (_manager == 0)
        {
            execlp("openbox", "openbox", static_cast<char*>(nullptr));
            // Reached only when execlp fails, as it does not return otherwise. _exit ends the
            // child without running the exit handlers and flushing the buffers it has copied from
            // the test program.
            _exit(127);
        }
        ASSERT_GT(_manager, 0);
        pause(1000);
        int status = 0;
        // WNOHANG makes this a look and not a wait: the result is 0 while the manager runs, and
        // its pid once it has ended, as it has with 127 when openbox could not be started. The
        // pause before gives such an early end time to happen.
        if (waitpid(_manager, &status, WNOHANG) == _manager)
        {
            // The call above has already reaped the child, so its pid may be given to another
            // process; 0 keeps TearDown from signalling it.
            _manager = 0;
            GTEST_SKIP() << "no window manager (openbox) to maximise with";
        }
    }

    void TearDown() override
    {
        // Also catches the -1 of a failed fork. This must come before kill(), for which -1 means
        // every process that may be signalled and 0 the test's own process group.
        if (_manager <= 0)
            return;
        kill(_manager, SIGTERM);
        // Waits for the manager's end, so that no zombie stays behind and the next test does not
        // start with the old manager still on the display.
        waitpid(_manager, nullptr, 0);
        _manager = 0;
        pause(300);
    }

private:
    pid_t _manager = 0;
};

TEST_F(WithWindowManager, MaximizedFrameOpensMaximizedAndKeepsItsEarlierRectangle)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    app.writeConfig("[Scenewright]\nFrameSize=100,100,400,500\nMaximized=1\nShown=1\n");
    XWindowInfo frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u);
    // The manager maximises the frame on its own time, so the frame may be seen at its smaller
    // size first. Running out of time is not a failure here; the check of the width below reports
    // it.
    for (int waited = 0; waited < 5000 && display.info(frame.id).width != display.screenWidth(); waited += 50)
        pause(50);
    frame = display.info(frame.id);
    EXPECT_EQ(frame.width, display.screenWidth()) << "the frame covers the screen's width";
    // Only a lower bound, since the manager may keep some of the height for the title bar.
    EXPECT_GT(frame.height, display.screenHeight() - 100);

    display.requestClose(frame.id);
    ASSERT_TRUE(app.waitForExit(15000));
    std::string ini = app.readConfig();
    EXPECT_EQ(iniValue(ini, "Scenewright", "Maximized"), "1");
    // Saving the maximised size here would leave no smaller rectangle to go back to after the next
    // start.
    EXPECT_EQ(iniValue(ini, "Scenewright", "FrameSize"), "100,100,400,500") << "the earlier rectangle is kept";
}

namespace {

/** Waits until the window is at (x, y) with the given size; its last state. */
XWindowInfo waitForGeometry(const XDisplay& display, unsigned long id, int x, int y, int width, int height)
{
    XWindowInfo info = display.info(id);
    // Gives up after 100 looks, 50 apart, without failing the test: callers compare the returned
    // state themselves, so a failure shows the numbers the window really had.
    for (int waited = 0; waited < 5000; waited += 50)
    {
        info = display.info(id);
        if (info.x == x && info.y == y && info.width == width && info.height == height)
            break;
        pause(50);
    }
    return info;
}

/** Moves and sizes a window as a user would, and waits until the display
 *  has it so. */
XWindowInfo moveAndResize(const XDisplay& display, unsigned long id, int x, int y, int width, int height)
{
    const std::string window = std::to_string(id);
    xdotool("windowmove --sync " + window + " " + std::to_string(x) + " " + std::to_string(y));
    xdotool("windowsize --sync " + window + " " + std::to_string(width) + " " + std::to_string(height));
    return waitForGeometry(display, id, x, y, width, height);
}

} // namespace

TEST(Layout, ProducerDialogComesBackAtItsPlaceWithItsOwnSize)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    XWindowInfo frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u) << app.errors();
    xdotool("windowfocus --sync " + std::to_string(frame.id));
    xdotool("key --window " + std::to_string(frame.id) + " F5");
    XWindowInfo dialog = display.waitForWindow(app.pid(), "Producer Settings", true, 10000);
    ASSERT_NE(dialog.id, 0u) << "F5 shows the producer dialog";
    pause(300);
    dialog = display.info(dialog.id);
    // The dialog's own size, read before it is enlarged; the second start is expected to come back
    // to it.
    const int width = dialog.width, height = dialog.height;
    ASSERT_GT(width, 0);

    // the user moves it and makes it larger
    std::string id = std::to_string(dialog.id);
    xdotool("windowmove --sync " + id + " 300 200");
    xdotool("windowsize --sync " + id + " " + std::to_string(width + 120) + " " + std::to_string(height + 80));
    dialog = waitForGeometry(display, dialog.id, 300, 200, width + 120, height + 80);
    ASSERT_EQ(dialog.width, width + 120) << "the dialog could not be made larger";
    exitWithAltX(app, frame);
    std::string ini = app.readConfig();
    EXPECT_EQ(iniValue(ini, "wxZelProducerDialog", "Shown"), "1") << ini;
    // The enlarged size is saved along with the position, although the next start takes up only
    // the position.
    EXPECT_EQ(iniValue(ini, "wxZelProducerDialog", "FrameSize"),
              "300,200," + std::to_string(width + 120) + "," + std::to_string(height + 80))
        << ini;

    frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u) << app.errors();
    dialog = display.waitForWindow(app.pid(), "Producer Settings", true, startTimeout);
    ASSERT_NE(dialog.id, 0u) << "a dialog left open at exit opens again";
    dialog = waitForGeometry(display, dialog.id, 300, 200, width, height);
    EXPECT_EQ(dialog.x, 300);
    EXPECT_EQ(dialog.y, 200);
    EXPECT_EQ(dialog.width, width) << "the position comes back, the size is the dialog's own";
    EXPECT_EQ(dialog.height, height);
    app.stop();
}

TEST(Layout, InstalledCopyKeepsItsLayoutInTheUsersConfigFolder)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.installReadOnly());
    const std::string userConfig = app.path("home/.config/scenewright/init.ini");
    XWindowInfo frame = startAndWaitForFrame(display, app);
    // Only this exit code skips the test. A program that is still running, or that ended in
    // another way, goes on to the assertion below and fails there.
    if (frame.id == 0 && app.waitForExit(0) && app.exitCode() == AppProcess::cannotMakeReadOnly)
        GTEST_SKIP() << "no way here to make a folder that the program cannot write";
    ASSERT_NE(frame.id, 0u) << app.errors() << display.describe(app.pid());
    ASSERT_TRUE(answersKeys(display, app, frame)) << "F5 shows and hides the producer dialog";
    XWindowInfo resized = moveAndResize(display, frame.id, 100, 120, 420, 600);
    ASSERT_EQ(resized.width, 420) << "the frame could not be resized";
    ASSERT_EQ(resized.height, 600);
    // the program has handled the keys sent after the resize, so it has seen
    // the resize too: a size it then puts back is its own doing
    ASSERT_TRUE(answersKeys(display, app, frame)) << "F5 shows and hides the producer dialog after the resize";
    // Asked anew from the display, since the rectangle in resized dates from before the program
    // had surely handled the change.
    XWindowInfo kept = display.info(frame.id);
    EXPECT_EQ(kept.width, 420) << "the program undid the user's resize";
    EXPECT_EQ(kept.height, 600) << "the program undid the user's resize";
    // then quit at once: what the display has counts, whether the toolkit
    // has laid the frame out again by then or not
    exitWithAltX(app, frame);
    EXPECT_EQ(app.exitCode(), 0);

    EXPECT_FALSE(fileExists(app.installDir() + "/init.ini"));
    std::string ini = readFile(userConfig);
    EXPECT_EQ(iniValue(ini, "Scenewright", "FrameSize"), "100,120,420,600") << userConfig << ":\n" << ini;

    // and the next start reads it from there
    frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u) << app.errors();
    frame = waitForGeometry(display, frame.id, 100, 120, 420, 600);
    EXPECT_EQ(frame.x, 100);
    EXPECT_EQ(frame.y, 120);
    EXPECT_EQ(frame.width, 420);
    EXPECT_EQ(frame.height, 600);
    app.stop();
}
