#pragma once

#include "support/XWindow.h"

#include <functional>
#include <string>

class wxTextCtrl;
class wxWindow;

namespace swtest {

/** Real X input to, and pixels of, the windows of the test process itself.
 *  Everything here keeps the toolkit's event loop running while it waits,
 *  so the frame timer draws and the input is handled as it arrives. */
class OwnWindows
{
public:
    /** Pumps events until `condition` holds; false after `timeoutMs`. */
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

    /** A mapped top-level window of this process by its title (or the
     *  beginning of it when `exact` is false), waiting up to `timeoutMs`;
     *  an empty info (id 0) when none came. */
    static XWindowInfo window(const std::string& title, bool exact = true, int timeoutMs = 5000);
    /** True once the window of that title is no longer mapped. */
    static bool waitUnmapped(const XWindowInfo& window, int timeoutMs = 5000);

    /** Runs xdotool with `arguments` in a thread of its own while this
     *  thread pumps events; `during` runs on every pump. */
    static bool xdotool(const std::string& arguments, const std::function<void()>& during = nullptr);

    /** Gives the window the keyboard and presses `keys` ("F6", "Return"). */
    static void pressKeys(const XWindowInfo& window, const std::string& keys);
    /** Clicks the middle of a control with the first mouse button. */
    static void click(wxWindow* control);
    /** Replaces a text field's text by typing, then presses Return unless
     *  `enter` is false. */
    static void type(wxTextCtrl* field, const std::string& text, bool enter = true);
    /** Drags with the first button from (x0, y0) to (x1, y1) inside the
     *  window, in `steps` moves; `during` runs while it moves. */
    static void drag(const XWindowInfo& window, int x0, int y0, int x1, int y1, int steps = 20,
                     const std::function<void()>& during = nullptr);

    static XImage capture(const XWindowInfo& window);
};

} // namespace swtest
