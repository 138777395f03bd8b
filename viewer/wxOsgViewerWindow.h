#pragma once

#include <wx/frame.h>

#include <functional>

class wxOsgGLCanvas;

namespace osgProducer {
class CameraGroup;
}

/** The top-level window of the 3D view: a frame around the GL canvas that
 *  camera 0 of the viewer renders into. Its title is the application's name
 *  and its outer size ("Scenewright - 640 x 480"). */
class wxOsgViewerWindow : public wxFrame
{
public:
    wxOsgViewerWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                      const wxSize& size, long style);

    /** Camera 0 of `cameras` renders into this window, windowed. */
    void setCameraGroup(osgProducer::CameraGroup* cameras);
    osgProducer::CameraGroup* getCameraGroup() const { return _cameraGroup; }

    void setAppName(const wxString& appName);
    void updateTitle();

    wxOsgGLCanvas* getCanvas() const { return _canvas; }

    /** Called instead of destroying the window when the user closes it, so
     *  that the owner can end the run in order (it destroys the window). */
    void setCloseHandler(std::function<void()> handler) { _closeHandler = std::move(handler); }

    /** Lets the toolkit put the window on the screen before the first frame
     *  is drawn (a GL context needs a mapped window). */
    void waitUntilOnScreen(int timeoutMs = 2000);

private:
    void onSize(wxSizeEvent& event);
    void onClose(wxCloseEvent& event);

    osgProducer::CameraGroup* _cameraGroup = nullptr;
    wxString _appName;
    wxOsgGLCanvas* _canvas = nullptr;
    std::function<void()> _closeHandler;

    wxDECLARE_EVENT_TABLE();
};
