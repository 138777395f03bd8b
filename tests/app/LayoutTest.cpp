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

const int startTimeout = 20000;

XWindowInfo startAndWaitForFrame(const XDisplay& display, AppProcess& app)
{
    if (!app.start())
        return XWindowInfo();
    return display.waitForWindow(app.pid(), app.appName(), true, startTimeout);
}

void exitWithAltX(AppProcess& app, const XWindowInfo& frame)
{
    xdotool("windowfocus --sync " + std::to_string(frame.id));
    xdotool("key --window " + std::to_string(frame.id) + " alt+x");
    ASSERT_TRUE(app.waitForExit(15000));
}

/** The value of `key` in `section` of an ini text, or empty. */
std::string iniValue(const std::string& ini, const std::string& section, const std::string& key)
{
    std::string header = "[" + section + "]";
    size_t start = section.empty() ? 0 : ini.find(header);
    if (start == std::string::npos)
        return std::string();
    size_t end = ini.find("\n[", start + 1);
    std::string body = ini.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = body.find("\n" + key + "=");
    if (at == std::string::npos)
        return std::string();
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
    EXPECT_EQ(frame.x, 672);
    EXPECT_EQ(frame.y, 16);
    EXPECT_EQ(frame.width, 336);
    EXPECT_EQ(frame.height, display.screenHeight() - 64);
    exitWithAltX(app, frame);

    std::string ini = app.readConfig();
    EXPECT_EQ(iniValue(ini, "Scenewright", "SplitterPos"), "200");
    EXPECT_EQ(iniValue(ini, "Scenewright", "Shown"), "1");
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
    std::string id = std::to_string(frame.id);
    xdotool("windowmove --sync " + id + " 100 120");
    xdotool("windowsize --sync " + id + " 420 600");
    pause(300);
    exitWithAltX(app, frame);
    EXPECT_EQ(iniValue(app.readConfig(), "Scenewright", "FrameSize"), "100,120,420,600");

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
    const char* name;
    std::string content;
    int x, y, width, height;   // expected frame; height -1: the default height
};

std::string binaryConfig()
{
    const char data[] = "\0\xff\xfe\x00[Scenewright]\x00FrameSize=1,2,3,4\xc3\x28";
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
    if (c.content == "<directory>")
        mkdir(app.path("init.ini").c_str(), 0700);
    else if (c.content != "<missing>")
        app.writeConfig(c.content);

    XWindowInfo frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u) << c.name;
    pause(200);
    frame = display.info(frame.id);
    int height = c.height < 0 ? display.screenHeight() - 64 : c.height;
    EXPECT_EQ(frame.x, c.x) << c.name;
    EXPECT_EQ(frame.y, c.y) << c.name;
    EXPECT_EQ(frame.width, c.width) << c.name;
    EXPECT_EQ(frame.height, height) << c.name;
    exitWithAltX(app, frame);
    EXPECT_EQ(app.exitCode(), 0) << c.name;
}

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
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

/** A maximised frame needs a window manager to be maximised by: the test runs
 *  one for its own length. */
TEST(Layout, MaximizedFrameOpensMaximizedAndKeepsItsEarlierRectangle)
{
    pid_t manager = fork();
    if (manager == 0)
    {
        execlp("openbox", "openbox", static_cast<char*>(nullptr));
        _exit(127);
    }
    pause(1000);
    int status = 0;
    if (waitpid(manager, &status, WNOHANG) == manager)
        GTEST_SKIP() << "no window manager (openbox) to maximise with";

    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    app.writeConfig("[Scenewright]\nFrameSize=100,100,400,500\nMaximized=1\nShown=1\n");
    XWindowInfo frame = startAndWaitForFrame(display, app);
    ASSERT_NE(frame.id, 0u);
    pause(1000);
    frame = display.info(frame.id);
    EXPECT_EQ(frame.width, display.screenWidth()) << "the frame covers the screen's width";
    EXPECT_GT(frame.height, display.screenHeight() - 100);

    display.requestClose(frame.id);
    ASSERT_TRUE(app.waitForExit(15000));
    std::string ini = app.readConfig();
    EXPECT_EQ(iniValue(ini, "Scenewright", "Maximized"), "1");
    EXPECT_EQ(iniValue(ini, "Scenewright", "FrameSize"), "100,100,400,500") << "the earlier rectangle is kept";

    kill(manager, SIGTERM);
    waitpid(manager, nullptr, 0);
    pause(300);
}
