#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <unistd.h>

/** Clicks and keys sent through XTEST, from a thread of their own while the
 *  main loop runs; the time each was sent is kept for the handler that sees
 *  its result. */
class XTestInput
{
public:
    XTestInput() : _display(XOpenDisplay(nullptr)) {}
    ~XTestInput()
    {
        if (_display)
            XCloseDisplay(_display);
    }
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    /** The pointer moved there first, and left a moment to settle, so that
     *  the click's time is the click's alone. */
    void click(int x, int y)
    {
        XTestFakeMotionEvent(_display, -1, x, y, CurrentTime);
        XSync(_display, False);
        usleep(30000);
        sent = std::chrono::steady_clock::now();
        XTestFakeButtonEvent(_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(_display, 1, False, CurrentTime);
        XFlush(_display);
    }

    void key(KeySym symbol)
    {
        KeyCode code = XKeysymToKeycode(_display, symbol);
        sent = std::chrono::steady_clock::now();
        XTestFakeKeyEvent(_display, code, True, CurrentTime);
        XTestFakeKeyEvent(_display, code, False, CurrentTime);
        XFlush(_display);
    }

    std::chrono::steady_clock::time_point sent;

private:
    Display* _display;
};
