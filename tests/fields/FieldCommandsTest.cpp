// The Fields page on the real frame: Add Field on a transform's position,
// New Field and Connect Field To through their dialogs, a chain that moves
// the model on screen, Disconnect and Remove Item, the tree of chains, and
// a chain saved beside the scene that moves again after reopening.
#include "app/Scenewright.h"
#include "fields/wxZelFieldConnectDialog.h"
#include "fields/wxZelFieldTreeCtrl.h"
#include "fields/wxZelNewFieldDialog.h"
#include "inspector/PropertyRecord.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>
#include <osgField/Interpolators.h>
#include <osgField/Manager.h>
#include <osgField/Registry.h>
#include <osgField/TimeFields.h>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <unistd.h>

using namespace swtest;

namespace {

/** Answers a text prompt with `answer`, keeping what it proposed. */
class AnswerText : public wxExpectModalBase<wxTextEntryDialog>
{
public:
    // Either pointer may be null when the caller doesn't want the value. OnInvoked is const, so
    // what the dialog proposed leaves through the pointer, and the caller's string must outlive
    // the dialog.
    AnswerText(const wxString& answer, wxString* proposed) : _answer(answer), _proposed(proposed) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        // The proposal is read before SetValue below replaces it; afterwards the dialog would only
        // give back the test's own answer.
        if (_proposed)
            *_proposed = dialog->GetValue();
        // An empty answer stands for pressing Cancel, so this class can't confirm a prompt with
        // empty text.
        if (_answer.empty())
            return wxID_CANCEL;
        dialog->SetValue(_answer);
        return wxID_OK;
    }

private:
    wxString _answer;
    wxString* _proposed;
};

/** Answers the New Field dialog with a kind, keeping the type it preset. */
class ChooseKind : public wxExpectModalBase<wxZelNewFieldDialog>
{
public:
    ChooseKind(const wxString& kind, wxString* presetType) : _kind(kind), _presetType(presetType) {}

protected:
    int OnInvoked(wxZelNewFieldDialog* dialog) const override
    {
        // The type is kept before the kind is looked up, so the caller gets it even when the
        // dialog is then cancelled.
        if (_presetType)
            *_presetType = dialog->getTypeCombo()->GetStringSelection();
        // The match is case-sensitive. A kind that the list doesn't offer cancels the dialog, so
        // the test goes on to fail at its expectations instead of selecting a row that isn't
        // there.
        if (dialog->getKindList()->FindString(_kind, true) == wxNOT_FOUND)
            return wxID_CANCEL;
        dialog->getKindList()->SetStringSelection(_kind);
        return wxID_OK;
    }

private:
    wxString _kind;
    wxString* _presetType;
};

/** Answers the Connect dialog with a target, keeping what it listed. */
class ChooseTarget : public wxExpectModalBase<wxZelFieldConnectDialog>
{
public:
    ChooseTarget(const wxString& target, wxArrayString* listed, wxString* type)
        : _target(target), _listed(listed), _type(type)
    {
    }

protected:
    int OnInvoked(wxZelFieldConnectDialog* dialog) const override
    {
        // List and type are copied before the target is looked up, so a test can still compare
        // them when the target is absent and the dialog is cancelled.
        if (_listed)
            *_listed = dialog->getFieldList()->GetStrings();
        if (_type)
            *_type = dialog->getTypeLabel()->GetLabel();
        if (dialog->getFieldList()->FindString(_target, true) == wxNOT_FOUND)
            return wxID_CANCEL;
        // Selecting by string takes the first row of that name, so with duplicate names this
        // helper reaches only the first of them.
        dialog->getFieldList()->SetStringSelection(_target);
        return wxID_OK;
    }

private:
    wxString _target;
    wxArrayString* _listed;
    wxString* _type;
};

