// The viewer window of the real program: mouse, keys and resizing reach the
// viewer, and a camera configuration file makes the viewer open its own
// windows instead.
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

using namespace swtest;

namespace {

const int startTimeout = 20000;

/** Pixels of the selection highlight's default colour (yellow). */
size_t highlighted(const XImage& image)
{
    size_t count = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        if (image.rgb[i] > 200 && image.rgb[i + 1] > 200 && image.rgb[i + 2] < 90)
            ++count;
    return count;
}

size_t differing(const XImage& a, const XImage& b)
{
    size_t count = 0;
    for (size_t i = 0; i < std::min(a.rgb.size(), b.rgb.size()); i += 3)
        if (std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) + std::abs(a.rgb[i + 2] - b.rgb[i + 2]) >
            30)
            ++count;
    return count;
}

/** More than 5% of the view differs from the clear colour in its corner. */
bool drawn(const XImage& image)
{
    if (image.width < 3 || image.height < 3)
        return false;
    const unsigned char* corner = image.at(2, 2);
    return image.countDiffering(corner[0], corner[1], corner[2], 12) > image.rgb.size() / 3 / 20;
}

class ViewerWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_display.valid());
        ASSERT_TRUE(_app.start({dataFile("cow.osg")}));
        _viewer = _display.waitForWindow(_app.pid(), "Scenewright - 640 x 480", true, startTimeout);
        ASSERT_NE(_viewer.id, 0u) << _display.describe(_app.pid());
        ASSERT_TRUE(eventually([&] { return drawn(picture()); }, startTimeout)) << "the cow was never drawn";
    }

    void TearDown() override { _app.stop(); }

    std::string id() const { return std::to_string(_viewer.id); }
    XImage picture() const { return _display.capture(_viewer.id); }

    XDisplay _display;
    AppProcess _app;
    XWindowInfo _viewer;
};

} // namespace

TEST_F(ViewerWindowTest, ClickOnTheModelHighlightsIt)
{
    EXPECT_LT(highlighted(picture()), 50u);
    xdotool("mousemove --window " + id() + " 320 240 click 1");
    EXPECT_TRUE(eventually([&] { return highlighted(picture()) > 500u; }, 10000))
        << "the picked cow is drawn again in the highlight colour";

    // a click on the background picks nothing and clears the highlight
    xdotool("mousemove --window " + id() + " 5 5 click 1");
    EXPECT_TRUE(eventually([&] { return highlighted(picture()) < 50u; }, 10000));
}

TEST_F(ViewerWindowTest, DragTurnsTheViewWithoutPicking)
{
    XImage before = picture();
    xdotool("mousemove --window " + id() + " 200 240 mousedown 1");
    for (int x = 210; x <= 440; x += 10)
    {
        xdotool("mousemove --window " + id() + " " + std::to_string(x) + " 250");
        pause(20);
    }
    xdotool("mouseup 1");
    XImage after;
    EXPECT_TRUE(eventually(
        [&] {
            after = picture();
            return differing(before, after) > 2000u;
        },
        10000))
        << "the trackball turned the cow";
    EXPECT_LT(highlighted(after), 50u) << "a drag is no pick";
}

TEST_F(ViewerWindowTest, KeysReachTheViewer)
{
    XImage before = picture();
    // the state manipulator's key: polygon mode line
    // the pointer over the view gives it the keyboard
    xdotool("mousemove --window " + id() + " 320 240");
    pause(200);
    xdotool("key w");
    EXPECT_TRUE(eventually([&] { return differing(before, picture()) > 2000u; }, 10000))
        << "'w' drew the cow in lines";
}

TEST_F(ViewerWindowTest, ResizingRetitlesTheWindowWithItsOuterSize)
{
    xdotool("windowsize --sync " + id() + " 800 600");
    XWindowInfo resized = _display.waitForWindow(_app.pid(), "Scenewright - 800 x 600", true, 5000);
    EXPECT_EQ(resized.id, _viewer.id);
    EXPECT_TRUE(eventually(
        [&] {
            XImage image = picture();
            return image.width > 700 && drawn(image);
        },
        10000))
        << "the view fills the bigger window";
}

TEST(ViewerConfigFile, UseConfigFileOpensTheFilesWindowsInstead)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    app.writeConfig(std::string("[wxZelDisplayDialog]\nUseConfigFile=1\nConfigFilename=") + SCENEWRIGHT_CFG_DIR +
                    "/two_windows.cfg\n");
    ASSERT_TRUE(app.start({dataFile("cow.osg")}));
    ASSERT_NE(display.waitForWindow(app.pid(), "cow.osg - Scenewright", true, startTimeout).id, 0u);
    // the viewer opens its windows on a connection of its own, which does
    // not name the process: look at every window of the display
    int viewerWindows = 0, fileWindows = 0;
    eventually(
        [&] {
            viewerWindows = fileWindows = 0;
            for (const XWindowInfo& window : display.windows(0))
            {
                viewerWindows += window.title.rfind("Scenewright - ", 0) == 0;
                fileWindows += (window.title == "Left Window" || window.title == "Right Window") &&
                               window.width == 400 && window.height == 300;
            }
            return fileWindows == 2;
        },
        startTimeout);
    EXPECT_EQ(viewerWindows, 0) << display.describe(0);
    EXPECT_EQ(fileWindows, 2) << display.describe(0);
    app.stop();
}
