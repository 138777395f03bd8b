// A long read shows its progress with Cancel, and a cancelled Open leaves
// the scene, its title and its tree as they were; a quick read shows no
// window at all.
#include "app/Scenewright.h"
#include "dialogs/wxOsgOptimizeDialog.h"
#include "document/SceneDocument.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"
#include "support/TreeItems.h"
#include "support/XWindow.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osgDB/WriteFile>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/testing.h>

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
    ProgressWatch(const std::string& title, bool cancel)
        : _thread([this, title, cancel]() {
              // Opened inside the thread that uses it, so no display connection is shared with the
              // test's thread.
              XDisplay display;
              while (!_stop && !_seen)
              {
                  for (const XWindowInfo& window : display.windows(::getpid()))
                      if (window.title == title)
                      {
                          // Ends the outer loop after this pass, so the close request is not
                          // repeated on a later one while the window is still going away.
                          _seen = true;
                          if (cancel)
                              display.requestClose(window.id);
                      }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    // A test left early by a failed assertion still gets here with the thread running, and
    // destroying a std::thread that was not joined ends the whole program.
    ~ProgressWatch() { stop(); }

    /** True when the window was seen; stops watching. */
    bool stop()
    {
        // May be called more than once: after the first call the thread is no longer joinable, and
        // the same answer comes back. The destructor relies on this when the test has already
        // asked. Joining first makes sure that a window found in the last pass is counted.
        _stop = true;
        if (_thread.joinable())
            _thread.join();
        return _seen;
    }

private:
    // Declared before _thread on purpose: members are initialised in this order, and the thread
    // reads both flags as soon as it starts.
    std::atomic<bool> _stop{false}, _seen{false};
    std::thread _thread;
};

// Copies the texts, so that a tree can be compared with its earlier state by content and order,
// even if its items were made anew in between.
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
    // The frame is shared by the tests of this suite and torn down after the last of them, so each
    // test first puts in place the scene it needs.
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }
};

} // namespace

/** Two million points: some 60 MB in OSG's text format, seconds to read
 *  or write. */
osg::ref_ptr<osg::Geode> cloud()
{
    osg::ref_ptr<osg::Vec3Array> points = new osg::Vec3Array;
    // Spreads the points along x and repeats them in y and z: point 1234567 lies at 1234.567, 567
    // * 0.25 = 141.75 and 5 * 1.5 = 7.5.
    for (int i = 0; i < 2000000; ++i)
        points->push_back(osg::Vec3(i * 0.001f, (i % 1000) * 0.25f, (i % 7) * 1.5f));
    osg::ref_ptr<osg::Geometry> cloud = new osg::Geometry;
    cloud->setVertexArray(points.get());
    cloud->addPrimitiveSet(new osg::DrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points->size())));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(cloud.get());
    return geode;
}

TEST_F(ProgressTest, ALongReadShowsItsProgressAndCancelLeavesTheSceneAsItWas)
{
    const std::string big = FrameFixture::dir() + "/cloud.osg";
    ASSERT_TRUE(osgDB::writeNodeFile(*cloud(), big));

    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("glider.osg").c_str())));
    // Kept only to be compared: the same address afterwards shows that the scene was left in
    // place, and not replaced by an equal one.
    const osg::Node* before = zel::ProducerManager::instance()->getSceneData();
    const std::vector<std::string> tree = labels(frame()->getSceneTree());
    ASSERT_EQ(frame()->GetTitle(), "glider.osg - Scenewright");

    // Must start before loadScene, which keeps this thread busy until the read is finished or
    // cancelled; nothing after the call could still find the window.
    ProgressWatch watch("Reading", true);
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
    ProgressWatch watch("Reading", false);
    EXPECT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    // Asked once the read is over, so the watch has covered the whole of it.
    EXPECT_FALSE(watch.stop());
    EXPECT_EQ(frame()->GetTitle(), "cow.osg - Scenewright");
}