// Runs the commands on the frame that FrameFixture holds. The field manager is a singleton that
// outlives a single test, so a test that counts fields first loads a scene or clears the manager.
class FieldCommands : public testing::Test
{
protected:
    // Runs once, after the last test of the suite. This class does no clean-up between tests.
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }

    // ProcessEvent runs the handler before it returns, including any modal dialog it opens. That
    // is why a call can stand inside wxTEST_DIALOG and its results can be checked on the next
    // line. An id that nothing handles goes unreported here and shows only in the expectations
    // that follow.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame()->GetEventHandler()->ProcessEvent(event);
    }

    /** A scene of a box that a chain moves ("mover", a transform) beside a
     *  box that stays, written where the frame's scratch files go. */
    std::string writeScene(const std::string& name)
    {
        osg::ref_ptr<osg::Group> root = new osg::Group;
        osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
        mover->setName("mover");
        osg::ref_ptr<osg::Geode> box = new osg::Geode;
        box->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1.0f)));
        mover->addChild(box.get());
        // The mover has to be added first, because mover() finds it as child 0 of the root and not
        // by name.
        root->addChild(mover.get());
        osg::ref_ptr<osg::Geode> still = new osg::Geode;
        // This box spans x from -3.5 to -2.5. The chain moves the other one between x = 0 and x =
        // 1.5, so it covers -0.5 to 2.0 and the two never overlap on screen.
        still->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(-3.0f, 0.0f, 0.0f), 1.0f)));
        root->addChild(still.get());
        const std::string path = FrameFixture::dir() + "/" + name;
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value.
        EXPECT_TRUE(osgDB::writeNodeFile(*root, path));
        return path;
    }

    // Looks the transform up afresh on each call, because loading a scene replaces the nodes and a
    // pointer kept from before would belong to the old one. Gives null when the root isn't a group
    // or its first child is another type. The scene owns the result.
    osg::PositionAttitudeTransform* mover()
    {
        osg::Group* root = zel::ProducerManager::instance()->getSceneData()->asGroup();
        return root ? dynamic_cast<osg::PositionAttitudeTransform*>(root->getChild(0)) : nullptr;
    }

    /** The field tree as text: one line per item, indented by depth. */
    std::string treeText()
    {
        wxZelFieldTreeCtrl* tree = frame()->getFieldTree();
        std::string text;
        // A lambda can't name itself, so it is held in a std::function that it captures by
        // reference and calls for each child. Depth sets the indent: "cycle" at depth 2 gets four
        // spaces. Children of a collapsed item are still walked, so the text shows them as well as
        // the "(collapsed)" mark; the root at depth 0 never gets that mark.
        std::function<void(const wxTreeItemId&, int)> add = [&](const wxTreeItemId& item, int depth) {
            text += std::string(depth * 2, ' ') + std::string(tree->GetItemText(item).utf8_str()) +
                    (tree->GetItemImage(item) == 1 ? " [P]" : "") + (depth > 0 && !tree->IsExpanded(item) &&
                                                                            tree->HasChildren(item)
                                                                        ? " (collapsed)"
                                                                        : "") +
                    "\n";
            // The cookie holds the position among one item's children, so each level of the
            // recursion needs its own.
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
                 child = tree->GetNextChild(item, cookie))
                add(child, depth + 1);
        };
        add(tree->GetRootItem(), 0);
        return text;
    }

    /** Chooses the field tree's item of that name, as a click does. */
    void chooseField(const std::string& name)
    {
        // The global time is asked for by its own getter, apart from the numbered fields. For
        // other names the loop stops at the first match, so of two fields with one name the lower
        // index is taken.
        osgField::Manager* manager = osgField::Manager::instance();
        osgField::Field* field = name == "ElapsedTime" ? manager->getGlobalTime() : nullptr;
        for (unsigned int i = 0; i < manager->getNumFields() && !field; ++i)
            if (manager->getField(i)->getName() == name)
                field = manager->getField(i);
        // A fatal assertion here leaves only this helper; the calling test carries on after it
        // with the failure recorded.
        ASSERT_NE(field, nullptr) << name;
        frame()->getNotebook()->SetSelection(Scenewright::PAGE_FIELDS);
        ASSERT_TRUE(frame()->getFieldTree()->selectField(field)) << name;
        FrameFixture::pump(20);
        ASSERT_EQ(frame()->getCurrentObject(), field) << name;
    }

    /** Clicks the inspector's row of that property with the real mouse. */
    bool clickRow(const wxString& property)
    {
        wxPropertyGrid* grid = frame()->getPropGrid()->GetGrid();
        wxPGProperty* row = grid->GetPropertyByLabel(property);
        if (!row)
            return false;
        // The row must be scrolled into view before its rectangle is read, or the click would land
        // outside the grid or on another row.
        grid->EnsureVisible(row);
        FrameFixture::pump(50);
        wxRect rect = grid->GetPropertyRect(row, row);
        // The simulator works in screen coordinates, so the point is converted from the panel's.
        // It lies 20 pixels in from the left and halfway down: a row at y = 40 with height 20 is
        // clicked at y = 50.
        wxPoint screen = grid->GetPanel()->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2));
        wxUIActionSimulator mouse;
        mouse.MouseMove(screen);
        mouse.MouseClick();
        // The click comes back through the window system as ordinary events, so the selection
        // changes only while events are pumped. The loop returns as soon as it does and gives up
        // after five seconds.
        for (wxStopWatch watch; watch.Time() < 5000;)
        {
            FrameFixture::pump(20);
            if (grid->GetSelection() == row)
                return true;
        }
        return false;
    }

    /** The viewer window as X sees it. */
    XImage view()
    {
        XDisplay display;
        // The window is found by this process's id and the start of its title, so another running
        // copy isn't captured. If none turns up in five seconds the picture is empty.
        XWindowInfo window = display.waitForWindow(getpid(), "Scenewright - ", false, 5000);
        return window.id ? display.capture(window.id) : XImage();
    }

    static size_t differing(const XImage& a, const XImage& b)
    {
        size_t count = 0;
        // Three bytes make a pixel, which counts as changed when its channel differences add up to
        // more than 30: 10 + 10 + 10 doesn't count, 10 + 10 + 11 does. Pictures of different sizes
        // are compared over the shorter length only.
        for (size_t i = 0; i + 2 < std::min(a.rgb.size(), b.rgb.size()); i += 3)
            if (std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                    std::abs(a.rgb[i + 2] - b.rgb[i + 2]) >
                30)
                ++count;
        return count;
    }

    /** Pixels changing between two pictures of the view taken `ms` apart
     *  while frames are drawn. */
    size_t motion(int ms = 400)
    {
        // Frames are drawn for a while before the first picture, so that redrawing left over from
        // the previous command isn't counted as motion.
        FrameFixture::pump(200);
        XImage before = view();
        FrameFixture::pump(ms);
        XImage after = view();
        // Without this, two empty pictures would give 0 differences and satisfy a test that
        // expects nothing to move.
        EXPECT_GT(before.width, 0);
        return differing(before, after);
    }

    /** Waits for the mover to change its position while frames are drawn. */
    bool moverMoves()
    {
        const osg::Vec3d start = mover()->getPosition();
        // A moving transform ends the wait at once, while a false answer takes the full three
        // seconds, as in the check after Disconnect.
        for (wxStopWatch watch; watch.Time() < 3000;)
        {
            FrameFixture::pump(20);
            if (mover()->getPosition() != start)
                return true;
        }
        return false;
    }
};

} // namespace

