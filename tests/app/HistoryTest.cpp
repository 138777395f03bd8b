// Undo and Redo of every kind of change, the modified mark and the question
// before a modified scene is left, on the real frame built in the test
// process.
#include "app/Scenewright.h"
#include "dialogs/wxOsgMatrixDialog.h"
#include "dialogs/wxOsgOptimizeDialog.h"
#include "dialogs/wxOsgStatisticsDialog.h"
#include "dialogs/wxZelNewNodeDialog.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/NoDialog.h"
#include "support/RowTyping.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <osg/Geode>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/ShapeDrawable>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgField/Manager.h>
#include <osgIntrospection/PropertyInfo.h>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <functional>

using namespace swtest;

namespace {

/** The scene the tests edit:
 *  root (Group, a state set with a material)
 *    mover (MatrixTransform, translation 1 2 3)
 *      shape (Geode) - a box
 *    outer (Group)
 *      inner (Group) */
std::string writeEditScene(const std::string& name)
{
    // The nodes built here only serve to write the file. The tests edit the objects that loading
    // that file creates, so pointers into this scene would never compare equal to those in the
    // frame.
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("root");
    // The material is the state set's single attribute, which is why the structural cases expect
    // an attribute count of 1 until it is removed and 0 afterwards.
    root->getOrCreateStateSet()->setAttributeAndModes(new osg::Material);
    osg::ref_ptr<osg::MatrixTransform> mover = new osg::MatrixTransform(osg::Matrixd::translate(1, 2, 3));
    mover->setName("mover");
    osg::ref_ptr<osg::Geode> shape = new osg::Geode;
    shape->setName("shape");
    shape->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1.0f)));
    mover->addChild(shape.get());
    osg::ref_ptr<osg::Group> outer = new osg::Group;
    outer->setName("outer");
    osg::ref_ptr<osg::Group> inner = new osg::Group;
    inner->setName("inner");
    outer->addChild(inner.get());
    root->addChild(mover.get());
    root->addChild(outer.get());
    // The extension of the name picks the OSG writer. Writing the same name again replaces the
    // file, so what one test saved over it is gone when the next one starts.
    std::string path = FrameFixture::dir() + "/" + name;
    osgDB::writeNodeFile(*root, path);
    return path;
}

/** The children of a group, "Class:name" each, joined by spaces. */
std::string describe(const osg::Group* group)
{
    // Goes one level deep and keeps child order, so a changed position shows as a changed text. An
    // empty group gives an empty string, and an unnamed child ends in its colon: inner plus a new
    // unnamed Switch reads "Group:inner Switch:".
    std::string text;
    for (unsigned int i = 0; i < group->getNumChildren(); ++i)
        text += std::string(i ? " " : "") + group->getChild(i)->className() + ":" + group->getChild(i)->getName();
    return text;
}

// The children in order as plain pointers. Two such lists are equal only when they hold the very
// same objects, which describe cannot tell, since a copy has the same class and name. The list
// holds no references, so use it for comparing and not for reaching a node that may be gone.
std::vector<osg::Node*> childrenOf(const osg::Group* group)
{
    std::vector<osg::Node*> children;
    for (unsigned int i = 0; i < group->getNumChildren(); ++i)
        children.push_back(const_cast<osg::Node*>(group->getChild(i)));
    return children;
}

/** Chooses a type in the New Node dialog and ends it with OK. */
class ChooseType : public wxExpectModalBase<wxZelNewNodeDialog, ChooseType>
{
public:
    // The type is given as the list shows it, namespace included, as in "osg::Switch".
    explicit ChooseType(const wxString& type) : _type(type) {}

protected:
    // The wx test hook calls this in place of showing the dialog, and the value returned here is
    // what ShowModal gives to the code that opened it.
    int OnInvoked(wxZelNewNodeDialog* dialog) const override
    {
        wxListBox* types = XRCCTRL(*dialog, "ID_NEWNODE_TYPE_LISTBOX", wxListBox);
        // If the list or the type is missing, the dialog ends with Cancel. No node is added then,
        // and the calling test fails on its check of the scene instead of going on with some other
        // type.
        if (!types || types->FindString(_type) == wxNOT_FOUND)
            return wxID_CANCEL;
        types->SetStringSelection(_type);
        return wxID_OK;
    }

private:
    wxString _type;
};

/** Puts a matrix into the Matrix dialog and ends it with OK. */
class PutMatrix : public wxExpectModalBase<wxOsgMatrixDialog, PutMatrix>
{
public:
    explicit PutMatrix(const osg::Matrixd& matrix) : _matrix(matrix) {}

protected:
    int OnInvoked(wxOsgMatrixDialog* dialog) const override
    {
        // The matrix is set on the dialog and OK is returned directly, without a click on the
        // button. This covers what the caller does with an accepted matrix; PressOkUntouched
        // covers the button itself.
        dialog->setMatrix(_matrix);
        return wxID_OK;
    }

private:
    osg::Matrixd _matrix;
};

/** Leaves every page of the Matrix dialog untouched and presses its OK. */
class PressOkUntouched : public wxExpectModalBase<wxOsgMatrixDialog, PressOkUntouched>
{
protected:
    int OnInvoked(wxOsgMatrixDialog* dialog) const override
    {
        // Each page is selected once, since SetSelection sends the page events that a user's click
        // on a tab would send. Page 0 comes last, so that on a dialog that opens there it is
        // really left and entered again. A page that rounds the matrix when it is shown or left
        // would spoil the result here.
        if (wxNotebook* pages = XRCCTRL(*dialog, "ID_MATRIX_NOTEBOOK", wxNotebook))
            for (size_t page : {1, 2, 3, 4, 5, 0})
                pages->SetSelection(page);
        // Unlike PutMatrix, this runs the dialog's own OK handler, because reading the matrix back
        // from the pages is where an untouched value could change.
        wxWindow* ok = dialog->FindWindow(XRCID("ID_MATRIX_OK_BUTTON"));
        if (!ok)
            return wxID_CANCEL;
        wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
        // The result is whatever the click's handler left as the return code, so a handler that
        // does not accept the dialog is seen by the caller as well.
        return dialog->GetReturnCode();
    }
};

