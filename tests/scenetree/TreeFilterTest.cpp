// The scene tree's filter: the objects whose class or name contains a text,
// with their ancestors; stepping through the matches; the whole tree again
// once the text is empty, and the selection kept without a second event.
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

/** root
 *    StateSet / Material
 *    MatrixTransform wheel_left / Geode hub / Geometry
 *    MatrixTransform wheel_right / Geode hub (the same geode) / Geometry
 *    Group body / Geode door / Geometry / StateSet / Material
 */
struct Car
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::MatrixTransform> left = new osg::MatrixTransform;
    osg::ref_ptr<osg::MatrixTransform> right = new osg::MatrixTransform;
    // One geode hangs under both wheels, so the tree has two items for a single object. That is
    // why tests on the hub must look at an item's parent to tell the two apart.
    osg::ref_ptr<osg::Geode> hub = new osg::Geode;
    osg::ref_ptr<osg::Group> body = new osg::Group;
    osg::ref_ptr<osg::Geode> door = new osg::Geode;
    osg::ref_ptr<osg::Material> paint = new osg::Material;
    osg::ref_ptr<osg::Geometry> doorShape = new osg::Geometry;

    Car()
    {
        root->setName("root");
        // This material is a different object from paint, so a filter on "material" has two
        // distinct objects to find, one near the top of the tree and one at its very end.
        root->getOrCreateStateSet()->setAttribute(new osg::Material);
        left->setName("wheel_left");
        right->setName("wheel_right");
        hub->setName("hub");
        hub->addDrawable(new osg::Geometry);
        left->addChild(hub.get());
        right->addChild(hub.get());
        body->setName("body");
        door->setName("door");
        doorShape->setName("panel"); // a drawable's name is not shown, nor found
        doorShape->getOrCreateStateSet()->setAttribute(paint.get());
        door->addDrawable(doorShape.get());
        body->addChild(door.get());
        root->addChild(left.get());
        root->addChild(right.get());
        root->addChild(body.get());
    }
};

/** The whole tree of Car, as indented labels. */
const std::vector<std::string> wholeCar = {
    "Group : root",
    "  StateSet",
    "    Material",
    "  MatrixTransform : wheel_left",
    "    Geode : hub",
    "      Geometry",
    "  MatrixTransform : wheel_right",
    "    Geode : hub",
    "      Geometry",
    "  Group : body",
    "    Geode : door",
    "      Geometry",
    "        StateSet",
    "          Material",
};

// Each test gets a fresh car, frame and tree. The helpers read the tree only through _tree, so a
// test that wants to inspect another control has to put it there first.
class TreeFilterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 400));
        // The frame is the parent and owns the control, so the tree goes when the frame is
        // destroyed and is not deleted here.
        _tree = new wxOsgTreeCtrl(_frame, wxID_ANY);
        // what reaches the tree's parent, as it reaches the main frame
        _frame->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
            // Selection events travel up from the control to its parent window, so an entry here
            // means the frame heard of a choice. A null entry would mean the event's item carried
            // no object.
            _chosen.push_back(_tree->getItemObject(event.GetItem()));
        });
        _frame->Show();
        _tree->buildTree(_car.root.get());
    }

    // A top-level window is not deleted on the spot but queued for idle time, and its child
    // windows go with it.
    void TearDown() override { _frame->Destroy(); }

    /** The tree as indented labels; every item with children is open. */
    std::vector<std::string> shown()
    {
        std::vector<std::string> result;
        // With no root item the result stays empty, which is how a filter without matches compares
        // equal to an empty list.
        if (_tree->GetRootItem().IsOk())
            collect(_tree->GetRootItem(), 0, result);
        return result;
    }

    void collect(const wxTreeItemId& item, int depth, std::vector<std::string>& result)
    {
        // Two spaces per level: an item at depth 2, such as the hub, gives "    Geode : hub".
        result.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') +
                         std::string(_tree->GetItemText(item).utf8_str()));
        // The check runs on every item visited, so each call of shown() also proves that no branch
        // is left collapsed. It is an EXPECT, so the walk goes on and the whole list is still
        // compared.
        EXPECT_TRUE(!_tree->ItemHasChildren(item) || _tree->IsExpanded(item)) << result.back();
        EXPECT_NE(_tree->getItemObject(item), nullptr) << result.back();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = _tree->GetFirstChild(item, cookie); child.IsOk();
             child = _tree->GetNextChild(item, cookie))
            collect(child, depth + 1, result);
    }

    /** The objects of the items, in tree order. */
    std::vector<osg::Referenced*> objects()
    {
        // The pointers are compared by identity, and an object with two parents is listed twice.
        std::vector<osg::Referenced*> result;
        collectObjects(_tree->GetRootItem(), result);
        return result;
    }

    void collectObjects(const wxTreeItemId& item, std::vector<osg::Referenced*>& result)
    {
        if (!item.IsOk())
            return;
        result.push_back(_tree->getItemObject(item));
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = _tree->GetFirstChild(item, cookie); child.IsOk();
             child = _tree->GetNextChild(item, cookie))
            collectObjects(child, result);
    }

    osg::Referenced* selected() { return _tree->getItemObject(_tree->GetSelection()); }

    Car _car;
    wxFrame* _frame = nullptr;
    wxOsgTreeCtrl* _tree = nullptr;
    // The objects chosen so far, in order of the events. Repeats are kept, so both a missing and a
    // surplus event show up.
    std::vector<osg::Referenced*> _chosen;
};

