// The scene document without a window: every edit changes the scene, keeps
// a step and tells the views what changed and about which objects; Undo and
// Redo tell their own; an edit it refuses changes, keeps and tells nothing;
// the file name and the modified state follow saves.
#include "document/SceneChange.h"
#include "document/SceneDocument.h"
#include "document/SceneHistory.h"
#include "document/SceneListener.h"
#include "inspector/PropertyChange.h"

#include <osg/Geode>
#include <osg/Group>
#include <osg/Image>
#include <osg/Material>
#include <osg/StateSet>
#include <osgField/Field.h>
#include <osgField/Manager.h>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>
#include <zel/ProducerManager.h>

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Objects = std::vector<osg::Referenced*>;

/** Every change the document told, in order. */
class RecordingListener : public SceneListener
{
public:
    // Keeps a copy of the change, not the reference. The copy holds its objects through ref_ptr,
    // so a recorded change can still be compared after an edit took those objects out of the
    // scene.
    void sceneChanged(const SceneChange& change) override { changes.push_back(change); }

    /** The changes of the scene and its fields, without the history's own. */
    std::vector<SceneChange> ofScene() const
    {
        // The result is a new vector of copies, so front() on it is good only until the end of the
        // expression. A test that needs a change for longer has to copy it out.
        std::vector<SceneChange> found;
        for (const SceneChange& change : changes)
            if (change.kind == SceneChange::STRUCTURE || change.kind == SceneChange::PROPERTY ||
                change.kind == SceneChange::FIELDS)
                found.push_back(change);
        return found;
    }

    // Looks through the whole record, so it also finds the MODIFIED and FILE_NAME changes that
    // ofScene leaves out.
    int count(SceneChange::Kind kind) const
    {
        int found = 0;
        for (const SceneChange& change : changes)
            found += change.kind == kind ? 1 : 0;
        return found;
    }

    // Tests clear this between steps, so that sizes and counts speak of the last step alone and
    // not of the set-up before it.
    std::vector<SceneChange> changes;
};

// Turns the change's references into plain pointers, so that two lists compare by identity and by
// order: {a, b} is not equal to {b, a}. The pointers own nothing, so something else must keep the
// objects alive.
Objects objectsOf(const SceneChange& change)
{
    Objects objects;
    for (const osg::ref_ptr<osg::Referenced>& object : change.objects)
        objects.push_back(object.get());
    return objects;
}

/** The names of a group's children, in order: "leaf c". */
std::string childrenOf(const osg::Node* node)
{
    const osg::Group* group = node ? node->asGroup() : nullptr;
    std::string names;
    // The test of group inside the condition makes a null node, or one that is no group, give an
    // empty string, the same as a group without children. The space goes before each name but the
    // first, so a and b give "a b" with no space at the end.
    for (unsigned int i = 0; group && i < group->getNumChildren(); ++i)
        names += (i ? " " : "") + group->getChild(i)->getName();
    return names;
}

// Returns a new object that nobody holds yet. The caller must put it in a ref_ptr or add it to a
// parent, which then owns it.
template <class T>
T* named(const char* name)
{
    T* object = new T;
    object->setName(name);
    return object;
}

/** root (Group) holding a (Group, holding the Geode leaf) and b (Group). */
struct Scene
{
    Scene()
        : root(named<osg::Group>("root")), a(named<osg::Group>("a")), b(named<osg::Group>("b")),
          leaf(named<osg::Geode>("leaf"))
    {
        // The order matters: the cases below name positions as well as nodes. a is child 0 of
        // root, b is child 1, and leaf is child 0 of a.
        root->addChild(a.get());
        root->addChild(b.get());
        a->addChild(leaf.get());
    }

    // These references keep the four nodes alive when an edit removes or replaces one, so a test
    // can still compare pointers and read the children of a node that left the scene.
    osg::ref_ptr<osg::Group> root;
    osg::ref_ptr<osg::Group> a;
    osg::ref_ptr<osg::Group> b;
    osg::ref_ptr<osg::Geode> leaf;
};

/** What the viewer's view does: the producer manager shows the document's
 *  root, the scene zel's editing rules (New Node) act on. */
