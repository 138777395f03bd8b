// The producer settings dialog: it shows the manager's values and writes each
// change to the manager at once.
#include "dialogs/wxZelProducerDialog.h"

#include <osg/PolygonMode>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace {

class ProducerDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _frame = new wxFrame(nullptr, wxID_ANY, "parent");
        // The manager is one shared object that outlasts each test's dialog, so a value changed in
        // one test is still there in the next unless it is put back.
        _manager = zel::ProducerManager::instance();
        _dialog = new wxZelProducerDialog(_frame, _manager.get());
        _dialog->Show();
    }

    // Takes the child dialog along; the manager is held by its own reference and stays.
    void TearDown() override { _frame->Destroy(); }

    template <class T>
    T* control(const char* name)
    {
        return XRCCTRL(*_dialog, name, T);
    }

    // Setting the selection from code sends no event, so one is made by hand. It carries the entry
    // as its string too, which lets a handler read either the event or the box.
    void choose(const char* combo, const wxString& entry)
    {
        wxComboBox* box = control<wxComboBox>(combo);
        box->SetStringSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetString(entry);
        box->GetEventHandler()->ProcessEvent(event);
    }

    // ChangeValue replaces the text without a text event, so the Enter event alone can be what
    // makes the dialog write to the manager.
    void enter(const char* field, const wxString& text)
    {
        wxTextCtrl* box = control<wxTextCtrl>(field);
        box->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, box->GetId());
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }

    // SetValue sends no event either. The new state is put into the event as well, because
    // IsChecked on a command event reads that int and not the box.
    void tick(const char* name, bool value)
    {
        wxCheckBox* box = control<wxCheckBox>(name);
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(value);
        box->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* _frame = nullptr;
    wxZelProducerDialog* _dialog = nullptr;
    osg::ref_ptr<zel::ProducerManager> _manager;
};

} // namespace

TEST_F(ProducerDialogTest, ReloadShowsTheManagersValues)
{
    // These calls bypass the dialog, and each value differs from the one put back at the end, so
    // the controls can match only if reload reads the manager.
    _manager->setPolygonMode(GL_LINE);
    _manager->setFrameStatsMode(2);
    _manager->setLighting(false);
    _manager->setLODScale(1.5f);
    _dialog->reload();
    EXPECT_EQ(control<wxComboBox>("ID_PRODUCER_DRAW_POLYMODE_COMBO")->GetValue(), "Line");
    EXPECT_EQ(control<wxComboBox>("ID_PRODUCER_INFO_STATS_COMBO")->GetValue(), "Camera Stats");
    EXPECT_FALSE(control<wxCheckBox>("ID_PRODUCER_LIGHT_LIGHT_CHECK")->GetValue());
    EXPECT_EQ(control<wxTextCtrl>("ID_PRODUCER_PERF_LODSCALE_TEXT")->GetValue(), "1.5");
    // Puts the shared manager back for the tests that follow. The checks above are EXPECTs, which
    // do not end the test on failure, so these lines are still reached.
    _manager->setPolygonMode(GL_FILL);
    _manager->setLighting(true);
    _manager->setFrameStatsMode(0);
    _manager->setLODScale(1.0f);
}

TEST_F(ProducerDialogTest, EachControlWritesTheManagerAtOnce)
{
    choose("ID_PRODUCER_DRAW_POLYMODE_COMBO", "Line");
    // The GL constants are plain int literals; the cast keeps the comparison between unsigned
    // values.
    EXPECT_EQ(_manager->getPolygonMode(), static_cast<unsigned int>(GL_LINE));
    choose("ID_PRODUCER_DRAW_POLYMODE_COMBO", "Point");
    EXPECT_EQ(_manager->getPolygonMode(), static_cast<unsigned int>(GL_POINT));
    choose("ID_PRODUCER_DRAW_POLYMODE_COMBO", "Fill");
    EXPECT_EQ(_manager->getPolygonMode(), static_cast<unsigned int>(GL_FILL));

    choose("ID_PRODUCER_LIGHT_MODE_COMBO", "Skylight");
    EXPECT_EQ(_manager->getLightMode(), 1);
    choose("ID_PRODUCER_LIGHT_MODE_COMBO", "Headlight");
    EXPECT_EQ(_manager->getLightMode(), 0);

    // Ticked both ways, so that one of the two steps is a real change whatever the manager held
    // before.
    tick("ID_PRODUCER_DRAW_BACKCULL_CHECK", true);
    EXPECT_TRUE(_manager->getBackfaceCulling());
    tick("ID_PRODUCER_DRAW_BACKCULL_CHECK", false);
    EXPECT_FALSE(_manager->getBackfaceCulling());

    // Enter in any field of the row writes the whole row as it stands
    control<wxTextCtrl>("ID_PRODUCER_LIGHT_POSY_TEXT")->ChangeValue("2");
    // The y field was changed without Enter. Its 2 can reach the manager only if Enter in the w
    // field writes the other fields as well.
    enter("ID_PRODUCER_LIGHT_POSW_TEXT", "1");
    EXPECT_EQ(_manager->getLightPosition().y(), 2.0f);
    EXPECT_EQ(_manager->getLightPosition().w(), 1.0f);

    // Parsing in the manner of strtod takes the longest leading number: "2.5x" gives 2.5 and the x
    // is ignored.
    enter("ID_PRODUCER_PERF_LODSCALE_TEXT", "2.5x");
    EXPECT_EQ(_manager->getLODScale(), 2.5f) << "numbers are read as the C library reads them";
    // Returns the shared scale to 1, this time through the dialog.
    enter("ID_PRODUCER_PERF_LODSCALE_TEXT", "1");
}