struct FilterCase
{
    const char* text;
    // Counts the items that match themselves, not the ancestors shown to reach them: "oo" shows
    // three items but matches only root and door, with body there as the path.
    size_t matches;
    std::vector<std::string> shown;
};

} // namespace

TEST_F(TreeFilterTest, ShowsTheMatchesByClassOrNameWithTheirAncestors)
{
    // A match does not bring its children along: "wheel" shows both transforms without the hub
    // below. "HUB" shows that case is ignored and that the shared geode counts once per item. The
    // empty text shows everything yet reports 0 matches.
    const FilterCase cases[] = {
        {"wheel", 2, {"Group : root", "  MatrixTransform : wheel_left", "  MatrixTransform : wheel_right"}},
        {"wheel_r", 1, {"Group : root", "  MatrixTransform : wheel_right"}},
        {"HUB",
         2,
         {"Group : root", "  MatrixTransform : wheel_left", "    Geode : hub", "  MatrixTransform : wheel_right",
          "    Geode : hub"}},
        {"material",
         2,
         {"Group : root", "  StateSet", "    Material", "  Group : body", "    Geode : door", "      Geometry",
          "        StateSet", "          Material"}},
        {"group", 2, {"Group : root", "  Group : body"}},
        {"oo", 2, {"Group : root", "  Group : body", "    Geode : door"}},
        {"panel", 0, {}},
        {"nothing like it", 0, {}},
        // the separator between class and name is no text of either
        {":", 0, {}},
        {"x : w", 0, {}},
        {"", 0, wholeCar},
    };
    // The cases run on one tree without a rebuild, so each also tests the change from the filter
    // before it, including from an emptied tree back to the whole one.
    for (const FilterCase& c : cases)
    {
        _tree->setFilter(c.text);
        EXPECT_EQ(shown(), c.shown) << "filter \"" << c.text << "\"";
        EXPECT_EQ(_tree->getMatchCount(), c.matches) << "filter \"" << c.text << "\"";
    }
}

TEST_F(TreeFilterTest, AnEmptyTextBringsBackTheWholeTreeWithItsObjects)
{
    std::vector<osg::Referenced*> before = objects();
    // Guards the later comparison: if the tree were empty from the start, before and after would
    // agree for no good reason.
    ASSERT_EQ(before.size(), wholeCar.size());

    _tree->setFilter("door");
    _tree->setFilter("");
    EXPECT_EQ(shown(), wholeCar);
    EXPECT_EQ(objects(), before);
    EXPECT_TRUE(_chosen.empty()) << "filtering chooses nothing";
}

