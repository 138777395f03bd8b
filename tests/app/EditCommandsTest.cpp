// Copy Item, Paste Item and Paste Item As Instance on the real frame built
// inside the test process, through its menu commands.
#include "app/Scenewright.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Material>
#include <osgDB/WriteFile>

#include <gtest/gtest.h>

#include <wx/menu.h>

using namespace swtest;

namespace {

/** The scene the commands work on, as loaded: root > inner > deeper > part,
 *  part a geode with one geometry, its state set and a material. */
struct Scene
{
    // Borrowed pointers: the loaded scene graph owns the objects, so they hold good while the
    // frame keeps this scene. A null part means the load or the walk down to it failed, which is
    // why the tests assert on part before anything else.
    osg::Group* root = nullptr;
    osg::Group* inner = nullptr;
    osg::Group* deeper = nullptr;
    osg::Geode* part = nullptr;
};

class EditCommandsTest : public testing::Test
{
protected:
    // Runs once, after the last test of the suite. The tests work on the same fixture until then,
    // so each one loads a scene of its own instead of counting on what the test before it left
    // behind.
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }
    wxOsgTreeCtrl* tree() { return frame()->getSceneTree(); }

    // Hands the event straight to the frame's handler and returns when it has been processed, so
    // results can be checked on the next line. No menu is opened and its enabled state is not
    // looked at, which lets a test run a command whose item may be greyed out.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame()->GetEventHandler()->ProcessEvent(event);
    }

    /** Writes and opens the scene; its objects as the frame holds them. */
    Scene load()
    {
        osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
        osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
        vertices->push_back(osg::Vec3(0.0f, 0.0f, 0.0f));
        vertices->push_back(osg::Vec3(1.0f, 0.0f, 0.0f));
        vertices->push_back(osg::Vec3(0.0f, 0.0f, 1.0f));
        geometry->setVertexArray(vertices.get());
        geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
        geometry->getOrCreateStateSet()->setAttribute(new osg::Material);
        osg::ref_ptr<osg::Geode> part = new osg::Geode;
        part->setName("part");
        part->addDrawable(geometry.get());
        osg::ref_ptr<osg::Group> root = new osg::Group, inner = new osg::Group, deeper = new osg::Group;
        root->setName("root");
        inner->setName("inner");
        deeper->setName("deeper");
        deeper->addChild(part.get());
        inner->addChild(deeper.get());
        root->addChild(inner.get());
        std::string file = FrameFixture::dir() + "/edit.osg";
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(osgDB::writeNodeFile(*root, file));
        EXPECT_TRUE(frame()->loadScene(wxString::FromUTF8(file.c_str())));

        Scene scene;
        // Reading the file back makes new objects, so the pointers are taken from the tree. The
        // ones built above are a separate graph that is released on return.
        scene.root = dynamic_cast<osg::Group*>(tree()->getItemObject(tree()->GetRootItem()));
        if (!scene.root || scene.root->getNumChildren() != 1)
            return Scene();
        scene.inner = scene.root->getChild(0)->asGroup();
        // A missing or wrong link gives null, and null is passed down the chain, so checking part
        // covers inner and deeper as well.
        scene.deeper = scene.inner ? scene.inner->getChild(0)->asGroup() : nullptr;
        scene.part = scene.deeper ? dynamic_cast<osg::Geode*>(scene.deeper->getChild(0)) : nullptr;
        return scene;
    }

    /** Chooses the item of `object` in the scene tree, as a click does. */
    void choose(osg::Referenced* object)
    {
        // A failure here leaves this helper and not the calling test, since ASSERT merely returns
        // from the function it stands in.
        ASSERT_TRUE(tree()->selectObject(object));
        FrameFixture::pump(20);
    }

    /** The items of the scene tree that hold `object`. */
    int occurrences(osg::Referenced* object)
    {
        int found = 0;
        // Walks down from the root, because an object reached by several paths has an item on each
        // path and the count is the number of paths.
        count(tree()->GetRootItem(), object, found);
        return found;
    }

