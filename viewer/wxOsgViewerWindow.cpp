/*
 * A frame whose single GL canvas fills the client area and whose title follows its outer size.
 * setCameraGroup() joins the two sides by giving the canvas's graphics window to the first
 * camera's render surface. Closing is left to the handler if one is set and the close may be
 * refused.
 */
#include "viewer/wxOsgViewerWindow.h"

#include "viewer/wxOsgGLCanvas.h"
#include "viewer/wxOsgGraphicsWindow.h"

#include <osgProducer/CameraGroup.h>

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(wxOsgViewerWindow, wxFrame)
    EVT_SIZE(wxOsgViewerWindow::onSize)
    EVT_CLOSE(wxOsgViewerWindow::onClose)
wxEND_EVENT_TABLE()

wxOsgViewerWindow::wxOsgViewerWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& position, const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style)
{
    _canvas = new wxOsgGLCanvas(this, wxID_ANY);
}

void wxOsgViewerWindow::setCameraGroup(osgProducer::CameraGroup* cameras)
{
    // Kept as a plain pointer without ownership, even when the group is null or has no cameras.
    _cameraGroup = cameras;
    if (!cameras || cameras->getNumberOfCameras() == 0)
        return;
    osgProducer::RenderSurface* surface = cameras->getCamera(0)->getRenderSurface();
    surface->fullScreen(false);
    surface->setWindow(_canvas->getGraphicsWindow());
}

void wxOsgViewerWindow::setAppName(const wxString& appName)
{
    _appName = appName;
    updateTitle();
}

void wxOsgViewerWindow::updateTitle()
{
    if (_appName.empty())
    {
        SetTitle(wxEmptyString);
        return;
    }
    wxSize size = GetSize();
    SetTitle(_appName + wxString::Format(" - %i x %i", size.x, size.y));
}

void wxOsgViewerWindow::waitUntilOnScreen(int timeoutMs)
{
    wxStopWatch watch;
    while (!_canvas->IsShownOnScreen() && watch.Time() < timeoutMs)
    {
        // Pending events must be dispatched here, or the window would not get shown while this
        // loop runs. On timeout the method simply returns.
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

void wxOsgViewerWindow::onSize(wxSizeEvent&)
{
    updateTitle();
    // the event stops here, so the canvas is fitted by hand
    if (_canvas)
        _canvas->SetSize(GetClientSize());
}

void wxOsgViewerWindow::onClose(wxCloseEvent& event)
{
    // A close that cannot be vetoed bypasses the handler and destroys the window directly.
    if (_closeHandler && event.CanVeto())
    {
        event.Veto();
        _closeHandler();
        return;
    }
    Destroy();
}