class ShownScene : public SceneListener
{
public:
    explicit ShownScene(SceneDocument& document)
        : _document(document)
    {
        // The root is handed over once by hand, because the document was opened before this
        // listener was added and its opening is not told again.
        show();
        _document.addListener(this);
    }
    ~ShownScene() override
    {
        // Stops listening first, so no change can arrive while the view is being torn down. The
        // manager is shared by the whole process, so it is cleared to leave nothing of this scene
        // to the next case.
        _document.removeListener(this);
        zel::ProducerManager::instance()->clear();
    }
    void sceneChanged(const SceneChange& change) override
    {
        // A new root is told as a STRUCTURE change, both when a scene is opened and when the root
        // itself is replaced, so the other kinds need no new look at getRoot.
        if (change.kind == SceneChange::STRUCTURE)
            show();
    }

private:
    void show() { zel::ProducerManager::instance()->setSceneData(_document.getRoot()); }

    // Only a reference: the document must outlive this object, whose destructor still calls it.
    // Declare the document first.
    SceneDocument& _document;
};

// Opens the small scene in a document and listens to it. The tests share the process-wide field
// manager, so it is emptied on both sides of each test.
class SceneDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Fields left by an earlier test would be counted by getNumFields and would shift the
        // positions that getField is asked for.
        osgField::Manager::instance()->clear();
        document.open(scene.root.get(), "scene.osg");
        // Added after open, so the record starts empty and the changes told by the opening are not
        // in it.
        document.addListener(&told);
    }

    void TearDown() override
    {
        // told is declared after document and is destroyed before it, so the document must let go
        // of it here.
        document.removeListener(&told);
        osgField::Manager::instance()->clear();
    }

    /** The history's step count: what Undo could take back and Redo do again. */
    size_t steps() const { return document.getHistory()->GetCommands().GetCount(); }

    Scene scene;
    SceneDocument document{50};
    // The listener must stay where it is while registered, since the document is given its
    // address.
    RecordingListener told;
};

/** One edit of the structure and what it must do and tell. */
struct StructureCase
{
    // Names the case in the trace of a failed check; it has no effect on the edit.
    const char* what;
    // Performs the edit and returns whether the document accepted it. An edit that creates a node
    // stores it in made, which keeps it alive over Undo and lets the focus functions find it.
    // Removing and moving leave made null.
    std::function<bool(SceneDocument&, Scene&, osg::ref_ptr<osg::Node>& made)> edit;
    /** The owners told about, after the edit and after Undo. */
    std::function<Objects(Scene&)> owners;
    /** What is shown after the edit, and after Undo. */
    std::function<osg::Referenced*(Scene&, osg::Node* made)> focusDone;
    // Differs from focusDone where the edit put something in or took something out: once a pasted
    // node is undone it is gone, so its owner is shown; once a removal is undone the removed node
    // itself is shown.
    std::function<osg::Referenced*(Scene&, osg::Node* made)> focusUndone;
    /** The children of root, a and b after the edit. */
    const char* after;
};

// Reads a and b from the Scene's own references, not by walking down from root. After a was
// replaced by a2 the text is therefore "root: a2 b | a: leaf | b: ", where the part for a
// describes the node that was taken out.
std::string layout(Scene& scene)
{
    return "root: " + childrenOf(scene.root.get()) + " | a: " + childrenOf(scene.a.get()) + " | b: " +
           childrenOf(scene.b.get());
}

// What layout gives for a Scene just built. It ends in a space because b has no children and the
// text for them is empty.
const char* const untouched = "root: a b | a: leaf | b: ";

