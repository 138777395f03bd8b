// Settings files, the default settings file and the Viewpoint menu, on the
// real frame built inside the test process.
#include "app/Scenewright.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"

#include <osg/PolygonMode>
#include <zel/ProducerManager.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/menu.h>

using namespace swtest;

namespace {

// Runs the tests against one frame, which is torn down only after the last of them. The viewpoint
// list, the polygon mode and the configuration are reached through singletons and outlive a single
// test, so a test clears or resets what it relies on and puts back what it changed.
class SettingsTest : public testing::Test
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }

    // ProcessEvent runs the handlers before it returns, so a caller can check the effect of a
    // command on the next line, unless the effect itself takes time.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame()->GetEventHandler()->ProcessEvent(event);
    }

    /** The labels of the Viewpoint menu's viewpoint items, in order. */
    std::vector<wxString> viewpointItems()
    {
        std::vector<wxString> labels;
        // The last id is excluded and ids without an item are skipped, so the result tells the
        // order of the labels but not their exact ids.
        for (int id = Scenewright::ID_VIEWPOINT_FIRST; id < Scenewright::ID_VIEWPOINT_LAST; ++id)
            if (wxMenuItem* item = frame()->getViewpointMenu()->FindItem(id))
                labels.push_back(item->GetItemLabelText());
        return labels;
    }
};

zel::Viewpoint viewpoint(const char* name)
{
    zel::Viewpoint v;
    v.name = name;
    v.position.set(1.0, 2.0, 3.0);
    return v;
}

} // namespace

TEST_F(SettingsTest, SavedSettingsComeBackWithTheirViewpoints)
{
    zel::ProducerManager* producer = zel::ProducerManager::instance();
    zel::ViewpointManager* viewpoints = zel::ViewpointManager::instance();
    frame();
    viewpoints->clear();
    viewpoints->addViewpoint(viewpoint("front"));
    viewpoints->addViewpoint(viewpoint("top"));
    producer->setPolygonMode(GL_LINE);
    std::string file = FrameFixture::dir() + "/mine.zel";
    ASSERT_TRUE(frame()->saveSettings(wxString::FromUTF8(file.c_str())));

    // Both values must differ from the saved ones before the load, or the checks after it would
    // pass even if nothing was read.
    producer->setPolygonMode(GL_FILL);
    viewpoints->clear();
    frame()->rebuildViewpointMenu();
    EXPECT_TRUE(viewpointItems().empty());

    // No rebuild of the menu follows here: the load itself has to refresh it.
    ASSERT_TRUE(frame()->loadSettings(wxString::FromUTF8(file.c_str()), false));
    EXPECT_EQ(producer->getPolygonMode(), static_cast<unsigned int>(GL_LINE));
    std::vector<wxString> expected = {"front", "top"};
    EXPECT_EQ(viewpointItems(), expected) << "the menu lists the loaded viewpoints at once";
    producer->setPolygonMode(GL_FILL);

    EXPECT_FALSE(frame()->loadSettings("/no/such/settings.zel", false));
}

TEST_F(SettingsTest, DefaultSettingsFileComesFromTheConfiguration)
{
    frame();
    wxConfigBase* config = wxConfigBase::Get();
    EXPECT_EQ(frame()->defaultSettingsFile(), "defaults.zel");
    std::string other = FrameFixture::dir() + "/other.zel";
    // The key must match the one the frame reads letter for letter. The entry is deleted at the
    // end so that the default name applies again.
    config->Write("/DefalutSettings", wxString::FromUTF8(other.c_str()));
    command(Scenewright::ID_SAVE_SETTINGS);
    EXPECT_TRUE(fileExists(other)) << "Save Settings writes the file the configuration names";
    config->DeleteEntry("/DefalutSettings");
}

TEST_F(SettingsTest, ViewpointItemsFollowTheListAndItsIndices)
{
    zel::ViewpointManager* viewpoints = zel::ViewpointManager::instance();
    frame();
    viewpoints->clear();
    for (const char* name : {"a", "b", "c"})
        viewpoints->addViewpoint(viewpoint(name));
    frame()->rebuildViewpointMenu();
    // The ids follow the list's indices: with "a" gone, "b" moves from index 1 to 0 and "c" from 2
    // to 1, so the third id must have no item.
    viewpoints->removeViewpoint(0);
    frame()->rebuildViewpointMenu();
    std::vector<wxString> expected = {"b", "c"};
    EXPECT_EQ(viewpointItems(), expected);
    EXPECT_NE(frame()->getViewpointMenu()->FindItem(Scenewright::ID_VIEWPOINT_FIRST), nullptr);
    EXPECT_NE(frame()->getViewpointMenu()->FindItem(Scenewright::ID_VIEWPOINT_FIRST + 1), nullptr);
    EXPECT_EQ(frame()->getViewpointMenu()->FindItem(Scenewright::ID_VIEWPOINT_FIRST + 2), nullptr);

    // choosing an item flies the camera to that viewpoint
    command(Scenewright::ID_VIEWPOINT_FIRST + 1);
    // The camera needs time to arrive, so events are pumped before its position is read.
    FrameFixture::pump(1500);
    osg::Vec3d position = zel::ViewManager::instance()->getPosition();
    EXPECT_NEAR(position.x(), 1.0, 1e-3);
    EXPECT_NEAR(position.z(), 3.0, 1e-3);
    viewpoints->clear();
}
