#pragma once

#include <osgProducer/CameraGroup.h>
#include <osgProducer/OsgSceneHandler.h>
#include <osgProducer/StatsHandler.h>

#include <osg/AnimationPath>
#include <osg/ApplicationUsage>
#include <osg/FrameStamp>
#include <osg/GraphicsContext>
#include <osg/Image>
#include <osg/View>
#include <osgGA/GUIEventHandler>
#include <osgGA/KeySwitchMatrixManipulator>
#include <osgViewer/Viewer>

#include <string>
#include <vector>

namespace osgProducer {

class StereoCameras;

/** A scene viewer in the manner of the old Producer-based one, built on
 *  osgViewer: a camera group, a set-up step that installs the standard
 *  manipulators and handlers by option bits, and an explicit frame loop
 *  (done, sync, update, frame) driven by the host program.
 *
 *  A viewer is created with one default camera, whose surface may be handed a
 *  window of the host program before realisation (RenderSurface::setWindow),
 *  or from a camera configuration file (".cfg" in the Producer style, or
 *  OSG's ".view"), in which case it opens the windows the file describes.
 *  Camera 0 without a window of the host opens a window of its own at
 *  realisation: at its surface's rectangle, or over the whole screen. */
class Viewer : public CameraGroup
{
public:
    enum ViewerOptions
    {
        NO_OPTIONS           = 0x000,
        TRACKBALL_MANIPULATOR = 0x001,
        DRIVE_MANIPULATOR    = 0x002,
        FLIGHT_MANIPULATOR   = 0x004,
        TERRAIN_MANIPULATOR  = 0x008,
        UFO_MANIPULATOR      = 0x010,
        STATE_MANIPULATOR    = 0x020,
        HEAD_LIGHT_SOURCE    = 0x040,
        SKY_LIGHT_SOURCE     = 0x080,
        STATS_MANIPULATOR    = 0x100,
        VIEWER_MANIPULATOR   = 0x200,
        ESCAPE_SETS_DONE     = 0x400,
        STANDARD_SETTINGS    = TRACKBALL_MANIPULATOR | DRIVE_MANIPULATOR | FLIGHT_MANIPULATOR |
                               TERRAIN_MANIPULATOR | UFO_MANIPULATOR | STATE_MANIPULATOR |
                               HEAD_LIGHT_SOURCE | STATS_MANIPULATOR | VIEWER_MANIPULATOR |
                               ESCAPE_SETS_DONE
    };

    enum ThreadingModel
    {
        SingleThreaded,
        ThreadPerCamera,
        /** The model that suits the surfaces: single-threaded for a window
         *  of the host program (its GL context belongs to the GUI thread),
         *  OSG's automatic choice for windows the viewer opened itself. */
        DefaultThreadingModel
    };

    /** One camera with a surface that has no window yet. */
    Viewer();

    /** Cameras and windows from a camera configuration file. A file that
     *  cannot be read, or holds no camera, leaves the default camera
     *  (reported on the notify stream); see CameraConfigReader for what a
     *  ".cfg" file may hold. */
    explicit Viewer(const std::string& configFile);

    /** The configuration file this viewer was made from, or empty. */
    const std::string& getConfigFile() const { return _configFile; }
    /** False when the configuration file could not be used. */
    bool isConfigured() const { return _configured; }

    /** Install manipulators and handlers by the ViewerOptions bits; a second
     *  call replaces what the first installed. Without ESCAPE_SETS_DONE the
     *  Escape key does nothing to the viewer. */
    void setUpViewer(unsigned int options = STANDARD_SETTINGS);
    unsigned int getOptions() const { return _options; }

    /** Opens or adopts the windows and starts rendering. Stereo (by the
     *  viewer's osg::DisplaySettings at this moment) gets its eyes' cameras
     *  here. When a window cannot be opened (no display, or one that
     *  refuses it) the windows it did open are closed again, nothing is
     *  drawn, and the viewer is done: realize() fails from then on, and a
     *  host that wants to try again makes a new viewer. */
    bool realize();
    bool realize(ThreadingModel model);
    bool isRealized() const;

    /** Lays the cameras out again for the stereo of the viewer's
     *  osg::DisplaySettings as they are now: on or off, the mode and the
     *  split separations take effect from the next frame. Each camera with
     *  a window has its eyes' cameras drawing into that window in its place,
     *  with its background and the master camera's drawing state; the
     *  statistics page and everything hung in the scene (post effects) stay.
     *  The eye separation and the aspect adjustment of split modes are read
     *  every frame and need no call. Before realisation it does nothing:
     *  realize() lays the cameras out. */
    void applyStereo();

    bool done() const;
    void setDone(bool done);

