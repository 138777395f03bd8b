#pragma once

#include "viewer/wxOsgViewerWindow.h"

#include <osg/ref_ptr>
#include <osgProducer/Viewer.h>

#include <wx/string.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <memory>

class PressWatcher;
class Scenewright;

/** The viewer and the frame loop of the main frame: the viewer is made from
 *  the display settings kept in the configuration, renders into the viewer
 *  window (or the windows of a camera configuration file), and runs a
 *  frame every 5 ms at most (SCENEWRIGHT_FRAME_INTERVAL in the environment
 *  sets other milliseconds; 0 runs frames one after another, as fast as
 *  the scene allows). A frame due when the one before ends is run once the
 *  toolkit has handled its input and repaints, not a timer tick later.
 *
 *  Every frame handles the view's events and updates the scene and its
 *  fields; the picture is drawn only when it may have changed: input in
 *  the view, a scene, camera or manipulator that moves, fields, post
 *  effects or statistics, a change of the document, a command of the
 *  user, a paint of the view, or requestRedraw(). A still scene costs no
 *  drawing, and on a scene whose drawing takes long the rest of the editor
 *  is not kept waiting behind pictures nobody asked for: they wait until
 *  the user pauses, and one the user's next key or click finds still
 *  being culled is given up for it. */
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
    /** Applies the display settings kept in the configuration and, unless
     *  they name a camera configuration, makes the viewer window and waits
     *  until it is on the screen. Done once, before createViewer, while the
     *  first scene is still being read: the window touches no scene. */
    void createViewerWindow();
    /** A viewer made from the camera configuration file `path`. */
    void loadCameraConfig(const wxString& path);
    /** One frame, drawn whether or not anything changed; false when the
     *  view asked to end the run. */
    bool stepFrame();
    /** The picture is drawn again at the next frame. */
    void requestRedraw();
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
    class UserActions;
    using Clock = std::chrono::steady_clock;

    void onTimer(wxTimerEvent& event);
    void onIdle(wxIdleEvent& event);
    /** Events and update, then the picture when drawingWanted(); false
     *  when the view asked to end the run. */
    bool advanceFrame(bool drawAlways);
    /** The viewer window, shown and on the screen. */
    void makeViewerWindow();
    /** Input waits in a window of the view that may change the picture:
     *  anything but the pointer passing over it with no button held. */
    bool viewInputWaiting() const;
    /** Something moves or changed since the last picture, or the last one
     *  is old (a change that asked for no picture is shown late, never
     *  lost). On a scene slow to draw, a picture that no input in the view
     *  asked for waits until the user has left the editor alone a while. */
    bool drawingWanted(Clock::time_point now) const;
    /** The scene, the camera or an effect moves on its own. */
    bool moving() const;
    /** Culls and draws a picture. An interruptible one is given up when
     *  the user presses a key or a button while it is culled: the view
     *  keeps its last picture and the new one stays wanted. */
    void draw(bool interruptible);
    /** The scene is slow to draw and the user's presses are watched: its
     *  pictures that no input in the view asked for can be given up. */
    bool slowToDraw();
    /** Draws a frame and plans the next one. */
    void runFrame();
    /** The next frame: on a timer when it is due later, else as soon as
     *  the toolkit is idle. */
    void scheduleNext(std::chrono::steady_clock::time_point started);

    Scenewright& _frame;
    osg::ref_ptr<osgProducer::Viewer> _viewer;
    wxWeakRef<wxOsgViewerWindow> _viewerWindow;
    bool _settingsApplied = false;
    bool _useConfigFile = false;
    wxString _cameraConfigFile;
    std::unique_ptr<wxTimer> _timer;
    /** When the next frame is to start: the frames keep to a schedule. */
    std::chrono::steady_clock::time_point _nextFrameDue;
    int _interval;
    /** The next frame is drawn by the next idle event (or the timer, when
     *  the toolkit holds its idle events back, as it does while yielding). */
    bool _frameOnIdle = false;
    /** True while the idle event runs frames: it asks for more idle time
     *  itself, and a wake-up then would add a second idle source that
     *  looks like waiting work. */
    bool _inIdleTurn = false;
    /** A frame after a slow picture that the timer left to the idle event,
     *  so that the repaints waiting go first, and since when: after a while
     *  the timer runs it whatever waits, as the toolkit may hold idle back. */
    bool _leftToIdle = false;
    Clock::time_point _leftToIdleAt;
    bool _redrawRequested = true;
    Clock::time_point _lastDrawn;
    /** What a picture costs to draw: the lesser of the last two. */
    Clock::duration _lastDrawCost{};
    Clock::duration _previousDrawCost{};
    /** The user's last key, click or command anywhere in the program. */
    Clock::time_point _lastUserAction;
    std::unique_ptr<UserActions> _userActions;
    /** Made once a scene is slow to draw. */
    std::unique_ptr<PressWatcher> _pressWatcher;
};