// Base of the tests: each one starts with the scene of writeEditScene freshly loaded and with
// pointers to its nodes. The frame is shared between the tests, so a test that leaves a page
// chosen or the scene modified hands that on to the next SetUp.
class HistoryTest : public testing::Test
{
protected:
    // Runs once after the last test of the suite and not after each test.
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }
    wxOsgTreeCtrl* tree() { return frame()->getSceneTree(); }

    // Runs before each test, and some tests also call it themselves to begin again in the middle.
    // Loading empties the history and clears the modified mark, so whatever follows counts its
    // steps from zero.
    void SetUp() override
    {
        _path = writeEditScene("edit.osg");
        ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(_path.c_str())));
        frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
        // The nodes are taken from the scene the frame now shows, because commands and selections
        // work on those objects.
        root = dynamic_cast<osg::Group*>(zel::ProducerManager::instance()->getSceneData());
        ASSERT_TRUE(root.valid());
        // Checked before the children are fetched by index, so that child 0 is known to be the
        // transform and child 1 the outer group.
        ASSERT_EQ(describe(root.get()), "MatrixTransform:mover Group:outer");
        mover = dynamic_cast<osg::MatrixTransform*>(root->getChild(0));
        outer = root->getChild(1)->asGroup();
        inner = outer->getChild(0)->asGroup();
        FrameFixture::pump(20);
    }

    // Sends the menu command straight to the frame, so the item's enabled state plays no part;
    // tests that care about it ask the menu or the toolbar. The handler runs inside ProcessEvent,
    // dialogs included, which is why calls that open one stand inside wxTEST_DIALOG.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame()->GetEventHandler()->ProcessEvent(event);
        FrameFixture::pump(20);
    }

    // Clears the selection first, so that choosing an object that is already chosen is still a
    // change of selection and the panes that follow it are filled again.
    void choose(osg::Referenced* object)
    {
        tree()->Unselect();
        ASSERT_TRUE(tree()->selectObject(object));
        FrameFixture::pump(20);
    }

    // GetLabelText strips the mnemonic and the shortcut, so the result is plain text such as "Undo
    // Set Matrix", or just "Undo" when there is no step to take back.
    wxString undoLabel() { return frame()->getEditMenu()->GetLabelText(Scenewright::ID_UNDO); }
    wxString redoLabel() { return frame()->getEditMenu()->GetLabelText(Scenewright::ID_REDO); }

    /** The inspector's row of the shown object's property `name`. */
    wxPGProperty* row(const std::string& name)
    {
        // Records without property info are passed over. The result is null when the object has no
        // such property, and it should be fetched again after a command, because the inspector may
        // have read its rows anew.
        for (const PropertyRecord& record : frame()->getPropGrid()->getRecords())
            if (record.info && record.info->getName() == name)
                return record.id;
        return nullptr;
    }

    /** Chooses the transform and its Matrix row; `button` is the row's
     *  button that opens the Matrix dialog. */
    void chooseMatrixRow(wxWindow*& button)
    {
        // The button comes back through a parameter because the ASSERT macros need a function
        // returning void. A failure ends only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE and do not go on with a null button.
        choose(mover.get());
        wxPGProperty* matrix = row("Matrix");
        ASSERT_NE(matrix, nullptr);
        wxPropertyGrid* grid = frame()->getPropGrid()->GetGrid();
        // The grid creates the editor controls of a row only while that row is selected, so the
        // button does not exist before this call.
        ASSERT_TRUE(grid->SelectProperty(matrix, true));
        FrameFixture::pump(20);
        button = grid->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
    }

    std::string _path;
    // These references keep the loaded nodes alive after New, Optimize or Remove has taken them
    // out of the scene. Without them a new object could get the address of a freed one, and the
    // comparisons by pointer would mean nothing.
    osg::ref_ptr<osg::Group> root;
    osg::ref_ptr<osg::MatrixTransform> mover;
    osg::ref_ptr<osg::Group> outer;
    osg::ref_ptr<osg::Group> inner;
};

} // namespace

TEST_F(HistoryTest, TheMatrixDialogsOkIsOneStepBackAndForth)
{
    // The dialog is opened through the row's button, as a user would do it, so the step comes from
    // the inspector's whole path and not from a direct call.
    wxWindow* button = nullptr;
    ASSERT_NO_FATAL_FAILURE(chooseMatrixRow(button));
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    wxTEST_DIALOG(button->GetEventHandler()->ProcessEvent(click), PutMatrix(osg::Matrixd::translate(4, 5, 6)));
    FrameFixture::pump(20);
    // Without the new translation in place the checks of Undo would prove nothing, so the test
    // stops here if the edit did not arrive.
    ASSERT_EQ(mover->getMatrix().getTrans(), osg::Vec3d(4, 5, 6));
    EXPECT_EQ(undoLabel(), "Undo Set Matrix");
    EXPECT_TRUE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_UNDO));
    EXPECT_TRUE(frame()->GetToolBar()->GetToolEnabled(Scenewright::ID_UNDO));
    EXPECT_FALSE(frame()->GetToolBar()->GetToolEnabled(Scenewright::ID_REDO));

    // Another page is brought to the front so that the check below can tell whether Undo returns
    // to the scene page by itself.
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_MANAGERS);
    command(Scenewright::ID_UNDO);
    EXPECT_EQ(mover->getMatrix().getTrans(), osg::Vec3d(1, 2, 3));
    EXPECT_EQ(frame()->getCurrentObject(), mover.get()) << "the changed object is chosen again";
    EXPECT_EQ(frame()->getNotebook()->GetSelection(), Scenewright::PAGE_SCENE);
    EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), mover.get());
    // The row is looked up again, since the one used for the edit need not have outlived the undo.
    wxPGProperty* matrix = row("Matrix");
    ASSERT_NE(matrix, nullptr);
    // The sixteen numbers run row by row. OSG keeps the translation in the last row, so the old 1,
    // 2, 3 stand just before the final 1.
    EXPECT_EQ(matrix->GetValueAsString(), "1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 1; 2; 3; 1") << "the rows read again";
    EXPECT_EQ(redoLabel(), "Redo Set Matrix");
    // The matrix was the only step, so after it is taken back the label loses its suffix and the
    // item is disabled, while the same step name moves over to Redo.
    EXPECT_EQ(undoLabel(), "Undo");
    EXPECT_FALSE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_UNDO));

    command(Scenewright::ID_REDO);
    EXPECT_EQ(mover->getMatrix().getTrans(), osg::Vec3d(4, 5, 6));
    EXPECT_EQ(undoLabel(), "Undo Set Matrix");
}

/** A transform read from a binary file with elements of 17 digits: the
 *  Matrix dialog's OK with nothing edited is no change at all. */
TEST_F(HistoryTest, TheMatrixDialogsOkWithoutAnEditIsNoStep)
{
    // The translation has more digits than a short decimal text would keep, and the shear in
    // element (0, 1) cannot be expressed by translation, rotation and scale. Any page that took
    // the matrix apart and rebuilt it would show up as a difference.
    osg::Matrixd precise = osg::Matrixd::translate(0.1234567890123, 2.0, 3.0);
    precise(0, 1) = 0.3333333333333333;  // shear
    mover->setMatrix(precise);
    // The binary format stores the doubles as they are. The exact comparison after loading makes
    // sure that later differences can only come from the dialog.
    const std::string path = FrameFixture::dir() + "/mt.osgb";
    ASSERT_TRUE(osgDB::writeNodeFile(*root, path));
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(path.c_str())));
    // Loading made new objects, so root and mover have to be fetched again; the ones from SetUp
    // belong to the scene just replaced.
    root = dynamic_cast<osg::Group*>(zel::ProducerManager::instance()->getSceneData());
    ASSERT_TRUE(root.valid());
    mover = dynamic_cast<osg::MatrixTransform*>(root->getChild(0));
    ASSERT_TRUE(mover.valid());
    ASSERT_EQ(mover->getMatrix()(3, 0), 0.1234567890123);
    EXPECT_EQ(frame()->GetTitle(), "mt.osgb - Scenewright");

    wxWindow* button = nullptr;
    ASSERT_NO_FATAL_FAILURE(chooseMatrixRow(button));
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    wxTEST_DIALOG(button->GetEventHandler()->ProcessEvent(click), PressOkUntouched());
    ASSERT_TRUE(FrameFixture::settle());

    // The comparison is exact, element by element, with no tolerance: a change in the last digit
    // would already count as an edit and mark the scene.
    EXPECT_EQ(mover->getMatrix(), precise);
    EXPECT_EQ(frame()->GetTitle(), "mt.osgb - Scenewright");
    EXPECT_FALSE(frame()->isModified());
    EXPECT_FALSE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_UNDO));
    EXPECT_EQ(undoLabel(), "Undo");
}

TEST_F(HistoryTest, ANameTakenBackIsTheTreeLabelAgain)
{
    choose(mover.get());
    wxPGProperty* name = row("Name");
    ASSERT_NE(name, nullptr);
    // ChangePropertyValue acts as if the user had entered the value and sends the change events.
    // Merely setting the value would alter the row and leave the node alone.
    frame()->getPropGrid()->GetGrid()->ChangePropertyValue(name, wxString("renamed"));
    FrameFixture::pump(20);
    ASSERT_EQ(mover->getName(), "renamed");
    EXPECT_EQ(undoLabel(), "Undo Set Name");

    command(Scenewright::ID_UNDO);
    EXPECT_EQ(mover->getName(), "mover");
    // Nothing is chosen by hand after the undo. The selected item is the one Undo chose, and its
    // label has to carry the old name, so the tree is checked along with the node.
    wxTreeItemId item = tree()->GetSelection();
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree()->GetItemText(item), "MatrixTransform : mover");
    command(Scenewright::ID_REDO);
    EXPECT_EQ(mover->getName(), "renamed");
    // The item is asked for again instead of reusing the one from before the redo, which stays
    // valid only if the tree kept it.
    EXPECT_EQ(tree()->GetItemText(tree()->GetSelection()), "MatrixTransform : renamed");
}

