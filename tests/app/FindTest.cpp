// Finding objects on the real frame with real keys: Ctrl+F reaches the
// search box above the scene tree, typing filters the tree, Enter makes the
// next match the current object (the inspector shows it), Escape shows the
// whole tree again. glider.osg: one geode of six geometries; the first two
// have a state set with a material, the third a state set the last three
// share.
#include "app/Scenewright.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "scenetree/wxOsgTreeSearchCtrl.h"
#include "support/FrameFixture.h"
#include "support/OwnWindows.h"
#include "support/TestPaths.h"
#include "support/TreeItems.h"

#include <osg/Drawable>
#include <osg/Geode>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/notebook.h>

#include <string>
#include <vector>

using namespace swtest;

namespace {

// Keeps the order and the repeats of the items, so comparing two lists checks the structure of the
// tree and not just which labels occur.
std::vector<std::string> shownLabels(wxOsgTreeCtrl* tree)
{
    std::vector<std::string> labels;
    for (const wxTreeItemId& item : allItems(tree))
        labels.push_back(std::string(tree->GetItemText(item).utf8_str()));
    return labels;
}

// Fifteen items: the geode, six geometries, six state sets and two materials. The shared state set
// is listed again under each geometry that uses it.
const std::vector<std::string> wholeGlider = {
    "Geode : glider.osg", "Geometry", "StateSet", "Material", "Geometry", "StateSet", "Material", "Geometry",
    "StateSet",           "Geometry", "StateSet", "Geometry", "StateSet", "Geometry", "StateSet",
};

class FindTest : public testing::Test
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }

    // A fatal failure in here keeps the test body from running, so the tests use the members
    // without checking them again.
    void SetUp() override
    {
        _frame = FrameFixture::frame();
        ASSERT_TRUE(_frame->loadScene(wxString::FromUTF8(dataFile("glider.osg").c_str())));
        _tree = _frame->getSceneTree();
        _search = _frame->getSceneSearch();
        ASSERT_NE(_search, nullptr);
        // The window is looked up by its title, which changes with the scene, so this has to
        // follow loadScene.
        _window = OwnWindows::window(std::string(_frame->GetTitle().utf8_str()));
        ASSERT_NE(_window.id, 0u);
    }

    // The frame is shared by the tests, and an open search would leave the next one a filtered
    // tree.
    void TearDown() override { _search->close(); }

    /** The scene's drawable `index` and the material of its state set. */
    osg::Drawable* drawable(unsigned int index)
    {
        // Asks for the scene data on each call, so it follows a change of scene. The result is
        // null when the root is no geode.
        osg::Geode* geode = zel::ProducerManager::instance()->getSceneData()->asGeode();
        return geode ? geode->getDrawable(index) : nullptr;
    }
    // Meant for index 0 and 1: the other geometries have a state set without a material, which
    // gives null.
    osg::Referenced* material(unsigned int index)
    {
        return drawable(index)->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL);
    }

    // Set anew before each test and not owned here: the windows belong to the frame, which lives
    // until the suite ends.
    Scenewright* _frame = nullptr;
    wxOsgTreeCtrl* _tree = nullptr;
    wxOsgTreeSearchCtrl* _search = nullptr;
    XWindowInfo _window;
};

} // namespace

TEST_F(FindTest, TypingFiltersEnterChoosesTheNextMatchEscapeShowsAllAgain)
{
    ASSERT_EQ(shownLabels(_tree), wholeGlider);
    // Starts on another page, so that finding the Scene Graph page in front later on is the work
    // of Ctrl+F.
    _frame->getNotebook()->SetSelection(Scenewright::PAGE_MANAGERS);

    OwnWindows::pressKeys(_window, "ctrl+f");
    // Keys go through the X server and arrive as events some time later, so their effect is waited
    // for and not checked at once.
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return _search->HasFocus(); }))
        << "Ctrl+F gives the search box the keyboard";
    EXPECT_EQ(_frame->getNotebook()->GetSelection(), Scenewright::PAGE_SCENE) << "and shows the Scene Graph page";
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return _tree->isFilterReady(); }))
        << "the box readies the tree's filter in idle time once it has the keyboard";

    // Typed in capitals while the labels say "Material", so this also shows that case does not
    // matter.
    OwnWindows::xdotool("type --delay 30 -- 'MAT'");
    // Each match keeps its geometry and state set and the geode above them, seven items in all.
    // The four geometries without a material are gone.
    const std::vector<std::string> materials = {"Geode : glider.osg", "Geometry", "StateSet", "Material",
                                                "Geometry",           "StateSet", "Material"};
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return shownLabels(_tree) == materials; }))
        << "shown: " << testing::PrintToString(shownLabels(_tree));

    OwnWindows::xdotool("key Return");
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return _frame->getCurrentObject() == material(0); }));
    EXPECT_EQ(_frame->getPropGrid()->getCurrentObject(), material(0)) << "the inspector shows the match";
    EXPECT_TRUE(_search->HasFocus()) << "typing goes on in the box";

    OwnWindows::xdotool("key Return");
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return _frame->getCurrentObject() == material(1); }));
    EXPECT_EQ(_frame->getPropGrid()->getCurrentObject(), material(1));
    // There are two matches, so the third Enter wraps around: material 0, then 1, then 0.
    OwnWindows::xdotool("key Return");
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return _frame->getCurrentObject() == material(0); }))
        << "after the last match the first again";

    // one more letter: only what matches it, with its ancestors
    OwnWindows::xdotool("type --delay 30 -- 'x'");
    // No label contains "matx". Ancestors stay for the sake of a match below them, so without one
    // even the root goes.
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return shownLabels(_tree).empty(); }));

    OwnWindows::xdotool("key Escape");
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return shownLabels(_tree) == wholeGlider; }))
        << "shown: " << testing::PrintToString(shownLabels(_tree));
    EXPECT_TRUE(_search->GetValue().empty());
    // The object stayed current although the tree showed no item for it a moment ago.
    EXPECT_EQ(_frame->getCurrentObject(), material(0)) << "Escape keeps the current object";
    EXPECT_FALSE(_search->IsShown()) << "Escape hides the box";
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return _tree->HasFocus(); })) << "and the tree takes the keyboard";
}

