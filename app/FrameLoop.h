#pragma once

#include "viewer/wxOsgViewerWindow.h"

#include <osg/ref_ptr>
#include <osgProducer/Viewer.h>

#include <wx/string.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <memory>

class Scenewright;

/** The viewer and the frame loop of the main frame: the viewer is made from
 *  the display settings kept in the configuration, renders into the viewer
 *  window (or the windows of a camera configuration file), and draws one
 *  frame per tick of the 5 ms frame timer. */
class FrameLoop
{
public:
    explicit FrameLoop(Scenewright& frame);
    ~FrameLoop();

    osgProducer::Viewer* getViewer() const { return _viewer.get(); }
    wxOsgViewerWindow* getViewerWindow() const { return _viewerWindow; }

    /** A viewer of its own: in the viewer window, or with `configFile` in
     *  the windows of that camera configuration. */
    void createViewer(const wxString* configFile);
    /** A viewer made from the camera configuration file `path`. */
    void loadCameraConfig(const wxString& path);
    /** One frame; false when the view asked to end the run. */
    bool stepFrame();
    /** Draws the scene read while the toolkit started once, before the
     *  rest of the editor is made. */
    void showPreloadedScene();

    /** The frame timer starts: a frame every 5 ms from now on. */
    void start();
    /** The frame timer stops for good. */
    void stop();

private:
    void onTimer(wxTimerEvent& event);

    Scenewright& _frame;
    osg::ref_ptr<osgProducer::Viewer> _viewer;
    wxWeakRef<wxOsgViewerWindow> _viewerWindow;
    wxString _cameraConfigFile;
    std::unique_ptr<wxTimer> _timer;
    /** When the next frame is to start: the frames keep to a 5 ms schedule. */
    std::chrono::steady_clock::time_point _nextFrameDue;
};
