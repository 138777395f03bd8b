// The scene tree against the scene graphs it mirrors: one item per object
// occurrence, labels, kind pictures, nesting, and finding items by object.
//
// Every expected tree below is written out by hand, as an outline of the
// items in pre-order: two spaces per level below the root, the label, and
// the picture's index in brackets:
//   [0] anything else (an image)   [1] geode   [2] group   [3] plain node
//   [4] drawable   [5] state set   [6] state attribute
#include "scenetree/wxOsgTreeCtrl.h"
#include "scenetree/ImagePicture.h"
#include "support/TestPaths.h"

#include <osg/Billboard>
#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/LOD>
#include <osg/Light>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PolygonMode>
#include <osg/Switch>
#include <osg/TexEnv>
#include <osg/TexGen>
#include <osg/Texture2D>
#include <osg/TextureCubeMap>
#include <osgDB/ReadFile>
#include <zel/SelectionDecorator.h>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <array>
#include <functional>

using namespace swtest;

namespace {

// Element i is the i-th item in pre-order. The fixture fills its object list in step with it, so
// one index serves both.
typedef std::vector<std::string> Outline;

/** An outline as one text, one item a line, for readable failures. */
std::string text(const Outline& outline)
{
    std::string all;
    for (const std::string& line : outline)
        all += line + "\n";
    return all;
}

// Gives the tests a real tree control in a shown frame. build() fills the tree and compares its
// outline with the wanted one; the same walk refills objects(), so a test can then check by index
// which object stands behind a row.
class SceneTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tree is created as the frame's child before the frame is shown. The frame is its
        // owner from then on, which is why no test deletes the tree.
        _frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 400));
        _tree = new wxOsgTreeCtrl(_frame, wxID_ANY);
        _frame->Show();
    }

    // Destroying the frame takes the tree with it. For a top-level window wx puts off the actual
    // deletion to idle time, so Destroy() is used here and not delete.
    void TearDown() override { _frame->Destroy(); }

    /** The tree as an outline; also checks that every item with children
     *  is shown expanded, and collects the items' objects in the same order. */
    Outline outline()
    {
        // Tests call outline() again after build(). Without this the objects of the second walk
        // would be added behind those of the first, and the indexes would no longer match the
        // lines.
        _objects.clear();
        Outline result;
        // A tree built from null has no root item; the outline is then empty and so is the object
        // list.
        wxTreeItemId root = _tree->GetRootItem();
        if (root.IsOk())
            collect(root, 0, result);
        return result;
    }

    /** The objects of the items of the last outline, in the same order. */
    const std::vector<osg::Referenced*>& objects() const { return _objects; }

    // Rebuilds the tree from scratch and compares it. A mismatch is only an EXPECT, so the test
    // goes on; tests that index objects() afterwards first assert its size. The outline is passed
    // through text() so that a failure shows lines and not a vector dump.
    void build(osg::Node* root, const Outline& want)
    {
        _tree->buildTree(root);
        EXPECT_EQ(text(outline()), text(want));
    }

    wxFrame* _frame = nullptr;
    wxOsgTreeCtrl* _tree = nullptr;

private:
    // Walks the tree depth first, writing an item before its children, which gives the pre-order
    // the outlines rely on. The depth starts at 0 for the root and only sets the indent.
    void collect(const wxTreeItemId& item, int depth, Outline& result)
    {
        // At depth 2, an item labelled "Geode : c" with picture 1 becomes "    Geode : c [1]".
        // Label, nesting and picture are thus all checked by one string comparison.
        std::string line = std::string(static_cast<size_t>(depth) * 2, ' ') +
                           std::string(_tree->GetItemText(item).utf8_str()) + " [" +
                           std::to_string(_tree->GetItemImage(item)) + "]";
        result.push_back(line);
        // Must stay paired with the push of the line above: one object per line, in the same
        // order.
        _objects.push_back(_tree->getItemObject(item));
        // A leaf passes at once; only an item with children has to be expanded. The line is given
        // in the message, since this check runs once per item.
        EXPECT_TRUE(!_tree->ItemHasChildren(item) || _tree->IsExpanded(item)) << line << " is not expanded";
        // The cookie holds the place in this item's list of children. It is local to the call, so
        // the recursion into a child does not disturb the loop of its parent.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = _tree->GetFirstChild(item, cookie); child.IsOk();
             child = _tree->GetNextChild(item, cookie))
            collect(child, depth + 1, result);
    }

    // Plain pointers that hold no reference. They are good as long as the scene or the tree's
    // items keep the objects alive, so take them anew with outline() after a rebuild.
    std::vector<osg::Referenced*> _objects;
};

// Makes two rows in an outline, the geode and an unnamed Geometry under it. With the default empty
// name the label is just "Geode", without the colon part. Neither object has a state set until a
// test asks for one.
osg::ref_ptr<osg::Geode> geodeWithGeometry(const std::string& name = std::string())
{
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName(name);
    geode->addDrawable(new osg::Geometry);
    return geode;
}

// A bare osg::Node, neither group nor geode, which is the case that gets picture 3 and its own
// rule for state sets.
osg::ref_ptr<osg::Node> plainNode(const std::string& name)
{
    osg::ref_ptr<osg::Node> node = new osg::Node;
    node->setName(name);
    return node;
}

} // namespace