TEST_F(FindTest, TheBoxShowsOnlyWhileSearchingAndTheTreeKeepsItsRoom)
{
    wxWindow* page = _tree->GetParent();
    ASSERT_TRUE(FrameFixture::settle());
    EXPECT_FALSE(_search->IsShown()) << "no search, no box";
    EXPECT_EQ(_tree->GetPosition().y, 0) << "the tree starts at the top of its page";
    // The hidden box must take no height: the tree is as high as the page itself.
    EXPECT_EQ(_tree->GetSize().y, page->GetClientSize().y) << "and takes the whole page";

    OwnWindows::pressKeys(_window, "ctrl+f");
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return _search->HasFocus(); }));
    EXPECT_TRUE(_search->IsShown());
    EXPECT_EQ(_tree->GetPosition().y, _search->GetSize().y) << "the box above the tree";
    // Box and tree together fill the page, with neither a gap nor an overlap.
    EXPECT_EQ(_tree->GetSize().y + _search->GetSize().y, page->GetClientSize().y);

    OwnWindows::xdotool("key Escape");
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return !_search->IsShown(); }));
    // Not waited for: once the box is hidden, the new layout has to be in place already.
    EXPECT_EQ(_tree->GetPosition().y, 0) << "the tree has its room back";
    EXPECT_EQ(_tree->GetSize().y, page->GetClientSize().y);
}

TEST_F(FindTest, KeysTypedInTheTreeBeginASearch)
{
    // The keyboard is given to the tree, so the first letter arrives there and not in the box.
    _tree->SetFocus();
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return _tree->HasFocus(); }));
    ASSERT_FALSE(_search->IsShown());

    OwnWindows::xdotool("type --delay 30 -- 'mat'");
    // The whole word is compared because the first letter is the one easily lost: the tree gets
    // the m, opens the box and has to pass the letter on.
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return _search->GetValue() == "mat"; }))
        << "the box holds \"" << _search->GetValue() << "\"";
    EXPECT_TRUE(_search->IsShown());
    EXPECT_TRUE(_search->HasFocus()) << "the keys after the first go on in the box";
    const std::vector<std::string> materials = {"Geode : glider.osg", "Geometry", "StateSet", "Material",
                                                "Geometry",           "StateSet", "Material"};
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return shownLabels(_tree) == materials; }))
        << "shown: " << testing::PrintToString(shownLabels(_tree));

    OwnWindows::xdotool("key Escape");
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return shownLabels(_tree) == wholeGlider; }));
    EXPECT_FALSE(_search->IsShown());
}

TEST_F(FindTest, APickInTheViewOfAnObjectTheFilterHidesShowsTheWholeTreeAgain)
{
    // A small scene replaces the glider for this test. The local references keep its nodes alive
    // for the comparisons at the end.
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Geode> cab = new osg::Geode;
    cab->setName("cab");
    osg::ref_ptr<osg::Geode> wheel = new osg::Geode;
    wheel->setName("wheel");
    root->addChild(cab.get());
    root->addChild(wheel.get());
    // Made without loadScene, so the view and the tree are each given the new root here.
    zel::ProducerManager::instance()->setSceneData(root.get());
    _tree->buildTree(root.get());

    OwnWindows::pressKeys(_window, "ctrl+f");
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return _search->HasFocus(); }));
    OwnWindows::xdotool("type --delay 30 -- 'cab'");
    // The root has no name and shows its class alone; a named node shows the class, a colon and
    // the name.
    const std::vector<std::string> onlyCab = {"Group", "Geode : cab"};
    ASSERT_TRUE(OwnWindows::waitUntil([&]() { return shownLabels(_tree) == onlyCab; }));

    // what the selection manager reports after a pick in the view
    Scenewright::onSelectionPicked(_frame, cab.get());
    // The callback was called directly and not through an input event, so its results are there
    // without waiting.
    EXPECT_EQ(_tree->getItemObject(_tree->GetSelection()), cab.get());
    EXPECT_EQ(_search->GetValue(), "cab") << "a shown object keeps the filter";

    // wheel does not match "cab" and has no item to select while the filter is on, so the filter
    // must go before the selection can be made.
    Scenewright::onSelectionPicked(_frame, wheel.get());
    const std::vector<std::string> whole = {"Group", "Geode : cab", "Geode : wheel"};
    // cab is listed again next to wheel: the filter was dropped, not widened by the picked object.
    EXPECT_EQ(shownLabels(_tree), whole);
    EXPECT_TRUE(_search->GetValue().empty());
    EXPECT_FALSE(_search->IsShown()) << "the search has ended";
    EXPECT_EQ(_tree->getItemObject(_tree->GetSelection()), wheel.get());
    EXPECT_EQ(_frame->getPropGrid()->getCurrentObject(), wheel.get());
}
