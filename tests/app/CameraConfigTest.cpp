// Opening a camera configuration file: the viewer is made again from the
// file, the viewer window goes, and the View menu lists the new viewer's
// manipulators.
#include "app/Scenewright.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <string>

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

    // the standard manipulators of the viewer's options, and the view
    // animation's control manipulator last
    const char* const manipulators[] = {"TrackballManipulator", "Drive",
                                        "FlightManipulator",    "TerrainManipulator",
                                        "UFO",                  "AnimationPathCtrlManip"};
    wxMenu* menu = frame->getViewMenu();
    ASSERT_GT(menu->GetMenuItemCount(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        wxMenuItem* item = menu->FindItemByPosition(static_cast<size_t>(i));
        EXPECT_EQ(item->GetId(), Scenewright::ID_MANIPULATOR_FIRST + i);
        EXPECT_EQ(std::string(item->GetItemLabelText().utf8_str()), manipulators[i]) << i;
        EXPECT_TRUE(item->IsCheckable()) << i;
    }
    EXPECT_TRUE(menu->FindItemByPosition(6)->IsSeparator());

    // frames still run on the new viewer, which renders into its own window
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(frame->stepFrame());
    FrameFixture::tearDown();
}
