/*
 * Builds the sentences for failed saves and reads and delivers them. The two text builders only
 * compose a string, while saveFailed and readFailed pick the route: a modal box, or tell and its
 * status bar. On either route the text reaches OSG's warning stream first, so it is logged even
 * when there is no window to show it.
 */
#include "desktop/FileMessages.h"

#include <osg/Notify>

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

namespace {

/** A reason ends the sentence: no doubled full stop. */
wxString sentence(const wxString& text)
{
    // "Disk full" becomes "Disk full.", while "Disk full." stays as it is.
    return text.EndsWith(".") ? text : text + ".";
}

} // namespace

wxString FileMessages::saveFailedText(const wxString& what, const wxString& file, const wxString& reason)
{
    return sentence("Could not save the " + what + " to \"" + file + "\": " + reason);
}

wxString FileMessages::readFailedText(const wxString& what, const wxString& file, const wxString& reason)
{
    return sentence("Could not read the " + what + " from \"" + file + "\": " + reason);
}

void FileMessages::saveFailed(wxWindow* parent, const wxString& caption, const wxString& what, const wxString& file,
                              const wxString& reason)
{
    wxString text = saveFailedText(what, file, reason);
    OSG_WARN << text.utf8_string() << std::endl;
    wxMessageBox(text, caption, wxOK | wxICON_ERROR, parent);
}

void FileMessages::readFailed(wxFrame* frame, const wxString& what, const wxString& file, const wxString& reason)
{
    tell(frame, readFailedText(what, file, reason));
}

void FileMessages::tell(wxFrame* frame, const wxString& text)
{
    OSG_WARN << text.utf8_string() << std::endl;
    if (frame && frame->GetStatusBar())
        frame->SetStatusText(text);
}
