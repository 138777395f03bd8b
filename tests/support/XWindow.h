#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace swtest {

/** A top-level window of the X display, as the tests see it from outside. */
struct XWindowInfo
{
    unsigned long id = 0;
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;
    bool mapped = false;
};

/** RGB pixels of a window, row by row from the top. */
struct XImage
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    /** Pixels whose colour differs from (r, g, b) by more than `tolerance`. */
    size_t countDiffering(int r, int g, int b, int tolerance) const;
    /** Pixels within `tolerance` of (r, g, b). */
    size_t countNear(int r, int g, int b, int tolerance) const;
};

/** Access to the display named by $DISPLAY. */
class XDisplay
{
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool valid() const { return _display != nullptr; }

    /** Top-level windows whose _NET_WM_PID is `pid` (every one when 0). */
    std::vector<XWindowInfo> windows(pid_t pid = 0, bool mappedOnly = true) const;
    /** Waits up to `timeoutMs` for a mapped window of `pid` whose title
     *  matches exactly (or contains `title` when `exact` is false). */
    XWindowInfo waitForWindow(pid_t pid, const std::string& title, bool exact, int timeoutMs) const;
    /** Waits for a window of `pid` for which `predicate` holds. */
    template <class Predicate>
    XWindowInfo waitFor(pid_t pid, Predicate predicate, int timeoutMs) const;

    XWindowInfo info(unsigned long id) const;
    /** The process of the X client that made the window, as the X server
     *  knows it: also for windows that name no process of their own (OSG's).
     *  0 when the server cannot say. */
    pid_t clientPid(unsigned long id) const;
    /** Every top-level window of `pid`, mapped or not, one per line. */
    std::string describe(pid_t pid) const;
    /** Asks the window to close, as a window manager's close box does
     *  (WM_DELETE_WINDOW). */
    void requestClose(unsigned long id) const;
    XImage capture(unsigned long id) const;
    /** The part of the window from its top left corner `width` x `height`
     *  (clipped to the window): a picture taken often costs less. */
    XImage capture(unsigned long id, int width, int height) const;
    /** Screen size. */
    int screenWidth() const;
    int screenHeight() const;

private:
    void* _display = nullptr;
};

/** Waits until the display named by $DISPLAY accepts a connection, and
 *  keeps that connection open for the rest of the process: an X server
 *  resets when its last client leaves, and refuses connections while it
 *  does, so a test that closes its last window and opens the next one
 *  would otherwise meet a display that is not there. False when the
 *  display still refuses after `timeoutMs`. This is the only wait a test
 *  may put before making a window: a window or viewer that then cannot be
 *  made is a failure. */
bool waitForDisplay(int timeoutMs = 10000);

/** Runs xdotool with the given arguments; true when it succeeded. */
bool xdotool(const std::string& arguments);

/** Sleeps for `ms` milliseconds. */
void pause(int ms);

/** Asks `condition` every 50 ms until it holds, for up to `timeoutMs`: a
 *  program under test, slower on a busy machine or under the sanitizers,
 *  answers when it does, never at a fixed moment. True when it held. */
template <class Condition>
bool eventually(Condition condition, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 50)
    {
        if (condition())
            return true;
        pause(50);
    }
    return condition();
}

template <class Predicate>
XWindowInfo XDisplay::waitFor(pid_t pid, Predicate predicate, int timeoutMs) const
{
    for (int waited = 0; waited <= timeoutMs; waited += 50)
    {
        for (const XWindowInfo& window : windows(pid))
            if (predicate(window))
                return window;
        pause(50);
    }
    return XWindowInfo();
}

} // namespace swtest