// Runs each case through edit, Undo and Redo, on a scene and document of its own rather than the
// fixture's, so no case depends on what the one before it left behind.
TEST_F(SceneDocumentTest, EachEditOfTheStructureTellsItsOwnersAndUndoTellsThemAgain)
{
    const StructureCase cases[] = {
        {"paste a node under b",
         [](SceneDocument& d, Scene& s, osg::ref_ptr<osg::Node>& made) {
             made = named<osg::Geode>("c");
             std::string problem;
             return d.addNode("Paste Item", s.b.get(), made.get(), &problem, nullptr);
         },
         [](Scene& s) { return Objects{s.b.get()}; }, [](Scene&, osg::Node* made) -> osg::Referenced* { return made; },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.b.get(); }, "root: a b | a: leaf | b: c"},
        {"two files imported together under b",
         [](SceneDocument& d, Scene& s, osg::ref_ptr<osg::Node>& made) {
             made = named<osg::Geode>("d");
             std::string problem;
             // Both nodes go in by one call and must form one step: a single Undo below has to
             // bring back the untouched layout. made is the second of the two, so the case expects
             // the last file's node to be shown.
             return d.addNodes("Import File", s.b.get(), {named<osg::Group>("c"), made}, &problem, nullptr);
         },
         [](Scene& s) { return Objects{s.b.get()}; }, [](Scene&, osg::Node* made) -> osg::Referenced* { return made; },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.b.get(); }, "root: a b | a: leaf | b: c d"},
        {"a new node under b",
         [](SceneDocument& d, Scene& s, osg::ref_ptr<osg::Node>& made) {
             made = named<osg::Group>("new");
             return d.addObject(s.b.get(), made.get(), -1);
         },
         [](Scene& s) { return Objects{s.b.get()}; }, [](Scene&, osg::Node* made) -> osg::Referenced* { return made; },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.b.get(); }, "root: a b | a: leaf | b: new"},
        {"remove the leaf from a",
         [](SceneDocument& d, Scene& s, osg::ref_ptr<osg::Node>&) { return d.remove(s.a.get(), s.leaf.get(), 0); },
         [](Scene& s) { return Objects{s.a.get()}; },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.a.get(); },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.leaf.get(); }, "root: a b | a:  | b: "},
        {"move the leaf to b",
         [](SceneDocument& d, Scene& s, osg::ref_ptr<osg::Node>&) {
             std::string problem;
             // With false the leaf leaves a, where it was child 0, and goes to b. Both groups are
             // expected among the objects, the old owner first.
             return d.moveNode(s.leaf.get(), s.a.get(), 0, s.b.get(), false, &problem);
         },
         [](Scene& s) { return Objects{s.a.get(), s.b.get()}; },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.leaf.get(); },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.leaf.get(); }, "root: a b | a:  | b: leaf"},
        {"add the leaf to b once more",
         [](SceneDocument& d, Scene& s, osg::ref_ptr<osg::Node>&) {
             std::string problem;
             // The same call with true keeps the leaf in a, so one node ends up with two parents.
             // a is still expected among the owners although its children stay the same.
             return d.moveNode(s.leaf.get(), s.a.get(), 0, s.b.get(), true, &problem);
         },
         [](Scene& s) { return Objects{s.a.get(), s.b.get()}; },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.leaf.get(); },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.leaf.get(); }, "root: a b | a: leaf | b: leaf"},
        {"replace a by an optimised copy",
         [](SceneDocument& d, Scene& s, osg::ref_ptr<osg::Node>& made) {
             // The copy is an empty group on purpose: the old a must keep its leaf, which shows
             // that the replacement swaps the node in root and does not touch what is below the
             // old one.
             made = named<osg::Group>("a2");
             return d.replaceNode("Optimize Sub Tree", s.a.get(), made.get());
         },
         [](Scene& s) { return Objects{s.root.get()}; },
         [](Scene&, osg::Node* made) -> osg::Referenced* { return made; },
         [](Scene& s, osg::Node*) -> osg::Referenced* { return s.a.get(); }, "root: a2 b | a: leaf | b: "},
    };
    for (const StructureCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scene fresh;
        SceneDocument edited(50);
        edited.open(fresh.root.get(), "scene.osg");
        // Must come after edited and stay in scope for the whole case, since its destructor uses
        // the document and new nodes are made by rules that look at the scene shown.
        ShownScene shown(edited);
        RecordingListener heard;
        edited.addListener(&heard);

        osg::ref_ptr<osg::Node> made;
        ASSERT_TRUE(c.edit(edited, fresh, made));
        EXPECT_EQ(layout(fresh), c.after);
        // One edit tells one change of the scene, even when two owners are involved. The MODIFIED
        // change that comes with it is not counted by ofScene.
        ASSERT_EQ(heard.ofScene().size(), 1u);
        // Copied, because the vector that ofScene returns is gone at the end of this line.
        const SceneChange done = heard.ofScene().front();
        EXPECT_EQ(done.kind, SceneChange::STRUCTURE);
        EXPECT_EQ(done.origin, SceneChange::EDITED);
        EXPECT_EQ(objectsOf(done), c.owners(fresh));
        EXPECT_EQ(done.focus.get(), c.focusDone(fresh, made.get()));
        EXPECT_TRUE(edited.isModified());

        heard.changes.clear();
        ASSERT_TRUE(edited.undo());
        EXPECT_EQ(layout(fresh), untouched);
        EXPECT_EQ(childrenOf(fresh.root.get()), "a b");
        ASSERT_EQ(heard.ofScene().size(), 1u);
        const SceneChange undone = heard.ofScene().front();
        EXPECT_EQ(undone.kind, SceneChange::STRUCTURE);
        EXPECT_EQ(undone.origin, SceneChange::UNDONE);
        EXPECT_EQ(objectsOf(undone), c.owners(fresh));
        EXPECT_EQ(undone.focus.get(), c.focusUndone(fresh, made.get()));
        // The edit was the only step, so taking it back returns the document to the state in which
        // it was opened, and the modified mark goes with it.
        EXPECT_FALSE(edited.isModified());

        heard.changes.clear();
        ASSERT_TRUE(edited.redo());
        EXPECT_EQ(layout(fresh), c.after);
        ASSERT_EQ(heard.ofScene().size(), 1u);
        EXPECT_EQ(heard.ofScene().front().origin, SceneChange::REDONE);
        EXPECT_EQ(heard.ofScene().front().focus.get(), c.focusDone(fresh, made.get()));
        // heard is destroyed before edited, being declared after it, so it has to be taken off the
        // document first.
        edited.removeListener(&heard);
    }
}

