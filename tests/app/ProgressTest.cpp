// A long read shows its progress with Cancel, and a cancelled Open leaves
// the scene, its title and its tree as they were; a quick read shows no
// window at all.
#include "app/Scenewright.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"
#include "support/TreeItems.h"
#include "support/XWindow.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osgDB/WriteFile>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unistd.h>

using namespace swtest;

namespace {

/** Watches the display, on a thread of its own, for the progress window
 *  of this process while the test's thread is busy in a command; closes it
 *  (the window's close box, which cancels) when asked to. */
class ProgressWatch
{
public:
    explicit ProgressWatch(bool cancel)
        : _thread([this, cancel]() {
              XDisplay display;
              while (!_stop && !_seen)
              {
                  for (const XWindowInfo& window : display.windows(::getpid()))
                      if (window.title == "Reading")
                      {
                          _seen = true;
                          if (cancel)
                              display.requestClose(window.id);
                      }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~ProgressWatch() { stop(); }

    /** True when the window was seen; stops watching. */
    bool stop()
    {
        _stop = true;
        if (_thread.joinable())
            _thread.join();
        return _seen;
    }

private:
    std::atomic<bool> _stop{false}, _seen{false};
    std::thread _thread;
};

std::vector<std::string> labels(wxOsgTreeCtrl* tree)
{
    std::vector<std::string> shown;
    for (const wxTreeItemId& item : allItems(tree))
        shown.push_back(std::string(tree->GetItemText(item).utf8_str()));
    return shown;
}

class ProgressTest : public testing::Test
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }
};

} // namespace

TEST_F(ProgressTest, ALongReadShowsItsProgressAndCancelLeavesTheSceneAsItWas)
{
    // two million points in OSG's text format: some 60 MB, seconds to read
    osg::ref_ptr<osg::Vec3Array> points = new osg::Vec3Array;
    for (int i = 0; i < 2000000; ++i)
        points->push_back(osg::Vec3(i * 0.001f, (i % 1000) * 0.25f, (i % 7) * 1.5f));
    osg::ref_ptr<osg::Geometry> cloud = new osg::Geometry;
    cloud->setVertexArray(points.get());
    cloud->addPrimitiveSet(new osg::DrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points->size())));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(cloud.get());
    const std::string big = FrameFixture::dir() + "/cloud.osg";
    ASSERT_TRUE(osgDB::writeNodeFile(*geode, big));

    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("glider.osg").c_str())));
    const osg::Node* before = zel::ProducerManager::instance()->getSceneData();
    const std::vector<std::string> tree = labels(frame()->getSceneTree());
    ASSERT_EQ(frame()->GetTitle(), "glider.osg - Scenewright");

    ProgressWatch watch(true);
    EXPECT_FALSE(frame()->loadScene(wxString::FromUTF8(big.c_str())));
    EXPECT_TRUE(watch.stop()) << "the progress window was shown";
    EXPECT_EQ(frame()->GetTitle(), "glider.osg - Scenewright");
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), before);
    EXPECT_EQ(labels(frame()->getSceneTree()), tree);
    EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(),
              "Did not open \"" + wxString::FromUTF8(big.c_str()) + "\": the reading was cancelled");
}

TEST_F(ProgressTest, AQuickReadShowsNoProgress)
{
    ProgressWatch watch(false);
    EXPECT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    EXPECT_FALSE(watch.stop());
    EXPECT_EQ(frame()->GetTitle(), "cow.osg - Scenewright");
}
