/*
 * Drives the test process's own windows with real X input and reads their pixels, while the
 * calling thread goes on handling toolkit events. The waits and the input calls meet in pumpOnce,
 * which yields to the toolkit and then sleeps briefly. Input is sent by an xdotool process started
 * from a second thread; windows are found and captured over one X connection opened on first use.
 * The calls pump wxTheApp, so it must exist and they belong on its thread.
 */
#include "support/OwnWindows.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace swtest {

namespace {

void pumpOnce()
{
    // True makes a nested call return quietly when a yield is already under way.
    wxTheApp->Yield(true);
    wxMilliSleep(5);
}

const XDisplay& display()
{
    static XDisplay theDisplay;
    return theDisplay;
}

} // namespace

bool OwnWindows::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    wxStopWatch watch;
    while (!condition())
    {
        // The condition is asked once more at the deadline, so a change made by the last pump
        // still counts.
        if (watch.Time() > timeoutMs)
            return condition();
        pumpOnce();
    }
    return true;
}

XWindowInfo OwnWindows::window(const std::string& title, bool exact, int timeoutMs)
{
    XWindowInfo found;
    waitUntil(
        [&]() {
            for (const XWindowInfo& w : display().windows(getpid()))
                if (exact ? w.title == title : w.title.compare(0, title.size(), title) == 0)
                {
                    found = w;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

bool OwnWindows::waitUnmapped(const XWindowInfo& window, int timeoutMs)
{
    // A destroyed window counts as unmapped too, since info returns its default for an id it
    // cannot query.
    return waitUntil([&]() { return !display().info(window.id).mapped; }, timeoutMs);
}

bool OwnWindows::xdotool(const std::string& arguments, const std::function<void()>& during)
{
    std::atomic<bool> done(false);
    bool ok = false;
    std::thread runner([&]() {
        // The bare name would find this member again. ok is written before done is set and read
        // after the join.
        ok = swtest::xdotool(arguments);
        done = true;
    });
    while (!done)
    {
        pumpOnce();
        if (during)
            during();
    }
    runner.join();
    // what the server sent while the tool ran is handled before returning
    for (int i = 0; i < 4; ++i)
        pumpOnce();
    return ok;
}

void OwnWindows::pressKeys(const XWindowInfo& window, const std::string& keys)
{
    xdotool("windowfocus --sync " + std::to_string(window.id));
    xdotool("key " + keys);
}

void OwnWindows::click(wxWindow* control)
{
    wxPoint at = control->GetScreenPosition();
    wxSize size = control->GetSize();
    xdotool("mousemove " + std::to_string(at.x + size.x / 2) + " " + std::to_string(at.y + size.y / 2) +
            " sleep 0.1 click 1");
}

void OwnWindows::type(wxTextCtrl* field, const std::string& text, bool enter)
{
    // the keyboard goes to the field's window, and within it to the field
    wxWindow* top = wxGetTopLevelParent(field);
    for (const XWindowInfo& w : display().windows(getpid()))
        if (w.title == std::string(top->GetLabel().utf8_str()))
            xdotool("windowfocus --sync " + std::to_string(w.id));
    field->SetFocus();
    field->SelectAll();
    waitUntil([&]() { return field->HasFocus(); }, 2000);
    xdotool("key --clearmodifiers ctrl+a BackSpace");
    xdotool("type --delay 20 -- '" + text + "'");
    if (enter)
        xdotool("key Return");
}

void OwnWindows::drag(const XWindowInfo& window, int x0, int y0, int x1, int y1, int steps,
                      const std::function<void()>& during)
{
    std::string id = std::to_string(window.id);
    xdotool("mousemove --window " + id + " " + std::to_string(x0) + " " + std::to_string(y0) + " mousedown 1", during);
    for (int i = 1; i <= steps; ++i)
    {
        // Each point is computed from the start, so rounding does not add up and the last move
        // lands on (x1, y1): from 10 to 110 in 20 steps, x goes 15, 20 and so on to 110.
        int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
        xdotool("mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y), during);
    }
    xdotool("mouseup 1", during);
}

XImage OwnWindows::capture(const XWindowInfo& window)
{
    // a frame or two after the last change, so the picture is the new one
    wxStopWatch watch;
    while (watch.Time() < 150)
        pumpOnce();
    return display().capture(window.id);
}

} // namespace swtest
