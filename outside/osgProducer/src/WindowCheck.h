#pragma once

#include <osgViewer/GraphicsWindow>

namespace osgProducer {

/** True when `window` really is on its display with a size. osgViewer makes
 *  a screen's window from the screen's settings, read over a connection of
 *  their own; when the display refuses that one (a server at its limit of
 *  clients, or one going away) the settings come back empty and the window
 *  is asked for with no size. The server refuses it, osgViewer carries on
 *  with it all the same, and the driver then draws a whole screen into the
 *  empty buffer it made for it. Only the server can tell: it is asked,
 *  before any draw thread shares the window's connection. A window of
 *  another windowing system (a host's canvas) is taken as it is. */
bool isOnScreen(osgViewer::GraphicsWindow* window);

} // namespace osgProducer
