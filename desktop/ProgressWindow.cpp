/*
 * Turns a fraction of work done into a dialog that appears late and can cancel. The command calls
 * update repeatedly and must stop when it returns false; a cancel is remembered for later calls.
 */
#include "desktop/ProgressWindow.h"

#include <wx/progdlg.h>

#include <algorithm>
#include <cmath>

namespace {

const int Steps = 1000;

} // namespace

ProgressWindow::ProgressWindow(wxWindow* parent, const wxString& title, const wxString& message)
    : _parent(parent), _title(title), _message(message)
{
}

ProgressWindow::~ProgressWindow() = default;

bool ProgressWindow::update(double fraction)
{
    if (_cancelled)
        return false;
    // Clamped and scaled to 0 to 999: 0.5 gives 499.5, rounded to 500, and 1.0 gives 999, one
    // short of the dialog's maximum.
    const int value = static_cast<int>(std::lround(std::min(1.0, std::max(0.0, fraction)) * (Steps - 1)));
    if (!_dialog)
    {
        if (_clock.Time() < DelayMs)
            return true;
        _dialog.reset(new wxProgressDialog(_title, _message, Steps, _parent,
                                           wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME));
        _shown = true;
    }
    // the dialog lets the user's input in while it updates: Cancel is seen here
    _cancelled = fraction < 0 ? !_dialog->Pulse() : !_dialog->Update(value);
    return !_cancelled;
}