// The root has no parent in which a child could be swapped, so here the document must change its
// own root and change it back on Undo.
TEST_F(SceneDocumentTest, ReplacingTheRootMakesTheReplacementTheSceneUntilUndone)
{
    osg::ref_ptr<osg::Group> optimized = named<osg::Group>("optimized");
    ASSERT_TRUE(document.replaceNode("Optimize Sub Tree", scene.root.get(), optimized.get()));
    EXPECT_EQ(document.getRoot(), optimized.get());
    ASSERT_EQ(told.ofScene().size(), 1u);
    EXPECT_EQ(told.ofScene().front().kind, SceneChange::STRUCTURE);
    // With no parent to name as the owner, the change names the old root, while the focus is the
    // replacement.
    EXPECT_EQ(objectsOf(told.ofScene().front()), Objects{scene.root.get()});
    EXPECT_EQ(told.ofScene().front().focus.get(), optimized.get());

    ASSERT_TRUE(document.undo());
    // Undo brings back the very same root object, not a copy, so pointers to nodes of the old
    // scene are valid in it again.
    EXPECT_EQ(document.getRoot(), scene.root.get());
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.getRoot(), optimized.get());
}

// Makes one document refuse a list of edits, one after another. No refusal may leave a trace, as
// the checks after each would find it and so would those of the cases that follow.
TEST_F(SceneDocumentTest, ARefusedEditChangesKeepsAndTellsNothing)
{
    osg::ref_ptr<osg::Group> elsewhere = named<osg::Group>("elsewhere");
    osg::ref_ptr<osg::Geode> stray = named<osg::Geode>("stray");
    // elsewhere really holds stray, so removing it would be a proper edit if the group belonged to
    // the scene. That it does not is the only ground for refusing.
    elsewhere->addChild(stray.get());
    osg::ref_ptr<osg::Geode> pasted = named<osg::Geode>("c");
    // Attached to nothing, so asking a to give it up names an object that a does not have.
    osg::ref_ptr<osg::StateSet> unused = new osg::StateSet;
    struct Refusal
    {
        const char* what;
        std::function<bool(std::string& problem)> edit;
        // Whether the edit must explain itself in problem. Here the edits that would put a group
        // below itself do, and the others are refused without a text.
        bool saysWhy;
    };
    const Refusal refusals[] = {
        {"a group under itself",
         [&](std::string& problem) { return document.addNode("Paste Item As Instance", scene.a.get(), scene.a.get(),
                                                             &problem, nullptr); },
         true},
        {"the root under one of its groups",
         [&](std::string& problem) { return document.addNode("Paste Item As Instance", scene.b.get(),
                                                             scene.root.get(), &problem, nullptr); },
         true},
        {"files dropped together, the second the root under one of its groups: none comes in",
         [&](std::string& problem) {
             // The first node alone would be welcome and only the second closes a loop. If nodes
             // were added one by one as they are checked, c would stay in b and the layout check
             // would fail.
             return document.addNodes("Import File", scene.b.get(), {pasted.get(), scene.root.get()}, &problem,
                                      nullptr);
         },
         true},
        {"a node under a group of no scene",
         [&](std::string& problem) { return document.addNode("Paste Item", elsewhere.get(), pasted.get(), &problem,
                                                             nullptr); },
         false},
        {"a group moved under its own child",
         [&](std::string& problem) {
             // inner is put under a directly, not through the document, so it leaves no step and
             // tells nothing. It has to be in the scene during the call, so that the refusal is
             // about the loop and not about an unknown target.
             osg::ref_ptr<osg::Group> inner = named<osg::Group>("inner");
             scene.a->addChild(inner.get());
             const bool moved = document.moveNode(scene.a.get(), scene.root.get(), 0, inner.get(), false, &problem);
             // Taken out again before returning, because the loop expects the untouched layout
             // after each refusal. That is why the result is kept in moved first.
             scene.a->removeChild(inner.get());
             return moved;
         },
         true},
        {"a node taken from a group that does not hold it",
         [&](std::string&) { return document.remove(scene.b.get(), scene.leaf.get(), 0); }, false},
        {"a node taken from a group of no scene",
         [&](std::string&) { return document.remove(elsewhere.get(), stray.get(), 0); }, false},
        {"a state set taken from a group",
         [&](std::string&) { return document.remove(scene.a.get(), unused.get(), 0); }, false},
        {"values of an object of no scene",
         [&](std::string&) {
             const osgIntrospection::PropertyInfo* name =
                 osgIntrospection::Reflection::getObjectType(elsewhere.get()).getProperty("Name");
             PropertyChange change;
             change.object = elsewhere.get();
             change.info = name;
             // Written as std::string, the type that getName returns; a bare literal would be a
             // pointer to characters instead.
             change.before = std::string("elsewhere");
             change.after = std::string("renamed");
             return document.recordProperties("Name", {change});
         },
         false},
        {"a field of no document removed",
         [&](std::string&) {
             osg::ref_ptr<osgField::Field> loose = osgField::Manager::instance()->createField("Sine");
             // Out of the manager but kept alive by loose: a real field that is no longer among
             // the document's. It also leaves the number of fields at zero for the check below.
             osgField::Manager::instance()->removeField(loose.get());
             return document.removeField(loose.get());
         },
         false},
        {"a field of a kind there is none of",
         [&](std::string&) { return document.newField("NoSuchKind", "none", nullptr, nullptr) != nullptr; }, false},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.what);
        told.changes.clear();
        std::string problem;
        EXPECT_FALSE(refusal.edit(problem));
        // Checks both directions: a refusal with saysWhy true must fill problem, and one with
        // false must leave it empty. The text is printed when the check fails.
        EXPECT_EQ(problem.empty(), !refusal.saysWhy) << problem;
        // Looks at the whole record instead of ofScene, so a stray MODIFIED or FILE_NAME change
        // would be noticed too.
        EXPECT_TRUE(told.changes.empty());
        EXPECT_EQ(steps(), 0u);
        EXPECT_FALSE(document.isModified());
        EXPECT_EQ(childrenOf(scene.root.get()), "a b");
        EXPECT_EQ(layout(scene), untouched);
        // The nodes outside the scene must be unharmed as well: stray is still there and the
        // pasted c did not get in.
        EXPECT_EQ(childrenOf(elsewhere.get()), "stray");
        EXPECT_EQ(osgField::Manager::instance()->getNumFields(), 0u);
    }
}

