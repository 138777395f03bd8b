/*
 * Keeps a window's rectangle and full-screen state, also while there is no window yet. setWindow()
 * takes a host's window and marks the surface embedded; attach() takes a window without touching
 * that mark and carries out a full-screen wish made earlier. The saved rectangle and decoration
 * are what leaving full screen goes back to.
 */
#include <osgProducer/RenderSurface.h>

namespace osgProducer {

RenderSurface::RenderSurface() = default;
RenderSurface::~RenderSurface() = default;

void RenderSurface::setWindow(osgViewer::GraphicsWindow* window)
{
    _window = window;
    _embedded = window != nullptr;
}

// Only stores the numbers; a window already open is not moved.
void RenderSurface::setWindowRectangle(int x, int y, int width, int height)
{
    _x = x;
    _y = y;
    _width = width;
    _height = height;
}

void RenderSurface::getWindowRectangle(int& x, int& y, int& width, int& height) const
{
    x = _x;
    y = _y;
    width = _width;
    height = _height;
}

void RenderSurface::attach(osgViewer::GraphicsWindow* window)
{
    _window = window;
    if (_fullScreen && _window.valid())
    {
        _window->getWindowRectangle(_savedX, _savedY, _savedWidth, _savedHeight);
        _savedDecoration = _window->getWindowDecoration();
        applyFullScreen();
    }
}

void RenderSurface::fullScreen(bool flag)
{
    if (flag == _fullScreen)
        return;
    if (flag && _window.valid())
    {
        // remember the windowed rectangle to come back to
        _window->getWindowRectangle(_savedX, _savedY, _savedWidth, _savedHeight);
        _savedDecoration = _window->getWindowDecoration();
    }
    // Set even without a window, so that attach() can act on it later.
    _fullScreen = flag;
    applyFullScreen();
}

void RenderSurface::applyFullScreen()
{
    if (!_window.valid())
        return;
    if (_fullScreen)
    {
        unsigned int width = 0, height = 0;
        osg::GraphicsContext::WindowingSystemInterface* wsi =
            osg::GraphicsContext::getWindowingSystemInterface();
        const osg::GraphicsContext::Traits* traits = _window->getTraits();
        if (wsi && traits)
            wsi->getScreenResolution(*traits, width, height);
        // Without a known screen size the window stays as it is, though the flag remains set.
        if (width == 0 || height == 0)
            return;
        _window->setWindowDecoration(false);
        _window->setWindowRectangle(0, 0, static_cast<int>(width), static_cast<int>(height));
    }
    else if (_savedWidth > 0 && _savedHeight > 0)
    {
        _window->setWindowDecoration(_savedDecoration);
        _window->setWindowRectangle(_savedX, _savedY, _savedWidth, _savedHeight);
    }
}

} // namespace osgProducer
