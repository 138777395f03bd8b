/*
 * Adapts the canvas to the calls OSG's viewer makes on a graphics window. Context, buffer swap,
 * focus and pointer calls go to the canvas, while decoration and rectangle go to the top-level
 * frame around it. Code that needs the canvas tests the weak reference first, which turns null
 * when the canvas is destroyed. Realizing creates nothing and only sets a flag, because the canvas
 * already owns its context.
 */
#include "viewer/wxOsgGraphicsWindow.h"

#include "viewer/wxOsgGLCanvas.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

wxOsgGraphicsWindow::wxOsgGraphicsWindow(wxOsgGLCanvas* canvas) : _canvas(canvas)
{
    _traits = new osg::GraphicsContext::Traits(osg::DisplaySettings::instance().get());
    wxSize size = canvas->GetClientSize();
    _traits->x = 0;
    _traits->y = 0;
    _traits->width = std::max(size.x, 1);
    _traits->height = std::max(size.y, 1);
    _traits->windowDecoration = true;
    _traits->doubleBuffer = true;

    setState(new osg::State);
    getState()->setGraphicsContext(this);
    // An ID of its own keeps the GL objects OSG caches per context apart from those of other
    // contexts.
    getState()->setContextID(osg::GraphicsContext::createNewContextID());
    // Must follow the traits, whose rectangle it copies into the event queue as the range for
    // mouse positions.
    getEventQueue()->syncWindowRectangleWithGraphicsContext();
}

wxOsgGraphicsWindow::~wxOsgGraphicsWindow() = default;

bool wxOsgGraphicsWindow::valid() const
{
    return _canvas != nullptr;
}

bool wxOsgGraphicsWindow::realizeImplementation()
{
    _realized = _canvas != nullptr;
    return _realized;
}

bool wxOsgGraphicsWindow::isRealizedImplementation() const
{
    return _realized && _canvas != nullptr;
}

void wxOsgGraphicsWindow::closeImplementation()
{
    _realized = false;
}

bool wxOsgGraphicsWindow::readyToDraw() const
{
    return _canvas && _canvas->IsShownOnScreen();
}

bool wxOsgGraphicsWindow::makeCurrentImplementation()
{
    return _canvas && _canvas->makeCurrent();
}

bool wxOsgGraphicsWindow::releaseContextImplementation()
{
    // Nothing is unbound: the context stays current on this thread, and the call still reports
    // success.
    return true;
}

void wxOsgGraphicsWindow::swapBuffersImplementation()
{
    if (readyToDraw())
        _canvas->SwapBuffers();
}

void wxOsgGraphicsWindow::grabFocus()
{
    if (_canvas)
        _canvas->SetFocus();
}

void wxOsgGraphicsWindow::grabFocusIfPointerInWindow()
{
    if (_canvas && wxFindWindowAtPoint(wxGetMousePosition()) == _canvas)
        _canvas->SetFocus();
}

void wxOsgGraphicsWindow::useCursor(bool cursorOn)
{
    if (_canvas)
        _canvas->useCursor(cursorOn);
}

void wxOsgGraphicsWindow::setWindowName(const std::string&)
{
    // the viewer window's title follows its own rule
}

bool wxOsgGraphicsWindow::setWindowDecorationImplementation(bool flag)
{
    wxTopLevelWindow* frame = _canvas ? wxDynamicCast(wxGetTopLevelParent(_canvas), wxTopLevelWindow) : nullptr;
    if (!frame)
        return false;
    // The flag is inverted: no decoration means full screen.
    frame->ShowFullScreen(!flag);
    return true;
}

bool wxOsgGraphicsWindow::setWindowRectangleImplementation(int x, int y, int width, int height)
{
    wxTopLevelWindow* frame = _canvas ? wxDynamicCast(wxGetTopLevelParent(_canvas), wxTopLevelWindow) : nullptr;
    if (!frame)
        return false;
    // A full-screen frame keeps its size, yet the request still counts as handled.
    if (!frame->IsFullScreen())
        frame->SetSize(x, y, width, height);
    return true;
}