// One long story whose steps depend on each other. The chain is built from its end backwards, so
// the manager's indices follow creation and not the flow of values: 0 is mover_Position, 1 is
// path, 2 is cycle.
TEST_F(FieldCommands, AChainBuiltInTheFrameMovesTheModelAndComesBackFromTheFile)
{
    const std::string scene = writeScene("mover.osgt");
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(scene.c_str())));
    FrameFixture::pump(100);
    EXPECT_EQ(treeText(), "Fields\n  ElapsedTime\n") << "no fields: the root and the global time";
    ASSERT_NE(mover(), nullptr);

    // Add Field on the transform's Position row
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
    ASSERT_TRUE(frame()->getSceneTree()->selectObject(mover()));
    ASSERT_TRUE(FrameFixture::settle());
    ASSERT_EQ(frame()->getPropGrid()->getCurrentObject(), mover());
    wxToolBar* gridTools = frame()->getPropGrid()->GetToolBar();
    EXPECT_FALSE(gridTools->GetToolEnabled(Scenewright::ID_ADD_FIELD_TOOL));
    ASSERT_TRUE(clickRow("Position")) << "the row chosen with the mouse";
    EXPECT_TRUE(gridTools->GetToolEnabled(Scenewright::ID_ADD_FIELD_TOOL));
    wxString proposed;
    {
        // The event goes straight to the toolbar's handler, with the toolbar as its source, as if
        // the tool had been clicked.
        wxCommandEvent tool(wxEVT_TOOL, Scenewright::ID_ADD_FIELD_TOOL);
        tool.SetEventObject(gridTools);
        wxTEST_DIALOG(gridTools->GetEventHandler()->ProcessEvent(tool), AnswerText("mover_Position", &proposed));
    }
    EXPECT_EQ(proposed, "mover_Position");
    osgField::Manager* manager = osgField::Manager::instance();
    ASSERT_EQ(manager->getNumFields(), 1u);
    EXPECT_TRUE(manager->hasProperty(mover(), "Position", -1));
    EXPECT_EQ(treeText(), "Fields\n  ElapsedTime\n  mover_Position [P]\n");
    // The row is fetched by label after the field was added, so the colour is read from what the
    // grid holds now.
    wxPGProperty* row = frame()->getPropGrid()->GetGrid()->GetPropertyByLabel("Position");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetCell(0).GetBgCol(), wxColour(255, 192, 192)) << "the row that feeds a field";

    // New Field from the property field: its type is preset, the new field becomes its source
    chooseField("mover_Position");
    wxString preset;
    // The expected dialogs are answered in the order given: the kind, the name, then Yes to the
    // message box. One that fails to appear, or comes out of turn, fails the test.
    wxTEST_DIALOG(command(Scenewright::ID_NEW_FIELD), ChooseKind("Vec3Interpolator", &preset),
                  AnswerText("path", &proposed), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(preset, "osg::Vec3d");
    EXPECT_EQ(proposed, "new_Vec3Interpolator");
    ASSERT_EQ(manager->getNumFields(), 2u);
    osgField::Vec3Interpolator* path = dynamic_cast<osgField::Vec3Interpolator*>(manager->getField(1));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(frame()->getCurrentObject(), path) << "the new field is chosen";
    EXPECT_EQ(frame()->getNotebook()->GetSelection(), Scenewright::PAGE_FIELDS);
    // Key 0 goes with the origin and key 1 with x = 1.5, so the box travels along x only.
    path->setKeys("0 1");
    path->setKeyValues("0 0 0; 1.5 0 0");

    // No chooseField is needed, as path became the current object when it was created. The preset
    // type is now "double", the number path takes as input, and not the vector it gives.
    wxTEST_DIALOG(command(Scenewright::ID_NEW_FIELD), ChooseKind("Cycle", &preset), AnswerText("cycle", &proposed),
                  wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(preset, "double");
    EXPECT_EQ(proposed, "new_Cycle");
    osgField::CycleField* cycle = dynamic_cast<osgField::CycleField*>(manager->getField(2));
    ASSERT_NE(cycle, nullptr);
    cycle->setCycleInterval(2.0);

    // Connect the global time to the cycle
    chooseField("ElapsedTime");
    wxArrayString listed;
    wxString typeLabel;
    wxTEST_DIALOG(command(Scenewright::ID_CONNECT_FIELD), ChooseTarget("cycle", &listed, &typeLabel));
    EXPECT_EQ(typeLabel, "Type: double");
    // path is offered although cycle already feeds it, so having an input doesn't keep a field off
    // the list. mover_Position takes a vector and is missing.
    wxArrayString takingNumbers;
    takingNumbers.Add("path");
    takingNumbers.Add("cycle");
    EXPECT_EQ(listed, takingNumbers) << "the fields that take a number, in the manager's order";
    EXPECT_EQ(cycle->getInput(), manager->getGlobalTime());
    EXPECT_EQ(treeText(), "Fields\n  ElapsedTime\n    cycle\n      path\n        mover_Position [P]\n");

    EXPECT_TRUE(moverMoves());
    EXPECT_GT(motion(), 100u) << "the box moves on screen";

    // Disconnect stops it
    chooseField("mover_Position");
    // The command cuts the input of the chosen field. Everything upstream stays connected, so the
    // tree keeps cycle and path under the time while mover_Position moves to the top level.
    command(Scenewright::ID_DISCONNECT_FIELD);
    EXPECT_FALSE(manager->getField(0)->hasInput());
    EXPECT_EQ(treeText(), "Fields\n  ElapsedTime\n    cycle\n      path\n  mover_Position [P]\n");
    EXPECT_FALSE(moverMoves());
    // The limits are set apart, below 20 for rest and above 100 for motion, so a few stray pixels
    // can't pass for movement.
    EXPECT_LT(motion(), 20u) << "nothing moves";

    // connected again, saved and reopened, it moves again
    chooseField("path");
    wxTEST_DIALOG(command(Scenewright::ID_CONNECT_FIELD), ChooseTarget("mover_Position", &listed, &typeLabel));
    // The label gives the type of the source. path gives a Vec3f while the position was preset as
    // Vec3d, so this connection joins two different vector types.
    EXPECT_EQ(typeLabel, "Type: osg::Vec3f");
    const std::string saved = FrameFixture::dir() + "/saved.osgt";
    ASSERT_TRUE(frame()->saveScene(wxString::FromUTF8(saved.c_str())));
    EXPECT_TRUE(fileExists(saved + ".fields"));
    const std::string text = readFile(saved);
    EXPECT_EQ(text.find("osgField"), std::string::npos) << "the scene file is a plain OSG file";

    // Loading the first scene, which has no fields file, empties the manager. Only then does the
    // next load prove that the chain came from disk and not from memory. The path and cycle
    // pointers belong to the earlier chain, so fields are found by name from here on.
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(scene.c_str())));
    EXPECT_EQ(manager->getNumFields(), 0u);
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(saved.c_str())));
    FrameFixture::pump(50);
    EXPECT_EQ(treeText(), "Fields\n  ElapsedTime\n    cycle\n      path\n        mover_Position [P]\n");
    EXPECT_TRUE(moverMoves());
    EXPECT_GT(motion(), 100u) << "the reopened chain moves the box";

    // Remove Item takes the cycle out; the path starts a chain of its own
    chooseField("cycle");
    command(Scenewright::ID_REMOVE_ITEM);
    EXPECT_EQ(manager->getNumFields(), 2u);
    EXPECT_EQ(frame()->getCurrentObject(), nullptr);
    EXPECT_EQ(treeText(), "Fields\n  ElapsedTime\n  path\n    mover_Position [P]\n");
}

