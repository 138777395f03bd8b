/*
 * Looks at X windows from outside any toolkit: lists them by process, reads their titles, places
 * and pixels, and asks them to close. XDisplay owns one connection, opened after waitForDisplay
 * has secured another that stays open. Without a connection its methods return empty or zero
 * results. Listing walks down from the root window to find clients, then info fills in each one.
 * Windows may vanish between two requests, so X errors are swallowed and the calls' return values
 * decide what happens.
 */
#include "support/XWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

namespace swtest {

namespace {

Display* dpy(void* display)
{
    return static_cast<Display*>(display);
}

// Xlib's default handler ends the process on an error such as a bad window id. With this one the
// failed call returns its failure value instead. The handler applies to the whole process, not to
// one connection.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::string windowTitle(Display* display, Window window)
{
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    // A window without this property still yields Success but leaves data null, hence both tests;
    // the older WM_NAME is then read through XFetchName.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data)
    {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name)
    {
        title = name;
        XFree(name);
    }
    return title;
}

pid_t windowPid(Display* display, Window window)
{
    Atom netPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, netPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data)
    {
        // Xlib hands back 32-bit property items as an array of longs, even where a long has 64
        // bits, so the value is read as an unsigned long.
        if (count == 1)
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

int channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // Scales the channel to 0..255 whatever its width: with mask 0xF800 the shift is 11 and max is
    // 31, so a value of 31 gives 255 and 16 gives 131.
    unsigned long value = (pixel & mask) >> shift;
    unsigned long max = mask >> shift;
    return static_cast<int>(value * 255 / max);
}

} // namespace

size_t XImage::countDiffering(int r, int g, int b, int tolerance) const
{
    size_t count = 0;
    // One channel out of tolerance is enough for a pixel to differ, so countNear, the complement,
    // needs all three within it.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (std::abs(rgb[i] - r) > tolerance || std::abs(rgb[i + 1] - g) > tolerance ||
            std::abs(rgb[i + 2] - b) > tolerance)
            ++count;
    return count;
}

size_t XImage::countNear(int r, int g, int b, int tolerance) const
{
    return rgb.size() / 3 - countDiffering(r, g, b, tolerance);
}

XDisplay::XDisplay()
{
    // Waiting first leaves a kept connection open, so closing this one later does not make the
    // server reset.
    if (waitForDisplay())
        _display = XOpenDisplay(nullptr);
    XSetErrorHandler(ignoreErrors);
}

XDisplay::~XDisplay()
{
    if (_display)
        XCloseDisplay(dpy(_display));
}

namespace {

/** The client windows at and below `window`: those that carry a process id.
 *  A window manager puts them inside frames of its own. */
void collectClients(Display* display, Window window, int depth, std::vector<Window>& clients)
{
    // The walk stops at the first window with a process id, so child windows inside a client are
    // not listed as windows of their own.
    if (windowPid(display, window) != 0)
    {
        clients.push_back(window);
        return;
    }
    if (depth == 0)
        return;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        collectClients(display, children[i], depth - 1, clients);
    if (children)
        XFree(children);
}

} // namespace

std::vector<XWindowInfo> XDisplay::windows(pid_t pid, bool mappedOnly) const
{
    std::vector<XWindowInfo> result;
    if (!_display)
        return result;
    Display* display = dpy(_display);
    XSync(display, False);
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return result;
    for (unsigned int i = 0; i < count; ++i)
    {
        std::vector<Window> clients;
        // Looks at the root's child and up to three levels below it, which leaves room for a
        // window manager's nested frames.
        collectClients(display, children[i], 3, clients);
        // windows of a process that names no process id (OSG's own windows)
        if (clients.empty() && pid == 0)
            clients.push_back(children[i]);
        for (Window window : clients)
        {
            if (pid && windowPid(display, window) != pid)
                continue;
            // A window that vanished since the listing comes back unmapped, so the mapped-only
            // listing drops it.
            XWindowInfo info = this->info(window);
            if (!mappedOnly || info.mapped)
                result.push_back(info);
        }
    }
    if (children)
        XFree(children);
    return result;
}

XWindowInfo XDisplay::waitForWindow(pid_t pid, const std::string& title, bool exact, int timeoutMs) const
{
    return waitFor(
        pid,
        [&](const XWindowInfo& w) { return exact ? w.title == title : w.title.find(title) != std::string::npos; },
        timeoutMs);
}