TEST_F(SceneDocumentTest, PropertyValuesAreKeptAndToldAsTheObjectsTheyWereWrittenTo)
{
    const osgIntrospection::PropertyInfo* name =
        osgIntrospection::Reflection::getObjectType(scene.leaf.get()).getProperty("Name");
    ASSERT_NE(name, nullptr);
    // the inspector writes, then reports
    scene.leaf->setName("renamed");
    PropertyChange change;
    change.object = scene.leaf.get();
    change.info = name;
    // The old value has to come from the caller: the leaf already carries the new name, so it
    // could not be read from the object any more.
    change.before = std::string("leaf");
    change.after = std::string("renamed");
    ASSERT_TRUE(document.recordProperties("Name", {change}));
    ASSERT_EQ(told.ofScene().size(), 1u);
    EXPECT_EQ(told.ofScene().front().kind, SceneChange::PROPERTY);
    EXPECT_EQ(told.ofScene().front().origin, SceneChange::EDITED);
    EXPECT_EQ(objectsOf(told.ofScene().front()), Objects{scene.leaf.get()});
    EXPECT_EQ(told.ofScene().front().focus.get(), scene.leaf.get());
    ASSERT_NE(document.getHistory()->GetCurrentCommand(), nullptr);
    // The step is called "Set " followed by the name handed to recordProperties, here "Name".
    EXPECT_EQ(document.getHistory()->GetCurrentCommand()->GetName(), "Set Name");

    told.changes.clear();
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(scene.leaf->getName(), "leaf");
    ASSERT_EQ(told.ofScene().size(), 1u);
    EXPECT_EQ(told.ofScene().front().kind, SceneChange::PROPERTY);
    EXPECT_EQ(told.ofScene().front().origin, SceneChange::UNDONE);
    // The object told is the leaf itself, whose value changed, and not the group that holds it as
    // for an edit of the structure.
    EXPECT_EQ(objectsOf(told.ofScene().front()), Objects{scene.leaf.get()});

    told.changes.clear();
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(scene.leaf->getName(), "renamed");
    ASSERT_EQ(told.ofScene().size(), 1u);
    EXPECT_EQ(told.ofScene().front().origin, SceneChange::REDONE);
}