TEST_F(FieldCommands, DefaultNamesOfPropertyFields)
{
    const std::string scene = writeScene("names.osgt");
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(scene.c_str())));
    // The name is cleared after loading and before the transform is selected, so the prompt is
    // built from an object without one.
    mover()->setName("");
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
    ASSERT_TRUE(frame()->getSceneTree()->selectObject(mover()));
    FrameFixture::pump(50);
    ASSERT_TRUE(clickRow("Position"));
    wxToolBar* gridTools = frame()->getPropGrid()->GetToolBar();
    wxString proposed;
    wxCommandEvent tool(wxEVT_TOOL, Scenewright::ID_ADD_FIELD_TOOL);
    tool.SetEventObject(gridTools);
    // The empty answer cancels the prompt, yet the proposed name is still recorded first.
    wxTEST_DIALOG(gridTools->GetEventHandler()->ProcessEvent(tool), AnswerText("", &proposed));
    EXPECT_EQ(proposed, "PositionAttitudeTransform_Position") << "an unnamed object goes by its class";
    EXPECT_EQ(osgField::Manager::instance()->getNumFields(), 0u) << "Cancel makes nothing";
}

TEST_F(FieldCommands, TheNewFieldDialogFiltersKindsByType)
{
    // The dialog is driven directly without being shown, so its methods are called by hand in the
    // order a user would cause them.
    wxZelNewFieldDialog* dialog = frame()->getNewFieldDialog();
    wxComboBox* types = dialog->getTypeCombo();
    ASSERT_GT(types->GetCount(), 1u);
    EXPECT_EQ(types->GetString(0), "All");
    // FindString gives the first match, so a type listed at both 2 and 5 would return 2 when 5 is
    // asked for and fail here.
    for (unsigned int i = 0; i < types->GetCount(); ++i)
        EXPECT_EQ(types->FindString(types->GetString(i), true), static_cast<int>(i)) << "each type once";

    // An empty type name selects "All": the list then holds as many kinds as the registry has
    // wrappers. fillKinds is called after each change of type, before the list is read.
    ASSERT_TRUE(dialog->selectType(""));
    dialog->fillKinds();
    const unsigned int all = dialog->getKindList()->GetCount();
    EXPECT_EQ(all, osgField::Registry::instance()->getNumFieldWrappers());
    ASSERT_TRUE(dialog->selectType("osg::Quat"));
    dialog->fillKinds();
    wxArrayString rotations = dialog->getKindList()->GetStrings();
    wxArrayString expected;
    for (const char* kind : {"RotationInterpolator", "AxisAngleRotation", "HeadingPitchRoll", "Quat"})
        expected.Add(kind);
    // Comparing the arrays checks the order of the kinds as well as their names.
    EXPECT_EQ(rotations, expected);
    EXPECT_FALSE(dialog->selectType("no such type"));
    EXPECT_EQ(types->GetStringSelection(), "osg::Quat") << "left as it was";
    EXPECT_EQ(dialog->getKindName(), "") << "nothing chosen";
}