// One table covers the commands that change the structure. Each case makes its change on a fresh
// scene, then Undo and Redo are checked by comparing pointers, so a step that rebuilds equal
// objects instead of bringing back the old ones fails.
TEST_F(HistoryTest, StructuralStepsGoBackAndForthObjectForObject)
{
    /** What the step put into the outer group as its second child. */
    enum class Pasted
    {
        NOTHING_CHECKED,
        THE_COPIED_NODE,
        A_NEW_OBJECT
    };
    // A step together with the state expected after it. The functions are called inside the loop
    // and not while the table is built, because the nodes they refer to are replaced by each
    // SetUp.
    struct Case
    {
        // Used both as the trace text of a failure and as the expected label of the Undo item.
        const char* label;
        std::function<void()> make;
        const char* outerAfter;
        // Counted on the state set the root had at the start, even when the root no longer holds
        // it.
        unsigned int rootAttributesAfter;
        bool rootHasStateSetAfter;
        Pasted pasted;
        /** The object chosen once the step is undone. */
        std::function<osg::Referenced*()> chosenUndone;
    };
    // Reads the member when it is called, so it yields the outer group of the scene loaded for the
    // current case.
    auto theOuter = [&]() -> osg::Referenced* { return outer.get(); };
    const std::string cow = dataFile("cow.osg");
    const Case cases[] = {
        {"Undo New Node",
         [&]() {
             // The chosen group is the parent of the new node. The type's unnamed instance appears
             // after inner, hence "Switch:" with nothing behind the colon.
             choose(outer.get());
             wxTEST_DIALOG(command(Scenewright::ID_NEW_NODE), ChooseType("osg::Switch"));
         },
         "Group:inner Switch:", 1, true, Pasted::NOTHING_CHECKED, theOuter},
        {"Undo Paste Item",
         [&]() {
             // Copy works on the chosen node and Paste on the chosen parent, so the selection has
             // to change between the two commands.
             choose(mover.get());
             command(Scenewright::ID_COPY_ITEM);
             choose(outer.get());
             command(Scenewright::ID_PASTE_ITEM);
         },
         "Group:inner MatrixTransform:mover", 1, true, Pasted::A_NEW_OBJECT, theOuter},
        {"Undo Paste Item As Instance",
         [&]() {
             // The same sequence as for Paste, with the same text in the outer group afterwards.
             // Only the pointer check on the second child tells the two commands apart.
             choose(mover.get());
             command(Scenewright::ID_COPY_ITEM);
             choose(outer.get());
             command(Scenewright::ID_PASTE_ITEM_AS_INSTANCE);
         },
         "Group:inner MatrixTransform:mover", 1, true, Pasted::THE_COPIED_NODE, theOuter},
        {"Undo Import File",
         [&]() {
             choose(outer.get());
             wxTEST_DIALOG(command(Scenewright::ID_IMPORT_FILE),
                           wxExpectModal<wxFileDialog>(wxString::FromUTF8(cow.c_str())));
         },
         "Group:inner Group:", 1, true, Pasted::NOTHING_CHECKED, theOuter},
        {"Undo Remove Item",
         [&]() {
             // Undo puts inner back and chooses inner itself, whereas undoing an added node
             // chooses the outer group that received it.
             choose(inner.get());
             command(Scenewright::ID_REMOVE_ITEM);
         },
         "", 1, true, Pasted::NOTHING_CHECKED, [&]() -> osg::Referenced* { return inner.get(); }},
        {"Undo Remove Item",
         [&]() {
             // Removing the material leaves the state set on the root, so the set is expected to
             // stay with an attribute count of 0.
             choose(root->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL));
             command(Scenewright::ID_REMOVE_ITEM);
         },
         "Group:inner", 0, true, Pasted::NOTHING_CHECKED,
         [&]() -> osg::Referenced* { return root->getStateSet()->getAttribute(osg::StateAttribute::MATERIAL); }},
        {"Undo Remove Item",
         [&]() {
             // Here the root lets go of the whole set while the set itself is untouched. That is
             // why the attribute count stays 1 although the root has no state set any more.
             choose(root->getStateSet());
             command(Scenewright::ID_REMOVE_ITEM);
         },
         "Group:inner", 1, false, Pasted::NOTHING_CHECKED, [&]() -> osg::Referenced* { return root->getStateSet(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // gtest has already called this once for the test. Calling it again for each case gives a
        // clean scene and an empty history, so no case depends on the one before it.
        SetUp();
        // The state set and the material are held here because a case may take them off the root;
        // the root could then not be asked for them.
        osg::ref_ptr<osg::StateSet> stateSet = root->getStateSet();
        osg::ref_ptr<osg::StateAttribute> material = stateSet->getAttribute(osg::StateAttribute::MATERIAL);
        ASSERT_TRUE(material.valid());
        const std::vector<osg::Node*> outerBefore = childrenOf(outer.get());
        const std::vector<osg::Node*> moverBefore = childrenOf(mover.get());
        // A copy of the list and not a reference, so it still shows the old modes after the
        // command has changed the set.
        const osg::StateSet::ModeList modesBefore = stateSet->getModeList();
        EXPECT_FALSE(frame()->isModified());

        c.make();
        ASSERT_EQ(describe(outer.get()), c.outerAfter);
        EXPECT_EQ(stateSet->getAttributeList().size(), c.rootAttributesAfter);
        EXPECT_EQ(root->getStateSet() != nullptr, c.rootHasStateSetAfter);
        EXPECT_EQ(undoLabel(), c.label);
        EXPECT_TRUE(frame()->isModified());
        if (c.pasted == Pasted::THE_COPIED_NODE)
        {
            EXPECT_EQ(outer->getChild(1), mover.get()) << "an instance is the copied node itself";
        }
        else if (c.pasted == Pasted::A_NEW_OBJECT)
        {
            EXPECT_NE(outer->getChild(1), mover.get()) << "a copy is an object of its own";
        }
        // Recorded before the undo, so that Redo can be held to the same objects. Running the
        // command a second time would paste or import new ones and fail the comparison.
        const std::vector<osg::Node*> outerAfter = childrenOf(outer.get());
        // Null in the case that removes the state set, and the check after Redo then expects null
        // again.
        osg::ref_ptr<osg::StateSet> stateSetAfter = root->getStateSet();

        command(Scenewright::ID_UNDO);
        EXPECT_EQ(childrenOf(outer.get()), outerBefore) << "the same objects are back";
        EXPECT_EQ(childrenOf(mover.get()), moverBefore);
        EXPECT_EQ(root->getStateSet(), stateSet.get());
        EXPECT_EQ(stateSet->getAttribute(osg::StateAttribute::MATERIAL), material.get());
        EXPECT_EQ(stateSet->getModeList(), modesBefore);
        EXPECT_FALSE(frame()->isModified());
        // the tree shows the state again, with the changed object chosen
        EXPECT_EQ(tree()->findItems(inner.get()).size(), 1u);
        // Asked only now, after the undo: in the removal cases the state set or the material is
        // found through the root only once it is back in place.
        osg::Referenced* chosen = c.chosenUndone();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(frame()->getCurrentObject(), chosen);
        // The frame's current object and the item selected in the tree are separate things, so
        // both have to point at the changed object.
        const wxTreeItemId selected = tree()->GetSelection();
        EXPECT_TRUE(selected.IsOk() && tree()->getItemObject(selected) == chosen) << "the tree shows it chosen";

        // Redo must leave the scene as the command did, and the scene counts as modified again
        // because it differs from the file once more.
        command(Scenewright::ID_REDO);
        EXPECT_EQ(childrenOf(outer.get()), outerAfter) << "the same objects as the command made";
        EXPECT_EQ(root->getStateSet(), stateSetAfter.get());
        EXPECT_EQ(stateSet->getAttributeList().size(), c.rootAttributesAfter);
        EXPECT_TRUE(frame()->isModified());
    }
}

TEST_F(HistoryTest, OptimizeIsUndoneWithTheOldSubTreeWhole)
{
    choose(root.get());
    // Accepts the dialog with the settings it opens with.
    wxTEST_DIALOG(command(Scenewright::ID_OPTIMIZE), wxExpectDismissableModal<wxOsgOptimizeDialog>(wxID_OK));
    // The reference keeps the optimised scene comparable while Undo has it out of use.
    osg::ref_ptr<osg::Node> optimized = zel::ProducerManager::instance()->getSceneData();
    ASSERT_NE(optimized.get(), root.get()) << "a copy was optimised in the scene's place";
    EXPECT_EQ(undoLabel(), "Undo Optimize Sub Tree");

    command(Scenewright::ID_UNDO);
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), root.get());
    EXPECT_EQ(describe(root.get()), "MatrixTransform:mover Group:outer");
    // The old nodes are compared by pointer, not by name, to show that the optimiser worked on a
    // copy and left the original sub-tree alone.
    EXPECT_EQ(root->getChild(0), mover.get());
    EXPECT_EQ(mover->getMatrix().getTrans(), osg::Vec3d(1, 2, 3));
    EXPECT_EQ(outer->getChild(0), inner.get());
    EXPECT_EQ(tree()->getItemObject(tree()->GetRootItem()), root.get());
    EXPECT_EQ(frame()->getCurrentObject(), root.get());

    // Redo puts the scene optimised the first time back in place. A second run of the optimiser
    // would give a different root and fail here.
    command(Scenewright::ID_REDO);
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), optimized.get());
    EXPECT_EQ(tree()->getItemObject(tree()->GetRootItem()), optimized.get());
}