// The override is no property of the material but a number the state set keeps beside it. The
// state set is therefore the object told about, and the material is the focus.
TEST_F(SceneDocumentTest, TheOverrideOfAnAttributeIsToldAsAValueAndUndoneAsStructure)
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    osg::StateSet* state = scene.leaf->getOrCreateStateSet();
    state->setAttribute(material.get());
    // Reads the pair anew at each call, so it shows what the state set holds now, before the edit,
    // after it and after Undo.
    auto overrideOf = [&]() { return state->getAttributePair(osg::StateAttribute::MATERIAL)->second; };
    ASSERT_EQ(overrideOf(), 0u);
    // The document does not know how to set an override; it runs the function it is given. The
    // function makes the change itself and returns true to say that it was made.
    ASSERT_TRUE(document.changeContents("Set Override", state, material.get(), [&]() {
        state->setAttribute(material.get(), osg::StateAttribute::OVERRIDE);
        return true;
    }));
    EXPECT_EQ(overrideOf(), static_cast<unsigned int>(osg::StateAttribute::OVERRIDE));
    ASSERT_EQ(told.ofScene().size(), 1u);
    EXPECT_EQ(told.ofScene().front().kind, SceneChange::PROPERTY);
    EXPECT_EQ(objectsOf(told.ofScene().front()), Objects{state});
    EXPECT_EQ(told.ofScene().front().focus.get(), material.get());

    told.changes.clear();
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(overrideOf(), 0u);
    ASSERT_EQ(told.ofScene().size(), 1u);
    // Undo tells STRUCTURE where the edit told PROPERTY, so a view cannot count on the same kind
    // coming back.
    EXPECT_EQ(told.ofScene().front().kind, SceneChange::STRUCTURE);
    EXPECT_EQ(told.ofScene().front().focus.get(), material.get());
}

