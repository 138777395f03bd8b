#pragma once

#include <wx/string.h>

class wxWindow;

/** The file dialogs of the commands: the toolkit's dialog, shown modally,
 *  giving the chosen path or an empty text on Cancel. */
class FileDialogs
{
public:
    /** An open dialog whose file must exist. */
    static wxString open(wxWindow* parent, const wxString& message, const wxString& wildcard);
    /** A save dialog without the toolkit's own overwrite prompt (the
     *  commands ask their own question); `filterIndex` gets the wildcard
     *  filter chosen. */
    static wxString save(wxWindow* parent, const wxString& message, const wxString& wildcard,
                         int* filterIndex = nullptr);
    /** The question every save command asks before it writes over an
     *  existing file, titled `caption`; true for Yes (and for no file). */
    static bool confirmOverwrite(wxWindow* parent, const wxString& caption, const wxString& path);
};
