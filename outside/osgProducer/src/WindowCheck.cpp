/*
 * Judges an X11 window by the size the server reports, and other windows by their own valid().
 */
#include "WindowCheck.h"

#include <osgViewer/api/X11/GraphicsWindowX11>

namespace osgProducer {

bool isOnScreen(osgViewer::GraphicsWindow* window)
{
    if (!window)
        return false;
    auto* x11 = dynamic_cast<osgViewer::GraphicsWindowX11*>(window);
    if (!x11)
        return window->valid();
    Display* display = x11->getDisplay();
    Window id = x11->getWindow();
    if (!x11->valid() || !display || !id)
        return false;
    XWindowAttributes attributes;
    // A zero status means the query failed, so it is tested before the otherwise uninitialised
    // sizes are read.
    return XGetWindowAttributes(display, id, &attributes) != 0 && attributes.width > 0 && attributes.height > 0;
}

} // namespace osgProducer
