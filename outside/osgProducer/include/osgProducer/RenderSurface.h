#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>
#include <osgViewer/GraphicsWindow>

#include <string>

namespace osgProducer {

/** The drawable surface of one camera: either a window the viewer opens itself
 *  or a graphics window the host program gives it (a GL canvas of its own GUI,
 *  wrapped as an osgViewer::GraphicsWindow whose makeCurrent and swapBuffers
 *  go to the canvas, and into whose event queue the host pushes its mouse,
 *  keyboard and resize events). */
class RenderSurface : public osg::Referenced
{
public:
    RenderSurface();

    /** Render into a window owned by the host program instead of opening one.
     *  Must be called before the viewer is realised. */
    void setWindow(osgViewer::GraphicsWindow* window);
    osgViewer::GraphicsWindow* getWindow() const { return _window.get(); }

    /** True when the host program gave the window (setWindow). */
    bool isEmbedded() const { return _embedded; }

    /** Where a window the viewer opens itself goes, in screen pixels; without
     *  a rectangle such a window covers the screen. Before realisation only. */
    void setWindowRectangle(int x, int y, int width, int height);
    bool hasWindowRectangle() const { return _width > 0 && _height > 0; }
    void getWindowRectangle(int& x, int& y, int& width, int& height) const;

    /** Title of a window the viewer opens itself. */
    void setWindowName(const std::string& name) { _windowName = name; }
    const std::string& getWindowName() const { return _windowName; }

    /** Full screen on or off. The window loses its decoration and covers its
     *  screen; switching off brings back the rectangle and decoration it had.
     *  Before the surface has a window this only records the wish. */
    void fullScreen(bool flag);
    bool isFullScreen() const { return _fullScreen; }

    /** Called by the viewer when it made or adopted the surface's window. */
    void attach(osgViewer::GraphicsWindow* window);

protected:
    ~RenderSurface() override;

private:
    void applyFullScreen();

    osg::ref_ptr<osgViewer::GraphicsWindow> _window;
    bool _embedded = false;
    bool _fullScreen = false;
    int _x = 0, _y = 0, _width = 0, _height = 0;
    std::string _windowName;
    int _savedX = 0, _savedY = 0, _savedWidth = 0, _savedHeight = 0;
    bool _savedDecoration = true;
};

} // namespace osgProducer