// ------------------------------------------------------------ sample scenes

/** A sample scene and its tree, worked out by reading the scene's file:
 *  the nesting of its blocks, the names, which state sets are used again
 *  ("Use StateSet_1" in the old format, a repeated UniqueID in the new one),
 *  the attributes and texture units of each state set, and the images the
 *  textures name. */
struct SampleScene
{
    // Looked up through dataFile(), and its part before the first dot also names the test, so two
    // samples may not share that part.
    const char* file;
    Outline tree;
    /** Items by picture: other objects, geodes, groups, plain nodes,
     *  drawables, state sets, state attributes, then the first image's own
     *  picture (each image has one). */
    std::array<int, 8> kinds;
};

// The kinds are a second count made by hand and must add up to the number of lines in the outline.
// For cow.osg that is 0+1+1+0+1+1+3+1 = 8 lines, for spaceship.osgt 0+2+3+5+7+7+10+1 = 35. Shared
// objects count once per occurrence: the one StateSet_1 of dumptruck.osg adds three state sets and
// three materials.
const SampleScene sampleScenes[] = {
    {"cow.osg",
     {"Group [2]",
      "  Geode : cow.osg [1]",
      "    Geometry [4]",
      "      StateSet [5]",
      "        Material [6]",
      "        Texture2D [6]", // textureUnit 0: the texture before its TexGen (key order)
      "          Image [7]",   // Images/reflect.rgb
      "        TexGen [6]"},
     {0, 1, 1, 0, 1, 1, 3, 1}},
    {"glider.osg",
     // a geode at the root; StateSet_3 is used again by the last three
     // geometries, and the first two state sets turn texturing off without
     // any texture attribute
     {"Geode : glider.osg [1]",
      "  Geometry [4]",
      "    StateSet [5]",
      "      Material [6]",
      "  Geometry [4]",
      "    StateSet [5]",
      "      Material [6]",
      "  Geometry [4]",
      "    StateSet [5]",
      "  Geometry [4]",
      "    StateSet [5]",
      "  Geometry [4]",
      "    StateSet [5]",
      "  Geometry [4]",
      "    StateSet [5]"},
     {0, 1, 0, 0, 6, 6, 2, 0}},
    {"dumptruck.osg",
     // three geometries sharing StateSet_1 and its material
     {"Group [2]",
      "  Geode : dumptruck.osg [1]",
      "    Geometry [4]",
      "      StateSet [5]",
      "        Material [6]",
      "    Geometry [4]",
      "      StateSet [5]",
      "        Material [6]",
      "    Geometry [4]",
      "      StateSet [5]",
      "        Material [6]"},
     {0, 1, 1, 0, 3, 3, 3, 0}},
    {"cessna.osg",
     {"Group [2]",
      "  Geode : cessna.osg [1]",
      "    Geometry [4]",
      "      StateSet [5]",
      "        Material [6]",
      "        ShadeModel [6]"},
     {0, 1, 1, 0, 1, 1, 2, 0}},
    {"spaceship.osgt",
     // six geometries sharing state set 5; four emitters, the updater and
     // the particle system's geode; state set 15 holds a material, a blend
     // function, and on unit 0 a texture with Images/particle.rgb and a
     // texture environment
     {"Group : spaceship.osg [2]",
      "  MatrixTransform [2]",
      "    Geode : spaceship.lwo [1]",
      "      Geometry [4]",
      "        StateSet [5]",
      "          Material [6]",
      "      Geometry [4]",
      "        StateSet [5]",
      "          Material [6]",
      "      Geometry [4]",
      "        StateSet [5]",
      "          Material [6]",
      "      Geometry [4]",
      "        StateSet [5]",
      "          Material [6]",
      "      Geometry [4]",
      "        StateSet [5]",
      "          Material [6]",
      "      Geometry [4]",
      "        StateSet [5]",
      "          Material [6]",
      "    MatrixTransform [2]",
      "      ModularEmitter [3]",
      "      ModularEmitter [3]",
      "      ModularEmitter [3]",
      "      ModularEmitter [3]",
      "  ParticleSystemUpdater [3]",
      "  Geode [1]",
      "    ParticleSystem [4]",
      "      StateSet [5]",
      "        Material [6]",
      "        BlendFunc [6]",
      "        Texture2D [6]",
      "          Image [7]",
      "        TexEnv [6]"},
     {0, 2, 3, 5, 7, 7, 10, 1}},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of SampleScene. Without it a failure would show the raw bytes of the struct.
void PrintTo(const SampleScene& scene, std::ostream* out)
{
    *out << scene.file;
}

// Adds GetParam() to the fixture, so the samples run with the same frame, tree and outline helpers
// as the other tests.
class SampleSceneTreeTest : public SceneTreeTest, public testing::WithParamInterface<SampleScene>
{
};

TEST_P(SampleSceneTreeTest, ListsEveryObjectOnEveryPathAsTheFileNests)
{
    const SampleScene& scene = GetParam();
    // Held for the whole test, as the comparison reads the tree made from it. A file that cannot
    // be read gives a null pointer, and the assertion below ends the test before the tree is
    // built.
    osg::ref_ptr<osg::Node> root = osgDB::readRefNodeFile(dataFile(scene.file));
    ASSERT_TRUE(root.valid()) << scene.file;
    build(root.get(), scene.tree);

    // the pictures counted from the tree itself
    std::array<int, 8> kinds = {};
    // Taken again from the control, since build() only compares its outline and does not return
    // it.
    Outline lines = outline();
    // The character before the closing bracket is the picture's last digit: "  Geode : cow.osg
    // [1]" adds one to kinds[1]. This holds only for pictures 0 to 7, so a sample may have no more
    // than one image picture.
    for (const std::string& line : lines)
        ++kinds[static_cast<size_t>(line[line.size() - 2] - '0')];
    EXPECT_EQ(kinds, scene.kinds) << scene.file;
    // The outline reaches only what hangs below the root, while GetCount() counts the items of the
    // whole control. Equal numbers mean that nothing was left elsewhere.
    EXPECT_EQ(_tree->GetCount(), lines.size()) << "no item outside the root's tree";

    // A selection could also be made late, by an idle handler. Several idle rounds are run by hand
    // so that it would show up before the check.
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    EXPECT_FALSE(_tree->GetSelection().IsOk()) << "a rebuild leaves no item selected, even after idle time";
}

INSTANTIATE_TEST_SUITE_P(SampleScenes, SampleSceneTreeTest, testing::ValuesIn(sampleScenes),
                         [](const testing::TestParamInfo<SampleScene>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // ending must go: "cow.osg" becomes "cow".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The outline shows three StateSet rows but cannot tell whether they stand for one object or three
// copies. Here the objects behind the rows are compared by address.
TEST_F(SceneTreeTest, SharedStateSetOfTheSampleIsOneObjectUnderEveryGeometry)
{
    osg::ref_ptr<osg::Node> root = osgDB::readRefNodeFile(dataFile("dumptruck.osg"));
    ASSERT_TRUE(root.valid());
    _tree->buildTree(root.get());
    // The labels pick the rows and the same index then picks the object, which works because
    // outline() fills both lists together.
    Outline lines = outline();
    std::vector<osg::Referenced*> stateSets;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("StateSet") != std::string::npos)
            stateSets.push_back(objects()[i]);
    // An assertion and not an expectation, because the next lines index the three entries.
    ASSERT_EQ(stateSets.size(), 3u);
    EXPECT_EQ(stateSets[0], stateSets[1]);
    EXPECT_EQ(stateSets[0], stateSets[2]);
}

// ------------------------------------------------------------ the rules

TEST_F(SceneTreeTest, LabelsPicturesAndTheOrderOfStateSetsAndTextures)
{
    osg::ref_ptr<osg::MatrixTransform> root = new osg::MatrixTransform;
    root->setName("wheel");
    // Owned by the root node; the plain pointer is only for filling it and for comparing it with
    // the item's object.
    osg::StateSet* rootState = root->getOrCreateStateSet();
    rootState->setName("named set"); // only nodes show names
    // put in against the key order: by type, then member
    osg::ref_ptr<osg::BlendFunc> blend = new osg::BlendFunc;
    // A state set keeps one attribute per pair of type and member, and for a light the member is
    // its number. Two lights with the same number would replace each other; with 1 and 0 both stay
    // and yield two rows.
    osg::ref_ptr<osg::Light> light1 = new osg::Light(1), light0 = new osg::Light(0);
    osg::ref_ptr<osg::Material> material = new osg::Material;
    material->setName("named material");
    // Put in as blend function, light 1, light 0, material, polygon mode. The outline must show
    // the order of the state set's keys instead: polygon mode, material, light 0, light 1, blend
    // function.
    rootState->setAttribute(blend.get());
    rootState->setAttribute(light1.get());
    rootState->setAttribute(light0.get());
    rootState->setAttribute(material.get());
    rootState->setAttribute(new osg::PolygonMode);
    // texture units from 0 up, each in key order, after the other attributes
    rootState->setTextureAttribute(2, new osg::TexGen);
    // Unit 2 was filled first and the environment of unit 0 before its texture. Expected are unit
    // 0's Texture2D, then its TexEnv, then unit 2's TexGen. Unit 1 holds nothing and leaves no
    // row.
    rootState->setTextureAttribute(0, new osg::TexEnv);
    osg::ref_ptr<osg::Image> picture = new osg::Image;
    // The name must not reach the label: the expected row is plain "Image", as with the state set
    // and material named above.
    picture->setName("picture.png");
    rootState->setTextureAttribute(0, new osg::Texture2D(picture.get()));

    osg::ref_ptr<osg::Geode> body = new osg::Geode;
    body->setName("body");
    body->getOrCreateStateSet()->setAttribute(new osg::Material); // a geode's own state set comes first
    osg::ref_ptr<osg::Geometry> drawn = new osg::Geometry;
    drawn->setName("drawn"); // a drawable keeps its name to itself
    drawn->getOrCreateStateSet()->setAttribute(new osg::CullFace);
    body->addDrawable(drawn.get());
    body->addDrawable(new osg::Geometry);
    root->addChild(body.get());

    // Billboard is derived from Geode, so it keeps its own class name in the label but shares
    // picture 1.
    osg::ref_ptr<osg::Billboard> billboard = new osg::Billboard;
    billboard->addDrawable(new osg::Geometry);
    root->addChild(billboard.get());
    root->addChild(plainNode("leaf").get());
    // A group without children, to show that the picture follows the class and not whether there
    // is something below.
    osg::ref_ptr<osg::Group> inner = new osg::Group;
    inner->setName("inner");
    root->addChild(inner.get());

    build(root.get(), {"MatrixTransform : wheel [2]",
                       "  StateSet [5]",
                       "    PolygonMode [6]",
                       "    Material [6]",
                       "    Light [6]",
                       "    Light [6]",
                       "    BlendFunc [6]",
                       "    Texture2D [6]",
                       "      Image [7]",
                       "    TexEnv [6]",
                       "    TexGen [6]",
                       "  Geode : body [1]",
                       "    StateSet [5]",
                       "      Material [6]",
                       "    Geometry [4]",
                       "      StateSet [5]",
                       "        CullFace [6]",
                       "    Geometry [4]",
                       "  Billboard [1]",
                       "    Geometry [4]",
                       "  Node : leaf [3]",
                       "  Group : inner [2]"});
    // Guards the indexes below. They are the positions of the lines in the outline above, counted
    // from 0, so adding a row to the scene moves all that come after it.
    ASSERT_EQ(objects().size(), 22u);
    EXPECT_EQ(objects()[0], root.get());
    EXPECT_EQ(objects()[1], rootState);
    EXPECT_EQ(objects()[3], material.get());
    // Both rows read "Light [6]", so the outline alone would pass with the lights swapped; only
    // the objects show the order.
    EXPECT_EQ(objects()[4], light0.get()) << "light 0 before light 1: the member orders one type";
    EXPECT_EQ(objects()[5], light1.get());
    EXPECT_EQ(objects()[8], picture.get());
    EXPECT_EQ(objects()[12], body->getStateSet()) << "the geode's own state set, before its drawables";
    EXPECT_EQ(objects()[14], drawn.get());
    EXPECT_EQ(objects()[15], drawn->getStateSet());
}

TEST_F(SceneTreeTest, PlainNodeStateSetFollowsTheNodeExceptAtTheRoot)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Node> plain = plainNode("a");
    // The state set of a plain node becomes the node's next sibling and not its child. In the
    // outline below, "StateSet" therefore has the same indent as "Node : a", while the state set
    // of the loose drawable lies one level under it.
    plain->getOrCreateStateSet()->setAttribute(new osg::Material);
    root->addChild(plain.get());
    root->addChild(geodeWithGeometry("g").get());
    // OSG lets a drawable hang under a group without a geode
    osg::ref_ptr<osg::Geometry> loose = new osg::Geometry;
    loose->getOrCreateStateSet()->setAttribute(new osg::CullFace);
    root->addChild(loose.get());
    build(root.get(), {"Group [2]",
                       "  Node : a [3]",
                       "  StateSet [5]",
                       "    Material [6]",
                       "  Geode : g [1]",
                       "    Geometry [4]",
                       "  Geometry [4]",
                       "    StateSet [5]",
                       "      CullFace [6]"});

    // the same node as the root: its item is the parent of what follows
    osg::ref_ptr<osg::Node> alone = plainNode("alone");
    // The root has no parent that could hold a sibling, so here the state set does go below the
    // node.
    alone->getOrCreateStateSet()->setAttribute(new osg::Material);
    build(alone.get(), {"Node : alone [3]",
                        "  StateSet [5]",
                        "    Material [6]"});
}

TEST_F(SceneTreeTest, MaskedNodesAndTheDecoratorAreLeftOutSwitchAndLodChildrenAndSharedNodesAreNot)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Geode> hidden = geodeWithGeometry("hidden");
    // A node mask of 0 leaves the node out. The group after it shows that this covers the whole
    // branch: the geode inside has its normal mask and still gets no row.
    hidden->setNodeMask(0);
    root->addChild(hidden.get());
    osg::ref_ptr<osg::Group> hiddenGroup = new osg::Group;
    hiddenGroup->setNodeMask(0);
    hiddenGroup->addChild(geodeWithGeometry("below hidden").get());
    root->addChild(hiddenGroup.get());

    osg::ref_ptr<osg::Switch> choice = new osg::Switch;
    // Whether a switch child is on or off, or which distance range an LOD child has, decides only
    // what is drawn. Both children of each are expected in the tree.
    choice->addChild(geodeWithGeometry("on").get(), true);
    choice->addChild(geodeWithGeometry("off").get(), false);
    root->addChild(choice.get());
    osg::ref_ptr<osg::LOD> detail = new osg::LOD;
    detail->addChild(geodeWithGeometry("near").get(), 0.0f, 10.0f);
    detail->addChild(geodeWithGeometry("far").get(), 10.0f, 100.0f);
    root->addChild(detail.get());

    // Left out together with its child: "highlight" appears nowhere in the outline, though neither
    // it nor the decorator is masked.
    osg::ref_ptr<zel::SelectionDecorator> decorator = new zel::SelectionDecorator;
    decorator->addChild(geodeWithGeometry("highlight").get());
    root->addChild(decorator.get());

    osg::ref_ptr<osg::Group> shared = new osg::Group;
    shared->setName("shared");
    shared->addChild(geodeWithGeometry("part").get());
    // Two parents for one group make two paths to it, and the tree repeats its branch under each.
    osg::ref_ptr<osg::Group> a = new osg::Group, b = new osg::Group;
    a->setName("a");
    b->setName("b");
    a->addChild(shared.get());
    b->addChild(shared.get());
    root->addChild(a.get());
    root->addChild(b.get());

    build(root.get(), {"Group [2]",
                       "  Switch [2]",
                       "    Geode : on [1]",
                       "      Geometry [4]",
                       "    Geode : off [1]",
                       "      Geometry [4]",
                       "  LOD [2]",
                       "    Geode : near [1]",
                       "      Geometry [4]",
                       "    Geode : far [1]",
                       "      Geometry [4]",
                       "  Group : a [2]",
                       "    Group : shared [2]",
                       "      Geode : part [1]",
                       "        Geometry [4]",
                       "  Group : b [2]",
                       "    Group : shared [2]",
                       "      Geode : part [1]",
                       "        Geometry [4]"});
    ASSERT_EQ(objects().size(), 19u);
    EXPECT_EQ(objects()[12], shared.get());
    EXPECT_EQ(objects()[16], shared.get()) << "one object, an item on each path";
    EXPECT_EQ(objects()[18], objects()[14]);

    ASSERT_TRUE(_tree->selectObject(shared.get()));
    wxTreeItemId selected = _tree->GetSelection();
    EXPECT_EQ(_tree->getItemObject(_tree->GetItemParent(selected)), a.get()) << "the first occurrence in pre-order";
}

