#pragma once

#include <osgProducer/CameraGroup.h>
#include <osgProducer/OsgSceneHandler.h>
#include <osgProducer/StatsHandler.h>

#include <osg/AnimationPath>
#include <osg/ApplicationUsage>
#include <osg/FrameStamp>
#include <osgGA/GUIEventHandler>
#include <osgGA/KeySwitchMatrixManipulator>
#include <osgViewer/Viewer>

#include <string>
#include <vector>

namespace osgProducer {

/** A scene viewer in the manner of the old Producer-based one, built on
 *  osgViewer: a camera group, a set-up step that installs the standard
 *  manipulators and handlers by option bits, and an explicit frame loop
 *  (done, sync, update, frame) driven by the host program.
 *
 *  A viewer is created with one default camera, whose surface may be handed a
 *  window of the host program before realisation, or from a camera
 *  configuration file (".cfg" in the Producer style, or OSG's ".view"), in
 *  which case it opens the windows the file describes. */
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

    /** Cameras and windows from a camera configuration file; a file that
     *  cannot be read leaves the default camera (reported on the notify
     *  stream). */
    explicit Viewer(const std::string& configFile);

    /** The configuration file this viewer was made from, or empty. */
    const std::string& getConfigFile() const { return _configFile; }

    /** Install manipulators and handlers by the ViewerOptions bits. */
    void setUpViewer(unsigned int options = STANDARD_SETTINGS);
    unsigned int getOptions() const { return _options; }

    bool realize();
    bool realize(ThreadingModel model);
    bool isRealized() const;

    bool done() const;
    void setDone(bool done);

    /** Wait until the previous frame is finished. */
    void sync();
    /** Events, manipulators and the update traversal of one frame. */
    void update();
    /** Cull and draw of one frame (after update). */
    void frame();

    const osg::FrameStamp* getFrameStamp() const;

    void setSceneData(osg::Node* node);
    osg::Node* getSceneData();

    typedef std::vector<osg::ref_ptr<OsgSceneHandler>> SceneHandlerList;
    /** One scene handler per camera; valid after realisation. */
    SceneHandlerList& getSceneHandlerList();

    /** Add the viewer's keys, mouse bindings and options to a usage object. */
    void getUsage(osg::ApplicationUsage& usage) const;

    /** The camera manipulators installed by setUpViewer, plus any added. */
    osgGA::KeySwitchMatrixManipulator* getKeySwitchMatrixManipulator() const { return _keySwitch.get(); }
    unsigned int addCameraManipulator(osgGA::CameraManipulator* manipulator);
    void selectCameraManipulator(unsigned int index);

    /** The statistics and help handlers of setUpViewer, or null. */
    StatsHandler* getStatsHandler() const { return _statsHandler.get(); }
    HelpHandler* getHelpHandler() const { return _helpHandler.get(); }

    void addEventHandler(osgGA::GUIEventHandler* handler);
    void removeEventHandler(osgGA::GUIEventHandler* handler);

    /** While recording, the camera of every frame is appended to the path. */
    void setRecordingAnimationPath(bool flag);
    bool getRecordingAnimationPath() const { return _recording; }
    void setAnimationPath(osg::AnimationPath* path) { _animationPath = path; }
    osg::AnimationPath* getAnimationPath() const { return _animationPath.get(); }

    /** The underlying osgViewer viewer, for the managers that tune it. */
    osgViewer::Viewer* getOsgViewer() const { return _viewer.get(); }

protected:
    ~Viewer() override;

private:
    void setUpCameras();
    void recordCamera();

    osg::ref_ptr<osgViewer::Viewer> _viewer;
    osg::ref_ptr<osgGA::KeySwitchMatrixManipulator> _keySwitch;
    osg::ref_ptr<StatsHandler> _statsHandler;
    osg::ref_ptr<HelpHandler> _helpHandler;
    osg::ref_ptr<osg::ApplicationUsage> _usage;
    osg::ref_ptr<osg::AnimationPath> _animationPath;
    SceneHandlerList _sceneHandlers;
    std::string _configFile;
    unsigned int _options = NO_OPTIONS;
    bool _recording = false;
    double _recordStart = -1.0;
};

} // namespace osgProducer
