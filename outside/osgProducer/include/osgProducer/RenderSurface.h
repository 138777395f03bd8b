#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>
#include <osgViewer/GraphicsWindow>

namespace osgProducer {

/** The drawable surface of one camera: either a window the viewer opens itself
 *  or a graphics window the host program gives it (a GL canvas of its own GUI,
 *  wrapped as an osgViewer::GraphicsWindow). */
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

    /** Full screen on or off; before realisation this only records the wish. */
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
    int _savedX = 0, _savedY = 0, _savedWidth = 0, _savedHeight = 0;
    bool _savedDecoration = true;
};

} // namespace osgProducer
