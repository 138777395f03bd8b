// The viewer window of the real program: mouse, keys and resizing reach the
// viewer, and a camera configuration file makes the viewer open its own
// windows instead.
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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

/** Where the model shows in a picture: the pixels that differ from the
 *  background (the colour of the top left corner) and their bounding box. */
struct ModelPixels
{
    explicit ModelPixels(const XImage& image) : width(image.width), height(image.height)
    {
        if (image.width == 0)
            return;
        const unsigned char* background = image.at(2, 2);
        covered.assign(static_cast<size_t>(image.width) * image.height, false);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                const unsigned char* p = image.at(x, y);
                if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                        std::abs(p[2] - background[2]) <= 30)
                    continue;
                covered[static_cast<size_t>(y) * image.width + x] = true;
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }

    int extentWidth() const { return count ? right - left + 1 : 0; }
    int extentHeight() const { return count ? bottom - top + 1 : 0; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
    bool at(int x, int y) const { return covered[static_cast<size_t>(y) * width + x]; }

    /** Of the pixels `before` covered, how many this picture does not. */
    size_t uncoveredSince(const ModelPixels& before) const
    {
        size_t uncovered = 0;
        for (int y = 0; y < std::min(height, before.height); ++y)
            for (int x = 0; x < std::min(width, before.width); ++x)
                uncovered += before.at(x, y) && !at(x, y);
        return uncovered;
    }

    int width = 0, height = 0;
    std::vector<bool> covered;
    size_t count = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

std::string describe(const ModelPixels& model)
{
    return std::to_string(model.count) + " pixels in " + std::to_string(model.extentWidth()) + " x " +
           std::to_string(model.extentHeight()) + " at " + std::to_string(model.left) + "," +
           std::to_string(model.top) + " of a " + std::to_string(model.width) + " x " +
           std::to_string(model.height) + " picture";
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
    ModelPixels filled(picture());
    ASSERT_GT(filled.count, 20000u) << describe(filled);
    // the state manipulator's key: polygon mode line
    // the pointer over the view gives it the keyboard
    xdotool("mousemove --window " + id() + " 320 240");
    pause(200);
    xdotool("key w");
    ModelPixels lines(picture());
    for (int waited = 0; waited < 5000 && lines.uncoveredSince(filled) < filled.count / 8; waited += 100)
    {
        pause(100);
        lines = ModelPixels(picture());
    }
    // drawn in lines: the outline stays where it was, the inside shows the
    // background between the lines
    EXPECT_GT(lines.uncoveredSince(filled), filled.count / 8) << describe(filled) << " became " << describe(lines);
    EXPECT_NEAR(lines.extentWidth(), filled.extentWidth(), filled.extentWidth() / 10) << describe(lines);
    EXPECT_NEAR(lines.extentHeight(), filled.extentHeight(), filled.extentHeight() / 10) << describe(lines);
}

TEST_F(ViewerWindowTest, ResizingRetitlesTheWindowWithItsOuterSize)
{
    ModelPixels small(picture());
    ASSERT_EQ(small.width, 640);
    ASSERT_GT(small.count, 20000u) << describe(small);
    EXPECT_NEAR(small.centreX(), 320.0, 32.0) << describe(small);
    EXPECT_NEAR(small.centreY(), 240.0, 24.0) << describe(small);

    xdotool("windowsize --sync " + id() + " 800 600");
    XWindowInfo resized = _display.waitForWindow(_app.pid(), "Scenewright - 800 x 600", true, 5000);
    EXPECT_EQ(resized.id, _viewer.id);
    // grown, the window reaches under the main frame beside it: bring it up
    // so that the whole view is on the screen
    xdotool("windowraise " + id());
    // the view fills the bigger window: the model stays in its middle and
    // grows with its height (the vertical field of view is kept)
    auto grown = [&small](const ModelPixels& model) {
        return model.width == 800 && std::abs(model.centreX() - 400.0) < 40.0 &&
               std::abs(model.centreY() - 300.0) < 30.0 &&
               std::abs(model.extentHeight() - small.extentHeight() * 1.25) < small.extentHeight() * 0.1 &&
               std::abs(model.extentWidth() - small.extentWidth() * 1.25) < small.extentWidth() * 0.1;
    };
    ModelPixels large(picture());
    for (int waited = 0; waited < 5000 && !grown(large); waited += 100)
    {
        pause(100);
        large = ModelPixels(picture());
    }
    ASSERT_EQ(large.width, 800);
    EXPECT_NEAR(large.centreX(), 400.0, 40.0) << describe(large);
    EXPECT_NEAR(large.centreY(), 300.0, 30.0) << describe(large);
    EXPECT_NEAR(large.extentHeight(), small.extentHeight() * 1.25, small.extentHeight() * 0.1)
        << describe(small) << " became " << describe(large);
    EXPECT_NEAR(large.extentWidth(), small.extentWidth() * 1.25, small.extentWidth() * 0.1)
        << describe(small) << " became " << describe(large);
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