TEST_F(SceneTreeTest, TextureListsEveryImageThatIsSetInImageOrder)
{
    osg::ref_ptr<osg::Geode> geode = geodeWithGeometry();
    osg::ref_ptr<osg::TextureCubeMap> cube = new osg::TextureCubeMap;
    osg::ref_ptr<osg::Image> back = new osg::Image, right = new osg::Image;
    // Set in the opposite order to the one expected, so that listing by time of setting would
    // fail. The four faces in between stay empty and must give no row.
    cube->setImage(osg::TextureCubeMap::NEGATIVE_Z, back.get());
    cube->setImage(osg::TextureCubeMap::POSITIVE_X, right.get());
    geode->getDrawable(0)->getOrCreateStateSet()->setTextureAttribute(1, cube.get());
    // Both rows show picture 7 although they are different images: neither has pixels, and such
    // images share one placeholder.
    build(geode.get(), {"Geode [1]",
                        "  Geometry [4]",
                        "    StateSet [5]",
                        "      TextureCubeMap [6]",
                        "        Image [7]",
                        "        Image [7]"});
    ASSERT_EQ(objects().size(), 6u);
    EXPECT_EQ(objects()[4], right.get()) << "POSITIVE_X is image 0";
    EXPECT_EQ(objects()[5], back.get()) << "NEGATIVE_Z is image 5";
}

