#pragma once

#include <zel/AnimationPathCtrlManip.h>
#include <zel/Viewpoint.h>

#include <osg/Referenced>
#include <osg/Vec3>
#include <osg/Vec3d>
#include <osg/Vec4>
#include <osg/ref_ptr>
#include <osgProducer/Viewer.h>

#include <functional>
#include <string>

namespace osgDB {
class Input;
class Output;
}

namespace zel {

class SeekHandler;

/** The camera, its projection, its manipulators, the background, seeking and
 *  stereo of the viewer. Setters act on the viewer at once; what is set
 *  before a viewer is given is applied when it arrives.
 *
 *  The camera is the current manipulator's: setting the position, the
 *  orientation or the distance moves that manipulator. The projection is a
 *  perspective one on the viewer's main camera.
 *
 *  Stereo settings are those of the viewer's osg::DisplaySettings; every
 *  one of them, stereo on or off, the mode, the eye separation and the split
 *  separations, shows from the next frame of a running viewer (which lays
 *  its eyes' cameras out again, osgProducer::Viewer::applyStereo). The
 *  manager keeps them for the viewers it is given later as well. */
class ViewManager : public osg::Referenced
{
public:
    static ViewManager* instance();

    void setViewer(osgProducer::Viewer* viewer);
    osgProducer::Viewer* getViewer() const { return _viewer.get(); }

    /** Frame the whole scene with the current manipulator. */
    void viewAll();

    /** Remember the camera (position, orientation and distance). */
    virtual void storeView();
    /** Go back to the stored camera; `smooth` flies there over the seek
     *  duration instead of jumping. Nothing happens before a storeView. */
    virtual void restoreView(bool smooth);

    /** Write the current view (camera 0's window, with everything drawn
     *  over the scene) as an image; the format follows the file's extension
     *  (".png", ".jpg", ".bmp", ".tga", ".rgb", ...). The file is written
     *  beside the target and renamed over it. Draws one frame; false without
     *  a realised viewer or when no writer takes the extension, with the
     *  reason in `reason` when given. */
    bool saveImage(const std::string& fileName, std::string* reason = nullptr);

    /** The camera as a viewpoint (no name, all use flags on). */
    Viewpoint getViewpoint() const;
    /** Move the camera to the parts of `viewpoint` whose use flags are on,
     *  flying there in `transitionTime` seconds (0 jumps). */
    void setViewpoint(const Viewpoint& viewpoint, double transitionTime);

    AnimationPathCtrlManip* getAnimationPathCtrlManip() const { return _pathManip.get(); }

    /** Eye point of the camera. */
    void setPosition(const osg::Vec3d& position);
    osg::Vec3d getPosition() const;
    /** Heading, pitch, roll of the camera in degrees. (0, 0, 0) is a level
     *  camera looking along +Y with +Z up; heading turns it about Z (positive
     *  toward -X, to the left), pitch raises its view, roll banks it: the
     *  camera's rotation is eulerToQuat(hpr, false) applied to that level
     *  camera, and the angles are quatToEuler of it. */
    void setEulerOrientation(const osg::Vec3& hpr);
    osg::Vec3 getEulerOrientation() const;
    /** Distance from the eye to the centre the manipulator turns about. */
    void setDistance(double distance);
    double getDistance() const;

    /** Fields of view in degrees. With auto aspect on, setting one keeps
     *  the window's aspect by deriving the other from it (and the one set
     *  last is kept when the window is resized); with it off both are used
     *  as given. */
    void setHorizontalFov(double degrees);
    double getHorizontalFov() const;
    void setVerticalFov(double degrees);
    double getVerticalFov() const;
    void setAutoAspect(bool flag);
    bool getAutoAspect() const { return _autoAspect; }
    void setNear(double value);
    double getNear() const;
    void setFar(double value);
    double getFar() const;
    /** osg::CullSettings::ComputeNearFarMode: 0 manual, 1 bounding volumes, 2 primitives. */
    void setClipCalcMode(int mode);
    int getClipCalcMode() const;
    void setNearFarRatio(double ratio);
    double getNearFarRatio() const;

    void setClearColor(const osg::Vec4& colour);
    osg::Vec4 getClearColor() const;

    void setFullScreen(bool flag);
    bool getFullScreen() const { return _fullScreen; }

    /** Seeking: with it on, a double click flies the camera to what is under
     *  the pointer over the seek duration. */
    void setSeekable(bool flag);
    bool getSeekable() const { return _seekable; }
    /** Up direction after a seek: 0 Z up, 1 Y up, 3 the camera's own (the
     *  local up of a coordinate system). */
    void setSeekUpMode(int mode) { _seekUpMode = mode; }
    int getSeekUpMode() const { return _seekUpMode; }
    /** 0: fly to the picked node's bound; 1: to the picked point. */
    void setSeekTargetType(int type) { _seekTargetType = type; }
    int getSeekTargetType() const { return _seekTargetType; }
    /** Final distance to a point, as a ratio of the distance before the seek. */
    void setSeekRatio(double ratio) { _seekRatio = ratio; }
    double getSeekRatio() const { return _seekRatio; }
    /** Final distance to a node, as a ratio of its bounding radius. */
    void setSeekNodeRatio(double ratio) { _seekNodeRatio = ratio; }
    double getSeekNodeRatio() const { return _seekNodeRatio; }
    /** Seconds a seek takes. */
    void setSeekDuration(double seconds) { _seekDuration = seconds; }
    double getSeekDuration() const { return _seekDuration; }
    /** Fly to a node (target type 0) or a point (1) as a double click would:
     *  toward the node's bound (ending at seek node ratio x its radius from
     *  its centre) or the point (ending at seek ratio x the distance to it),
     *  turned to look at it with the up direction of the up mode. */
    void seek(osg::Node* node, const osg::Vec3d& point);
    /** The same for the node at the end of `path` (from the scene root). */
    void seekPath(const osg::NodePath& path, const osg::Vec3d& point);