    /** Wait until the previous frame is drawn on every graphics thread. A
     *  frame that is not swapped within two seconds is given up, so that a
     *  lost frame never hangs the host: then the answer is false and the
     *  loss is counted. */
    bool sync();
    /** How many times sync() gave up waiting for a frame. */
    unsigned int getNumLostSyncs() const { return _lostSyncs; }
    /** Events, manipulators and the update traversal of one frame; realises
     *  the viewer first when that was not done. */
    void update();
    /** Cull and draw of one frame (after update). An interruptible frame
     *  of a single-threaded viewer watches the interrupt flag (see
     *  setInterruptFlag), lowered as it starts: once the flag is raised,
     *  the cull and the draw stop where they are, the picture is not
     *  swapped (the windows keep the last one) and the answer is false.
     *  Otherwise, true: the picture is on the screen, or on its way there
     *  on the draw threads. */
    bool frame(bool interruptible = false);
    /** The flag the host raises, from any thread, when an interruptible
     *  picture is to be given up (the user pressed a key); null for none.
     *  It is read between objects as they are culled and drawn. */
    void setInterruptFlag(bool* flag) { _interruptFlag = flag; }

    /** Time of the current frame; its reference time is in seconds since
     *  the viewer started. */
    const osg::FrameStamp* getFrameStamp() const;

    void setSceneData(osg::Node* node);
    osg::Node* getSceneData();

    typedef std::vector<osg::ref_ptr<OsgSceneHandler>> SceneHandlerList;
    /** One scene handler per camera; valid after realisation. */
    SceneHandlerList& getSceneHandlerList();

    /** Add the viewer's keys, mouse bindings and options to a usage object:
     *  the command-line options it understands and the bindings of every
     *  manipulator and event handler installed. */
    void getUsage(osg::ApplicationUsage& usage) const;

    /** The camera manipulators installed by setUpViewer, plus any added. */
    osgGA::KeySwitchMatrixManipulator* getKeySwitchMatrixManipulator() const { return _keySwitch.get(); }
    unsigned int addCameraManipulator(osgGA::CameraManipulator* manipulator);
    void selectCameraManipulator(unsigned int index);

    /** The statistics and help handlers of setUpViewer, or null. */
    StatsHandler* getStatsHandler() const { return _statsHandler.get(); }
    HelpHandler* getHelpHandler() const { return _helpHandler.get(); }
    /** The handlers, installed now when setUpViewer did not. */
    StatsHandler* getOrCreateStatsHandler();
    HelpHandler* getOrCreateHelpHandler();

    void addEventHandler(osgGA::GUIEventHandler* handler);
    void removeEventHandler(osgGA::GUIEventHandler* handler);

    /** The light of the scene: none, a head light that moves with the camera,
     *  or a sky light fixed in the world. Takes effect on the next frame,
     *  realised or not. */
    void setLightingMode(osg::View::LightingMode mode);
    osg::View::LightingMode getLightingMode() const;
    /** The head or sky light (created by setLightingMode), or null. */
    osg::Light* getLight();

    /** While recording, the camera of every frame is appended to the path,
     *  timed from the first recorded frame. */
    void setRecordingAnimationPath(bool flag);
    bool getRecordingAnimationPath() const { return _recording; }
    void setAnimationPath(osg::AnimationPath* path) { _animationPath = path; }
    osg::AnimationPath* getAnimationPath() const { return _animationPath.get(); }

    /** Draw one frame and read the picture of camera `index`'s window into
     *  `image` (RGB, rows from the bottom), everything drawn over the scene
     *  included. False before realisation. */
    bool captureImage(osg::Image& image, unsigned int index = 0);

    /** The underlying osgViewer viewer, for the managers that tune it. */
    osgViewer::Viewer* getOsgViewer() const { return _viewer.get(); }

protected:
    ~Viewer() override;

private:
    class SwapCounter;

    bool readConfiguration(const std::string& fileName);
    void countSwaps();
    void setUpCameras();
    void adoptHostWindows();
    bool openOwnWindow();
    bool windowsOnScreen() const;
    void closeOwnWindows();
    osg::DisplaySettings* displaySettings() const;
    void assignStereo();
    void shareLight();
    void attachWindows();
    void collectSceneHandlers();
    void removeInstalledHandlers();
    void recordCamera();

    osg::ref_ptr<osgViewer::Viewer> _viewer;
    osg::ref_ptr<StereoCameras> _stereo;
    osg::ref_ptr<osgGA::KeySwitchMatrixManipulator> _keySwitch;
    osg::ref_ptr<StatsHandler> _statsHandler;
    osg::ref_ptr<HelpHandler> _helpHandler;
    std::vector<osg::ref_ptr<osgGA::GUIEventHandler>> _installedHandlers;
    osg::ref_ptr<osg::ApplicationUsage> _usage;
    osg::ref_ptr<osg::AnimationPath> _animationPath;
    SceneHandlerList _sceneHandlers;
    std::vector<osg::ref_ptr<RenderSurface>> _configSurfaces;
    std::vector<osg::ref_ptr<SwapCounter>> _swapCounters;
    /** Capture callbacks taken off a window whose frame was not seen
     *  swapped: its draw thread may still be inside one, so each is kept
     *  until a later frame is. */
    std::vector<osg::ref_ptr<osg::GraphicsContext::SwapCallback>> _unfinishedCaptures;
    unsigned int _framesDispatched = 0;
    unsigned int _lostSyncs = 0;
    std::string _configFile;
    bool _configured = true;
    unsigned int _options = NO_OPTIONS;
    bool _firstFrame = true;
    bool _recording = false;
    bool* _interruptFlag = nullptr;
    double _recordStart = -1.0;
};

} // namespace osgProducer