TEST_F(ProgressTest, ALongSaveShowsItsProgressAndCancelKeepsTheOldFileAndTheSceneUnsaved)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    osg::Group* root = zel::ProducerManager::instance()->getSceneData()->asGroup();
    ASSERT_NE(root, nullptr);
    std::string problem;
    // Serves two ends: the cloud makes the small scene long to save, and the edit marks it as
    // changed, which the star in the title shows. After the cancelled save the star must still be
    // there.
    ASSERT_TRUE(frame()->getDocument().addNode("Paste Item", root, cloud().get(), &problem, nullptr));
    ASSERT_EQ(frame()->GetTitle(), "*cow.osg - Scenewright");

    const std::string target = FrameFixture::dir() + "/kept.osg";
    // The target exists beforehand with known content, so a save that wrote straight into it would
    // be noticed even when cancelled.
    writeFile(target, "the old file");
    ProgressWatch watch("Saving", true);
    EXPECT_FALSE(frame()->saveScene(wxString::FromUTF8(target.c_str())));
    EXPECT_TRUE(watch.stop()) << "the progress window was shown";
    EXPECT_EQ(readFile(target), "the old file");
    EXPECT_EQ(frame()->GetTitle(), "*cow.osg - Scenewright");
    EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(),
              "Did not save \"" + wxString::FromUTF8(target.c_str()) + "\": the saving was cancelled");
    wxDir dir(wxString::FromUTF8(FrameFixture::dir().c_str()));
    wxString name;
    // Hidden files are listed too, since a leftover whose name starts with a dot would otherwise
    // go unseen.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        EXPECT_FALSE(name.Contains(".saving-")) << name << " is left over";
}

TEST_F(ProgressTest, ALongOptimizeShowsItsProgressAndCancelLeavesTheSceneAsItWas)
{
    // two hundred thousand moved triangles, each of its own: seconds to optimise
    osg::ref_ptr<osg::Group> root = new osg::Group;
    for (int i = 0; i < 200000; ++i)
    {
        osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
        corners->push_back(osg::Vec3(0, 0, 0));
        corners->push_back(osg::Vec3(1, 0, 0));
        corners->push_back(osg::Vec3(0, 1, 0));
        osg::ref_ptr<osg::Geometry> triangle = new osg::Geometry;
        triangle->setVertexArray(corners.get());
        triangle->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
        osg::ref_ptr<osg::Geode> geode = new osg::Geode;
        geode->addDrawable(triangle.get());
        // Each triangle gets a transform of its own with a different offset, for example (250, 50,
        // 0) for i = 250, so the optimizer has 200000 of them to work through.
        osg::ref_ptr<osg::MatrixTransform> moved = new osg::MatrixTransform(osg::Matrix::translate(i, i % 100, 0));
        moved->addChild(geode.get());
        root->addChild(moved.get());
    }
    frame()->getDocument().open(root.get(), wxEmptyString);
    ASSERT_EQ(zel::ProducerManager::instance()->getSceneData(), root.get());
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    tree->Unselect();
    ASSERT_TRUE(tree->selectObject(root.get()));
    FrameFixture::pump(20);
    // Taken after pending events have been handled, so that the comparison below shows only what
    // the command did.
    const wxString title = frame()->GetTitle();

    ProgressWatch watch("Optimizing", true);
    wxCommandEvent optimize(wxEVT_MENU, Scenewright::ID_OPTIMIZE);
    // The options dialog is modal and would wait for a user; wxTEST_DIALOG answers it with OK. The
    // progress window that follows is closed by the watch, from its own thread.
    wxTEST_DIALOG(frame()->GetEventHandler()->ProcessEvent(optimize),
                  wxExpectDismissableModal<wxOsgOptimizeDialog>(wxID_OK));
    EXPECT_TRUE(watch.stop()) << "the progress window was shown";
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), root.get());
    // The same root is not enough, as an optimizer works on the graph in place: the count shows
    // that no child was merged away or removed before the cancel.
    EXPECT_EQ(root->getNumChildren(), 200000u);
    EXPECT_EQ(frame()->GetTitle(), title) << "nothing was changed";
    EXPECT_FALSE(frame()->isModified());
    EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(), "Did not optimize: cancelled");
}
