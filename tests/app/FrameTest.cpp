// The main frame's menus, tool bar, pages, managers tree, titles and recent
// files, on the real frame built inside the test process.
#include "app/Scenewright.h"
#include "dialogs/wxOsgOptimizeDialog.h"
#include "dialogs/wxZelNewNodeDialog.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/HostileFiles.h"
#include "support/NoDialog.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osgDB/WriteFile>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

using namespace swtest;

namespace {

class FrameTest : public testing::Test
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame()->GetEventHandler()->ProcessEvent(event);
    }
};

struct MenuEntry
{
    int id;
    const char* label;
    const char* help;
};

const MenuEntry menuEntries[] = {
    {1, "&New\tCtrl-N", "New scene"},
    {2, "&Open...\tCtrl-O", "Open a scene file"},
    {3, "&Save\tCtrl-S", "Save the scene file"},
    {4, "Save As...", "Save the scene file as the specified file name"},
    {5, "Open Camera Config...", "Open a camera configulation file"},
    {6, "Open Settings...", "Open a settings file"},
    {7, "Save Settings", "Save the current settings"},
    {8, "Save Settings As...", "Save the current settings  as the specified file name"},
    {9, "Save Image As...", "Capture a snapshot ans save it"},
    {wxID_EXIT, "E&xit\tAlt-X", "Quit this program"},
    {10, "Refresh Tree", "Refresh tree"},
    {11, "New Node...\tInsert", "Add a new node"},
    {12, "&Import File...\tCtrl-I", "Import a file"},
    {13, "New Field...", "Add a new field"},
    {14, "Connect Field To...", "Connect field to"},
    {15, "Disconnect Field", "Disconnect field"},
    {16, "Remove Item\tDelete", "Remove the item"},
    {17, "&Copy Item\tCtrl-C", "Copy the item"},
    {18, "&Paste Item\tCtrl-P", "Paste the item"},
    {19, "Paste Item As Instance", "Paste the item as an instance"},
    {20, "&Optimize Sub Tree...\tCtrl+O", "Optimize the sub tree"},
    {wxID_UNDO, "&Undo\tCtrl+Z", "Take back the last change"},
    {wxID_REDO, "&Redo\tCtrl+Shift+Z", "Make the change taken back again"},
    {21, "Store View", ""},
    {22, "Restore View", ""},
    {23, "View All", "View all scene"},
    {24, "Add...", ""},
    {25, "Remove...", ""},
    {26, "Load...", ""},
    {27, "Save...", ""},
    {28, "&Producer...\tF5", "Show Producer Settings dialog"},
    {29, "&View...\tF6", "Show View Settings dialog"},
    {30, "View &Animation...\tF7", "Show Animation Controler"},
    {31, "&Selection...\tF8", "Show Selection Settings dialog"},
    {32, "Post&FX...\tF9", "Show PostFX Settings dialog"},
    {33, "&Display...\tF10", "Show Display Settings dialog"},
    {34, "&Message...\tF11", "Show OSG Message dialog"},
    {wxID_ABOUT, "&About...", "Show about dialog"},
};

/** Labels keep their accelerators; the toolkit writes them its own way. */
wxString normalised(wxString label)
{
    label.Replace("-", "+");
    return label;
}

} // namespace

