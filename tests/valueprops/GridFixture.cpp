/*
 * Gives each test a real frame with a status bar and a property grid, and drives rows through
 * their editors. SetUp binds a handler that logs each changed row together with its value at that
 * moment. The entry methods select a row, act on its editor and run the event queue, after which
 * tests read the log, the row or the status bar. Rows belong to the grid and go with the frame in
 * TearDown.
 */
#include "GridFixture.h"

#include "support/RowTyping.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

void GridFixture::SetUp()
{
    _frame = new wxFrame(nullptr, wxID_ANY, "value rows", wxPoint(20, 20), wxSize(420, 600));
    _frame->CreateStatusBar();
    _grid = new wxPropertyGrid(_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxPG_SPLITTER_AUTO_CENTER | wxPG_DEFAULT_STYLE);
    _grid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
        _changed.push_back(event.GetProperty());
        _changedValues.push_back(event.GetProperty()->GetValue());
    });
    _frame->Show();
    flushEvents();
}

void GridFixture::TearDown()
{
    // Destroying a frame only schedules its deletion, so the events must run before the next test
    // opens another.
    _frame->Destroy();
    flushEvents();
}

void GridFixture::flushEvents()
{
    // Handling one event can queue others, so several rounds are run; the fixed count keeps it
    // from looping forever.
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

void GridFixture::enterText(wxPGProperty* property, const wxString& text)
{
    typeOverRow(_grid, property, text, flushEvents);
}

bool GridFixture::typeOnKeyboard(wxPGProperty* property, const wxString& keys)
{
    if (!_grid->SelectProperty(property, true))
        return false;
    flushEvents();
    wxTextCtrl* editor = wxDynamicCast(_grid->GetEditorControl(), wxTextCtrl);
    if (!editor)
        return false;
    wxUIActionSimulator keyboard;
    // without a window manager, keys go to the window under the pointer
    keyboard.MouseMove(editor->GetScreenRect().GetLeftTop() + wxPoint(5, 5));
    flushEvents();
    editor->SetFocus();
    editor->SelectAll();
    flushEvents();
    size_t before = _changed.size();
    keyboard.Text(keys.utf8_str());
    keyboard.Char(WXK_RETURN);
    for (int i = 0; i < 300 && _changed.size() == before; ++i)
    {
        // Simulated keys arrive asynchronously. The wait ends at the first new change or after 300
        // rounds of at least 10 ms, about three seconds.
        wxMilliSleep(10);
        flushEvents();
    }
    return _changed.size() > before;
}

void GridFixture::clickButton(wxPGProperty* property)
{
    ASSERT_TRUE(_grid->SelectProperty(property, true));
    flushEvents();
    wxWindow* button = _grid->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr) << "no editor button for " << property->GetLabel();
    // Sends the click straight to the button's handlers, so it does not depend on the pointer or
    // the focus.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    flushEvents();
}

wxString GridFixture::statusText() const
{
    wxStatusBar* bar = _frame->GetStatusBar();
    return bar ? bar->GetStatusText() : wxString();
}
