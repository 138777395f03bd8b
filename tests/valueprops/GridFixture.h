#pragma once

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

#include <vector>

/** A shown frame with a status bar and a property grid filling it, the way
 *  the inspector shows rows; records every changed notification. */
class GridFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Appends at the top level; the grid owns the row. */
    template <class Property>
    Property* append(Property* property)
    {
        _grid->Append(property);
        return property;
    }

    /** Selects `property` and, in its text editor, replaces the text with
     *  `text` and presses Enter (the editor's real text and Enter events). */
    void enterText(wxPGProperty* property, const wxString& text);
    /** Selects `property` and types `keys` and Enter on the keyboard (real X
     *  key events) over the selected editor text; true when the row reported
     *  a change in time. */
    bool typeOnKeyboard(wxPGProperty* property, const wxString& keys);
    /** Selects `property` and clicks its editor's button. */
    void clickButton(wxPGProperty* property);
    /** What the grid shows as the row's value. */
    static wxString shownText(const wxPGProperty* property) { return property->GetValueAsString(); }
    wxString statusText() const;

    void forgetChanges()
    {
        _changed.clear();
        _changedValues.clear();
    }

    /** Runs queued events and idle handling until nothing is left. */
    static void flushEvents();

    wxFrame* _frame = nullptr;
    wxPropertyGrid* _grid = nullptr;
    /** The row of every wxEVT_PG_CHANGED, in order, and its value then. */
    std::vector<wxPGProperty*> _changed;
    std::vector<wxVariant> _changedValues;
};
