// The scene tree against the scene graphs it mirrors: one item per object
// occurrence, labels, kind pictures, nesting, and finding items by object.
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/TestPaths.h"

#include <osg/Billboard>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PolygonMode>
#include <osg/Switch>
#include <osg/Texture2D>
#include <osg/TextureCubeMap>
#include <osgDB/ReadFile>
#include <zel/SelectionDecorator.h>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

using namespace swtest;

namespace {

/** One expected item: its depth below the root, label and picture. */
struct Entry
{
    int depth;
    std::string label;
    int image;
    const osg::Referenced* object;

    bool operator==(const Entry& other) const
    {
        return depth == other.depth && label == other.label && image == other.image && object == other.object;
    }
};

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << std::string(static_cast<size_t>(e.depth) * 2, ' ') << e.label << " [" << e.image << "]";
}

int kindImage(const osg::Referenced* object)
{
    if (dynamic_cast<const osg::Geode*>(object)) return 1;
    if (dynamic_cast<const osg::Group*>(object)) return 2;
    if (dynamic_cast<const osg::Drawable*>(object)) return 4;
    if (dynamic_cast<const osg::Node*>(object)) return 3;
    if (dynamic_cast<const osg::StateSet*>(object)) return 5;
    if (dynamic_cast<const osg::StateAttribute*>(object)) return 6;
    return 0;
}

std::string label(const osg::Object* object)
{
    std::string text = object->className();
    const osg::Node* node = dynamic_cast<const osg::Node*>(object);
    // drawables are nodes to OSG, but keep their names to themselves
    if (node && !dynamic_cast<const osg::Drawable*>(object) && !node->getName().empty())
        text += " : " + node->getName();
    return text;
}

/** What the tree should hold, worked out by a visitor of the test's own:
 *  groups and geodes hold their state set (groups) or drawables (geodes),
 *  a plain node's state set follows it at its own level. */
class ExpectedItems : public osg::NodeVisitor
{
public:
    ExpectedItems() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

    std::vector<Entry> entries;

    void apply(osg::Node& node) override
    {
        if (dynamic_cast<osg::Drawable*>(&node))
        {
            drawable(static_cast<osg::Drawable&>(node));
            return;
        }
        add(&node);
        // the root's state set goes under it; any other plain node's beside it
        bool root = entries.size() == 1;
        if (node.getStateSet())
        {
            if (root)
                ++_depth;
            stateSet(*node.getStateSet());
            if (root)
                --_depth;
        }
        if (root)
            ++_depth;
        traverse(node);
        if (root)
            --_depth;
    }

    void apply(osg::Group& group) override
    {
        if (dynamic_cast<zel::SelectionDecorator*>(&group))
            return;
        if (osg::Geode* geode = group.asGeode())
        {
            add(geode);
            ++_depth;
            for (unsigned int i = 0; i < geode->getNumDrawables(); ++i)
                if (geode->getDrawable(i))
                    drawable(*geode->getDrawable(i));
            --_depth;
            return;
        }
        add(&group);
        ++_depth;
        if (group.getStateSet())
            stateSet(*group.getStateSet());
        traverse(group);
        --_depth;
    }

private:
    void add(const osg::Object* object) { entries.push_back({_depth, label(object), kindImage(object), object}); }

    void drawable(osg::Drawable& drawable)
    {
        add(&drawable);
        ++_depth;
        if (drawable.getStateSet())
            stateSet(*drawable.getStateSet());
        --_depth;
    }

    void stateSet(osg::StateSet& stateSet)
    {
        add(&stateSet);
        ++_depth;
        for (auto& entry : stateSet.getAttributeList())
            attribute(*entry.second.first);
        for (auto& unit : stateSet.getTextureAttributeList())
            for (auto& entry : unit)
                attribute(*entry.second.first);
        --_depth;
    }

    void attribute(osg::StateAttribute& attribute)
    {
        add(&attribute);
        ++_depth;
        if (osg::Texture* texture = attribute.asTexture())
            for (unsigned int i = 0; i < texture->getNumImages(); ++i)
                if (texture->getImage(i))
                    add(texture->getImage(i));
        --_depth;
    }

    int _depth = 0;
};

class SceneTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 400));
        _tree = new wxOsgTreeCtrl(_frame, wxID_ANY);
        _frame->Show();
    }

    void TearDown() override { _frame->Destroy(); }

    /** The tree in pre-order, as entries. */
    std::vector<Entry> items()
    {
        std::vector<Entry> result;
        wxTreeItemId root = _tree->GetRootItem();
        if (root.IsOk())
            collect(root, 0, result);
        return result;
    }

    void collect(const wxTreeItemId& item, int depth, std::vector<Entry>& result)
    {
        result.push_back({depth, std::string(_tree->GetItemText(item).utf8_str()), _tree->GetItemImage(item),
                          _tree->getItemObject(item)});
        EXPECT_TRUE(!_tree->ItemHasChildren(item) || _tree->IsExpanded(item)) << result.back();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = _tree->GetFirstChild(item, cookie); child.IsOk();
             child = _tree->GetNextChild(item, cookie))
            collect(child, depth + 1, result);
    }

    std::vector<Entry> expected(osg::Node* root)
    {
        ExpectedItems visitor;
        root->accept(visitor);
        return visitor.entries;
    }

    wxFrame* _frame = nullptr;
    wxOsgTreeCtrl* _tree = nullptr;
};

osg::ref_ptr<osg::Geode> geodeWithBox(const std::string& name = std::string())
{
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName(name);
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    geometry->setName("drawn");
    geode->addDrawable(geometry.get());
    return geode;
}

} // namespace

class SampleSceneTreeTest : public SceneTreeTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(SampleSceneTreeTest, HasOneItemPerObjectOccurrence)
{
    osg::ref_ptr<osg::Node> scene = osgDB::readRefNodeFile(dataFile(GetParam()));
    ASSERT_TRUE(scene.valid()) << GetParam();
    _tree->buildTree(scene.get());
    std::vector<Entry> want = expected(scene.get());
    std::vector<Entry> got = items();
    ASSERT_EQ(got.size(), want.size()) << GetParam();
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << GetParam() << " item " << i;
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    EXPECT_FALSE(_tree->GetSelection().IsOk()) << "a rebuild leaves no item selected, even after idle time";
}

INSTANTIATE_TEST_SUITE_P(SampleScenes, SampleSceneTreeTest,
                         testing::Values("cow.osg", "glider.osg", "dumptruck.osg", "cessna.osg", "spaceship.osgt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(SceneTreeTest, LabelsAndPicturesFollowTheKind)
{
    osg::ref_ptr<osg::MatrixTransform> root = new osg::MatrixTransform;
    root->setName("wheel");
    osg::ref_ptr<osg::Geode> geode = geodeWithBox();
    geode->getOrCreateStateSet()->setAttribute(new osg::Material); // a geode's own state set is not listed
    root->addChild(geode.get());
    root->getOrCreateStateSet()->setAttribute(new osg::PolygonMode);
    root->getOrCreateStateSet()->setAttribute(new osg::Material);

    _tree->buildTree(root.get());
    std::vector<Entry> got = items();
    std::vector<std::pair<std::string, int>> want = {{"MatrixTransform : wheel", 2}, {"StateSet", 5},
                                                     {"PolygonMode", 6},         {"Material", 6},
                                                     {"Geode", 1},               {"Geometry", 4}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_EQ(got[i].label, want[i].first) << i;
        EXPECT_EQ(got[i].image, want[i].second) << i;
    }
    EXPECT_EQ(got[2].depth, 2) << "attributes nest under their state set, in key order (by type)";
}

TEST_F(SceneTreeTest, SharedNodeIsListedOnEveryPathAndFoundFirstInPreOrder)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Group> a = new osg::Group, b = new osg::Group;
    osg::ref_ptr<osg::Geode> shared = geodeWithBox("shared");
    a->addChild(shared.get());
    b->addChild(shared.get());
    root->addChild(a.get());
    root->addChild(b.get());
    _tree->buildTree(root.get());

    int occurrences = 0;
    for (const Entry& e : items())
        occurrences += e.object == shared.get();
    EXPECT_EQ(occurrences, 2);

    ASSERT_TRUE(_tree->selectObject(shared.get()));
    wxTreeItemIdValue cookie;
    EXPECT_EQ(_tree->GetItemParent(_tree->GetSelection()), _tree->GetFirstChild(_tree->GetRootItem(), cookie));
}

TEST_F(SceneTreeTest, PlainNodeStateSetGoesUnderTheRootButBesideTheNodeElsewhere)
{
    osg::ref_ptr<osg::Node> plain = new osg::Node;
    plain->getOrCreateStateSet();
    _tree->buildTree(plain.get());
    std::vector<Entry> asRoot = items();
    ASSERT_EQ(asRoot.size(), 2u);
    EXPECT_EQ(asRoot[1].depth, 1);

    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->addChild(plain.get());
    _tree->buildTree(root.get());
    std::vector<Entry> deeper = items();
    ASSERT_EQ(deeper.size(), 3u);
    EXPECT_EQ(deeper[1].label, "Node");
    EXPECT_EQ(deeper[2].label, "StateSet");
    EXPECT_EQ(deeper[2].depth, deeper[1].depth) << "the state set is the node's next sibling";
}

TEST_F(SceneTreeTest, HiddenNodesDecoratorAndSwitchChildren)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Geode> hidden = geodeWithBox("hidden");
    hidden->setNodeMask(0);
    osg::ref_ptr<osg::Switch> choice = new osg::Switch;
    choice->addChild(geodeWithBox("on").get(), true);
    choice->addChild(geodeWithBox("off").get(), false);
    osg::ref_ptr<zel::SelectionDecorator> decorator = new zel::SelectionDecorator;
    decorator->addChild(geodeWithBox("highlight").get());
    root->addChild(hidden.get());
    root->addChild(choice.get());
    root->addChild(decorator.get());
    _tree->buildTree(root.get());

    std::vector<std::string> labels;
    for (const Entry& e : items())
        labels.push_back(e.label);
    std::vector<std::string> want = {"Group", "Switch", "Geode : on", "Geometry", "Geode : off", "Geometry"};
    EXPECT_EQ(labels, want);
}

