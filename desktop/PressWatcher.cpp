/*
 * Watches raw input on a private X connection and sets a flag. The constructor opens the display,
 * makes the wake descriptor and selects the events, and starts the thread only if all of that
 * worked. From then on the thread alone uses the connection, sleeping in poll until the display or
 * the destructor has something for it. The destructor wakes and joins it before closing what it
 * uses.
 */
#include "desktop/PressWatcher.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

struct PressWatcher::Connection
{
    Display* display = nullptr;
    int inputExtension = -1;
};

namespace {

/** Asks the display for the raw key and button presses of every device,
 *  whichever window has the focus; false when it has no input extension 2. */
bool selectRawPresses(Display* display, int& inputExtension)
{
    int event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &inputExtension, &event, &error))
        return false;
    int major = 2, minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success)
        return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // Sends the buffered request now and waits until the server has handled it.
    XSync(display, False);
    return true;
}

} // namespace

PressWatcher::PressWatcher(const std::string& display) : _connection(new Connection)
{
    _connection->display = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!_connection->display)
        return;
    // Lets the destructor end a poll that has no timeout of its own.
    _wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_wake < 0 || !selectRawPresses(_connection->display, _connection->inputExtension))
        return;
    _thread = std::thread([this]() { watch(); });
}

PressWatcher::~PressWatcher()
{
    if (_thread.joinable())
    {
        const std::uint64_t one = 1;
        if (::write(_wake, &one, sizeof one) < 0)
        {
            // the thread still ends at its next look at the display
        }
        _thread.join();
    }
    if (_wake >= 0)
        ::close(_wake);
    if (_connection->display)
        XCloseDisplay(_connection->display);
}

void PressWatcher::watch()
{
    Display* display = _connection->display;
    pollfd looks[2] = {{ConnectionNumber(display), POLLIN, 0}, {_wake, POLLIN, 0}};
    for (;;)
    {
        // Xlib may already have read events into its own queue, where poll cannot see them, so the
        // queue is emptied before each sleep.
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            // The event type in the cookie is enough; which key or button it was is not fetched.
            if (event.type == GenericEvent && event.xcookie.extension == _connection->inputExtension &&
                (event.xcookie.evtype == XI_RawKeyPress || event.xcookie.evtype == XI_RawButtonPress))
                _pressed = true;
        }
        if (::poll(looks, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (looks[1].revents)
            return;
        if (looks[0].revents & (POLLERR | POLLHUP | POLLNVAL))
            return;
    }
}