XWindowInfo XDisplay::info(unsigned long id) const
{
    XWindowInfo info;
    if (!_display)
        return info;
    Display* display = dpy(_display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, id, &attributes))
        return info;
    info.id = id;
    info.title = windowTitle(display, id);
    Window child;
    // The attributes give a position relative to the parent, which may be a frame; translating the
    // window's own origin gives its place on the screen.
    XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &info.x, &info.y, &child);
    info.width = attributes.width;
    info.height = attributes.height;
    // IsViewable also requires every ancestor to be mapped, so a window inside a hidden frame does
    // not count.
    info.mapped = attributes.map_state == IsViewable;
    return info;
}

pid_t XDisplay::clientPid(unsigned long id) const
{
    if (!_display)
        return 0;
    XResClientIdSpec spec;
    spec.client = id;
    spec.mask = XRES_CLIENT_ID_PID_MASK;
    long count = 0;
    XResClientIdValue* values = nullptr;
    if (XResQueryClientIds(dpy(_display), 1, &spec, &count, &values) != Success)
        return 0;
    pid_t pid = 0;
    // Stops at the first process id the server reports; a negative answer, meaning none is known,
    // becomes 0 below.
    for (long i = 0; i < count && !pid; ++i)
        if (values[i].spec.mask & XRES_CLIENT_ID_PID_MASK)
            pid = XResGetClientPid(&values[i]);
    XResClientIdsDestroy(count, values);
    return pid > 0 ? pid : 0;
}

std::string XDisplay::describe(pid_t pid) const
{
    std::string text;
    for (const XWindowInfo& w : windows(pid, false))
        text += std::to_string(w.id) + " '" + w.title + "' " + std::to_string(w.x) + "," + std::to_string(w.y) + " " +
                std::to_string(w.width) + "x" + std::to_string(w.height) + (w.mapped ? " mapped\n" : " unmapped\n");
    return text;
}

void XDisplay::requestClose(unsigned long id) const
{
    if (!_display)
        return;
    Display* display = dpy(_display);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. That client decides whether to close.
    XSendEvent(display, id, False, NoEventMask, &event);
    XFlush(display);
}

XImage XDisplay::capture(unsigned long id) const
{
    // The oversized limits are cut down to the window's own size by the other overload.
    return capture(id, INT_MAX, INT_MAX);
}

XImage XDisplay::capture(unsigned long id, int width, int height) const
{
    XImage image;
    if (!_display)
        return image;
    Display* display = dpy(_display);
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, id, &attributes))
        return image;
    width = std::min(width, attributes.width);
    height = std::min(height, attributes.height);
    if (width <= 0 || height <= 0)
        return image;
    ::XImage* x = XGetImage(display, id, 0, 0, width, height, AllPlanes, ZPixmap);
    // The server refuses the image when, for example, the window is not viewable. The size is set
    // only after this test, so a failed capture keeps width and height 0.
    if (!x)
        return image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y)
        for (int xx = 0; xx < image.width; ++xx)
        {
            unsigned long pixel = XGetPixel(x, xx, y);
            // Three bytes per pixel with no row padding: in a picture 100 wide, pixel (5, 2)
            // starts at (2 * 100 + 5) * 3 = 615.
            unsigned char* p = &image.rgb[(static_cast<size_t>(y) * image.width + xx) * 3];
            p[0] = static_cast<unsigned char>(channel(pixel, x->red_mask));
            p[1] = static_cast<unsigned char>(channel(pixel, x->green_mask));
            p[2] = static_cast<unsigned char>(channel(pixel, x->blue_mask));
        }
    XDestroyImage(x);
    return image;
}

int XDisplay::screenWidth() const
{
    return _display ? DisplayWidth(dpy(_display), DefaultScreen(dpy(_display))) : 0;
}

int XDisplay::screenHeight() const
{
    return _display ? DisplayHeight(dpy(_display), DefaultScreen(dpy(_display))) : 0;
}

bool waitForDisplay(int timeoutMs)
{
    // held until the process ends: the server never runs out of clients
    static Display* kept = nullptr;
    // Once a connection is kept, later calls return at once. A timeout of 100 allows tries at 0,
    // 50 and 100 ms, with the deadline tested after each failed try.
    for (int waited = 0; !kept; waited += 50)
    {
        kept = XOpenDisplay(nullptr);
        if (kept)
            break;
        if (waited >= timeoutMs)
            return false;
        pause(50);
    }
    return true;
}

bool xdotool(const std::string& arguments)
{
    std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    // The shell splits the arguments, and only exit status 0 counts as success, so a missing
    // xdotool gives false.
    return std::system(command.c_str()) == 0;
}

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace swtest