TEST_F(HistoryTest, RemovingAFieldIsUndoneWithItsInput)
{
    osgField::Manager* manager = osgField::Manager::instance();
    // The order of creation matters: the source is field 0 and the target field 1, and the check
    // after Undo expects the source at index 0 again.
    osg::ref_ptr<osgField::Field> source = manager->createField("Sine");
    osg::ref_ptr<osgField::Field> target = manager->createField("ScaleOffset");
    ASSERT_TRUE(source.valid() && target.valid());
    ASSERT_TRUE(target->connectInput(source.get()));
    // The fields were created directly in the manager, so the tree is told to read them before one
    // can be selected in it.
    frame()->getFieldTree()->rebuild();
    // The same remove command serves nodes and fields, so the Fields page is brought forward and a
    // field is chosen there before the command is sent.
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_FIELDS);
    ASSERT_TRUE(frame()->getFieldTree()->selectField(source.get()));
    FrameFixture::pump(20);
    command(Scenewright::ID_REMOVE_ITEM);
    // The counts are absolute: the test relies on the manager holding nothing but these two
    // fields.
    ASSERT_EQ(manager->getNumFields(), 1u);
    EXPECT_FALSE(target->hasInput());
    EXPECT_EQ(undoLabel(), "Undo Remove Item");

    command(Scenewright::ID_UNDO);
    // Undo has to restore two things: the source in the manager's list, and the connection from
    // the target, which the removal had cut.
    ASSERT_EQ(manager->getNumFields(), 2u);
    EXPECT_EQ(manager->getField(0), source.get()) << "back in its old place";
    EXPECT_EQ(target->getInput(), source.get());
    EXPECT_EQ(frame()->getCurrentObject(), source.get());

    command(Scenewright::ID_REDO);
    EXPECT_EQ(manager->getNumFields(), 1u);
    EXPECT_FALSE(target->hasInput());
    // Leaves the frame on the scene page for whatever test comes next.
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
}

TEST_F(HistoryTest, TheRootIsNotRemoved)
{
    choose(root.get());
    EXPECT_FALSE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_REMOVE_ITEM));
    // Calls the removal directly, since the disabled menu item alone would not show that the frame
    // itself refuses the root.
    EXPECT_FALSE(frame()->removeTreeItem(tree()->GetRootItem()));
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), root.get());
    EXPECT_FALSE(frame()->isModified());
    // The counterpart: for an ordinary node the same item and tool are enabled, so the check above
    // does not pass merely because they are always off.
    choose(inner.get());
    EXPECT_TRUE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_REMOVE_ITEM));
    EXPECT_TRUE(frame()->GetToolBar()->GetToolEnabled(Scenewright::ID_REMOVE_ITEM));
}

TEST_F(HistoryTest, TheTitleIsMarkedUntilTheSavedStateIsReachedAgain)
{
    EXPECT_EQ(frame()->GetTitle(), "edit.osg - Scenewright");
    choose(mover.get());
    // Step by step: the file matches the history at position 0. Remove goes to position 1 and
    // marks the title, Undo returns to 0 and clears it, Redo marks it again.
    command(Scenewright::ID_REMOVE_ITEM);
    EXPECT_EQ(frame()->GetTitle(), "*edit.osg - Scenewright");
    command(Scenewright::ID_UNDO);
    EXPECT_EQ(frame()->GetTitle(), "edit.osg - Scenewright");
    command(Scenewright::ID_REDO);
    EXPECT_EQ(frame()->GetTitle(), "*edit.osg - Scenewright");
    // Saving moves the matching position to 1, where mover is gone. The undo that follows leads
    // back to 0, which no longer equals the file, so the mark appears although nothing is left to
    // undo.
    command(Scenewright::ID_SAVE);
    EXPECT_EQ(frame()->GetTitle(), "edit.osg - Scenewright");
    command(Scenewright::ID_UNDO);
    EXPECT_EQ(frame()->GetTitle(), "*edit.osg - Scenewright") << "the saved file has no mover";

    // another change where the undone step was: the saved state is out of reach
    choose(inner.get());
    // The new step replaces the undone removal of mover, the one step that led to the saved state.
    // Taking the new step back gives the loaded scene with mover in it, which still differs from
    // the file.
    command(Scenewright::ID_REMOVE_ITEM);
    command(Scenewright::ID_UNDO);
    EXPECT_EQ(frame()->GetTitle(), "*edit.osg - Scenewright");
    EXPECT_TRUE(frame()->isModified());

    // Open empties the history
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(_path.c_str())));
    EXPECT_FALSE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_UNDO));
    EXPECT_FALSE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_REDO));
    EXPECT_EQ(frame()->GetTitle(), "edit.osg - Scenewright");
}

namespace {

/** Answers the unsaved-changes question with `answer` (wxID_YES, wxID_NO,
 *  wxID_CANCEL) and keeps its text and buttons. */
class AnswerQuestion : public wxExpectModalBase<wxMessageDialog, AnswerQuestion>
{
public:
    // OnInvoked is const, so the text and the style go out through pointers. They have to stay
    // valid until wxTEST_DIALOG has run; the tests point them at local variables.
    AnswerQuestion(int answer, wxString* text, long* style) : _answer(answer), _text(text), _style(style) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *_text = dialog->GetMessage();
        *_style = dialog->GetMessageDialogStyle();
        // The question is not shown. This value reaches the caller as if the button had been
        // pressed.
        return _answer;
    }

private:
    int _answer;
    wxString* _text;
    long* _style;
};

} // namespace