TEST_F(SceneTreeTest, SelectObjectRules)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Geode> geode = geodeWithGeometry();
    root->addChild(geode.get());
    _tree->buildTree(root.get());

    // Lets anything that was put off during the build happen first, so that the counter below sees
    // only events raised by the calls under test.
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    int events = 0;
    // Tree events travel up to the parent window, so a handler on the frame receives them too.
    _frame->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent&) { ++events; });

    EXPECT_TRUE(_tree->selectObject(nullptr)) << "nothing selected and null asked: already so";
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(_tree->selectObject(root.get()));
    EXPECT_EQ(_tree->GetSelection(), _tree->GetRootItem());
    EXPECT_EQ(events, 1) << "selecting raises the tree's own event";
    EXPECT_TRUE(_tree->selectObject(root.get()));
    EXPECT_EQ(events, 1) << "an object already selected raises nothing";
    // The return value tells whether the tree now matches the request. Null with no selection did
    // match, above; here the root stays selected, so it does not.
    EXPECT_FALSE(_tree->selectObject(nullptr)) << "null with a selection: false, selection kept";
    EXPECT_EQ(_tree->GetSelection(), _tree->GetRootItem());
    EXPECT_TRUE(_tree->selectObject(geode->getDrawable(0)));
    EXPECT_EQ(_tree->getItemObject(_tree->GetSelection()), geode->getDrawable(0));
    // An object with no item in the tree cannot be selected, and the caller learns it from the
    // result.
    osg::ref_ptr<osg::Group> stranger = new osg::Group;
    EXPECT_FALSE(_tree->selectObject(stranger.get()));
}