TEST_F(FrameTest, MenuBarHasTheMenusInOrder)
{
    wxMenuBar* bar = frame()->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    const char* titles[] = {"&File", "&Edit", "&View", "View&point", "&Window", "&Help"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
}

TEST_F(FrameTest, EveryMenuItemHasItsLabelAndHelp)
{
    wxMenuBar* bar = frame()->GetMenuBar();
    for (const MenuEntry& entry : menuEntries)
    {
        wxMenuItem* item = bar->FindItem(entry.id);
        ASSERT_NE(item, nullptr) << entry.id;
        EXPECT_EQ(normalised(item->GetItemLabel()), normalised(entry.label)) << entry.id;
        EXPECT_EQ(item->GetHelp(), entry.help) << entry.id;
    }
}

TEST_F(FrameTest, FileMenuHoldsTheRecentFilesBeforeExit)
{
    wxMenu* file = frame()->GetMenuBar()->GetMenu(0);
    size_t count = file->GetMenuItemCount();
    ASSERT_GE(count, 3u);
    EXPECT_EQ(file->FindItemByPosition(count - 1)->GetId(), wxID_EXIT);
    EXPECT_TRUE(file->FindItemByPosition(count - 2)->IsSeparator());
    wxMenuItem* recent = file->FindItemByPosition(count - 3);
    EXPECT_EQ(recent->GetItemLabel(), "&Recent Files");
    EXPECT_NE(recent->GetSubMenu(), nullptr);
}

TEST_F(FrameTest, ToolBarHasTheToolsInOrder)
{
    wxToolBar* tools = frame()->GetToolBar();
    ASSERT_NE(tools, nullptr);
    // the history's Undo and Redo come after the program's first tools
    const int ids[] = {1, 2, 3, -1, 10, 11, 12, 16, 17, 18, -1, 29, 30, 28, -1, wxID_UNDO, wxID_REDO};
    const char* helps[] = {"New scene",      "Open a scene file", "Save the scene file", "",
                           "Refresh tree",   "Add a new node",    "Import a file",       "Remove the item",
                           "Copy the item",  "Paste the item",    "",                    "Show View Settings dialog",
                           "Show View Animation Controler", "Show Producer Settings dialog", "",
                           "Take back the last change", "Make the change taken back again"};
    ASSERT_EQ(tools->GetToolsCount(), 17u);
    for (size_t i = 0; i < 17; ++i)
    {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        if (ids[i] < 0)
        {
            EXPECT_TRUE(tool->IsSeparator()) << i;
            continue;
        }
        EXPECT_EQ(tool->GetId(), ids[i]) << i;
        EXPECT_EQ(tool->GetShortHelp(), helps[i]) << i;
        EXPECT_EQ(tool->GetNormalBitmap().GetWidth(), 16) << i;
        EXPECT_EQ(tool->GetNormalBitmap().GetHeight(), 16) << i;
    }
}

TEST_F(FrameTest, NotebookShowsTheSceneGraphPageFirst)
{
    wxNotebook* notebook = frame()->getNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPageText(0), "Scene Graph");
    EXPECT_EQ(notebook->GetPageText(1), "Managers");
    EXPECT_EQ(notebook->GetPageText(2), "Fields");
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(notebook->GetId(), 35);
    EXPECT_EQ(frame()->getSceneTree()->GetId(), 36);
    EXPECT_EQ(frame()->getManagersTree()->GetId(), 37);
    EXPECT_EQ(frame()->getSplitter()->GetSashPosition(), 200);
    EXPECT_EQ(frame()->getSceneTree()->GetFont().GetPointSize(), 8);
}

TEST_F(FrameTest, ManagersPageListsTheManagersAndTheirEffects)
{
    wxOsgTreeCtrl* tree = frame()->getManagersTree();
    wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetItemText(root), "Managers");
    EXPECT_EQ(tree->getItemObject(root), nullptr);

    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    wxTreeItemId postFX;
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk(); child = tree->GetNextChild(root, cookie))
    {
        labels.push_back(tree->GetItemText(child));
        EXPECT_NE(tree->getItemObject(child), nullptr);
        if (tree->GetItemText(child) == "PostFX Manager")
            postFX = child;
    }
    std::vector<wxString> expected = {"Producer Manager", "Selection Manager", "View Manager", "Viewpoint Manager",
                                      "PostFX Manager"};
    EXPECT_EQ(labels, expected);

    ASSERT_TRUE(postFX.IsOk());
    zel::PostFXManager* manager = zel::PostFXManager::instance();
    EXPECT_EQ(tree->GetChildrenCount(postFX, false), manager->getNumEffects());
    wxTreeItemId first = tree->GetFirstChild(postFX, cookie);
    EXPECT_EQ(tree->GetItemText(first), "Motion Blur");
    EXPECT_EQ(tree->GetItemText(tree->GetNextSibling(first)), "Fader");
}

TEST_F(FrameTest, TitleNamesTheSceneFileWithoutItsFolder)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    EXPECT_EQ(frame()->GetTitle(), "cow.osg - Scenewright");

    std::string saved = FrameFixture::dir() + "/nested";
    mkdir(saved.c_str(), 0700);
    ASSERT_TRUE(frame()->saveScene(wxString::FromUTF8((saved + "/copy.osg").c_str())));
    EXPECT_EQ(frame()->GetTitle(), "copy.osg - Scenewright");

    EXPECT_FALSE(frame()->loadScene("/no/such/file.osg"));
    EXPECT_EQ(frame()->GetTitle(), "Scenewright");
}

TEST_F(FrameTest, TenLoadsKeepTheNineMostRecentFiles)
{
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i)
    {
        files.push_back(FrameFixture::dir() + "/recent" + std::to_string(i) + ".osg");
        writeFile(files.back(), readFile(dataFile("glider.osg")));
        ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(files.back().c_str())));
    }
    wxFileHistory& recent = frame()->getRecentFiles();
    ASSERT_EQ(recent.GetCount(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(std::string(recent.GetHistoryFile(i).utf8_str()), files[9 - i]) << i;
    EXPECT_EQ(recent.GetBaseId(), 5050);
}

TEST_F(FrameTest, OverwriteQuestionNoLeavesTheFileUntouched)
{
    frame()->loadScene(wxString::FromUTF8(dataFile("glider.osg").c_str()));
    std::string target = FrameFixture::dir() + "/keep.osg";
    writeFile(target, "precious");
    wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(target.c_str())),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("the overwrite question"));
    EXPECT_EQ(readFile(target), "precious");

    wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(target.c_str())),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("the overwrite question"));
    EXPECT_NE(readFile(target), "precious");
    EXPECT_EQ(frame()->GetTitle(), "keep.osg - Scenewright");
}