    void setStereo(bool flag);
    bool getStereo() const;
    /** osg::DisplaySettings::StereoMode, 0 quad buffer ... 7 vertical interlace. */
    void setStereoMode(int mode);
    int getStereoMode() const;
    void setStereoSeparation(double separation);
    double getStereoSeparation() const;
    void setStereoHorizontalSeparation(int pixels);
    int getStereoHorizontalSeparation() const;
    void setStereoVerticalSeparation(int pixels);
    int getStereoVerticalSeparation() const;
    void setStereoAutoAdjustAspectRatio(bool flag);
    bool getStereoAutoAdjustAspectRatio() const;

    /** Camera manipulators, named by className(); the last one is always the
     *  animation path control manipulator. */
    unsigned int getNumManipTypes() const;
    std::string getManipTypeName(unsigned int index) const;
    unsigned int getCurrentManipType() const;
    std::string getCurrentManipTypeName() const;
    void setManipType(unsigned int index);
    void setManipType(const std::string& name);

    /** The "ViewManager { ... }" section of a settings file: the camera
     *  (Position, Rotation as a quaternion, Distance), the projection, the
     *  background, full screen, the manipulator by name, seeking, stereo and
     *  the control manipulator's time scale and loop mode. */
    bool write(osgDB::Output& output) const;
    /** Takes the section when the input stands at it; entries missing or
     *  damaged keep their values. With `startup` false the camera moves to
     *  the file's placement at once. With `startup` true (the default
     *  settings read at start, before any scene is loaded) the placement is
     *  kept aside and the next viewAll() applies it instead of framing the
     *  scene, once; later viewAll() calls frame the scene as usual. All
     *  other settings apply at once either way. */
    bool read(osgDB::Input& input, bool startup);
    /** The placement a start-up read kept aside for the next viewAll(), or
     *  null: what a picture drawn before that call should show. */
    const Viewpoint* getStartupView() const { return _haveStartupView ? &_startupView : nullptr; }

    /** Called every frame by the viewer's event traversal (flights). */
    void updateFlight(double time);
    /** True while the camera flies to a seek target or viewpoint. */
    bool isFlying() const { return _flight.active; }

protected:
    ViewManager();
    ~ViewManager() override;

private:
    friend class SeekHandler;
    void applyAll();
    void applyProjection();
    void copyStereo(osg::DisplaySettings* settings) const;
    void changeStereo(const std::function<void(osg::DisplaySettings&)>& change);
    void applyClearColor();
    void applyFrameChecks();
    bool viewportSize(int& width, int& height) const;
    osg::DisplaySettings* displaySettings() const;
    osgGA::CameraManipulator* currentManipulator() const;
    osg::Matrixd cameraMatrix() const;
    void setCameraMatrix(const osg::Matrixd& matrix, double distance);
    void flyTo(const osg::Vec3d& eye, const osg::Quat& rotation, double distance, double seconds);

    osg::ref_ptr<osgProducer::Viewer> _viewer;
    osg::ref_ptr<AnimationPathCtrlManip> _pathManip;
    osg::ref_ptr<osg::DisplaySettings> _displaySettings;
    osg::ref_ptr<SeekHandler> _seekHandler;

    double _horizontalFov = 40.0;
    double _verticalFov = 30.0;
    bool _autoAspect = true;
    double _near = 1.0;
    double _far = 10000.0;
    int _clipCalcMode = 1;
    double _nearFarRatio = 0.0005;
    osg::Vec4 _clearColor{0.2f, 0.2f, 0.4f, 1.0f};
    bool _fullScreen = false;
    bool _seekable = true;
    int _seekUpMode = 0;
    int _seekTargetType = 0;
    double _seekRatio = 0.5;
    double _seekNodeRatio = 2.0;
    double _seekDuration = 1.0;
    unsigned int _manipType = 0;
    std::string _pendingManipName;
    bool _horizontalLast = false;
    int _projectionWidth = 0, _projectionHeight = 0;
    bool _stereoSet = false;
    osg::Matrixd _cameraMatrix;
    double _distance = 1.0;

    bool _haveStoredView = false;
    Viewpoint _storedView;
    bool _haveStartupView = false;
    Viewpoint _startupView;

    struct Flight
    {
        bool active = false;
        double start = -1.0, duration = 0.0;
        osg::Vec3d fromEye, toEye;
        osg::Quat fromRotation, toRotation;
        double fromDistance = 1.0, toDistance = 1.0;
    } _flight;
};

} // namespace zel
