/*
 * Checks the rules that decide which kinds of object a scene graph parent may take, and what
 * adding, copying or pasting does to the graph. The tests go through one shared rule object, which
 * judges an object by where it hangs in the scene held by the shared producer manager. A test that
 * edits therefore builds its nodes first, installs the root through a small guard object, and then
 * asks or edits. Permitted edits are confirmed by reading the OSG objects back, refused ones by
 * showing that counts and pointers stayed as they were.
 */
#include <zel/ProducerManager.h>
#include <zel/SceneEditManager.h>
#include <zel/SelectionManager.h>

#include <gtest/gtest.h>

#include <osg/Billboard>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/TexEnv>
#include <osg/Texture2D>
#include <osg/TextureCubeMap>

#include <algorithm>

namespace {

// Returns the process-wide instance, so the tests share its state and none gets a fresh copy. The
// pointer is dereferenced unchecked.
zel::SceneEditManager& rules()
{
    return *zel::SceneEditManager::instance();
}

/** Makes `root` the scene the rules edit for the life of the object. */
struct Scene
{
    // The root goes into the shared producer manager, so two of these alive at once would
    // overwrite each other's scene.
    explicit Scene(osg::Node* root) { zel::ProducerManager::instance()->setSceneData(root); }
    // Clearing here keeps a later test from finding this test's nodes as its scene. The tests
    // declare the guard after their ref_ptrs, so it is destroyed first, while those nodes are
    // still held.
    ~Scene() { zel::ProducerManager::instance()->clear(); }
};

// Fetches a new list on each call and looks for an exact match, so the name must be fully
// qualified, such as "osg::Geode".
bool lists(osg::Referenced* parent, const std::string& name)
{
    std::vector<std::string> names = rules().getAddableNameList(parent);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// No scene is installed here: the list depends on the parent's kind and on what it already holds,
// and objects outside a scene get one too.
TEST(SceneEdit, EachParentListsTheKindsItTakes)
{
    osg::ref_ptr<osg::Group> group = new osg::Group;
    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    osg::ref_ptr<osg::Billboard> billboard = new osg::Billboard;
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    osg::ref_ptr<osg::StateSet> stateSet = new osg::StateSet;
    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
    osg::ref_ptr<osg::Material> material = new osg::Material;
    osg::ref_ptr<osg::Image> image = new osg::Image;

    // Holds plain pointers; the ref_ptrs above own the objects and outlive the table.
    struct Case
    {
        osg::Referenced* parent;
        const char* name;
        bool listed;
    };
    // Accepted and rejected kinds are mixed for the same parent, so neither a list that is always
    // full nor one that is always empty can pass.
    const Case cases[] = {
        {group.get(), "osg::MatrixTransform", true},  {group.get(), "osg::Geode", true},
        {group.get(), "osg::Geometry", false},        {group.get(), "osg::StateSet", true},
        {transform.get(), "osg::Switch", true},       {geode.get(), "osg::Geometry", true},
        {geode.get(), "osgText::Text", true},         {geode.get(), "osg::Group", false},
        {billboard.get(), "osg::ShapeDrawable", true}, {geometry.get(), "osg::StateSet", true},
        {geometry.get(), "osg::Group", false},        {stateSet.get(), "osg::Material", true},
        {stateSet.get(), "osg::Texture2D", true},     {stateSet.get(), "osg::TexEnv", true},
        {stateSet.get(), "osg::Group", false},        {texture.get(), "osg::Image", true},
        {material.get(), "osg::Image", false},        {image.get(), "osg::Image", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lists(c.parent, c.name), c.listed) << c.name;

    // Parents that take nothing, and a null parent, give an empty list and not an error.
    EXPECT_TRUE(rules().getAddableNameList(material.get()).empty());
    EXPECT_TRUE(rules().getAddableNameList(nullptr).empty());
    // a node that has a state set takes no second one
    group->getOrCreateStateSet();
    // The same group listed osg::StateSet in the table above, so the state set just created is
    // what removes the entry.
    EXPECT_FALSE(lists(group.get(), "osg::StateSet"));
    // qualified reflected names, and the same order every time
    for (const std::string& name : rules().getAddableNameList(stateSet.get()))
        EXPECT_EQ(name.find("::") != std::string::npos, true) << name;
    // Compares two separate calls element by element, so a change in order alone fails.
    EXPECT_EQ(rules().getAddableNameList(stateSet.get()), rules().getAddableNameList(stateSet.get()));
}

// Builds one chain from the root down: group, geode, geometry, state set, then attributes and
// image. The order matters, because each parent must already be reachable from the scene when its
// own child is added.
TEST(SceneEdit, AddChildAttachesByTheRules)
{
    osg::ref_ptr<osg::Group> group = new osg::Group;
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    osg::ref_ptr<osg::StateSet> stateSet = new osg::StateSet;
    osg::ref_ptr<osg::Material> material = new osg::Material;
    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
    osg::ref_ptr<osg::TexEnv> texEnv = new osg::TexEnv;
    osg::ref_ptr<osg::Image> image = new osg::Image;
    Scene scene(group.get());

    // The third argument is a slot whose meaning depends on the parent, and -1 leaves the choice
    // to the rules. For this empty group the child lands at index 0.
    EXPECT_TRUE(rules().addChild(group.get(), geode.get(), -1));
    EXPECT_EQ(group->getChild(0), geode.get());
    EXPECT_TRUE(rules().addChild(geode.get(), geometry.get(), -1));
    EXPECT_EQ(geode->getDrawable(0), geometry.get());
    EXPECT_TRUE(rules().addChild(geometry.get(), stateSet.get(), -1));
    EXPECT_EQ(geometry->getStateSet(), stateSet.get());
    EXPECT_TRUE(rules().addChild(stateSet.get(), material.get(), -1));
    EXPECT_EQ(stateSet->getAttribute(osg::StateAttribute::MATERIAL), material.get());
    // For a texture the slot is the texture unit, so 2 puts it on unit 2. The mode for that unit
    // must be switched on as well, or OpenGL would not apply the texture.
    EXPECT_TRUE(rules().addChild(stateSet.get(), texture.get(), 2));
    EXPECT_EQ(stateSet->getTextureAttribute(2, osg::StateAttribute::TEXTURE), texture.get());
    EXPECT_EQ(stateSet->getTextureMode(2, GL_TEXTURE_2D), osg::StateAttribute::ON);
    // With -1 the texture environment goes to unit 0, even though the texture above sits on unit
    // 2.
    EXPECT_TRUE(rules().addChild(stateSet.get(), texEnv.get(), -1));
    EXPECT_EQ(stateSet->getTextureAttribute(0, osg::StateAttribute::TEXENV), texEnv.get());
    EXPECT_TRUE(rules().addChild(texture.get(), image.get(), -1));
    EXPECT_EQ(texture->getImage(), image.get());
}

// Collects refusals first and then checks that they left no trace. The last part turns a refusal
// into a success by changing only whether the parent belongs to the scene.
TEST(SceneEdit, AddChildRefusesWhatTheRulesDoNotAllowAndChangesNothing)
{
    osg::ref_ptr<osg::Group> top = new osg::Group;
    osg::ref_ptr<osg::Group> middle = new osg::Group;
    top->addChild(middle.get());
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    osg::ref_ptr<osg::StateSet> stateSet = new osg::StateSet;
    osg::ref_ptr<osg::Material> material = new osg::Material;
    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
    osg::ref_ptr<osg::TextureCubeMap> cube = new osg::TextureCubeMap;
    osg::ref_ptr<osg::Image> image = new osg::Image;
    Scene scene(top.get());

    // The top group already contains the middle one, so this link would close a loop that a
    // traversal could never leave.
    EXPECT_FALSE(rules().addChild(middle.get(), top.get(), -1));     // a cycle
    EXPECT_FALSE(rules().addChild(middle.get(), middle.get(), -1));  // itself
    EXPECT_FALSE(rules().addChild(top.get(), geometry.get(), -1));   // drawables go in geodes
    EXPECT_FALSE(rules().addChild(geode.get(), middle.get(), -1));   // geodes take no nodes
    EXPECT_FALSE(rules().addChild(material.get(), image.get(), -1)); // attributes take nothing
    // The slot is checked before anything is attached: unit 99 is refused, and the state set's
    // texture list is still empty further down.
    EXPECT_FALSE(rules().addChild(stateSet.get(), texture.get(), 99));
    // Faces are numbered 0 to 5, so 6 is the first index past the end.
    EXPECT_FALSE(rules().addChild(cube.get(), image.get(), 6));      // six faces only
    EXPECT_FALSE(rules().addChild(nullptr, geode.get(), -1));
    // Set directly on the node, not through the rules, to give it the one state set it may have.
    // It also brings the state set into the scene, under top and middle.
    middle->setStateSet(stateSet.get());
    osg::ref_ptr<osg::StateSet> second = new osg::StateSet; // refused, so still ours to free
    EXPECT_FALSE(rules().addChild(middle.get(), second.get(), -1));
    EXPECT_EQ(middle->getStateSet(), stateSet.get());
    // The refused calls must not have attached anything part way, so each parent is read back.
    EXPECT_EQ(middle->getNumChildren(), 0u);
    EXPECT_EQ(geode->getNumChildren(), 0u);
    EXPECT_TRUE(stateSet->getTextureAttributeList().empty());
    EXPECT_FALSE(rules().addChild(cube.get(), image.get(), 5)) << "a texture the scene does not use";
    // This makes the cube map reachable through top, middle and the state set. The call refused
    // just above is then repeated unchanged and succeeds, on the last valid face.
    stateSet->setTextureAttribute(0, cube.get());
    EXPECT_TRUE(rules().addChild(cube.get(), image.get(), 5));
    EXPECT_EQ(cube->getImage(5), image.get());
}

// These queries only answer whether an action would be allowed and are asked about a scene with a
// group, a child group and a geode. The material is left unattached.
TEST(SceneEdit, StateQueries)
{
    osg::ref_ptr<osg::Group> group = new osg::Group;
    osg::ref_ptr<osg::Group> child = new osg::Group;
    group->addChild(child.get());
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    osg::ref_ptr<osg::Material> material = new osg::Material;
    group->addChild(geode.get());
    geode->addDrawable(geometry.get());
    Scene scene(group.get());

    EXPECT_TRUE(rules().getNewNodeState(group.get()));
    EXPECT_TRUE(rules().getNewNodeState(geode.get()));
    EXPECT_FALSE(rules().getNewNodeState(material.get()));
    EXPECT_FALSE(rules().getNewNodeState(nullptr));
    EXPECT_TRUE(rules().getImportNodeState(group.get()));
    // Import is narrower than creating a new node: the geode passes the query above for new nodes
    // but cannot receive an imported file.
    EXPECT_FALSE(rules().getImportNodeState(geode.get()));
    EXPECT_TRUE(rules().getCopyState(geode.get()));
    EXPECT_FALSE(rules().getCopyState(geometry.get()));
    EXPECT_TRUE(rules().getOptimizeState(group.get()));
    EXPECT_FALSE(rules().getOptimizeState(material.get()));
    // Being in the scene is not enough for removal; this child is in it and the answer is still
    // no.
    EXPECT_FALSE(rules().getRemoveState(child.get()));
    // The first argument is what gets pasted and the second is the parent that would receive it.
    EXPECT_TRUE(rules().getPasteState(geode.get(), group.get()));
    // a deep copy of a group under its own child makes no cycle
    EXPECT_TRUE(rules().getPasteState(group.get(), child.get()));
    // Pasting a group into itself is allowed for the same reason, whereas addChild refuses the
    // same pair because it links the object itself.
    EXPECT_TRUE(rules().getPasteState(group.get(), group.get()));
    EXPECT_FALSE(rules().getPasteState(material.get(), group.get()));
    EXPECT_FALSE(rules().getPasteState(geode.get(), geode.get()));
}

// Compares three places an object can be: in the scene, the selection decorator, and a separate
// tree the scene does not reach. Kinds are repeated across the places, so only the place can
// explain a different answer.
TEST(SceneEdit, OnlyTheSceneIsEditedNeverTheDecoratorNorDetachedObjects)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::Group> inside = new osg::Group;
    root->addChild(inside.get());
    osg::ref_ptr<osg::StateSet> insideState = inside->getOrCreateStateSet();
    osg::ref_ptr<osg::Group> detached = new osg::Group;
    osg::ref_ptr<osg::Group> detachedChild = new osg::Group;
    detached->addChild(detachedChild.get());
    osg::ref_ptr<osg::StateSet> detachedState = detached->getOrCreateStateSet();
    Scene scene(root.get());
    // The decorator belongs to the shared selection manager and outlives this test, so the refused
    // calls below must leave it unchanged.
    osg::ref_ptr<osg::Group> decorator = zel::SelectionManager::instance()->getSelectionDecorator();
    ASSERT_TRUE(decorator.valid());

    struct Case
    {
        osg::Referenced* object;
        bool editable;
    };
    const Case cases[] = {{root.get(), true},       {inside.get(), true},         {insideState.get(), true},
                          {decorator.get(), false}, {detached.get(), false},      {detachedChild.get(), false},
                          {detachedState.get(), false}};
    for (const Case& c : cases)
    {
        // State sets are not groups, so they can pass only the first query. For the state set
        // inside the scene, that one is true and the other four are false.
        bool group = dynamic_cast<osg::Group*>(c.object) != nullptr;
        EXPECT_EQ(rules().getNewNodeState(c.object), c.editable);
        EXPECT_EQ(rules().getImportNodeState(c.object), c.editable && group);
        EXPECT_EQ(rules().getCopyState(c.object), c.editable && group);
        EXPECT_EQ(rules().getOptimizeState(c.object), c.editable && group);
        // The pasted node stays the same and only the target varies. In one row the target is that
        // node itself, which is allowed.
        EXPECT_EQ(rules().getPasteState(inside.get(), c.object), c.editable && group);
    }
    EXPECT_FALSE(rules().getPasteState(decorator.get(), root.get())) << "the decorator is never pasted";

    // a refused child is nobody's: the test holds each one
    unsigned int decoratorChildren = decorator->getNumChildren();
    osg::ref_ptr<osg::Group> group = new osg::Group;
    osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
    osg::ref_ptr<osg::Material> material = new osg::Material;
    EXPECT_FALSE(rules().addChild(decorator.get(), group.get(), -1));
    EXPECT_FALSE(rules().addChild(decorator.get(), state.get(), -1));
    // Compared with the count taken beforehand and not with zero, since the decorator may hold
    // children of its own.
    EXPECT_EQ(decorator->getNumChildren(), decoratorChildren);
    EXPECT_FALSE(rules().addChild(root.get(), decorator.get(), -1));
    EXPECT_FALSE(root->containsNode(decorator.get()));
    EXPECT_FALSE(rules().addChild(detached.get(), group.get(), -1));
    // The one child is the group attached during setup.
    EXPECT_EQ(detached->getNumChildren(), 1u);
    EXPECT_FALSE(rules().addChild(detachedState.get(), material.get(), -1));
    // The same material was refused one line earlier by the detached state set, so the parent's
    // place decides and not the child.
    EXPECT_TRUE(rules().addChild(insideState.get(), material.get(), -1));
}

} // namespace