TEST_F(HistoryTest, TheQuestionBeforeNewStopsOnCancelAndGoesOnWithNo)
{
    // an unmodified scene: nothing is asked
    {
        // The inner block limits the guard to this one command, since the commands further down
        // are meant to open a dialog.
        NoDialogExpected none("on New with an unmodified scene");
        command(Scenewright::ID_NEW);
    }
    EXPECT_NE(zel::ProducerManager::instance()->getSceneData(), root.get());

    // New has replaced the scene, so the test begins again with the file loaded and the node
    // pointers fetched anew.
    SetUp();
    choose(inner.get());
    command(Scenewright::ID_REMOVE_ITEM);
    wxString asked;
    long style = 0;
    wxTEST_DIALOG(command(Scenewright::ID_NEW), AnswerQuestion(wxID_CANCEL, &asked, &style));
    EXPECT_EQ(asked, "Save changes to edit.osg?");
    // Both sides are masked, so the test demands Yes, No and Cancel but accepts further flags such
    // as an icon.
    EXPECT_EQ(style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), root.get()) << "Cancel stops New";
    EXPECT_TRUE(frame()->isModified());

    // The scene is still modified after Cancel, so the same command has to ask again.
    wxTEST_DIALOG(command(Scenewright::ID_NEW), AnswerQuestion(wxID_NO, &asked, &style));
    EXPECT_NE(zel::ProducerManager::instance()->getSceneData(), root.get()) << "No goes on";
    EXPECT_EQ(frame()->GetTitle(), "Scenewright");
    EXPECT_FALSE(frame()->isModified());
    // Read back from disk, independent of the frame. Child 1 is the outer group, and inner must
    // still be in it because No discards the removal.
    osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(_path);
    ASSERT_TRUE(saved.valid());
    EXPECT_EQ(describe(saved->asGroup()->getChild(1)->asGroup()), "Group:inner") << "nothing was saved";
}

TEST_F(HistoryTest, YesSavesTheSceneFirst)
{
    choose(inner.get());
    command(Scenewright::ID_REMOVE_ITEM);
    wxString asked;
    long style = 0;
    // Only the question is expected here. The scene has a file already, so Yes saves to it without
    // a Save As dialog.
    wxTEST_DIALOG(command(Scenewright::ID_NEW), AnswerQuestion(wxID_YES, &asked, &style));
    EXPECT_NE(zel::ProducerManager::instance()->getSceneData(), root.get()) << "New went on";
    osg::ref_ptr<osg::Node> saved = osgDB::readNodeFile(_path);
    ASSERT_TRUE(saved.valid());
    EXPECT_EQ(describe(saved->asGroup()->getChild(1)->asGroup()), "") << "the file has the change";

    // a new scene is saved through Save As; Open goes on to its own dialog
    osg::ref_ptr<osg::Group> fresh = zel::ProducerManager::instance()->getSceneData()->asGroup();
    ASSERT_TRUE(fresh.valid());
    choose(fresh.get());
    wxTEST_DIALOG(command(Scenewright::ID_NEW_NODE), ChooseType("osg::Switch"));
    ASSERT_EQ(describe(fresh.get()), "Switch:");
    const std::string named = FrameFixture::dir() + "/named.osg";
    // The dialogs are expected in exactly this order: the question, Save As because the new scene
    // has no file yet, then Open's own dialog. Cancelling the last one leaves the scene that was
    // just saved.
    wxTEST_DIALOG(command(Scenewright::ID_OPEN), AnswerQuestion(wxID_YES, &asked, &style),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(named.c_str())).Describe("Save As"),
                  wxExpectDismissableModal<wxFileDialog>(wxID_CANCEL).Describe("Open"));
    EXPECT_EQ(asked, "Save changes to Untitled?");
    osg::ref_ptr<osg::Node> savedNew = osgDB::readNodeFile(named);
    ASSERT_TRUE(savedNew.valid());
    EXPECT_EQ(describe(savedNew->asGroup()), "Switch:");
    // The title shows that the scene took on the name it was saved under and is no longer marked,
    // even though Open itself was cancelled.
    EXPECT_EQ(frame()->GetTitle(), "named.osg - Scenewright");
}

TEST_F(HistoryTest, AFailedOrGivenUpSaveStopsTheCommand)
{
    // the folder of the scene's file is gone: the save fails and is told
    const std::string folder = FrameFixture::dir() + "/gone";
    // A folder of its own is used, so it can be taken away without touching the files of the
    // fixture. The ASSERT also makes sure that it did not exist before.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/edit.osg";
    writeFile(path, readFile(_path));
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(path.c_str())));
    // The members still point into the scene SetUp loaded, so this one is taken from the manager
    // and selected directly.
    osg::ref_ptr<osg::Node> scene = zel::ProducerManager::instance()->getSceneData();
    tree()->Unselect();
    ASSERT_TRUE(tree()->selectObject(scene.get()));
    wxTEST_DIALOG(command(Scenewright::ID_NEW_NODE), ChooseType("osg::Switch"));
    ASSERT_TRUE(frame()->isModified());
    // The file has to go first, because rmdir removes only an empty folder.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    wxString asked;
    long style = 0;
    // Two dialogs in a row: Yes to the question, then the message about the failed save. If New
    // went on after it, the changes would be lost.
    wxTEST_DIALOG(command(Scenewright::ID_NEW), AnswerQuestion(wxID_YES, &asked, &style),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("the failed save"));
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), scene.get()) << "New stopped";
    EXPECT_TRUE(frame()->isModified());

    // Save As given up on a new scene stops the command too
    wxTEST_DIALOG(command(Scenewright::ID_NEW), AnswerQuestion(wxID_NO, &asked, &style));
    // Answering No let New go on, so this is an empty scene without a file, and saving it has to
    // go through Save As.
    osg::ref_ptr<osg::Node> fresh = zel::ProducerManager::instance()->getSceneData();
    choose(fresh.get());
    wxTEST_DIALOG(command(Scenewright::ID_NEW_NODE), ChooseType("osg::Switch"));
    wxTEST_DIALOG(command(Scenewright::ID_NEW), AnswerQuestion(wxID_YES, &asked, &style),
                  wxExpectDismissableModal<wxFileDialog>(wxID_CANCEL).Describe("Save As"));
    // Giving up Save As counts as not saved: the scene with its unsaved Switch has to stay in
    // place.
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), fresh.get());
}

TEST_F(HistoryTest, ExitClosingAndARecentFileAreAskedToo)
{
    choose(inner.get());
    command(Scenewright::ID_REMOVE_ITEM);
    wxString asked;
    long style = 0;
    wxTEST_DIALOG(command(wxID_EXIT), AnswerQuestion(wxID_CANCEL, &asked, &style));
    EXPECT_EQ(asked, "Save changes to edit.osg?");
    EXPECT_FALSE(frame()->IsBeingDeleted());
    // Emptied before each new attempt, so that the text checked afterwards can only come from the
    // question asked by that attempt.
    asked.clear();
    // Close(false) lets the close handler refuse, so Cancel is able to keep the window open; a
    // forced close could not be stopped.
    wxTEST_DIALOG(frame()->Close(false), AnswerQuestion(wxID_CANCEL, &asked, &style));
    EXPECT_EQ(asked, "Save changes to edit.osg?");
    EXPECT_FALSE(frame()->IsBeingDeleted());
    ASSERT_NE(frame()->getViewerWindow(), nullptr);
    asked.clear();
    // Closing the viewer window leads to the same question, and Cancel must keep both the viewer
    // and the frame.
    wxTEST_DIALOG(frame()->getViewerWindow()->Close(false), AnswerQuestion(wxID_CANCEL, &asked, &style));
    EXPECT_EQ(asked, "Save changes to edit.osg?");
    // wx may delete closed windows only later, from the event loop, so pending work is finished
    // before the test concludes that both windows are still there.
    ASSERT_TRUE(FrameFixture::settle());
    EXPECT_FALSE(frame()->IsBeingDeleted());
    ASSERT_NE(frame()->getViewerWindow(), nullptr);
    EXPECT_TRUE(frame()->getViewerWindow()->IsShown());

    // The scene loaded by SetUp is expected to have put at least one entry into the list; without
    // one the command below would have nothing to open.
    ASSERT_GT(frame()->getRecentFiles().GetCount(), 0u);
    asked.clear();
    wxTEST_DIALOG(command(Scenewright::ID_RECENT_FILE_FIRST), AnswerQuestion(wxID_CANCEL, &asked, &style));
    EXPECT_EQ(asked, "Save changes to edit.osg?");
    EXPECT_EQ(zel::ProducerManager::instance()->getSceneData(), root.get());
    EXPECT_TRUE(frame()->isModified());
    // leave the frame unmodified for the tests after this one
    command(Scenewright::ID_UNDO);
}