TEST_F(FrameTest, ImportNeedsAGroupAndAsksNothingOtherwise)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("dumptruck.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    osg::Group* root = dynamic_cast<osg::Group*>(tree->getItemObject(tree->GetRootItem()));
    ASSERT_NE(root, nullptr);
    struct FirstGeode : osg::NodeVisitor
    {
        FirstGeode() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
        void apply(osg::Geode& geode) override
        {
            if (!found)
                found = &geode;
        }
        osg::Geode* found = nullptr;
    } first;
    root->accept(first);
    osg::Geode* geode = first.found;
    ASSERT_NE(geode, nullptr);

    // a drawable chosen: no dialog at all
    ASSERT_TRUE(tree->selectObject(geode->getDrawable(0)));
    unsigned int before = root->getNumChildren();
    {
        NoDialogExpected none("importing with a drawable chosen");
        command(Scenewright::ID_IMPORT_FILE);
    }
    EXPECT_EQ(root->getNumChildren(), before);

    // a group chosen: the file becomes its last child
    ASSERT_TRUE(tree->selectObject(root));
    wxTEST_DIALOG(command(Scenewright::ID_IMPORT_FILE),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    ASSERT_EQ(root->getNumChildren(), before + 1);
    EXPECT_FALSE(tree->GetSelection().IsOk()) << "the rebuilt tree has no selection";
    EXPECT_EQ(frame()->GetTitle(), "*dumptruck.osg - Scenewright") << "an import changes the scene, not its name";
}

TEST_F(FrameTest, FailedLoadDoesNotMakeTheUnreadableFileTheSaveTarget)
{
    std::string broken = FrameFixture::dir() + "/broken.osg";
    writeFile(broken, "this is not a scene {{{");
    EXPECT_FALSE(frame()->loadScene(wxString::FromUTF8(broken.c_str())));
    EXPECT_EQ(frame()->GetTitle(), "Scenewright");
    EXPECT_TRUE(frame()->getSceneFileName().empty());
    EXPECT_EQ(readFile(broken), "this is not a scene {{{");
}

namespace {

/** The first item of `tree` in pre-order holding an object of type T. */
template <class T>
wxTreeItemId findItem(wxOsgTreeCtrl* tree, const wxTreeItemId& parent)
{
    if (dynamic_cast<T*>(tree->getItemObject(parent)))
        return parent;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
    {
        wxTreeItemId found = findItem<T>(tree, child);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

} // namespace

TEST_F(FrameTest, ChoosingAStateSetShowsItAndHighlightsItsNode)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    wxTreeItemId item = findItem<osg::StateSet>(tree, tree->GetRootItem());
    ASSERT_TRUE(item.IsOk());
    tree->SelectItem(item);
    FrameFixture::pump(50);

    osg::Referenced* stateSet = tree->getItemObject(item);
    EXPECT_EQ(frame()->getCurrentObject(), stateSet);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), stateSet);
    // the nearest node above it in the tree is the one the view highlights
    osg::Node* owner = nullptr;
    for (wxTreeItemId up = tree->GetItemParent(item); up.IsOk() && !owner; up = tree->GetItemParent(up))
    {
        osg::Node* node = dynamic_cast<osg::Node*>(tree->getItemObject(up));
        if (node && !node->asDrawable())
            owner = node;
    }
    EXPECT_EQ(zel::SelectionManager::instance()->getSelected(), owner);

    wxString info = frame()->getObjectInfo()->GetValue();
    EXPECT_TRUE(info.StartsWith("[0x")) << info;
    EXPECT_EQ(info.find("]@"), 19u) << "sixteen hexadecimal digits of a 64-bit address: " << info;
    EXPECT_TRUE(info.EndsWith(" osg::StateSet")) << info;
}

TEST_F(FrameTest, ChoosingAManagerLeavesTheViewsSelectionAlone)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* scene = frame()->getSceneTree();
    scene->SelectItem(scene->GetRootItem());
    FrameFixture::pump(50);
    osg::Node* highlighted = zel::SelectionManager::instance()->getSelected();
    ASSERT_NE(highlighted, nullptr);

    frame()->getNotebook()->SetSelection(Scenewright::PAGE_MANAGERS);
    wxOsgTreeCtrl* managers = frame()->getManagersTree();
    wxTreeItemIdValue cookie;
    wxTreeItemId producer = managers->GetFirstChild(managers->GetRootItem(), cookie);
    managers->SelectItem(producer);
    FrameFixture::pump(50);
    EXPECT_EQ(frame()->getCurrentObject(), zel::ProducerManager::instance());
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), zel::ProducerManager::instance());
    EXPECT_EQ(zel::SelectionManager::instance()->getSelected(), highlighted);
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
}

