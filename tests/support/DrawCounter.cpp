#include "support/DrawCounter.h"

#include "support/XWindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace swtest {

namespace {

Display* dpy(void* display)
{
    return static_cast<Display*>(display);
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

/** A damage record on `window` and on every window under it. */
void watchTree(Display* display, Window window)
{
    XDamageCreate(display, window, XDamageReportNonEmpty);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        watchTree(display, children[i]);
    if (children)
        XFree(children);
}

} // namespace

DrawCounter::DrawCounter(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &_eventBase, &errorBase))
    {
        XCloseDisplay(display);
        return;
    }
    // a subwindow may go away while it is walked
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    watchTree(display, window);
    XSync(display, False);
    XSetErrorHandler(previous);
    _display = display;
}

DrawCounter::~DrawCounter()
{
    // the damage records go with the connection
    if (_display)
        XCloseDisplay(dpy(_display));
}

void DrawCounter::countPending()
{
    Display* display = dpy(_display);
    while (XPending(display))
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != _eventBase + XDamageNotify)
            continue;
        // reported once until taken: taken now, the next draw reports again
        XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent*>(&event)->damage, None, None);
        ++_draws;
    }
}

int DrawCounter::waitForDraws(int draws, int timeoutMs)
{
    if (!_display)
        return 0;
    eventually(
        [&]() {
            countPending();
            return _draws >= draws;
        },
        timeoutMs);
    return _draws;
}

} // namespace swtest