private:
    // Depth first. The cookie holds the position among one item's children, so each level of the
    // recursion needs its own.
    void count(const wxTreeItemId& item, osg::Referenced* object, int& found)
    {
        if (!item.IsOk())
            return;
        // The comparison adds 1 for a match and 0 otherwise.
        found += tree()->getItemObject(item) == object;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree()->GetFirstChild(item, cookie); child.IsOk();
             child = tree()->GetNextChild(item, cookie))
            count(child, object, found);
    }
};

// Null when the drawable has no state set or the state set has no material. The geode must have at
// least one drawable.
const osg::Material* material(const osg::Geode* geode)
{
    const osg::StateSet* stateSet = geode->getDrawable(0)->getStateSet();
    return stateSet ? dynamic_cast<const osg::Material*>(stateSet->getAttribute(osg::StateAttribute::MATERIAL))
                    : nullptr;
}

} // namespace

TEST_F(EditCommandsTest, PasteItemTwiceAddsTwoIndependentDeepCopies)
{
    Scene scene = load();
    ASSERT_NE(scene.part, nullptr);
    choose(scene.part);
    command(Scenewright::ID_COPY_ITEM);
    // The clipboard holds the chosen object itself, so the copying this test looks for has to
    // happen on the way from clipboard to scene.
    EXPECT_EQ(frame()->getClipboardObject(), scene.part);

    for (int paste = 0; paste < 2; ++paste)
    {
        // Chosen anew in each round, because the paste before it left no selection to paste into.
        choose(scene.root);
        EXPECT_TRUE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_PASTE_ITEM));
        command(Scenewright::ID_PASTE_ITEM);
        EXPECT_FALSE(tree()->GetSelection().IsOk()) << "the tree is built again, without a selection";
    }
    // inner stays at index 0 and the two copies follow at 1 and 2.
    ASSERT_EQ(scene.root->getNumChildren(), 3u);
    osg::Geode* first = dynamic_cast<osg::Geode*>(scene.root->getChild(1));
    osg::Geode* second = dynamic_cast<osg::Geode*>(scene.root->getChild(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getName(), "part");

    // a copy shares nothing with its source nor with the other copy
    std::vector<const osg::Referenced*> parts = {scene.part, first, second};
    // Goes through the pairs 0-1, 0-2 and 1-2: source with each copy, then copy with copy.
    for (size_t a = 0; a < parts.size(); ++a)
        for (size_t b = a + 1; b < parts.size(); ++b)
        {
            const osg::Geode* x = static_cast<const osg::Geode*>(parts[a]);
            const osg::Geode* y = static_cast<const osg::Geode*>(parts[b]);
            EXPECT_NE(x, y) << a << " " << b;
            EXPECT_NE(x->getDrawable(0), y->getDrawable(0)) << a << " " << b;
            EXPECT_NE(x->getDrawable(0)->getStateSet(), y->getDrawable(0)->getStateSet()) << a << " " << b;
            // Two null materials would compare equal and fail here too.
            EXPECT_NE(material(x), material(y)) << a << " " << b;
            EXPECT_NE(x->getDrawable(0)->asGeometry()->getVertexArray(),
                      y->getDrawable(0)->asGeometry()->getVertexArray())
                << a << " " << b;
        }
    ASSERT_NE(material(first), nullptr);
    // Pointers may differ while data is shared deeper down, so one copy is painted red and the
    // other two must not turn red. A new osg::Material has a grey diffuse colour.
    const_cast<osg::Material*>(material(first))->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 0, 0, 1));
    EXPECT_NE(material(second)->getDiffuse(osg::Material::FRONT), osg::Vec4(1, 0, 0, 1));
    EXPECT_NE(material(scene.part)->getDiffuse(osg::Material::FRONT), osg::Vec4(1, 0, 0, 1));

    EXPECT_EQ(occurrences(first), 1);
    EXPECT_EQ(occurrences(second), 1);
    // The false counts direct children alone: inner and the two copies.
    EXPECT_EQ(tree()->GetChildrenCount(tree()->GetRootItem(), false), 3u);
}

