// The Optimize and New Node dialogs on their real controls.
#include "dialogs/wxOsgOptimizeDialog.h"
#include "dialogs/wxZelNewNodeDialog.h"

#include <osg/Geode>
#include <osg/Group>
#include <osgUtil/Optimizer>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

namespace {

/** Clicks a button of a modal dialog once the dialog runs. */
void clickWhenShown(wxDialog* dialog, const char* button)
{
    // The click is only queued here and runs when events are next dispatched. Call this before
    // ShowModal(), which blocks: its own loop then delivers the click that ends it.
    dialog->CallAfter([dialog, button]() {
        wxCommandEvent click(wxEVT_BUTTON, XRCID(button));
        click.SetEventObject(dialog->FindWindow(XRCID(button)));
        dialog->GetEventHandler()->ProcessEvent(click);
    });
}

// Looks at the dialog's direct children only, so a box placed inside a panel would not be counted.
std::vector<wxCheckBox*> boxes(wxDialog* dialog)
{
    std::vector<wxCheckBox*> found;
    for (wxWindow* child : dialog->GetChildren())
        if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(child))
            found.push_back(box);
    return found;
}

} // namespace

TEST(OptimizeDialog, OkTakesTheBoxesAndCancelKeepsTheChoice)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
    wxOsgOptimizeDialog* dialog = new wxOsgOptimizeDialog(frame);
    ASSERT_EQ(boxes(dialog).size(), 12u);
    // Before the first OK the bits are the optimizer's whole default set, including passes that
    // have no box. After an OK they come from the boxes alone.
    EXPECT_EQ(dialog->getOptionBits(), static_cast<unsigned int>(osgUtil::Optimizer::DEFAULT_OPTIMIZATIONS));

    // the boxes stand for the passes of the default set that have one
    unsigned int shown = 0;
    // One pass expected on and one expected off, so neither a mask with every bit set nor an empty
    // one could pass.
    const unsigned int bits[] = {osgUtil::Optimizer::FLATTEN_STATIC_TRANSFORMS, osgUtil::Optimizer::TRISTRIP_GEOMETRY};
    clickWhenShown(dialog, "ID_OPTIMIZE_OK_BUTTON");
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    shown = dialog->getOptionBits();
    EXPECT_TRUE(shown & bits[0]);
    EXPECT_FALSE(shown & bits[1]);

    // The boxes are made to disagree with the stored choice: flatten was on and tristrip off, now
    // it is the other way round. Without that, Cancel and OK would give the same bits.
    for (wxCheckBox* box : boxes(dialog))
        box->SetValue(false);
    wxCheckBox* tristrip = XRCCTRL(*dialog, "ID_OPTIMIZE_TRISTRIP_GEOMETRY_CHECKBOX", wxCheckBox);
    tristrip->SetValue(true);
    clickWhenShown(dialog, "ID_OPTIMIZE_CANCEL_BUTTON");
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(dialog->getOptionBits(), shown) << "Cancel keeps the earlier choice";
    EXPECT_TRUE(tristrip->GetValue()) << "and the boxes as they were left";

    // No box is touched between the Cancel and this OK, so the tristrip box left by the cancelled
    // run is what gets taken.
    clickWhenShown(dialog, "ID_OPTIMIZE_OK_BUTTON");
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    // Equality, not a bit test: OK replaces the earlier mask and does not add to it, so the
    // default passes are all gone.
    EXPECT_EQ(dialog->getOptionBits(), static_cast<unsigned int>(osgUtil::Optimizer::TRISTRIP_GEOMETRY));
    // The dialog is a child of the frame and goes with it, so it is not destroyed on its own.
    frame->Destroy();
}

TEST(NewNodeDialog, ListsWhatTheParentTakesAndResetsTheUnit)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
    wxZelNewNodeDialog* dialog = new wxZelNewNodeDialog(frame);
    wxListBox* types = XRCCTRL(*dialog, "ID_NEWNODE_TYPE_LISTBOX", wxListBox);
    wxSpinCtrl* unit = XRCCTRL(*dialog, "ID_NEWNODE_TEXTUREUNIT_SPINCTRL", wxSpinCtrl);
    ASSERT_NE(types, nullptr);
    ASSERT_NE(unit, nullptr);

    osg::ref_ptr<osg::Group> group = new osg::Group;
    // A value other than zero, so that the 0 checked below can only come from fillTypes().
    unit->SetValue(5);
    dialog->fillTypes(group.get());
    // what a group without a state set takes, in the scene-edit manager's order
    const std::vector<std::string> expected = {
        "osg::Group",    "osg::MatrixTransform", "osg::PositionAttitudeTransform", "osg::AutoTransform",
        "osg::Switch",   "osg::LOD",             "osg::Sequence",                  "osg::Geode",
        "osg::Billboard", "osg::LightSource",    "osg::ClipNode",                  "osg::Projection",
        "osg::StateSet"};
    std::vector<std::string> listed;
    for (unsigned int i = 0; i < types->GetCount(); ++i)
        listed.push_back(std::string(types->GetString(i).utf8_str()));
    // Comparing whole lists catches a missing, an extra and a misplaced type alike.
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(unit->GetValue(), 0);
    EXPECT_TRUE(dialog->getTypeName().empty()) << "nothing chosen yet";

    // A null parent empties the list; the group's thirteen types must not stay behind.
    dialog->fillTypes(nullptr);
    EXPECT_EQ(types->GetCount(), 0u);

    // a double click on an entry accepts it
    dialog->fillTypes(group.get());
    // Selecting an entry from code sends no event, so both are done by hand: the list's selection
    // and the event's index name entry 1, osg::MatrixTransform in the order above.
    dialog->CallAfter([types]() {
        types->SetSelection(1);
        wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, types->GetId());
        doubleClick.SetEventObject(types);
        doubleClick.SetInt(1);
        types->GetEventHandler()->ProcessEvent(doubleClick);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(dialog->getTypeName(), types->GetString(1));
    frame->Destroy();
}

TEST(NewNodeDialog, TheTextureUnitGetsTheWidthItsButtonsNeed)
{
    // narrower than its own best width, GTK cannot lay out the spin
    // button's entry and buttons and warns each time it is shown
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "parent");
    wxZelNewNodeDialog* dialog = new wxZelNewNodeDialog(frame);
    wxSpinCtrl* unit = XRCCTRL(*dialog, "ID_NEWNODE_TEXTUREUNIT_SPINCTRL", wxSpinCtrl);
    ASSERT_NE(unit, nullptr);
    dialog->Show();
    // Sizes are settled while events are dispatched; measured straight after Show(), the control
    // might not have its final width yet.
    wxTheApp->Yield();
    EXPECT_GE(unit->GetSize().x, unit->GetBestSize().x);
    EXPECT_GE(unit->GetSize().x, 80) << "room for a digit and the two buttons";
    dialog->Hide();
    frame->Destroy();
}
