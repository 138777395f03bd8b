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
};