namespace {

/** The middle of an item's label, on the screen. */
wxPoint centreOf(wxOsgTreeCtrl* tree, const wxTreeItemId& item)
{
    // Only the text's rectangle is asked for. The call fails for an item that is not in view, and
    // the point (-1, -1) then tells drag that there is nothing to press on.
    wxRect label;
    if (!tree->GetBoundingRect(item, label, true))
        return wxPoint(-1, -1);
    return tree->ClientToScreen(wxPoint(label.x + label.width / 2, label.y + label.height / 2));
}

void moveMouse(const wxPoint& point)
{
    // Moves the real pointer of the X server, then gives the event loop time to handle the motion
    // before the next one follows.
    xdotool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y));
    FrameFixture::pump(40);
}

/** A real drag with the mouse from one item to another, Ctrl held while
 *  dropping when `control`. */
void drag(wxOsgTreeCtrl* tree, const wxTreeItemId& from, const wxTreeItemId& to, bool control)
{
    // The ASSERTs in here end only this function; the calling test goes on and fails on its own
    // checks as well.
    wxTopLevelWindow* frame = static_cast<wxTopLevelWindow*>(wxGetTopLevelParent(tree));
    frame->Raise();
    // the X server has the frame where the toolkit put it
    XDisplay display;
    const std::string title(frame->GetTitle().utf8_str());
    bool mapped = false;
    // Waits up to ten seconds, in slices of 50 milliseconds, until the X server lists a mapped
    // window of this process with the frame's title. Pointer input sent earlier could land on
    // whatever is there instead.
    for (int waited = 0; waited < 10000 && !mapped; waited += 50)
    {
        FrameFixture::pump(50);
        for (const XWindowInfo& window : display.windows(getpid()))
            mapped = mapped || (window.title == title && window.mapped);
    }
    ASSERT_TRUE(mapped) << display.describe(getpid());
    // both items in sight: the tree's page is short at the first start
    if (wxSplitterWindow* splitter = dynamic_cast<wxSplitterWindow*>(tree->GetParent()->GetParent()))
        splitter->SetSashPosition(600);
    // Both items are scrolled into view before their positions are taken, since scrolling moves
    // the labels. If they do not fit in together, centreOf reports it for the hidden one and the
    // test stops.
    tree->EnsureVisible(from);
    tree->EnsureVisible(to);
    FrameFixture::pump(200);
    const wxPoint start = centreOf(tree, from);
    const wxPoint end = centreOf(tree, to);
    ASSERT_GE(start.x, 0);
    ASSERT_GE(end.x, 0);
    // the press lands when it chooses the item it is on
    tree->SetFocus();
    // With nothing selected, the selection of the pressed item can only come from the press, which
    // makes it usable as the sign that the button arrived.
    tree->Unselect();
    FrameFixture::pump(20);
    moveMouse(start);
    xdotool("mousedown 1");
    // Waits up to three seconds for that sign, because input from xdotool travels through the X
    // server and comes in later.
    for (int waited = 0; waited < 3000 && tree->GetSelection() != from; waited += 20)
        FrameFixture::pump(20);
    ASSERT_EQ(tree->GetSelection(), from) << "the press did not reach the item at " << start.x << "," << start.y
                                          << " frame " << frame->GetScreenRect().x << "," << frame->GetScreenRect().y
                                          << " " << frame->GetScreenRect().width << "x"
                                          << frame->GetScreenRect().height << "\n" << display.describe(getpid());
    // The toolkit starts a drag only after some motion with the button held, so the way is divided
    // into steps. Multiplying before dividing makes the last step land exactly on the target: over
    // 80 pixels the offsets are 10, 20 and so on up to 80.
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        moveMouse(start + (end - start) * i / steps);
    // Ctrl goes down only once the pointer is over the target and stays down past the release, so
    // it is held at the moment the drop decides between moving and adding an instance.
    if (control)
        xdotool("keydown ctrl");
    FrameFixture::pump(40);
    xdotool("mouseup 1");
    FrameFixture::pump(100);
    if (control)
        xdotool("keyup ctrl");
    FrameFixture::pump(100);
}

} // namespace

TEST_F(HistoryTest, DraggingANodeOntoAGroupMovesItThere)
{
    frame()->Raise();
    FrameFixture::pump(200);
    // Each of these nodes has a single parent, so the first item found for it is the only one.
    drag(tree(), tree()->findItems(inner.get()).front(), tree()->findItems(mover.get()).front(), false);
    EXPECT_EQ(describe(outer.get()), "");
    // The moved node is added behind the children the target already has.
    EXPECT_EQ(describe(mover.get()), "Geode:shape Group:inner");
    EXPECT_EQ(undoLabel(), "Undo Move Node");
    EXPECT_EQ(frame()->getCurrentObject(), inner.get()) << "the moved node stays chosen";
    // The tree has to agree with the scene: the selected item must now hang under the transform's
    // item.
    EXPECT_EQ(tree()->getItemObject(tree()->GetItemParent(tree()->GetSelection())), mover.get());

    command(Scenewright::ID_UNDO);
    EXPECT_EQ(describe(outer.get()), "Group:inner");
    EXPECT_EQ(describe(mover.get()), "Geode:shape");
    command(Scenewright::ID_REDO);
    EXPECT_EQ(describe(outer.get()), "");
    EXPECT_EQ(describe(mover.get()), "Geode:shape Group:inner");
}

TEST_F(HistoryTest, CtrlWhileDroppingAddsAnInstance)
{
    frame()->Raise();
    FrameFixture::pump(200);
    drag(tree(), tree()->findItems(inner.get()).front(), tree()->findItems(mover.get()).front(), true);
    EXPECT_EQ(describe(outer.get()), "Group:inner");
    EXPECT_EQ(describe(mover.get()), "Geode:shape Group:inner");
    // The two texts alone would also fit a copy with the same name. Two parents on one object
    // prove that inner itself was added a second time.
    EXPECT_EQ(inner->getNumParents(), 2u);
    EXPECT_EQ(undoLabel(), "Undo Add Instance");
    command(Scenewright::ID_UNDO);
    EXPECT_EQ(inner->getNumParents(), 1u);
    EXPECT_EQ(describe(mover.get()), "Geode:shape");
}

TEST_F(HistoryTest, ADropUnderItselfIsRefusedAndSaysWhy)
{
    frame()->Raise();
    FrameFixture::pump(200);
    // Emptied first, so that the text checked below must come from the refused drop.
    frame()->SetStatusText(wxEmptyString);
    // Inner is a child of outer, so accepting this drop would make a cycle in the graph, and every
    // traversal of it would run without end.
    drag(tree(), tree()->findItems(outer.get()).front(), tree()->findItems(inner.get()).front(), false);
    EXPECT_EQ(describe(root.get()), "MatrixTransform:mover Group:outer");
    EXPECT_EQ(describe(outer.get()), "Group:inner");
    EXPECT_EQ(describe(inner.get()), "");
    EXPECT_FALSE(frame()->isModified());
    EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(),
              "Did not move Group \"outer\": Group \"inner\" lies under it, so the scene would contain itself.");

    // onto a drawable's geode: refused too, and told
    drag(tree(), tree()->findItems(inner.get()).front(), tree()->findItems(mover->getChild(0)).front(), false);
    EXPECT_EQ(describe(outer.get()), "Group:inner");
    EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(), "Did not move Group \"inner\": a geode holds drawables only.");
}

