#pragma once

#include <osg/Image>
#include <osgViewer/GraphicsWindow>

#include <string>

namespace outsidetest {

/** A window as the host program would hand it to the viewer: made by the
 *  test, not by the viewer, at (x, y) with the given size. */
osg::ref_ptr<osgViewer::GraphicsWindow> createHostWindow(int x, int y, int width, int height,
                                                         const std::string& title);

/** The window's X id (0 when it is not an X window or not realised). */
unsigned long xWindowId(osgViewer::GraphicsWindow* window);

/** Waits until the display has done what the window's connection asked of
 *  it (a swap's picture included), so that another connection sees it. */
void syncWithDisplay(osgViewer::GraphicsWindow* window);

/** Pixel of an RGB image, x from the left and y from the bottom. */
const unsigned char* pixel(const osg::Image& image, int x, int y);

/** Pixels of the image within `tolerance` of (r, g, b) in every channel. */
std::size_t countNear(const osg::Image& image, int r, int g, int b, int tolerance);

/** Pixels where the two images differ by more than `tolerance`. */
std::size_t countDiffering(const osg::Image& a, const osg::Image& b, int tolerance);

} // namespace outsidetest
