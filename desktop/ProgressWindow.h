#pragma once

#include <wx/stopwatch.h>
#include <wx/string.h>

#include <memory>

class wxProgressDialog;
class wxWindow;

/** The progress of a long command (reading, writing a scene) with a Cancel
 *  button: shown only once the command has taken longer than half a
 *  second, so that a quick one does not flash a window. */
class ProgressWindow
{
public:
    ProgressWindow(wxWindow* parent, const wxString& title, const wxString& message);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    /** Shows `fraction` (0 to 1) done (below 0: how far is not known), the
     *  window first made when the
     *  command has run long enough; false once the user cancelled. */
    bool update(double fraction);
    /** True once the user cancelled. */
    bool wasCancelled() const { return _cancelled; }
    /** True when the window was shown. */
    bool wasShown() const { return _shown; }

    /** How long a command runs before the window shows. */
    static const long DelayMs = 500;

private:
    wxWindow* _parent;
    wxString _title, _message;
    wxStopWatch _clock;
    std::unique_ptr<wxProgressDialog> _dialog;
    bool _shown = false;
    bool _cancelled = false;
};