TEST_F(FieldCommands, TheConnectDialogListsTargetsWithoutLoops)
{
    osgField::Manager* manager = osgField::Manager::instance();
    // Fields from an earlier test would otherwise show up in the list and shift the rows checked
    // below.
    manager->clear();
    osgField::Field* a = manager->createField("ScaleOffset");
    osgField::Field* b = manager->createField("ScaleOffset");
    osgField::Field* twin1 = manager->createField("Sine");
    osgField::Field* position = manager->createField("Vec3Interpolator");
    osgField::Field* twin2 = manager->createField("Sine");
    a->setName("a");
    b->setName("b");
    twin1->setName("twin");
    twin2->setName("twin");
    position->setName("position");
    // With the connection of c below, the chain runs a to b to c. With b as the source, feeding a
    // would close a loop, and c already has b as its input.
    ASSERT_TRUE(b->connectInput(a));
    osgField::Field* c = manager->createField("ScaleOffset");
    c->setName("c");
    ASSERT_TRUE(c->connectInput(b));

    wxZelFieldConnectDialog* dialog = frame()->getFieldConnectDialog();
    dialog->setSource(b);
    wxArrayString listed = dialog->getFieldList()->GetStrings();
    wxArrayString expected;
    for (const char* name : {"twin", "position", "twin"})
        expected.Add(name);
    EXPECT_EQ(listed, expected) << "not b itself, not a nor c (a loop either way), both twins";
    // The rows are twin1, position and twin2. Row 2 has the same text as row 0, so a dialog that
    // looked its target up by name would return twin1 here.
    dialog->getFieldList()->SetSelection(2);
    EXPECT_EQ(dialog->getTarget(), twin2) << "the second twin in the manager's order";
    dialog->getFieldList()->SetSelection(wxNOT_FOUND);
    EXPECT_EQ(dialog->getTarget(), nullptr);
    // Drops the fields, so the raw pointers above are of no use after this and the next test finds
    // none of them.
    manager->clear();
}

