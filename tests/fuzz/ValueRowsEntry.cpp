// A text typed into an OSG value row of the property grid and entered, as a
// user edits the inspector: the first byte picks the row, the second whether
// the text goes to the row itself ("1; 2; 3") or to one of its component
// rows; the rest is the text. The row is then read back as the inspector
// reads it, and set back to its first value for the next input. A number
// row that refuses the text must say so in the status bar, and only then.
#include "FuzzEntries.h"
#include "FuzzText.h"

#include "valueprops/OsgValueProperties.h"
#include "valueprops/wxOsgComponentProperty.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <vector>

namespace {

struct Grid
{
    wxFrame* frame = nullptr;
    wxPropertyGrid* grid = nullptr;
    std::vector<wxPGProperty*> rows;
    std::vector<wxVariant> initial;

    Grid()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "value rows", wxPoint(20, 20), wxSize(420, 600));
        // a refused text is told in the status bar, not in a message box
        frame->CreateStatusBar();
        grid = new wxPropertyGrid(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxPG_SPLITTER_AUTO_CENTER | wxPG_DEFAULT_STYLE);
        for (const char* kind :
             {"OsgVec2", "OsgVec2b", "OsgVec2d", "OsgVec2f", "OsgVec2s", "OsgVec3", "OsgVec3b", "OsgVec3d",
              "OsgVec3f", "OsgVec3s", "OsgVec4", "OsgVec4b", "OsgVec4d", "OsgVec4f", "OsgVec4s", "OsgVec4ub",
              "OsgQuat", "OsgMatrix", "OsgMatrixd", "OsgMatrixf", "OsgBoundingSphere", "OsgBoundingBox",
              "OsgPlane", "OsgParticleRangef", "OsgParticleRangev2", "OsgParticleRangev3",
              "OsgParticleRangev4", "OsgTextString"})
        {
            wxPGProperty* row = createOsgValueProperty(kind, kind);
            if (!row)
                __builtin_trap(); // a kind the inspector relies on is gone
            grid->Append(row);
            rows.push_back(row);
            initial.push_back(row->GetValue());
        }
        grid->ExpandAll();
        frame->Show();
    }
};

void flush()
{
    // pending events only: drawing the windows is no part of reading
    wxTheApp->ProcessPendingEvents();
}

/** A number row refuses a text that is no number, in the status bar; a
 *  number it takes leaves the status bar empty. Either broken is a finding. */
void checkToldRefusal(const wxString& typed, const wxString& told)
{
    wxString trimmed = typed;
    trimmed.Trim(true).Trim(false);
    double number = 0.0;
    bool refused = trimmed.empty() || !trimmed.ToDouble(&number);
    wxString expected = refused ? wxString::Format("\"%s\" is not a floating-point number.", trimmed) : wxString();
    if (told == expected)
        return;
    std::fprintf(stderr, "value rows: \"%s\" entered, the status bar says \"%s\", not \"%s\"\n",
                 static_cast<const char*>(typed.utf8_str()), static_cast<const char*>(told.utf8_str()),
                 static_cast<const char*>(expected.utf8_str()));
    __builtin_trap();
}

} // namespace

int swfuzz::valueRows(const std::uint8_t* data, std::size_t size)
{
    startToolkit();
    static Grid grid;
    if (size < 2)
        return 0;

    std::size_t index = data[0] % grid.rows.size();
    wxPGProperty* row = grid.rows[index];
    unsigned int children = row->GetChildCount();
    unsigned int choice = data[1] % (children + 1);
    wxPGProperty* target = choice == 0 ? row : row->Item(choice - 1);
    wxString text = typedText(data + 2, size - 2);

    // the user's way: choose the row, type over its text, press Enter
    if (!grid.grid->SelectProperty(target, true))
        __builtin_trap();
    grid.frame->SetStatusText(wxString());
    wxTextCtrl* editor = dynamic_cast<wxTextCtrl*>(grid.grid->GetEditorControl());
    if (editor)
    {
        editor->SetValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, editor->GetId());
        enter.SetEventObject(editor);
        enter.SetString(text);
        editor->GetEventHandler()->ProcessEvent(enter);
    }
    flush();
    if (editor && dynamic_cast<wxOsgComponentProperty*>(target))
        checkToldRefusal(editor->GetValue(), grid.frame->GetStatusBar()->GetStatusText());

    // read back as the inspector does, then the row's first value again
    wxVariant value = row->GetValue();
    row->ValueToString(value, 0);
    row->ValueToString(value, wxPG_FULL_VALUE);
    grid.grid->ClearSelection(false);
    row->SetValue(grid.initial[index]);
    flush();
    return 0;
}
