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
 *  window (or the windows of a camera configuration file), and draws a
 *  frame every 5 ms at most (SCENEWRIGHT_FRAME_INTERVAL in the environment
 *  sets other milliseconds; 0 draws frames one after another, as fast as
 *  the scene allows). A frame due when the one before ends is drawn once
 *  the toolkit has handled its input and repaints, not a timer tick later. */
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

    /** The frame timer starts: a frame every getInterval() ms from now on. */
    void start();
    /** The frame timer stops for good. */
    void stop();

    /** Milliseconds from the start of one frame to the start of the next;
     *  0: no pause, the next frame as soon as the toolkit is idle. */
    int getInterval() const { return _interval; }
    void setInterval(int milliseconds);
    /** The interval SCENEWRIGHT_FRAME_INTERVAL gives (0 to 1000 ms), else
     *  the default of 5 ms. */
    static int intervalFromEnvironment();

private:
    void onTimer(wxTimerEvent& event);
    void onIdle(wxIdleEvent& event);
    /** Draws a frame and plans the next one. */
    void runFrame();
    /** The next frame: on a timer when it is due later, else as soon as
     *  the toolkit is idle. */
    void scheduleNext(std::chrono::steady_clock::time_point started);

    Scenewright& _frame;
    osg::ref_ptr<osgProducer::Viewer> _viewer;
    wxWeakRef<wxOsgViewerWindow> _viewerWindow;
    wxString _cameraConfigFile;
    std::unique_ptr<wxTimer> _timer;
    /** When the next frame is to start: the frames keep to a schedule. */
    std::chrono::steady_clock::time_point _nextFrameDue;
    int _interval;
    /** The next frame is drawn by the next idle event (or the timer, when
     *  the toolkit holds its idle events back, as it does while yielding). */
    bool _frameOnIdle = false;
};
