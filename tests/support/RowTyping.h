#pragma once

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <functional>

/** Replaces the text in a row's editor and presses Enter, as a user who
 *  selects the row's text and types over it: the field changes (wxEVT_TEXT)
 *  before Enter, and the grid takes the text through its own conversion.
 *  `settle` lets the toolkit handle what the selection and Enter posted. */
inline void typeOverRow(wxPropertyGrid* grid, wxPGProperty* property, const wxString& text,
                        const std::function<void()>& settle)
{
    ASSERT_NE(property, nullptr);
    grid->EnsureVisible(property);
    ASSERT_TRUE(grid->SelectProperty(property, true));
    settle();
    wxTextCtrl* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
    ASSERT_NE(editor, nullptr) << "no text editor for " << property->GetLabel();
    editor->SetValue(wxString());
    editor->SetValue(text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, editor->GetId());
    enter.SetEventObject(editor);
    enter.SetString(text);
    editor->GetEventHandler()->ProcessEvent(enter);
    settle();
}