TEST_F(FrameTest, PickInTheViewBringsTheSceneGraphPageAndItsItem)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_FIELDS);
    FrameFixture::pump(50);
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    wxTreeItemId item = findItem<osg::Geode>(tree, tree->GetRootItem());
    ASSERT_TRUE(item.IsOk());
    osg::Node* geode = static_cast<osg::Node*>(tree->getItemObject(item));

    // what the selection manager calls after a pick
    Scenewright::onSelectionPicked(frame(), geode);
    FrameFixture::pump(50);
    EXPECT_EQ(frame()->getNotebook()->GetSelection(), Scenewright::PAGE_SCENE);
    EXPECT_EQ(tree->GetSelection(), item);
    EXPECT_EQ(frame()->getCurrentObject(), geode);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), geode);
}

TEST_F(FrameTest, BrowsingTheInspectorMovesTheTree)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    wxTreeItemId root = tree->GetRootItem();
    wxTreeItemId geode = findItem<osg::Geode>(tree, root);
    tree->SelectItem(root);
    FrameFixture::pump(20);
    tree->SelectItem(geode);
    FrameFixture::pump(20);

    wxCommandEvent previous(wxEVT_TOOL, wxOsgPropGrid::TOOL_PREVIOUS);
    wxToolBar* tools = frame()->getPropGrid()->GetToolBar();
    previous.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(previous);
    FrameFixture::pump(50);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), tree->getItemObject(root));
    EXPECT_EQ(tree->GetSelection(), root);
    EXPECT_EQ(frame()->getCurrentObject(), tree->getItemObject(root));
}

TEST_F(FrameTest, ClickInTheViewSelectsThePickedNodesItem)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    FrameFixture::pump(500); // a few frames, so the camera frames the cow
    osg::Node* picked = zel::SelectionManager::instance()->pick(320.0f, 240.0f);
    ASSERT_NE(picked, nullptr) << "the middle of the view shows the cow";
    FrameFixture::pump(50);
    EXPECT_EQ(frame()->getCurrentObject(), picked);
    EXPECT_EQ(frame()->getSceneTree()->getItemObject(frame()->getSceneTree()->GetSelection()), picked);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), picked);
}

TEST_F(FrameTest, NewGivesAnEmptyGroupToBuildOn)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    tree->SelectItem(tree->GetRootItem());
    FrameFixture::pump(20);
    osg::ref_ptr<osg::Referenced> current = frame()->getCurrentObject();
    ASSERT_TRUE(current.valid());

    command(Scenewright::ID_NEW);
    EXPECT_EQ(frame()->GetTitle(), "Scenewright");
    wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk()) << "a new scene is an empty group, to build on";
    EXPECT_EQ(tree->GetItemText(root), "Group");
    EXPECT_FALSE(tree->ItemHasChildren(root));
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), nullptr);
    // the emptied inspector says so, and the frame lets go of the old scene's object
    EXPECT_EQ(frame()->getCurrentObject(), nullptr);
    EXPECT_EQ(zel::SelectionManager::instance()->getSelected(), nullptr);
}

TEST_F(FrameTest, EditCommandsFollowTheChosenObject)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    wxMenu* edit = frame()->getEditMenu();

    tree->SelectItem(tree->GetRootItem());
    FrameFixture::pump(20);
    EXPECT_TRUE(edit->IsEnabled(Scenewright::ID_IMPORT_FILE)) << "a group takes an imported file";
    EXPECT_TRUE(edit->IsEnabled(Scenewright::ID_COPY_ITEM));
    EXPECT_FALSE(edit->IsEnabled(Scenewright::ID_NEW_FIELD));
    EXPECT_TRUE(frame()->GetToolBar()->GetToolEnabled(Scenewright::ID_IMPORT_FILE));

    wxTreeItemId stateSet = findItem<osg::StateSet>(tree, tree->GetRootItem());
    tree->SelectItem(stateSet);
    FrameFixture::pump(20);
    EXPECT_FALSE(edit->IsEnabled(Scenewright::ID_IMPORT_FILE)) << "a state set takes no file";
    EXPECT_FALSE(edit->IsEnabled(Scenewright::ID_COPY_ITEM));
    EXPECT_FALSE(frame()->GetToolBar()->GetToolEnabled(Scenewright::ID_IMPORT_FILE));
}

TEST_F(FrameTest, SwitchingPagesShowsThatPagesChoiceButKeepsTheCurrentObject)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* scene = frame()->getSceneTree();
    scene->SelectItem(scene->GetRootItem());
    FrameFixture::pump(20);
    osg::Referenced* current = frame()->getCurrentObject();

    frame()->getNotebook()->SetSelection(Scenewright::PAGE_MANAGERS);
    wxOsgTreeCtrl* managers = frame()->getManagersTree();
    managers->Unselect();
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_MANAGERS);
    FrameFixture::pump(20);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), nullptr) << "nothing chosen on the Managers page";
    EXPECT_EQ(frame()->getCurrentObject(), current);

    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
    FrameFixture::pump(20);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), current);
}

