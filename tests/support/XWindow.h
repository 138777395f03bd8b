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
    /** Every top-level window of `pid`, mapped or not, one per line. */
    std::string describe(pid_t pid) const;
    /** Asks the window to close, as a window manager's close box does
     *  (WM_DELETE_WINDOW). */
    void requestClose(unsigned long id) const;
    XImage capture(unsigned long id) const;
    /** Screen size. */
    int screenWidth() const;
    int screenHeight() const;

private:
    void* _display = nullptr;
};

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