TEST_F(SceneTreeTest, ItemsKeepTheirObjectsAliveUntilTheRebuild)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    // An observer holds no reference and turns invalid when the object is deleted, which makes the
    // object's end visible to the test.
    osg::observer_ptr<osg::Geode> watched;
    {
        // The inner block drops the test's own reference. After it only the group holds the geode,
        // and after buildTree() the group and the tree.
        osg::ref_ptr<osg::Geode> geode = geodeWithGeometry();
        root->addChild(geode.get());
        watched = geode.get();
    }
    _tree->buildTree(root.get());
    // Takes away the group's reference as well, so the tree's items alone keep the geode alive in
    // the next check.
    root->removeChildren(0, 1);
    EXPECT_TRUE(watched.valid());
    // The geode is no longer in the scene, so the rebuild drops its item and with it the last
    // reference.
    _tree->buildTree(root.get());
    EXPECT_FALSE(watched.valid());
    _tree->buildTree(nullptr);
    EXPECT_FALSE(_tree->GetRootItem().IsOk());
}

namespace {

/** A scene to change: a group holding geode a, group b (holding geode c,
 *  which the group also holds at its end) and geode d. */
struct SmallScene
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Geode> a = geodeWithGeometry("a");
    osg::ref_ptr<osg::Group> b = new osg::Group;
    osg::ref_ptr<osg::Geode> c = geodeWithGeometry("c");
    osg::ref_ptr<osg::Geode> d = geodeWithGeometry("d");
    // The root's children are a, b, d, c in that order, and c is also under b. The tree built from
    // it has ten items, two for c and two for c's geometry, so the edits below can check that both
    // occurrences are treated alike.
    SmallScene()
    {
        b->setName("b");
        b->addChild(c.get());
        root->addChild(a.get());
        root->addChild(b.get());
        root->addChild(d.get());
        root->addChild(c.get());
    }
};