namespace {

/** Answers the New Node dialog by choosing `type` in its list. */
class ChooseType : public wxExpectModalBase<wxZelNewNodeDialog>
{
public:
    ChooseType(const wxString& type, int unit) : _type(type), _unit(unit) {}

protected:
    int OnInvoked(wxZelNewNodeDialog* dialog) const override
    {
        wxListBox* types = XRCCTRL(*dialog, "ID_NEWNODE_TYPE_LISTBOX", wxListBox);
        wxSpinCtrl* unit = XRCCTRL(*dialog, "ID_NEWNODE_TEXTUREUNIT_SPINCTRL", wxSpinCtrl);
        if (!types || !unit || types->FindString(_type) == wxNOT_FOUND)
            return wxID_CANCEL;
        types->SetStringSelection(_type);
        unit->SetValue(_unit);
        return wxID_OK;
    }

private:
    wxString _type;
    int _unit;
};

} // namespace

TEST_F(FrameTest, NewNodeAddsTheChosenTypeUnderTheCurrentObjectAndSelectsIt)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    osg::Group* root = dynamic_cast<osg::Group*>(tree->getItemObject(tree->GetRootItem()));
    ASSERT_NE(root, nullptr);
    tree->SelectItem(tree->GetRootItem());
    FrameFixture::pump(20);
    unsigned int before = root->getNumChildren();

    wxTEST_DIALOG(command(Scenewright::ID_NEW_NODE), ChooseType("osg::MatrixTransform", 0));
    ASSERT_EQ(root->getNumChildren(), before + 1);
    EXPECT_STREQ(root->getChild(before)->className(), "MatrixTransform");
    EXPECT_EQ(frame()->getCurrentObject(), root->getChild(before)) << "the new object is chosen";

    // a texture attribute goes on the texture unit of the dialog
    wxTreeItemId stateSetItem = findItem<osg::StateSet>(tree, tree->GetRootItem());
    ASSERT_TRUE(stateSetItem.IsOk());
    osg::StateSet* stateSet = static_cast<osg::StateSet*>(tree->getItemObject(stateSetItem));
    tree->SelectItem(stateSetItem);
    FrameFixture::pump(20);
    wxTEST_DIALOG(command(Scenewright::ID_NEW_NODE), ChooseType("osg::Texture2D", 2));
    EXPECT_NE(stateSet->getTextureAttribute(2, osg::StateAttribute::TEXTURE), nullptr);
}

namespace {

/** A scene the optimiser visibly changes: a static transform above a
 *  triangle, which the default passes fold into the triangle's vertices. */
std::string writeTransformedTriangle()
{
    osg::ref_ptr<osg::Geometry> triangle = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    vertices->push_back(osg::Vec3(0.0f, 0.0f, 0.0f));
    vertices->push_back(osg::Vec3(1.0f, 0.0f, 0.0f));
    vertices->push_back(osg::Vec3(0.0f, 0.0f, 1.0f));
    triangle->setVertexArray(vertices.get());
    triangle->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
    triangle->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(triangle.get());
    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrix::translate(1.0, 2.0, 3.0));
    transform->setDataVariance(osg::Object::STATIC);
    transform->addChild(geode.get());
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->addChild(transform.get());
    std::string file = FrameFixture::dir() + "/transformed.osg";
    osgDB::writeNodeFile(*root, file);
    return file;
}

/** The transforms below `root`, and the first vertex of its first geometry
 *  in the root's own coordinates. */
struct SceneShape
{
    explicit SceneShape(osg::Node* root)
    {
        struct Walk : osg::NodeVisitor
        {
            Walk(SceneShape& shape) : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), _shape(shape) {}
            void apply(osg::Transform& transform) override
            {
                ++_shape.transforms;
                traverse(transform);
            }
            void apply(osg::Geometry& geometry) override
            {
                const osg::Vec3Array* vertices = dynamic_cast<const osg::Vec3Array*>(geometry.getVertexArray());
                if (_shape.first || !vertices || vertices->empty())
                    return;
                _shape.first = true;
                _shape.vertex = (*vertices)[0] * osg::computeLocalToWorld(getNodePath());
            }
            SceneShape& _shape;
        } walk(*this);
        root->accept(walk);
    }

    int transforms = 0;
    bool first = false;
    osg::Vec3 vertex;
};

} // namespace

