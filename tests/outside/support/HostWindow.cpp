/*
 * Gets an X11 window from OSG's graphics context factory once the display answers, and gives tests
 * the means to compare images. Its X id and a sync on its connection let a second connection look
 * at the same window. The image helpers go by the first three bytes of a pixel and count the
 * pixels near a colour or unlike another image, so a test can allow for small differences.
 */
#include "support/HostWindow.h"

#include "support/XWindow.h"

#include <osgViewer/api/X11/GraphicsWindowX11>

#include <cstdlib>

namespace outsidetest {

osg::ref_ptr<osgViewer::GraphicsWindow> createHostWindow(int x, int y, int width, int height,
                                                         const std::string& title)
{
    osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
    traits->readDISPLAY();
    // Only fills in what DISPLAY left open, so it has to follow readDISPLAY().
    traits->setUndefinedScreenDetailsToDefaultScreen();
    traits->x = x;
    traits->y = y;
    traits->width = width;
    traits->height = height;
    traits->windowDecoration = false;
    traits->doubleBuffer = true;
    traits->windowName = title;
    // a display busy with clients that just went may refuse a connection
    // for a moment: wait for it, then ask once
    if (!swtest::waitForDisplay())
        return nullptr;
    osg::ref_ptr<osg::GraphicsContext> context = osg::GraphicsContext::createGraphicsContext(traits.get());
    // Null when no context was made or when it is no viewer window. The returned reference keeps
    // the window alive once `context` goes.
    return dynamic_cast<osgViewer::GraphicsWindow*>(context.get());
}

unsigned long xWindowId(osgViewer::GraphicsWindow* window)
{
    osgViewer::GraphicsWindowX11* x11 = dynamic_cast<osgViewer::GraphicsWindowX11*>(window);
    return x11 ? static_cast<unsigned long>(x11->getWindow()) : 0ul;
}

void syncWithDisplay(osgViewer::GraphicsWindow* window)
{
    // XSync waits for the server to work through the requests, where a flush would only send them;
    // False leaves the queued events in place.
    if (osgViewer::GraphicsWindowX11* x11 = dynamic_cast<osgViewer::GraphicsWindowX11*>(window))
        XSync(x11->getDisplay(), False);
}

const unsigned char* pixel(const osg::Image& image, int x, int y)
{
    return image.data(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
}

std::size_t countNear(const osg::Image& image, int r, int g, int b, int tolerance)
{
    std::size_t count = 0;
    for (int y = 0; y < image.t(); ++y)
        for (int x = 0; x < image.s(); ++x)
        {
            const unsigned char* p = pixel(image, x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance)
                ++count;
        }
    return count;
}

std::size_t countDiffering(const osg::Image& a, const osg::Image& b, int tolerance)
{
    // Without equal sizes no pixels can be paired, so all of `a` counts as differing: 4 by 3
    // against 4 by 4 gives 12.
    if (a.s() != b.s() || a.t() != b.t())
        return static_cast<std::size_t>(a.s() * a.t());
    std::size_t count = 0;
    for (int y = 0; y < a.t(); ++y)
        for (int x = 0; x < a.s(); ++x)
        {
            const unsigned char* p = pixel(a, x, y);
            const unsigned char* q = pixel(b, x, y);
            // One channel is enough: with a tolerance of 8, 100 against 109 counts and 100 against
            // 108 does not.
            if (std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance ||
                std::abs(p[2] - q[2]) > tolerance)
                ++count;
        }
    return count;
}

} // namespace outsidetest