TEST_F(TreeFilterTest, NextMatchChoosesEachMatchInTreeOrderThenStartsOver)
{
    // A plain pointer is enough, since the root's state set keeps the material alive.
    osg::Referenced* rootMaterial = _car.root->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL);
    _tree->setFilter("material");
    ASSERT_TRUE(_tree->selectNextMatch());
    ASSERT_TRUE(_tree->selectNextMatch());
    ASSERT_TRUE(_tree->selectNextMatch());
    // There are two matches and three steps, so the third entry is the first material again.
    std::vector<osg::Referenced*> want = {rootMaterial, _car.paint.get(), rootMaterial};
    EXPECT_EQ(_chosen, want) << "each step is a choice the frame hears of";
    EXPECT_EQ(selected(), rootMaterial);

    // from an item that is no match: the next match below it
    _tree->setFilter("hub");
    // Under the filter "hub" the body is hidden, so the root's last child is wheel_right. In the
    // whole tree it would be the body, hence the check on the next line.
    wxTreeItemId wheelRight = _tree->GetLastChild(_tree->GetRootItem());
    ASSERT_EQ(_tree->getItemObject(wheelRight), _car.right.get());
    _tree->SelectItem(wheelRight);
    ASSERT_TRUE(_tree->selectNextMatch());
    EXPECT_EQ(selected(), _car.hub.get());
    // Both hub items carry the same object, so only the parent shows that the step went to the one
    // below wheel_right and, after the next step, round to the one below wheel_left.
    EXPECT_EQ(_tree->getItemObject(_tree->GetItemParent(_tree->GetSelection())), _car.right.get());
    ASSERT_TRUE(_tree->selectNextMatch());
    EXPECT_EQ(_tree->getItemObject(_tree->GetItemParent(_tree->GetSelection())), _car.left.get());

    _tree->setFilter("no such thing");
    EXPECT_FALSE(_tree->selectNextMatch());
}

TEST_F(TreeFilterTest, TheChosenItemStaysChosenWithoutANewChoice)
{
    _tree->setFilter("door");
    ASSERT_TRUE(_tree->selectNextMatch());
    ASSERT_EQ(selected(), _car.door.get());
    // Drops the event from selectNextMatch, so that whatever is recorded from here on comes from
    // changing the filter.
    _chosen.clear();

    // The door still matches the shorter text, so its item must stay selected though the set of
    // shown items grows.
    _tree->setFilter("d");
    EXPECT_EQ(selected(), _car.door.get());
    _tree->setFilter("");
    EXPECT_EQ(selected(), _car.door.get());
    EXPECT_EQ(shown(), wholeCar);
    EXPECT_TRUE(_chosen.empty()) << "the frame hears of no new choice";

    // a filter that hides it leaves nothing chosen in the tree, idle time
    // included (the generic tree would choose another item then)
    _tree->setFilter("wheel");
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    EXPECT_FALSE(_tree->GetSelection().IsOk());
    EXPECT_TRUE(_chosen.empty());
    // The door is visible again, but the lost selection is not restored, neither at once nor in
    // the idle rounds that follow.
    _tree->setFilter("");
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    EXPECT_FALSE(_tree->GetSelection().IsOk());
    EXPECT_TRUE(_chosen.empty());
}

TEST_F(TreeFilterTest, AFilterHoldsAcrossRebuilds)
{
    _tree->setFilter("door");
    osg::ref_ptr<osg::Geode> secondDoor = new osg::Geode;
    secondDoor->setName("back door");
    _car.body->addChild(secondDoor.get());
    // The filter is not set again: buildTree has to apply the text already in force to the new
    // content, including the geode just added.
    _tree->buildTree(_car.root.get());
    std::vector<std::string> want = {"Group : root", "  Group : body", "    Geode : door", "    Geode : back door"};
    EXPECT_EQ(shown(), want);
    EXPECT_EQ(_tree->getMatchCount(), 2u);

    _tree->setFilter("");
    std::vector<std::string> whole = wholeCar;
    // The body is the root's last child and the new geode the body's last, so its line belongs at
    // the very end.
    whole.push_back("    Geode : back door");
    EXPECT_EQ(shown(), whole);

    // A null root empties the tree. Setting a filter and stepping must then cope with having no
    // items at all.
    _tree->buildTree(nullptr);
    _tree->setFilter("door");
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(_tree->selectNextMatch());
}

