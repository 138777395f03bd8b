// Opening a camera configuration file: the viewer is made again from the
// file, the viewer window goes, and the View menu lists the new viewer's
// manipulators.
#include "app/Scenewright.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"

#include <zel/ViewManager.h>

#include <gtest/gtest.h>

#include <wx/menu.h>

using namespace swtest;

TEST(CameraConfig, OpeningAFileReplacesTheViewerAndItsMenu)
{
    Scenewright* frame = FrameFixture::frame();
    ASSERT_NE(frame->getViewerWindow(), nullptr);
    osg::ref_ptr<osgProducer::Viewer> first = frame->getViewer();
    EXPECT_NE(first->getOsgViewer()->getThreadingModel(), osgViewer::ViewerBase::AutomaticSelection)
        << "the first viewer was realised with a model of its own choosing";

    frame->loadCameraConfig(SCENEWRIGHT_CFG_DIR "/one_window.cfg");
    FrameFixture::pump(300);
    EXPECT_EQ(frame->getViewerWindow(), nullptr) << "the viewer window is gone";
    ASSERT_NE(frame->getViewer(), first.get());
    EXPECT_EQ(frame->getViewer()->getOsgViewer()->getThreadingModel(), osgViewer::ViewerBase::SingleThreaded)
        << "later viewers run single-threaded";

    zel::ViewManager* view = zel::ViewManager::instance();
    ASSERT_GT(view->getNumManipTypes(), 0u);
    wxMenu* menu = frame->getViewMenu();
    for (unsigned int i = 0; i < view->getNumManipTypes(); ++i)
    {
        wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), Scenewright::ID_MANIPULATOR_FIRST + static_cast<int>(i));
        EXPECT_EQ(item->GetItemLabelText(), wxString::FromUTF8(view->getManipTypeName(i).c_str()));
        EXPECT_TRUE(item->IsCheckable());
    }
    EXPECT_TRUE(menu->FindItemByPosition(view->getNumManipTypes())->IsSeparator());

    // frames still run on the new viewer, which renders into its own window
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(frame->stepFrame());
    FrameFixture::tearDown();
}
