#pragma once

#include <wx/string.h>

#include <ctime>

/** Where the copy of a modified scene is kept for the next start after the
 *  program died: $XDG_DATA_HOME/scenewright/recovery (default
 *  ~/.local/share/scenewright/recovery), never beside the user's file.
 *  The folder holds the scene (OSG's binary format, which keeps every
 *  property its serializers know), the fields file beside it, and a small
 *  note naming the user's file and when the copy was made. */
class RecoveryFiles
{
public:
    /** The seconds of changes between two copies: 60, or the positive whole
     *  number in $SCENEWRIGHT_RECOVERY_SECONDS. */
    static int intervalSeconds();

    static wxString folder();
    /** The copy of the scene; the fields go beside it. */
    static wxString scenePath();

    /** Makes the folder (mode 0700: the scene is the user's alone). */
    static bool makeFolder(wxString* reason);
    /** Writes the note once the copy is whole: `userFile` (empty for a scene
     *  never saved) and `when`. Temporary file, then renamed. */
    static bool writeNote(const wxString& userFile, std::time_t when, wxString* reason);
    /** A copy left by a run that did not end: true with the user's file and
     *  the time it was made; false when there is none or its note is not
     *  one this program wrote. */
    static bool pending(wxString* userFile, std::time_t* when);
    /** Removes the copy, its fields and its note. */
    static void remove();
};
