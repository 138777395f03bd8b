#include "desktop/FileDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

wxString choose(wxWindow* parent, const wxString& message, const wxString& wildcard, long style,
                int* filterIndex = nullptr)
{
    wxFileDialog dialog(parent, message, wxEmptyString, wxEmptyString, wildcard, style);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    if (filterIndex)
        *filterIndex = dialog.GetFilterIndex();
    wxString path = dialog.GetPath();
    // GTK's chooser reports a path set from code only once it has loaded its
    // folder; the dialog's own record of it is then the answer
    if (path.empty())
        path = dialog.wxFileDialogBase::GetPath();
    return path;
}

} // namespace

wxString FileDialogs::open(wxWindow* parent, const wxString& message, const wxString& wildcard)
{
    return choose(parent, message, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

wxString FileDialogs::save(wxWindow* parent, const wxString& message, const wxString& wildcard, int* filterIndex)
{
    return choose(parent, message, wildcard, wxFD_SAVE, filterIndex);
}

bool FileDialogs::confirmOverwrite(wxWindow* parent, const wxString& caption, const wxString& path)
{
    if (!wxFileName::Exists(path))
        return true;
    return wxMessageBox("Overwrite the file?", caption, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