// One edit of a SmallScene with the full outline expected after the tree has been told about the
// returned owners.
struct ContentsCase
{
    const char* change;
    /** Changes the scene and names the owners whose contents changed. */
    std::function<std::vector<osg::Referenced*>(SmallScene&)> edit;
    Outline want;
};

} // namespace

TEST_F(SceneTreeTest, UpdatingOwnersListsWhatTheyHoldAndKeepsTheItemsOfWhatStayed)
{
    const std::vector<ContentsCase> cases = {
        {"b taken out",
         [](SmallScene& s) {
             // Only c's item under b goes with b. The root still holds c itself, so the last two
             // rows stay.
             s.root->removeChild(s.b.get());
             return std::vector<osg::Referenced*>{s.root.get()};
         },
         {"Group [2]", "  Geode : a [1]", "    Geometry [4]", "  Geode : d [1]", "    Geometry [4]",
          "  Geode : c [1]", "    Geometry [4]"}},
        {"a new group between a and b, and one at the end",
         [](SmallScene& s) {
             // Only the root is named as changed. That e is new and holds f follows from listing
             // the root's contents, so the whole new branch must appear without e being named.
             osg::ref_ptr<osg::Group> e = new osg::Group;
             e->setName("e");
             e->addChild(plainNode("f").get());
             s.root->insertChild(1, e.get());
             s.root->addChild(plainNode("g").get());
             return std::vector<osg::Referenced*>{s.root.get()};
         },
         {"Group [2]", "  Geode : a [1]", "    Geometry [4]", "  Group : e [2]", "    Node : f [3]",
          "  Group : b [2]", "    Geode : c [1]", "      Geometry [4]", "  Geode : d [1]", "    Geometry [4]",
          "  Geode : c [1]", "    Geometry [4]", "  Node : g [3]"}},
        {"d moved to the front",
         [](SmallScene& s) {
             // A pure change of order: the same objects under the same owner, with d going from
             // index 2 to index 0.
             osg::ref_ptr<osg::Node> d = s.d;
             s.root->removeChild(d.get());
             s.root->insertChild(0, d.get());
             return std::vector<osg::Referenced*>{s.root.get()};
         },
         {"Group [2]", "  Geode : d [1]", "    Geometry [4]", "  Geode : a [1]", "    Geometry [4]",
          "  Group : b [2]", "    Geode : c [1]", "      Geometry [4]", "  Geode : c [1]", "    Geometry [4]"}},
        {"c, under two parents, given a state set and a second drawable; a left empty",
         [](SmallScene& s) {
             // c is named once but has two items, and both must get the state set and the second
             // Geometry. Its state set comes before the drawables, as in a fresh build. Emptying a
             // must remove its Geometry row and keep its own.
             s.c->getOrCreateStateSet()->setAttribute(new osg::Material);
             s.c->addDrawable(new osg::Geometry);
             s.a->removeDrawables(0, 1);
             return std::vector<osg::Referenced*>{s.c.get(), s.a.get()};
         },
         {"Group [2]", "  Geode : a [1]", "  Group : b [2]", "    Geode : c [1]", "      StateSet [5]",
          "        Material [6]", "      Geometry [4]", "      Geometry [4]", "  Geode : d [1]", "    Geometry [4]",
          "  Geode : c [1]", "    StateSet [5]", "      Material [6]", "    Geometry [4]", "    Geometry [4]"}},
        {"b emptied and its state set given a material",
         [](SmallScene& s) {
             s.b->removeChildren(0, 1);
             // This creates the state set, so the tree has no item for it yet when the update
             // starts. It is named as an owner next to b, and the material must still be listed
             // only once.
             s.b->getOrCreateStateSet()->setAttribute(new osg::Material);
             return std::vector<osg::Referenced*>{s.b.get(), s.b->getStateSet()};
         },
         {"Group [2]", "  Geode : a [1]", "    Geometry [4]", "  Group : b [2]", "    StateSet [5]",
          "      Material [6]", "  Geode : d [1]", "    Geometry [4]", "  Geode : c [1]", "    Geometry [4]"}},
    };
    for (const ContentsCase& change : cases)
    {
        SCOPED_TRACE(change.change);
        // Made afresh in each round, since the edits change the scene for good.
        SmallScene scene;
        _tree->buildTree(scene.root.get());
        // The items are noted before the edit, to be compared with those after it. Geode a has one
        // item and no state set, so its last child is its Geometry.
        wxTreeItemId a = _tree->findItems(scene.a.get()).at(0);
        wxTreeItemId aGeometry = _tree->GetLastChild(a);
        // The scene is changed first and the tree told afterwards: updateContents() gets only the
        // owners and has to read what they now hold from the scene.
        const std::vector<osg::Referenced*> owners = change.edit(scene);
        EXPECT_TRUE(_tree->updateContents(owners));
        EXPECT_EQ(text(outline()), text(change.want));
        // the branch of what stayed is the same items, not new ones
        std::vector<wxTreeItemId> items = _tree->findItems(scene.a.get());
        ASSERT_EQ(items.size(), 1u);
        // An outline made of new items would look the same, so the item ids are compared. Keeping
        // them is what lets a selection or an opened branch live through an update.
        EXPECT_EQ(items[0], a);
        // One of the cases takes a's drawable away; there is then no Geometry item left to
        // compare.
        if (scene.a->getNumDrawables() > 0)
        {
            EXPECT_EQ(_tree->GetLastChild(items[0]), aGeometry);
        }
    }
}