TEST_F(FrameTest, OptimizeRunsOnlyOnANodeAndNotOnCancel)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(writeTransformedTriangle().c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    osg::ref_ptr<osg::Node> root = dynamic_cast<osg::Node*>(tree->getItemObject(tree->GetRootItem()));
    ASSERT_TRUE(root.valid());
    ASSERT_EQ(SceneShape(root.get()).transforms, 1);

    // a state set: no dialog at all
    wxTreeItemId stateSet = findItem<osg::StateSet>(tree, tree->GetRootItem());
    ASSERT_TRUE(stateSet.IsOk());
    tree->SelectItem(stateSet);
    FrameFixture::pump(20);
    {
        NoDialogExpected none("optimising with a state set chosen");
        command(Scenewright::ID_OPTIMIZE);
    }

    tree->SelectItem(tree->GetRootItem());
    FrameFixture::pump(20);
    wxTEST_DIALOG(command(Scenewright::ID_OPTIMIZE), wxExpectDismissableModal<wxOsgOptimizeDialog>(wxID_CANCEL));
    SceneShape cancelled(root.get());
    EXPECT_EQ(cancelled.transforms, 1) << "Cancel leaves the scene as it was";
    EXPECT_EQ(cancelled.vertex, osg::Vec3(1.0f, 2.0f, 3.0f));

    wxTEST_DIALOG(command(Scenewright::ID_OPTIMIZE), wxExpectDismissableModal<wxOsgOptimizeDialog>(wxID_OK));
    // the optimised copy takes the old root's place (which the history keeps
    // whole for Undo), so the scene is now whatever the tree shows at its root
    osg::ref_ptr<osg::Node> optimisedRoot = dynamic_cast<osg::Node*>(tree->getItemObject(tree->GetRootItem()));
    ASSERT_TRUE(optimisedRoot.valid());
    EXPECT_EQ(SceneShape(root.get()).transforms, 1) << "the old scene is kept as it was for Undo";
    SceneShape optimised(optimisedRoot.get());
    EXPECT_EQ(optimised.transforms, 0) << "the static transform is folded into the geometry";
    ASSERT_TRUE(optimised.first);
    EXPECT_EQ(optimised.vertex, osg::Vec3(1.0f, 2.0f, 3.0f)) << "the triangle stays where it was seen";
    EXPECT_FALSE(tree->GetSelection().IsOk()) << "the optimised scene's tree is rebuilt";
    EXPECT_EQ(findItem<osg::Transform>(tree, tree->GetRootItem()), wxTreeItemId()) << "and shows no transform";

    // the optimised scene is where the old one was: the view draws the scene
    // the tree shows, and the next scene opened replaces it there
    osg::Group* drawn = zel::ProducerManager::instance()->getRootNode();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->containsNode(optimisedRoot.get())) << "the optimiser took the scene out of the view";
    EXPECT_FALSE(drawn->containsNode(root.get())) << "the old scene is still drawn beside the optimised one";
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("glider.osg").c_str())));
    osg::Node* glider = dynamic_cast<osg::Node*>(tree->getItemObject(tree->GetRootItem()));
    EXPECT_TRUE(drawn->containsNode(glider)) << "the next scene opened is not drawn";
    EXPECT_FALSE(drawn->containsNode(optimisedRoot.get())) << "the optimised scene is still drawn";
}

namespace {

/** The Managers page's item of the selection manager's decorator. */
wxTreeItemId decoratorItem(wxOsgTreeCtrl* managers)
{
    wxTreeItemIdValue cookie, inner;
    for (wxTreeItemId child = managers->GetFirstChild(managers->GetRootItem(), cookie); child.IsOk();
         child = managers->GetNextChild(managers->GetRootItem(), cookie))
        for (wxTreeItemId grand = managers->GetFirstChild(child, inner); grand.IsOk();
             grand = managers->GetNextChild(child, inner))
            if (managers->GetItemText(grand) == "Selection Decorator")
                return grand;
    return wxTreeItemId();
}

} // namespace

TEST_F(FrameTest, ChoosingTheSelectionDecoratorShowsItButNeitherSelectsNorEditsIt)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* scene = frame()->getSceneTree();
    scene->SelectItem(scene->GetRootItem());
    FrameFixture::pump(50);
    osg::Node* highlighted = zel::SelectionManager::instance()->getSelected();
    ASSERT_NE(highlighted, nullptr);
    osg::Referenced* decorator = zel::SelectionManager::instance()->getSelectionDecorator();

    frame()->getNotebook()->SetSelection(Scenewright::PAGE_MANAGERS);
    wxOsgTreeCtrl* managers = frame()->getManagersTree();
    wxTreeItemId item = decoratorItem(managers);
    ASSERT_TRUE(item.IsOk());
    managers->SelectItem(item);
    // frames are drawn: a decorator chosen as its own selection culls itself
    // without end and ends the program
    FrameFixture::pump(500);
    EXPECT_EQ(frame()->getCurrentObject(), decorator);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), decorator);
    EXPECT_EQ(zel::SelectionManager::instance()->getSelected(), highlighted) << "the view's selection stays";
    wxMenu* edit = frame()->getEditMenu();
    for (int id : {Scenewright::ID_NEW_NODE, Scenewright::ID_IMPORT_FILE, Scenewright::ID_COPY_ITEM,
                   Scenewright::ID_PASTE_ITEM, Scenewright::ID_PASTE_ITEM_AS_INSTANCE, Scenewright::ID_OPTIMIZE})
        EXPECT_FALSE(edit->IsEnabled(id)) << "the editor's own decorator is not the scene's: " << id;
    EXPECT_FALSE(frame()->GetToolBar()->GetToolEnabled(Scenewright::ID_NEW_NODE));

    // the same object reached by following the pointer row of the inspector
    managers->Unselect();
    wxTreeItemIdValue cookie;
    managers->SelectItem(managers->GetFirstChild(managers->GetRootItem(), cookie));
    FrameFixture::pump(50);
    frame()->getPropGrid()->setObject(decorator, false, false, false);
    FrameFixture::pump(500);
    EXPECT_EQ(frame()->getCurrentObject(), decorator);
    EXPECT_EQ(managers->GetSelection(), item);
    EXPECT_EQ(zel::SelectionManager::instance()->getSelected(), highlighted);
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
}

