#pragma once

#include <osg/ref_ptr>

#include <wx/glcanvas.h>

#include <memory>

class wxOsgGraphicsWindow;

/** The GL canvas the viewer renders into. It owns the GL context and hands
 *  its input and size changes to the viewer's graphics window. */
class wxOsgGLCanvas : public wxGLCanvas
{
public:
    /** The pixel format follows OSG's display settings where the display
     *  supports it, the toolkit's defaults otherwise. */
    wxOsgGLCanvas(wxWindow* parent, wxWindowID id);
    ~wxOsgGLCanvas() override;

    wxOsgGraphicsWindow* getGraphicsWindow() const { return _graphicsWindow.get(); }

    bool makeCurrent();

    /** Hides or shows the pointer. */
    void useCursor(bool cursorOn);

private:
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onEraseBackground(wxEraseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void forwardKey(wxKeyEvent& event, bool pressed);
    void onMouseEnter(wxMouseEvent& event);
    void onMouseDown(wxMouseEvent& event);
    void onMouseUp(wxMouseEvent& event);
    void onMouseDoubleClick(wxMouseEvent& event);
    void onMouseMotion(wxMouseEvent& event);
    void onMouseWheel(wxMouseEvent& event);

    std::unique_ptr<wxGLContext> _context;
    osg::ref_ptr<wxOsgGraphicsWindow> _graphicsWindow;
    wxCursor _oldCursor;

    wxDECLARE_EVENT_TABLE();
};