TEST_F(SceneTreeTest, CubeMapListsEveryImageThatIsSet)
{
    osg::ref_ptr<osg::Geode> geode = geodeWithBox();
    osg::ref_ptr<osg::TextureCubeMap> cube = new osg::TextureCubeMap;
    cube->setImage(osg::TextureCubeMap::POSITIVE_X, new osg::Image);
    cube->setImage(osg::TextureCubeMap::NEGATIVE_Z, new osg::Image);
    geode->getDrawable(0)->getOrCreateStateSet()->setTextureAttribute(1, cube.get());
    _tree->buildTree(geode.get());
    std::vector<Entry> got = items();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[4].label, "Image");
    EXPECT_EQ(got[4].image, 0);
    EXPECT_EQ(got[5].object, cube->getImage(osg::TextureCubeMap::NEGATIVE_Z));
}

TEST_F(SceneTreeTest, SelectObjectRules)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Geode> geode = geodeWithBox();
    root->addChild(geode.get());
    _tree->buildTree(root.get());

    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    int events = 0;
    _frame->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent&) { ++events; });

    EXPECT_TRUE(_tree->selectObject(nullptr)) << "nothing selected and null asked: already so";
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(_tree->selectObject(root.get()));
    EXPECT_EQ(_tree->GetSelection(), _tree->GetRootItem());
    EXPECT_EQ(events, 1) << "selecting raises the tree's own event";
    EXPECT_TRUE(_tree->selectObject(root.get()));
    EXPECT_EQ(events, 1) << "an object already selected raises nothing";
    EXPECT_FALSE(_tree->selectObject(nullptr)) << "null with a selection: false, selection kept";
    EXPECT_EQ(_tree->GetSelection(), _tree->GetRootItem());
    EXPECT_TRUE(_tree->selectObject(geode->getDrawable(0)));
    EXPECT_EQ(_tree->getItemObject(_tree->GetSelection()), geode->getDrawable(0));
    osg::ref_ptr<osg::Group> stranger = new osg::Group;
    EXPECT_FALSE(_tree->selectObject(stranger.get()));
}

TEST_F(SceneTreeTest, ItemsKeepTheirObjectsAliveUntilTheRebuild)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::observer_ptr<osg::Geode> watched;
    {
        osg::ref_ptr<osg::Geode> geode = geodeWithBox();
        root->addChild(geode.get());
        watched = geode.get();
    }
    _tree->buildTree(root.get());
    root->removeChildren(0, 1);
    EXPECT_TRUE(watched.valid());
    _tree->buildTree(root.get());
    EXPECT_FALSE(watched.valid());
    _tree->buildTree(nullptr);
    EXPECT_FALSE(_tree->GetRootItem().IsOk());
}