TEST_F(FrameTest, PasteItemPutsACopyUnderTheCopiedGroupItselfAndAnInstanceIsRefused)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    osg::ref_ptr<osg::Group> root = dynamic_cast<osg::Group*>(tree->getItemObject(tree->GetRootItem()));
    ASSERT_TRUE(root.valid());
    unsigned int before = root->getNumChildren();
    tree->SelectItem(tree->GetRootItem());
    FrameFixture::pump(20);
    command(Scenewright::ID_COPY_ITEM);
    ASSERT_EQ(frame()->getClipboardObject(), root.get());

    // the enabling follows the next choice, which is the copied group itself
    tree->SelectItem(findItem<osg::Geode>(tree, tree->GetRootItem()));
    FrameFixture::pump(20);
    tree->SelectItem(tree->GetRootItem());
    FrameFixture::pump(20);
    wxMenu* edit = frame()->getEditMenu();
    EXPECT_TRUE(edit->IsEnabled(Scenewright::ID_PASTE_ITEM)) << "a deep copy can go under its own source";
    EXPECT_TRUE(frame()->GetToolBar()->GetToolEnabled(Scenewright::ID_PASTE_ITEM));
    EXPECT_TRUE(edit->IsEnabled(Scenewright::ID_PASTE_ITEM_AS_INSTANCE));

    command(Scenewright::ID_PASTE_ITEM);
    ASSERT_EQ(root->getNumChildren(), before + 1);
    osg::Group* copy = dynamic_cast<osg::Group*>(root->getChild(before));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root.get());
    EXPECT_EQ(copy->getNumChildren(), before) << "a copy of the group as it was when pasted";

    frame()->SetStatusText(wxEmptyString);
    tree->SelectItem(tree->GetRootItem());
    FrameFixture::pump(20);
    command(Scenewright::ID_PASTE_ITEM_AS_INSTANCE);
    EXPECT_EQ(root->getNumChildren(), before + 1) << "an instance under itself would be a loop";
    EXPECT_TRUE(frame()->GetStatusBar()->GetStatusText().StartsWith("Did not paste an instance: "))
        << frame()->GetStatusBar()->GetStatusText();
}

TEST_F(FrameTest, RightClickOnAnItemOpensAnEditMenuWhoseCommandsReachTheFrame)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    frame()->Raise();
    FrameFixture::pump(200);
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    wxTreeItemId item = tree->GetRootItem();
    tree->SelectItem(item);
    FrameFixture::pump(50);
    wxRect label;
    ASSERT_TRUE(tree->GetBoundingRect(item, label, true));
    wxPoint click = tree->ClientToScreen(wxPoint(label.x + label.width / 2, label.y + label.height / 2));

    // while the menu is up this thread is inside it: another one answers it
    // with Copy Item's mnemonic once it is open, and the toolkit's
    // assertions (a menu of the menu bar may not be popped up by a window)
    // fail the test through the handler of the test main
    std::atomic<bool> open(false), closed(false);
    auto opened = [&](wxMenuEvent& event) {
        open = true;
        event.Skip();
    };
    auto done = [&](wxMenuEvent& event) {
        closed = true;
        event.Skip();
    };
    tree->Bind(wxEVT_MENU_OPEN, opened);
    tree->Bind(wxEVT_MENU_CLOSE, done);
    std::thread answer([&]() {
        for (int waited = 0; waited < 10000 && !closed; waited += 100)
        {
            pause(100);
            if (open && !closed)
                xdotool("key c");
        }
    });
    ASSERT_NE(frame()->getClipboardObject(), tree->getItemObject(item));
    xdotool("mousemove " + std::to_string(click.x) + " " + std::to_string(click.y) + " click 3");
    for (int waited = 0; waited < 10000 && !closed; waited += 20)
        FrameFixture::pump(20);
    closed = true;
    answer.join();
    tree->Unbind(wxEVT_MENU_OPEN, opened);
    tree->Unbind(wxEVT_MENU_CLOSE, done);
    ASSERT_TRUE(FrameFixture::settle());

    EXPECT_TRUE(open) << "the right click opened a menu";
    EXPECT_EQ(frame()->getClipboardObject(), tree->getItemObject(item)) << "Copy Item chosen in the menu";
    EXPECT_EQ(frame()->GetMenuBar()->GetMenu(1), frame()->getEditMenu()) << "the Edit menu stays in the menu bar";
}