TEST_F(SceneTreeTest, ItemsOfAnObjectAreFoundInTheOrderTheTreeShowsThem)
{
    // c is under b and at the root's end; a group put first holds it too:
    // its items are made last, yet come first in the tree
    SmallScene scene;
    _tree->buildTree(scene.root.get());
    osg::ref_ptr<osg::Group> first = new osg::Group;
    first->setName("first");
    first->addChild(scene.c.get());
    scene.root->insertChild(0, first.get());
    // An update and not a rebuild, because a rebuild would make all items in tree order and could
    // not tell that order from the order of making.
    ASSERT_TRUE(_tree->updateContents({scene.root.get()}));
    std::vector<std::string> parents;
    for (const wxTreeItemId& item : _tree->findItems(scene.c.get()))
    {
        // The parent's name tells the occurrences of c apart. "?" would stand for a parent item
        // whose object is not a node.
        osg::Node* parent = dynamic_cast<osg::Node*>(_tree->getItemObject(_tree->GetItemParent(item)));
        parents.push_back(parent ? parent->getName() : std::string("?"));
    }
    // The last entry is empty because the root group has no name; it is the parent of c's second
    // item in SmallScene.
    EXPECT_EQ(parents, (std::vector<std::string>{"first", "b", ""}));
}

TEST_F(SceneTreeTest, UpdatingAPlainNodeWithAStateSetIsLeftToARebuild)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Node> plain = plainNode("p");
    root->addChild(plain.get());
    build(root.get(), {"Group [2]", "  Node : p [3]"});
    // The new state set would have to appear beside the node's item, not under it, so listing the
    // contents of the node's own item cannot show it.
    plain->getOrCreateStateSet()->setAttribute(new osg::Material);
    EXPECT_FALSE(_tree->updateContents({plain.get()}));
    // Naming the parent does not help either. False tells the caller to use buildTree(), and the
    // outline below shows that the refused update left the tree as it was.
    EXPECT_FALSE(_tree->updateContents({root.get()}));
    EXPECT_EQ(text(outline()), text({"Group [2]", "  Node : p [3]"}));
}

namespace {

/** A 2 x 2 picture in OSG's rows from the bottom: red, green along the
 *  bottom, blue, white along the top. */
osg::ref_ptr<osg::Image> fourColours()
{
    osg::ref_ptr<osg::Image> image = new osg::Image;
    // With the default packing of 1 a row is 2 * 3 = 6 bytes without padding, so the 12 bytes can
    // be copied in one go.
    image->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::copy(pixels, pixels + sizeof pixels, image->data());
    return image;
}

// The coordinates are those of wxImage, with y = 0 at the top, the other way round from the rows
// of an OSG image.
std::string rgbAt(const wxImage& picture, int x, int y)
{
    return std::to_string(picture.GetRed(x, y)) + " " + std::to_string(picture.GetGreen(x, y)) + " " +
           std::to_string(picture.GetBlue(x, y));
}

} // namespace