// Follows three fields through creation, connection, removal and Undo. The order in which they are
// made, sine, scale, source, is the order of the lists and positions checked below.
TEST_F(SceneDocumentTest, FieldEditsTellTheFieldsTheyTouched)
{
    osgField::Manager* manager = osgField::Manager::instance();
    osg::ref_ptr<osgField::Field> sine = document.newField("Sine", "wave", nullptr, nullptr);
    ASSERT_TRUE(sine.valid());
    EXPECT_EQ(sine->getName(), "wave");
    ASSERT_EQ(told.ofScene().size(), 1u);
    EXPECT_EQ(told.ofScene().front().kind, SceneChange::FIELDS);
    EXPECT_EQ(objectsOf(told.ofScene().front()), Objects{sine.get()});
    EXPECT_EQ(told.ofScene().front().focus.get(), sine.get());

    // asked whether to take it as the input of the current field: yes
    told.changes.clear();
    bool asked = false;
    osg::ref_ptr<osgField::Field> scale = document.newField("ScaleOffset", "scale", nullptr, nullptr);
    // The third argument is the current field and the fourth the question about it. The function
    // notes that it was called and answers yes, so source becomes the input of scale.
    osg::ref_ptr<osgField::Field> source = document.newField("Sine", "source", scale.get(), [&]() {
        asked = true;
        return true;
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(scale->getInput(), source.get());
    ASSERT_EQ(told.ofScene().size(), 2u);
    // The second change lists all three fields, sine too, although it takes no part in the
    // connection. Creating source and connecting it is told as one change, hence two changes for
    // two new fields.
    EXPECT_EQ(objectsOf(told.ofScene().back()), (Objects{sine.get(), scale.get(), source.get()}));

    told.changes.clear();
    ASSERT_TRUE(document.disconnectField(scale.get()));
    EXPECT_FALSE(scale->hasInput());
    ASSERT_TRUE(document.connectField(scale.get(), sine.get()));
    EXPECT_EQ(scale->getInput(), sine.get());
    ASSERT_EQ(told.ofScene().size(), 2u);
    // After connecting, the focus is the field that was chosen as input, not scale, whose input
    // changed.
    EXPECT_EQ(told.ofScene().back().focus.get(), sine.get());

    told.changes.clear();
    ASSERT_TRUE(document.removeField(sine.get()));
    EXPECT_EQ(manager->getNumFields(), 2u);
    // scale was reading from sine, so removing sine must also cut that connection. Both belong to
    // the same step and are told as one change.
    EXPECT_FALSE(scale->hasInput());
    ASSERT_EQ(told.ofScene().size(), 1u);
    EXPECT_EQ(told.ofScene().front().kind, SceneChange::FIELDS);
    // The removed field is no longer there to be shown, so the change has no focus; Undo below
    // makes sine the focus again.
    EXPECT_EQ(told.ofScene().front().focus.get(), nullptr);

    told.changes.clear();
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(manager->getNumFields(), 3u);
    // sine was made first, so its place is 0. Simply adding it again at the end would put it at 2,
    // after scale and source.
    EXPECT_EQ(manager->getField(0), sine.get()) << "back in its old place";
    EXPECT_EQ(scale->getInput(), sine.get());
    ASSERT_EQ(told.ofScene().size(), 1u);
    EXPECT_EQ(told.ofScene().front().kind, SceneChange::FIELDS);
    EXPECT_EQ(told.ofScene().front().origin, SceneChange::UNDONE);
    EXPECT_EQ(told.ofScene().front().focus.get(), sine.get());
}

TEST_F(SceneDocumentTest, TheDocumentHoldsTheScenesObjectsAndItsFieldsButNotTheViews)
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    scene.leaf->getOrCreateStateSet()->setAttribute(material.get());
    osg::ref_ptr<osg::Group> elsewhere = named<osg::Group>("elsewhere");
    // The same class as the first material, so the answers below can differ only by where each one
    // is attached.
    osg::ref_ptr<osg::Material> elsewhereMaterial = new osg::Material;
    elsewhere->getOrCreateStateSet()->setAttribute(elsewhereMaterial.get());
    // Made through the manager and not through the document, which must count it as its own all
    // the same.
    osg::ref_ptr<osgField::Field> field = osgField::Manager::instance()->createField("Sine");
    osg::ref_ptr<osg::Image> image = new osg::Image;
    // what a manager of the view is to OSG: a plain referenced object
    osg::ref_ptr<osg::Referenced> manager = new osg::Referenced;
    // Pairs each object with the answer expected of holds. The image is attached to nothing here
    // and is still expected to be held, while the plain referenced object is not.
    const struct
    {
        const char* what;
        osg::Referenced* object;
        bool held;
    } cases[] = {
        {"the root", scene.root.get(), true},
        {"a node under it", scene.leaf.get(), true},
        {"its state set", scene.leaf->getStateSet(), true},
        {"an attribute of the state set", material.get(), true},
        {"a field", field.get(), true},
        {"an image, which keeps no way up", image.get(), true},
        {"a group of no scene", elsewhere.get(), false},
        {"the attribute of a group of no scene", elsewhereMaterial.get(), false},
        {"a manager", manager.get(), false},
        {"nothing", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(document.holds(c.object), c.held) << c.what;
}

TEST_F(SceneDocumentTest, TheFileNameAndTheModifiedStateFollowSaves)
{
    EXPECT_EQ(document.getFileName(), "scene.osg");
    EXPECT_FALSE(document.isModified());

    std::string problem;
    osg::ref_ptr<osg::Geode> c = named<osg::Geode>("c");
    osg::ref_ptr<osg::Geode> d = named<osg::Geode>("d");
    ASSERT_TRUE(document.addNode("Paste Item", scene.b.get(), c.get(), &problem, nullptr));
    EXPECT_TRUE(document.isModified());
    // MODIFIED is told when the mark flips, not for each edit: the first paste sets it, and the
    // second finds it set.
    EXPECT_EQ(told.count(SceneChange::MODIFIED), 1);
    ASSERT_TRUE(document.addNode("Paste Item", scene.b.get(), d.get(), &problem, nullptr));
    EXPECT_EQ(told.count(SceneChange::MODIFIED), 1) << "modified already";
    EXPECT_EQ(told.count(SceneChange::FILE_NAME), 0);

    // a save that fails changes neither the name nor the mark
    told.changes.clear();
    std::string reason;
    wxString fieldsMessage;
    // The folder does not exist, so nothing can be written there, and the document must give its
    // reason in the second argument.
    EXPECT_FALSE(document.save("/nonexistent-folder/scene.osgt", &reason, &fieldsMessage));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(document.getFileName(), "scene.osg");
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(told.changes.empty());

    // Must be an array that can be written to: mkdtemp replaces the six X characters in place with
    // the name of the folder it creates.
    char folder[] = "/tmp/scenedocXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const wxString path = wxString(folder) + "/saved.osgt";
    ASSERT_TRUE(document.save(path, &reason, &fieldsMessage)) << reason;
    EXPECT_EQ(document.getFileName(), path);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(told.count(SceneChange::FILE_NAME), 1);
    // Counted since the record was cleared before the failed save, so this one change is the mark
    // being taken off by the save that worked.
    EXPECT_EQ(told.count(SceneChange::MODIFIED), 1);
    EXPECT_TRUE(fieldsMessage.empty());
    EXPECT_TRUE(wxFileName::FileExists(path));
    EXPECT_FALSE(wxFileName::FileExists(SceneDocument::fieldsFileOf(path))) << "no fields, no fields file";

    // undone past the save: modified; done again: the saved state
    told.changes.clear();
    ASSERT_TRUE(document.undo());
    // The file holds c and d. After one Undo the scene has only c and differs from it; Redo
    // returns to the step at which it was saved.
    EXPECT_TRUE(document.isModified());
    ASSERT_TRUE(document.redo());
    EXPECT_FALSE(document.isModified());
    // One flip to modified by Undo and one back by Redo.
    EXPECT_EQ(told.count(SceneChange::MODIFIED), 2);
    EXPECT_EQ(told.count(SceneChange::FILE_NAME), 0);

    // saved again with a field: the fields go beside it
    ASSERT_NE(document.newField("Sine", "wave", nullptr, nullptr), nullptr);
    EXPECT_TRUE(document.isModified());
    ASSERT_TRUE(document.save(path, &reason, &fieldsMessage)) << reason;
    EXPECT_FALSE(document.isModified());
    // The name is worked out from the scene's path by fieldsFileOf, the same call that found no
    // such file after the save without fields.
    EXPECT_TRUE(wxFileName::FileExists(SceneDocument::fieldsFileOf(path)));

    std::remove(SceneDocument::fieldsFileOf(path).utf8_str());
    std::remove(path.utf8_str());
    // rmdir removes only an empty folder, so both files have to go first.
    rmdir(folder);
}

TEST_F(SceneDocumentTest, AnotherSceneStartsWithoutHistoryFieldsOrMark)
{
    std::string problem;
    osg::ref_ptr<osg::Geode> c = named<osg::Geode>("c");
    ASSERT_TRUE(document.addNode("Paste Item", scene.b.get(), c.get(), &problem, nullptr));
    // With a node and a field added, there are steps, a field and a mark to lose, so the checks
    // after open cannot pass merely because there was nothing to clear.
    ASSERT_NE(document.newField("Sine", "wave", nullptr, nullptr), nullptr);
    ASSERT_TRUE(document.isModified());

    told.changes.clear();
    osg::ref_ptr<osg::Group> other = named<osg::Group>("other");
    document.open(other.get(), "other.osg");
    EXPECT_EQ(document.getRoot(), other.get());
    EXPECT_EQ(document.getFileName(), "other.osg");
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(steps(), 0u);
    // Opening empties the shared field manager too, so fields never carry over from one scene to
    // the next.
    EXPECT_EQ(osgField::Manager::instance()->getNumFields(), 0u);
    // The order is fixed: first the new root, then the fields. Only then do the views hear of
    // fields that went with the old scene.
    ASSERT_EQ(told.ofScene().size(), 2u);
    EXPECT_EQ(told.ofScene()[0].kind, SceneChange::STRUCTURE);
    EXPECT_EQ(told.ofScene()[0].origin, SceneChange::REPLACED);
    EXPECT_EQ(objectsOf(told.ofScene()[0]), Objects{other.get()});
    EXPECT_EQ(told.ofScene()[1].kind, SceneChange::FIELDS);
    EXPECT_EQ(told.count(SceneChange::FILE_NAME), 1);
    // The mark was set and is taken off once by the opening.
    EXPECT_EQ(told.count(SceneChange::MODIFIED), 1);

    // a read that failed keeps the scene, no longer as any file's
    told.changes.clear();
    // A null root stands for the failed read. The name passed with it is not taken over either, so
    // a later look at getFileName finds it empty.
    document.open(nullptr, "unreadable.osg");
    EXPECT_EQ(document.getRoot(), other.get());
    EXPECT_TRUE(document.getFileName().empty());
    EXPECT_EQ(told.count(SceneChange::FILE_NAME), 1);

    document.newScene();
    // newScene puts in a root of its own that has no children, instead of emptying the one that
    // was open.
    EXPECT_NE(document.getRoot(), other.get());
    EXPECT_EQ(childrenOf(document.getRoot()), "");
    EXPECT_TRUE(document.getFileName().empty());
}

} // namespace