TEST_F(HistoryTest, TheOverrideValueOfAnAttributeIsOneStep)
{
    osg::ref_ptr<osg::StateSet> stateSet = root->getStateSet();
    osg::ref_ptr<osg::StateAttribute> material = stateSet->getAttribute(osg::StateAttribute::MATERIAL);
    choose(material.get());
    // The pair holds the attribute and, as its second part, the flags it was set with. The
    // override flag therefore belongs to the entry in this state set and not to the material.
    const osg::StateSet::RefAttributePair* pair = stateSet->getAttributePair(osg::StateAttribute::MATERIAL);
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->second & osg::StateAttribute::OVERRIDE, 0u);
    wxComboBox* choice = frame()->getPropGrid()->getOverrideCombo();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->SetStringSelection("OVERRIDE"));
    // Selecting in code sends no event, so the one a user's choice would cause is built and sent
    // by hand.
    wxCommandEvent chosen(wxEVT_COMBOBOX, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetString("OVERRIDE");
    choice->GetEventHandler()->ProcessEvent(chosen);
    FrameFixture::pump(20);
    // Looked up again after each change, since the edit may have replaced the entry the earlier
    // pointer referred to.
    pair = stateSet->getAttributePair(osg::StateAttribute::MATERIAL);
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(pair->second & osg::StateAttribute::OVERRIDE, 0u);
    EXPECT_EQ(undoLabel(), "Undo Set Override");

    command(Scenewright::ID_UNDO);
    pair = stateSet->getAttributePair(osg::StateAttribute::MATERIAL);
    ASSERT_NE(pair, nullptr) << "the material is still there";
    EXPECT_EQ(pair->second & osg::StateAttribute::OVERRIDE, 0u);
    EXPECT_EQ(frame()->getCurrentObject(), material.get());
    // the inspector shows the material's entry again, without the flag: its
    // combo is live (an inspector showing nothing has it empty and disabled)
    EXPECT_TRUE(frame()->getPropGrid()->getOverrideCombo()->IsEnabled()) << "the inspector shows it again";
    EXPECT_EQ(frame()->getPropGrid()->getOverrideCombo()->GetSelection(), 0);
    // Only the flag is checked after Redo, since the material stayed in the state set the whole
    // time.
    command(Scenewright::ID_REDO);
    pair = stateSet->getAttributePair(osg::StateAttribute::MATERIAL);
    ASSERT_NE(pair, nullptr);
    EXPECT_NE(pair->second & osg::StateAttribute::OVERRIDE, 0u);
}

namespace {

/** What a state set holds of modes and uniforms, straight from OSG: the
 *  modes as hex number=value, a texture unit's after "uN:", then "|" and
 *  each uniform's name=its numbers. */
std::string glStateText(const osg::StateSet* stateSet)
{
    // Modes and uniforms come from maps sorted by number and by name, so equal contents give equal
    // text whatever the order of insertion. A set with lighting on and one uniform reads "0xb50=1
    // | tint=1 1 1"; without modes the text begins with the bar.
    std::ostringstream text;
    for (const auto& mode : stateSet->getModeList())
        text << std::hex << "0x" << mode.first << std::dec << "=" << mode.second << " ";
    const osg::StateSet::TextureModeList& units = stateSet->getTextureModeList();
    for (unsigned int unit = 0; unit < units.size(); ++unit)
        for (const auto& mode : units[unit])
            text << "u" << unit << ":" << std::hex << "0x" << mode.first << std::dec << "=" << mode.second << " ";
    text << "|";
    // A uniform that does not hold floats has no float array and is written with its name and
    // nothing after the equals sign.
    for (const auto& entry : stateSet->getUniformList())
    {
        text << " " << entry.first << "=";
        const osg::FloatArray* numbers = entry.second.first->getFloatArray();
        for (unsigned int i = 0; numbers && i < numbers->size(); ++i)
            text << (i ? " " : "") << (*numbers)[i];
    }
    return text.str();
}

} // namespace

TEST_F(HistoryTest, EveryEditOfAStateSetsModesAndUniformsIsOneStep)
{
    osg::ref_ptr<osg::StateSet> stateSet = root->getStateSet();
    // The mode and the uniform are put in directly, past the history, so they form the starting
    // state and are not steps that Undo could take back.
    stateSet->setMode(0x0B50, osg::StateAttribute::ON); // GL_LIGHTING
    stateSet->addUniform(new osg::Uniform("tint", osg::Vec3f(1, 1, 1)));
    const std::string base = "0xb50=1 | tint=1 1 1";
    ASSERT_EQ(glStateText(stateSet.get()), base);

    wxPropertyGrid* grid = frame()->getPropGrid()->GetGrid();
    // Finds a row by its label within one category, because a label such as "Add mode" occurs in
    // more than one. A missing category or row gives null.
    auto rowIn = [&](const wxString& category, const wxString& label) -> wxPGProperty* {
        wxPGProperty* parent = grid->GetPropertyByName(category);
        for (unsigned int i = 0; parent && i < parent->GetChildCount(); ++i)
            if (parent->Item(i)->GetLabel() == label)
                return parent->Item(i);
        return nullptr;
    };
    // Changes the row as a user would, events included. Used for the rows whose value is a number,
    // such as a mode or a position in a list.
    auto set = [&](const wxString& category, const wxString& label, const wxVariant& value) {
        wxPGProperty* found = rowIn(category, label);
        ASSERT_NE(found, nullptr) << label;
        grid->ChangePropertyValue(found, value);
        FrameFixture::pump(20);
    };
    // Used for the rows that take free text, such as a uniform's declaration or its numbers, so
    // the conversion of the typed text is tested too.
    auto type = [&](const wxString& category, const wxString& label, const wxString& text) {
        typeOverRow(grid, rowIn(category, label), text, [] { FrameFixture::pump(20); });
    };
    /** The mode and uniform rows as the inspector shows them. */
    auto rowsText = [&]() {
        // One line per row, label and value. Categories the inspector does not show at the moment
        // are skipped.
        wxString text;
        for (const char* category : {"Modes", "Texture unit 0 modes", "Uniforms"})
            if (wxPGProperty* parent = grid->GetPropertyByName(category))
                for (unsigned int i = 0; i < parent->GetChildCount(); ++i)
                    text << parent->Item(i)->GetLabel() << "=" << parent->Item(i)->GetValueAsString() << "\n";
        return text;
    };

    struct Case
    {
        const char* step;
        std::function<void()> edit;
        const char* after;
    };
    // Each case starts from the same base and gives the whole text expected after it, so a side
    // effect on another mode or uniform fails too. Set Mode, for example, replaces the value 1
    // (ON) by 2 (OVERRIDE) and leaves tint alone. An added entry shows up in sorted order, so glow
    // stands before tint.
    const Case cases[] = {
        {"Set Mode", [&] { set("Modes", "GL_LIGHTING", wxVariant(long(osg::StateAttribute::OVERRIDE))); },
         "0xb50=2 | tint=1 1 1"},
        {"Add Mode", [&] { set("Modes", "Add mode", wxVariant(0x0B44L)); }, "0xb44=1 0xb50=1 | tint=1 1 1"},
        {"Remove Mode", [&] { set("Modes", "Remove mode", wxVariant(0x0B50L)); }, "| tint=1 1 1"},
        {"Add Mode", [&] { set("Texture unit 0 modes", "Add mode", wxVariant(0x0DE1L)); },
         "0xb50=1 u0:0xde1=1 | tint=1 1 1"},
        {"Add Uniform", [&] { type("Uniforms", "Add uniform", "float glow"); }, "0xb50=1 | glow=0 tint=1 1 1"},
        {"Set Uniform", [&] { type("Uniforms", "tint", "0.5; 0.25; 1"); }, "0xb50=1 | tint=0.5 0.25 1"},
        {"Remove Uniform", [&] { set("Uniforms", "Remove uniform", wxVariant(0L)); }, "0xb50=1 |"},
    };
    for (const Case& c : cases)
    {
        choose(stateSet.get());
        // The inspector's rows are compared separately from the state set, because a step could
        // restore the data and still leave old rows on show.
        const wxString rowsBefore = rowsText();
        c.edit();
        EXPECT_EQ(glStateText(stateSet.get()), c.after) << c.step;
        EXPECT_EQ(undoLabel(), wxString("Undo ") + c.step);
        const wxString rowsAfter = rowsText();
        EXPECT_NE(rowsAfter, rowsBefore) << c.step << ": the inspector shows the change";

        command(Scenewright::ID_UNDO);
        EXPECT_EQ(glStateText(stateSet.get()), base) << c.step << " undone";
        EXPECT_EQ(frame()->getPropGrid()->getCurrentObject(), stateSet.get());
        EXPECT_EQ(rowsText(), rowsBefore) << c.step << " undone";
        command(Scenewright::ID_REDO);
        EXPECT_EQ(glStateText(stateSet.get()), c.after) << c.step << " done again";
        EXPECT_EQ(rowsText(), rowsAfter) << c.step << " done again";
        // Takes the redone step back again so that the next case finds the base state. The ASSERT
        // ends the test if it does not, since the following cases would all fail for that reason.
        command(Scenewright::ID_UNDO);
        ASSERT_EQ(glStateText(stateSet.get()), base);
    }
}