TEST_F(FrameTest, TheItemMenuOpensWhereTheRightClickWasOnEachPage)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("cow.osg").c_str())));
    struct Page
    {
        const char* what;
        int page;
        ObjectTreeCtrl* tree;
    };
    const Page pages[] = {
        {"scene graph", Scenewright::PAGE_SCENE, frame()->getSceneTree()},
        {"fields", Scenewright::PAGE_FIELDS, frame()->getFieldTree()},
    };
    XDisplay display;
    ASSERT_TRUE(display.valid());
    for (const Page& page : pages)
    {
        frame()->getNotebook()->SetSelection(page.page);
        frame()->Raise();
        FrameFixture::pump(200);
        // the scene's root, or the clock every field tree lists
        wxTreeItemId item = page.tree->GetRootItem();
        if (page.page == Scenewright::PAGE_FIELDS)
        {
            wxTreeItemIdValue cookie;
            item = page.tree->GetFirstChild(item, cookie);
        }
        ASSERT_TRUE(item.IsOk()) << page.what;
        wxRect label;
        ASSERT_TRUE(page.tree->GetBoundingRect(item, label, true)) << page.what;
        wxPoint click = page.tree->ClientToScreen(wxPoint(label.x + label.width / 2, label.y + label.height / 2));

        // the menu is the window of this process that comes with the click;
        // another thread reads where it is and closes it
        std::vector<XWindowInfo> before = display.windows(getpid());
        std::atomic<bool> closed(false);
        XWindowInfo menu;
        std::thread watch([&]() {
            for (int waited = 0; waited < 10000 && !closed && menu.id == 0; waited += 50)
            {
                pause(50);
                for (const XWindowInfo& window : display.windows(getpid()))
                {
                    bool known = false;
                    for (const XWindowInfo& earlier : before)
                        known = known || earlier.id == window.id;
                    // (the toolkit's own helper windows are tiny, off the screen)
                    if (!known && window.width > 20 && window.height > 20)
                        menu = window;
                }
            }
            xdotool("key Escape");
        });
        auto done = [&](wxMenuEvent& event) {
            closed = true;
            event.Skip();
        };
        page.tree->Bind(wxEVT_MENU_CLOSE, done);
        xdotool("mousemove " + std::to_string(click.x) + " " + std::to_string(click.y) + " click 3");
        for (int waited = 0; waited < 10000 && !closed; waited += 20)
            FrameFixture::pump(20);
        closed = true;
        watch.join();
        page.tree->Unbind(wxEVT_MENU_CLOSE, done);
        FrameFixture::pump(50);

        ASSERT_NE(menu.id, 0u) << page.what << ": no menu came";
        EXPECT_LE(std::abs(menu.x - click.x), 4) << page.what << ": menu at " << menu.x << "," << menu.y
                                                << ", click at " << click.x << "," << click.y;
        EXPECT_LE(std::abs(menu.y - click.y), 4) << page.what << ": menu at " << menu.x << "," << menu.y
                                                << ", click at " << click.x << "," << click.y;
    }
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
}

TEST_F(FrameTest, TheInspectorKeepsItsDescriptionBox)
{
    wxOsgPropGrid* grid = frame()->getPropGrid();
    EXPECT_TRUE(grid->HasFlag(wxPG_DESCRIPTION));
    EXPECT_GT(grid->GetDescBoxHeight(), 0);
}

TEST_F(FrameTest, AChainFiveThousandGroupsDeepIsShownRebuiltAndLetGo)
{
    std::string deep = FrameFixture::dir() + "/deep5000.osg";
    writeDeepChain(deep, 5000);
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(deep.c_str())));
    FrameFixture::pump(300);
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    wxTreeItemId bottom = findItem<osg::Geode>(tree, tree->GetRootItem());
    ASSERT_TRUE(bottom.IsOk()) << "every level has its item";
    tree->SelectItem(bottom);
    tree->EnsureVisible(bottom);
    FrameFixture::pump(300);
    EXPECT_EQ(zel::SelectionManager::instance()->getSelected(), tree->getItemObject(bottom));

    command(Scenewright::ID_REFRESH_TREE);
    FrameFixture::pump(300);
    EXPECT_TRUE(findItem<osg::Geode>(tree, tree->GetRootItem()).IsOk());
    command(Scenewright::ID_NEW);
    FrameFixture::pump(100);
    EXPECT_EQ(frame()->GetTitle(), "Scenewright");
}