TEST_F(SceneTreeTest, ImageItemsShowTheirPictureAndImagesWithoutPixelsAPlaceholder)
{
    osg::ref_ptr<osg::Geode> geode = geodeWithGeometry();
    // The second image has a file name but no pixels, like a texture whose picture was not found.
    osg::ref_ptr<osg::Image> colours = fourColours(), gone = new osg::Image;
    gone->setFileName("gone.png");
    osg::StateSet* state = geode->getDrawable(0)->getOrCreateStateSet();
    state->setTextureAttribute(0, new osg::Texture2D(colours.get()));
    state->setTextureAttribute(1, new osg::Texture2D(gone.get()));
    // the same image once more: one picture
    state->setTextureAttribute(2, new osg::Texture2D(colours.get()));
    build(geode.get(), {"Geode [1]", "  Geometry [4]", "    StateSet [5]", "      Texture2D [6]", "        Image [7]",
                        "      Texture2D [6]", "        Image [8]", "      Texture2D [6]", "        Image [7]"});

    // Seven fixed pictures, 0 to 6, then one for the colours and one placeholder. The third
    // texture reuses picture 7 and adds none.
    ASSERT_EQ(_tree->GetImageList()->GetImageCount(), 9);
    const wxImage picture = _tree->GetImageList()->GetBitmap(7).ConvertToImage();
    ASSERT_EQ(picture.GetSize(), wxSize(15, 15));
    // the top of the picture is the image's last row
    EXPECT_EQ(rgbAt(picture, 3, 3), "0 0 255");
    // Two image pixels over 15 picture pixels are 7.5 each, so 3 and 11 lie well inside the left
    // and right or upper and lower half, away from the borders between colours.
    EXPECT_EQ(rgbAt(picture, 11, 3), "255 255 255");
    EXPECT_EQ(rgbAt(picture, 3, 11), "255 0 0");
    EXPECT_EQ(rgbAt(picture, 11, 11), "0 255 0");

    const wxImage placeholder = _tree->GetImageList()->GetBitmap(8).ConvertToImage();
    EXPECT_EQ(rgbAt(placeholder, 0, 0), "96 96 96") << "frame";
    // The middle of 0 to 14 is 7, where the two diagonals meet. (3, 3) lies on one diagonal, and
    // (7, 3) between the arms shows the background.
    EXPECT_EQ(rgbAt(placeholder, 7, 7), "204 0 0") << "the cross's middle";
    EXPECT_EQ(rgbAt(placeholder, 3, 3), "204 0 0");
    EXPECT_EQ(rgbAt(placeholder, 7, 3), "224 224 224");

    // a rebuild makes its pictures again, without the old ones
    build(geode.get(), {"Geode [1]", "  Geometry [4]", "    StateSet [5]", "      Texture2D [6]", "        Image [7]",
                        "      Texture2D [6]", "        Image [8]", "      Texture2D [6]", "        Image [7]"});
    // Had the rebuild added to the old list, it would hold 7 + 2 + 2 = 11 pictures.
    EXPECT_EQ(_tree->GetImageList()->GetImageCount(), 9);
}

TEST(ImagePicture, FitsTheImageKeepingItsProportionsInEveryPixelFormat)
{
    struct Case
    {
        // Format and type decide how the bytes are read and are also written out in the
        // description.
        GLenum format;
        GLenum type;
        std::vector<unsigned char> pixels; // three pixels in a row
        const char* description;
        const char* left;  // the picture's pixel over the first image pixel
        const char* right; // over the last
    };
    // The first two cases use the same bytes, and only the format swaps red and blue. In the last,
    // alpha 128 lets 127/255 of the grey 204 through the black: 204 * 127 / 255 is about 102.
    const Case cases[] = {
        {GL_RGB, GL_UNSIGNED_BYTE, {255, 0, 0, 0, 255, 0, 0, 0, 255}, "3 x 1, GL_RGB, GL_UNSIGNED_BYTE", "255 0 0",
         "0 0 255"},
        {GL_BGR, GL_UNSIGNED_BYTE, {255, 0, 0, 0, 255, 0, 0, 0, 255}, "3 x 1, GL_BGR, GL_UNSIGNED_BYTE", "0 0 255",
         "255 0 0"},
        {GL_LUMINANCE, GL_UNSIGNED_BYTE, {0, 128, 255}, "3 x 1, GL_LUMINANCE, GL_UNSIGNED_BYTE", "0 0 0",
         "255 255 255"},
        // opaque, then half see-through black over the check's grey (0.8)
        {GL_RGBA, GL_UNSIGNED_BYTE, {0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 128}, "3 x 1, GL_RGBA, GL_UNSIGNED_BYTE",
         "0 255 0", "102 102 102"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        osg::ref_ptr<osg::Image> image = new osg::Image;
        // Rows are unpadded with the default packing, so three pixels take 9, 3 or 12 bytes
        // according to the format, which is just what each case supplies.
        image->allocateImage(3, 1, 1, c.format, c.type);
        std::copy(c.pixels.begin(), c.pixels.end(), image->data());
        EXPECT_EQ(ImagePicture::describe(image.get()), c.description);
        // 3 x 1 in 15 x 15: 15 x 5, rows 5 to 9; above and below white
        const wxImage picture = ImagePicture::of(image.get(), 15, 15);
        // Each image pixel covers 15 / 3 = 5 columns. Column 1 lies in the first (0 to 4) and
        // column 13 in the last (10 to 14); row 7 is the middle of the band.
        EXPECT_EQ(rgbAt(picture, 1, 7), c.left);
        EXPECT_EQ(rgbAt(picture, 13, 7), c.right) << "over the check's grey";
        // Rows 4 and 10 are the first ones outside the band, so a picture one row too high or out
        // of place would fail here.
        EXPECT_EQ(rgbAt(picture, 7, 4), "255 255 255");
        EXPECT_EQ(rgbAt(picture, 7, 10), "255 255 255");
    }
    osg::ref_ptr<osg::Image> gone = new osg::Image;
    gone->setFileName("textures/gone.png");
    // This image has no pixels either; the file name decides that the text says what was not found
    // and not just "no pixels".
    EXPECT_EQ(ImagePicture::describe(gone.get()), "not found: textures/gone.png");
    EXPECT_EQ(ImagePicture::describe(nullptr), "no image");
    osg::ref_ptr<osg::Image> empty = new osg::Image;
    EXPECT_EQ(ImagePicture::describe(empty.get()), "no pixels");
}