TEST_F(TreeFilterTest, ReadiedAheadOrNotTheFilterShowsTheSame)
{
    const std::vector<std::string> doors = {"Group : root", "  Group : body", "    Geode : door",
                                            "    Geode : back door"};
    // The states the preparation can be in when the filter is set: never asked for, asked for
    // without idle time, given idle time, or followed by a rebuild before or after that idle time.
    // In the last two, anything prepared describes a tree without the back door.
    enum Readying
    {
        NONE,
        NO_IDLE_YET,
        IDLE,
        REBUILT_BEFORE_IDLE,
        REBUILT_AFTER_IDLE
    };
    for (Readying readying : {NONE, NO_IDLE_YET, IDLE, REBUILT_BEFORE_IDLE, REBUILT_AFTER_IDLE})
    {
        // Each pass changes the scene by adding the back door, so it needs a car of its own.
        Car car;
        const bool rebuilt = readying == REBUILT_BEFORE_IDLE || readying == REBUILT_AFTER_IDLE;
        wxOsgTreeCtrl* tree = new wxOsgTreeCtrl(_frame, wxID_ANY);
        // built with the back door, or without it and rebuilt with it
        osg::ref_ptr<osg::Geode> backDoor = new osg::Geode;
        backDoor->setName("back door");
        if (!rebuilt)
            car.body->addChild(backDoor.get());
        tree->buildTree(car.root.get());
        if (readying != NONE)
            tree->prepareFilter();
        if (readying == IDLE || readying == REBUILT_AFTER_IDLE)
            for (int i = 0; i < 3; ++i)
                wxTheApp->ProcessIdle();
        if (rebuilt)
        {
            car.body->addChild(backDoor.get());
            tree->buildTree(car.root.get());
        }
        // The helpers read _tree, so the new control takes its place for the checks. It is swapped
        // back below so that the pass destroys its own control and not the fixture's.
        std::swap(tree, _tree);
        _tree->setFilter("door");
        EXPECT_EQ(shown(), doors) << "readying " << readying;
        EXPECT_EQ(_tree->getMatchCount(), 2u) << "readying " << readying;
        _tree->setFilter("");
        // The car's 14 items and the back door make 15.
        EXPECT_EQ(shown().size(), wholeCar.size() + 1) << "readying " << readying;
        std::swap(tree, _tree);
        tree->Destroy();
    }
}

TEST_F(TreeFilterTest, ABigTreeIsReadiedInSlicesAndAnEarlyKeystrokeFinishesIt)
{
    // more items than one idle slice takes
    osg::ref_ptr<osg::Group> big = new osg::Group;
    // Each pass adds a geode and its geometry, so with the root the tree has 1 + 2 * 3000 = 6001
    // items.
    for (int i = 0; i < 3000; ++i)
    {
        osg::ref_ptr<osg::Geode> geode = new osg::Geode;
        geode->setName("bolt " + std::to_string(i));
        geode->addDrawable(new osg::Geometry);
        big->addChild(geode.get());
    }
    _tree->buildTree(big.get());
    _tree->prepareFilter();
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(_tree->isFilterReady()) << "one slice does not take 6001 items";
    // Set while the preparation is still under way. The wanted geode is the last one added, so a
    // filter working only on the part already prepared would miss it.
    _tree->setFilter("bolt 2999");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Group", "  Geode : bolt 2999"}));
    _tree->setFilter("bolt 29");
    // The text includes "bolt ", so 29 must start the number: 1 + 10 + 100 = 111, and "bolt 129"
    // is not among them.
    EXPECT_EQ(_tree->getMatchCount(), 111u); // 29, 290-299, 2900-2999
    _tree->setFilter("");
    EXPECT_EQ(_tree->GetCount(), 6001u);
}

TEST_F(TreeFilterTest, ARenamedObjectTheFilterHidesComesBackUnderItsNewName)
{
    _tree->setFilter("wheel");
    _car.door->setName("hatch");
    // The door has no visible item at this point, so the new name must reach what the filter keeps
    // for hidden objects, not just the labels on display.
    _tree->refreshLabels(_car.door.get());
    _tree->setFilter("hatch");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Group : root", "  Group : body", "    Geode : hatch"}));
    // The old name must be forgotten as well, and nothing else in the car contains "door".
    _tree->setFilter("door");
    EXPECT_TRUE(shown().empty());
}