TEST_F(EditCommandsTest, PasteItemAsInstanceTwiceAddsTheSameNodeTwiceAndRefusesALoop)
{
    Scene scene = load();
    ASSERT_NE(scene.part, nullptr);
    choose(scene.part);
    command(Scenewright::ID_COPY_ITEM);
    for (int paste = 0; paste < 2; ++paste)
    {
        choose(scene.root);
        EXPECT_TRUE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_PASTE_ITEM_AS_INSTANCE));
        command(Scenewright::ID_PASTE_ITEM_AS_INSTANCE);
    }
    ASSERT_EQ(scene.root->getNumChildren(), 3u);
    EXPECT_EQ(scene.root->getChild(1), scene.part);
    EXPECT_EQ(scene.root->getChild(2), scene.part);
    // OSG lists a parent once for each time it holds the node, so deeper counts once and root
    // twice.
    EXPECT_EQ(scene.part->getNumParents(), 3u);
    EXPECT_EQ(occurrences(scene.part), 3) << "one item on each of its three paths";
    // The geometry still has a single parent, but it is shown below each of the three items of its
    // geode.
    EXPECT_EQ(occurrences(scene.part->getDrawable(0)), 3);

    // a group under itself, or under a group below it, would be a loop
    choose(scene.inner);
    command(Scenewright::ID_COPY_ITEM);
    // The first target is the group itself, the second its own child: the direct and the indirect
    // loop.
    for (osg::Group* target : {scene.inner, scene.deeper})
    {
        unsigned int before = target->getNumChildren();
        choose(target);
        command(Scenewright::ID_PASTE_ITEM_AS_INSTANCE);
        EXPECT_EQ(target->getNumChildren(), before) << target->getName();
        // The parent is still root alone, so the refusal left no half-made link behind.
        EXPECT_EQ(scene.inner->getNumParents(), 1u) << target->getName();
    }
    EXPECT_EQ(occurrences(scene.inner), 1);

    // a copy of a group pasted into it is no loop: it is the group as it was
    choose(scene.inner);
    // The clipboard still holds inner from the copy made before the loop.
    command(Scenewright::ID_PASTE_ITEM);
    ASSERT_EQ(scene.inner->getNumChildren(), 2u);
    osg::Group* copy = scene.inner->getChild(1)->asGroup();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, scene.inner);
    EXPECT_EQ(copy->getName(), "inner");
    EXPECT_EQ(copy->getNumChildren(), 1u) << "the copy holds what the group held before the paste";
}

TEST_F(EditCommandsTest, CopyWithNothingChosenEmptiesTheClipboard)
{
    Scene scene = load();
    ASSERT_NE(scene.part, nullptr);
    choose(scene.part);
    command(Scenewright::ID_COPY_ITEM);
    ASSERT_EQ(frame()->getClipboardObject(), scene.part);
    tree()->Unselect();
    ASSERT_TRUE(FrameFixture::settle());
    command(Scenewright::ID_COPY_ITEM);
    // Copying nothing replaces the old content, so a later paste cannot bring back an object
    // chosen long before.
    EXPECT_EQ(frame()->getClipboardObject(), nullptr);

    choose(scene.root);
    // Both handlers run here with an empty clipboard, whatever the menu items show, and must leave
    // the scene at its one child.
    command(Scenewright::ID_PASTE_ITEM);
    command(Scenewright::ID_PASTE_ITEM_AS_INSTANCE);
    EXPECT_EQ(scene.root->getNumChildren(), 1u);
    EXPECT_TRUE(tree()->GetRootItem().IsOk());
}
