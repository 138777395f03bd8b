/*
 * A worker thread opens its own X connection and queries GLX over it; start() launches the thread,
 * and stop() joins it and then closes the connection.
 */
#include "viewer/GLDriverWarmup.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <thread>

namespace {

std::thread warming;
Display* connection = nullptr;

} // namespace

void GLDriverWarmup::start()
{
    // While the thread is joinable the test stops there, so `connection` is not read as the worker
    // may be writing it.
    if (warming.joinable() || connection)
        return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return;
    warming = std::thread([]() {
        Display* opened = XOpenDisplay(nullptr);
        if (!opened)
            return;
        int errorBase = 0, eventBase = 0;
        // the first question to a display's GLX makes its screens, and
        // with them loads the driver
        if (glXQueryExtension(opened, &errorBase, &eventBase))
            glXQueryExtensionsString(opened, DefaultScreen(opened));
        connection = opened;
    });
}

void GLDriverWarmup::stop()
{
    if (warming.joinable())
        warming.join();
    if (connection)
        XCloseDisplay(connection);
    connection = nullptr;
}