TEST_F(HistoryTest, TheStatisticsFollowTheChosenNodeAndTheEdits)
{
    // Joins the three columns of each row with spaces, so "Nodes: Group 3 3" is a kind followed by
    // its two counts.
    auto lines = [&]() {
        std::vector<std::string> found;
        wxListCtrl* list = frame()->getStatisticsDialog()->getList();
        for (long i = 0; i < list->GetItemCount(); ++i)
            found.push_back(std::string(list->GetItemText(i, 0).utf8_str()) + " " +
                            std::string(list->GetItemText(i, 1).utf8_str()) + " " +
                            std::string(list->GetItemText(i, 2).utf8_str()));
        return found;
    };
    auto subject = [&]() { return frame()->getStatisticsDialog()->getSubject()->GetLabel(); };

    choose(root.get());
    command(Scenewright::ID_WINDOW_STATISTICS);
    ASSERT_TRUE(frame()->getStatisticsDialog()->IsShown());
    // root, outer, inner; mover; shape with its box; the root's state set
    std::vector<std::string> ofRoot = {"Nodes: Geode 1 1",  "Nodes: Group 3 3",     "Nodes: MatrixTransform 1 1",
                                       "Drawables 1 1",     "State sets 1 1",       "Textures 0 0",
                                       "Image memory (bytes) 0 0"};
    std::vector<std::string> shown = lines();
    // the box's vertices and primitives depend on how OSG builds a shape
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [](const std::string& line) {
                                   // Searching backwards from position 0 can match only at the
                                   // start of the line, which makes this a test for a prefix.
                                   return line.rfind("Vertices", 0) == 0 || line.rfind("Primitives", 0) == 0;
                               }),
                shown.end());
    EXPECT_EQ(shown, ofRoot);
    EXPECT_EQ(subject(), "Group : root");

    choose(outer.get());
    // The list follows the selection while the dialog stays open. Outer and inner make two groups,
    // and with no drawable below them the vertices are a plain zero and need no filtering.
    std::vector<std::string> ofOuter = {"Nodes: Group 2 2", "Drawables 0 0", "Vertices 0 0", "State sets 0 0",
                                        "Textures 0 0",     "Image memory (bytes) 0 0"};
    EXPECT_EQ(lines(), ofOuter);
    EXPECT_EQ(subject(), "Group : outer");

    // an edit that leaves the same node chosen: Redo of taking inner out of
    // outer chooses outer again, which is chosen already
    choose(inner.get());
    command(Scenewright::ID_REMOVE_ITEM);
    ASSERT_EQ(describe(outer.get()), "");
    command(Scenewright::ID_UNDO);
    ASSERT_EQ(describe(outer.get()), "Group:inner");
    // Outer is chosen before Redo on purpose. Redo chooses the same node again, so no change of
    // selection could trigger a new count, and the numbers must follow from the edit itself.
    choose(outer.get());
    EXPECT_EQ(lines(), ofOuter);
    command(Scenewright::ID_REDO);
    ASSERT_EQ(describe(outer.get()), "");
    ASSERT_EQ(frame()->getCurrentObject(), outer.get());
    std::vector<std::string> ofOuterAlone = {"Nodes: Group 1 1", "Drawables 0 0", "Vertices 0 0", "State sets 0 0",
                                             "Textures 0 0",     "Image memory (bytes) 0 0"};
    EXPECT_EQ(lines(), ofOuterAlone) << "counted again after the change";

    // a state set is not a node: nothing to count
    choose(root->getStateSet());
    // The list has to be emptied, as the old counts would otherwise seem to belong to the state
    // set.
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(subject(), "Choose a node to count what its sub-tree holds.");
    // The same command that opened the dialog closes it again, which also leaves it hidden for the
    // next test.
    command(Scenewright::ID_WINDOW_STATISTICS);
    EXPECT_FALSE(frame()->getStatisticsDialog()->IsShown());
}

TEST_F(HistoryTest, UndoAndRedoComeLastInTheEditMenuAndAnswerTheirKeys)
{
    wxMenu* edit = frame()->getEditMenu();
    const size_t count = edit->GetMenuItemCount();
    // The positions below are counted back from the end in an unsigned type, so a menu with fewer
    // than four items would wrap around to huge positions.
    ASSERT_GE(count, 4u);
    EXPECT_EQ(edit->FindItemByPosition(count - 4)->GetId(), Scenewright::ID_OPTIMIZE);
    EXPECT_TRUE(edit->FindItemByPosition(count - 3)->IsSeparator());
    EXPECT_EQ(edit->FindItemByPosition(count - 2)->GetId(), wxID_UNDO);
    EXPECT_EQ(edit->FindItemByPosition(count - 1)->GetId(), wxID_REDO);

    choose(inner.get());
    command(Scenewright::ID_REMOVE_ITEM);
    ASSERT_EQ(describe(outer.get()), "");
    // Real key presses go to the window with the focus, so the frame is raised and the tree
    // focused before any are sent.
    frame()->Raise();
    tree()->SetFocus();
    FrameFixture::pump(200);
    // Sends the keys through the X server and waits up to three seconds for the expected state. It
    // does not fail by itself when time runs out; the check after each call does.
    auto press = [](const std::string& keys, const std::function<bool()>& done) {
        xdotool("key " + keys);
        for (int waited = 0; waited < 3000 && !done(); waited += 20)
            FrameFixture::pump(20);
    };
    press("ctrl+z", [&]() { return describe(outer.get()) == "Group:inner"; });
    EXPECT_EQ(describe(outer.get()), "Group:inner") << "Ctrl+Z";
    press("ctrl+y", [&]() { return describe(outer.get()).empty(); });
    EXPECT_EQ(describe(outer.get()), "") << "Ctrl+Y";
    // Brings inner back once more, so that the second shortcut for Redo has a step to repeat.
    press("ctrl+z", [&]() { return describe(outer.get()) == "Group:inner"; });
    EXPECT_EQ(describe(outer.get()), "Group:inner") << "Ctrl+Z after the redo";
    press("ctrl+shift+z", [&]() { return describe(outer.get()).empty(); });
    EXPECT_EQ(describe(outer.get()), "") << "Ctrl+Shift+Z";
}
