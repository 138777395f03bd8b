#pragma once

#include <wx/string.h>

class wxTopLevelWindow;

/** Writes a window's "Shown", "Maximized" and "FrameSize" entries under
 *  `group` (a path ending with "/") and flushes the configuration. */
void saveWindowGeometry(wxTopLevelWindow* window, const wxString& group);

/** Reads and applies the entries written by saveWindowGeometry. With
 *  `positionOnly` the window keeps its own size. A rectangle is clipped to
 *  the desktop's client area; damaged entries leave the window as it is. */
void restoreWindowGeometry(wxTopLevelWindow* window, const wxString& group, bool positionOnly);
