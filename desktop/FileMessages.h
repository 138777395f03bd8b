#pragma once

#include <wx/string.h>

class wxFrame;
class wxWindow;

/** How the program tells about a file it could not write or read. A failed
 *  save stops the user with a message box naming the file and the reason
 *  (they must never believe their work is saved when it is not); a failed
 *  read, or a read that left something out, is said in the status bar.
 *  Both also go on OSG's message stream, which the message window shows. */
class FileMessages
{
public:
    /** "Could not save the <what> to "<file>": <reason>." in a message box
     *  with `caption` (the application's name), and on the message stream. */
    static void saveFailed(wxWindow* parent, const wxString& caption, const wxString& what, const wxString& file,
                           const wxString& reason);

    /** "Could not read the <what> from "<file>": <reason>." in the frame's
     *  status bar (when it has one), and on the message stream. */
    static void readFailed(wxFrame* frame, const wxString& what, const wxString& file, const wxString& reason);

    /** `text` in the frame's status bar and on the message stream. */
    static void tell(wxFrame* frame, const wxString& text);

    /** The texts themselves. */
    static wxString saveFailedText(const wxString& what, const wxString& file, const wxString& reason);
    static wxString readFailedText(const wxString& what, const wxString& file, const wxString& reason);
};