TEST_F(FieldCommands, ADamagedOrStaleFieldsFileNeverStopsTheScene)
{
    const std::string scene = writeScene("damaged.osgt");
    // Field 1 stands on its own. Field 2 belongs to an object "gone" that writeScene never makes,
    // and the connect line refers to it, so the reader has to pass over both and still keep the
    // sine.
    writeFile(scene + ".fields", "osgField-fields 1\nfield 1 Sine s\nproperty 2 gone 0/7 Position -1\nconnect 2 1\n");
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(scene.c_str())));
    osgField::Manager* manager = osgField::Manager::instance();
    ASSERT_EQ(manager->getNumFields(), 1u) << "the sine is kept, the field of a missing object left out";
    EXPECT_NE(frame()->GetStatusBar()->GetStatusText().Find("left out"), wxNOT_FOUND)
        << frame()->GetStatusBar()->GetStatusText();

    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. The 16 are 4 + 8 + 1 + 2 bytes and the literal's own closing zero.
    writeFile(scene + ".fields", std::string("\x7f\x45\x4c\x46 garbage\n\0\0", 16));
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(scene.c_str()))) << "the scene opens";
    // The count also shows that the sine from the load before was dropped, not carried over when
    // the new file failed.
    EXPECT_EQ(manager->getNumFields(), 0u);
    EXPECT_NE(frame()->GetStatusBar()->GetStatusText().Find("could not be read"), wxNOT_FOUND);
    EXPECT_NE(mover(), nullptr);

    // saved without fields, the stale file goes
    ASSERT_TRUE(frame()->saveScene(wxString::FromUTF8(scene.c_str())));
    // If the file stayed, the next load of this scene would read it again.
    EXPECT_FALSE(fileExists(scene + ".fields"));
}
