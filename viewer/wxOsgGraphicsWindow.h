#pragma once

#include <osgViewer/GraphicsWindow>

#include <wx/weakref.h>

class wxOsgGLCanvas;

/** The GL canvas of the viewer window seen as an OSG graphics window: the
 *  viewer makes the canvas's context current and swaps its buffers, and the
 *  canvas feeds its mouse, keyboard and size events into the event queue.
 *  The canvas may be destroyed before the viewer lets go of this window: from
 *  then on every call does nothing. */
class wxOsgGraphicsWindow : public osgViewer::GraphicsWindow
{
public:
    explicit wxOsgGraphicsWindow(wxOsgGLCanvas* canvas);

    bool valid() const override;
    bool realizeImplementation() override;
    bool isRealizedImplementation() const override;
    void closeImplementation() override;
    bool makeCurrentImplementation() override;
    bool releaseContextImplementation() override;
    void swapBuffersImplementation() override;

    void grabFocus() override;
    void grabFocusIfPointerInWindow() override;
    void useCursor(bool cursorOn) override;
    void setWindowName(const std::string& name) override;

    /** Full screen is a matter of the frame around the canvas. */
    bool setWindowDecorationImplementation(bool flag) override;
    bool setWindowRectangleImplementation(int x, int y, int width, int height) override;

    /** Frames are drawn only once the canvas is on the screen. */
    bool readyToDraw() const;

protected:
    ~wxOsgGraphicsWindow() override;

private:
    wxWeakRef<wxOsgGLCanvas> _canvas;
    bool _realized = false;
};
