/*
 * Keeps the state of the view (camera, projection, clear colour, stereo, manipulator and seek
 * options) and applies it to the attached viewer. Most setters store the value first and then
 * apply it, so they also work without a viewer, and setViewer brings a new viewer up to date.
 * Camera moves end in setCameraMatrix, either at once or through a flight that flyTo records. The
 * event handler drives the rest: on each frame it checks the window size and advances the flight,
 * and a double click becomes a seek. Settings are written from the live state and read back
 * through the same setters where these check ranges.
 */
#include <zel/Euler.h>
#include <zel/ProducerManager.h>
#include <zel/ViewManager.h>

#include "AtomicFile.h"
#include "ScenePicker.h"
#include "SettingsIO.h"

#include <osg/ComputeBoundsVisitor>
#include <osg/Notify>
#include <osgDB/Registry>
#include <osgGA/OrbitManipulator>
#include <osgGA/StandardManipulator>

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

/** The rotation of a level camera looking along +Y with +Z up. */
const osg::Quat LevelCamera(osg::PI_2, osg::Vec3d(1.0, 0.0, 0.0));

// Half of 179 degrees is 89.5, where the tangent is still finite; at 180 the frustum would have no
// finite width. The lower limit keeps it from collapsing to nothing.
double clampFov(double degrees)
{
    return std::max(0.01, std::min(degrees, 179.0));
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so a flight starts and stops
// gently. A quarter of the time gives 0.0625 * 2.5 = 0.15625 of the way.
double smoothStep(double s)
{
    return s * s * (3.0 - 2.0 * s);
}

} // namespace

/** Flies the camera on every frame and seeks on a double click. */
class SeekHandler : public osgGA::GUIEventHandler
{
public:
    explicit SeekHandler(ViewManager* manager) : _manager(manager) {}

    bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter&) override
    {
        // The lock keeps the manager alive for the whole call. Once the manager is gone, the
        // handler does nothing.
        osg::ref_ptr<ViewManager> manager;
        if (!_manager.lock(manager))
            return false;
        if (event.getEventType() == osgGA::GUIEventAdapter::FRAME)
        {
            // The size check comes first, so a flight step is drawn with a projection that fits
            // the current window.
            manager->applyFrameChecks();
            manager->updateFlight(event.getTime());
        }
        else if (event.getEventType() == osgGA::GUIEventAdapter::DOUBLECLICK &&
                 event.getButton() == osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON && manager->getSeekable())
        {
            seekAt(*manager, event);
        }
        // The event stays unhandled, so the manipulators and other handlers still receive the
        // frame and the click.
        return false;
    }

    void getUsage(osg::ApplicationUsage& usage) const override
    {
        usage.addKeyboardMouseBinding("Left mouse double click", "Fly to the object under the pointer");
    }

private:
    void seekAt(ViewManager& manager, const osgGA::GUIEventAdapter& event)
    {
        osgProducer::Viewer* viewer = manager.getViewer();
        osg::Camera* camera = picking::cameraForContext(viewer, event.getGraphicsContext());
        double x = 0.0, y = 0.0;
        picking::Hit hit;
        ProducerManager* producer = ProducerManager::instance();
        // When the viewer shows the producer's root node, the pick runs on the scene data below
        // it, so the path starts there and not at the root.
        osg::Node* scene = viewer->getSceneData() == producer->getRootNode() ? producer->getSceneData()
                                                                              : viewer->getSceneData();
        if (picking::eventPixel(event, camera, x, y) && picking::pick(camera, scene, x, y, hit))
            manager.seekPath(hit.path, hit.point);
    }

    // An observer, because the manager holds this handler; an owning reference back would keep
    // both alive for good.
    osg::observer_ptr<ViewManager> _manager;
};

// Created at the first call and held by the static reference until the program ends.
ViewManager* ViewManager::instance()
{
    static osg::ref_ptr<ViewManager> manager = new ViewManager;
    return manager.get();
}

ViewManager::ViewManager()
    : _pathManip(new AnimationPathCtrlManip),
      _displaySettings(new osg::DisplaySettings(*osg::DisplaySettings::instance()))
{
    _seekHandler = new SeekHandler(this);
    // Until something moves it, the camera stands at the origin, level and looking along +Y.
    _cameraMatrix = osg::Matrixd::rotate(LevelCamera);
}

// The viewer may outlive the manager, so the handler is taken out of it here.
ViewManager::~ViewManager()
{
    if (_viewer.valid())
        _viewer->removeEventHandler(_seekHandler.get());
}

// Moves the manager from one viewer to another and applies the stored state to the new one.
// Passing null detaches it; passing the same viewer again reapplies the state without adding the
// handler a second time.
void ViewManager::setViewer(osgProducer::Viewer* viewer)
{
    // Without this the old viewer would go on sending frames, and flights would be advanced by two
    // viewers.
    if (_viewer.valid() && _viewer != viewer)
        _viewer->removeEventHandler(_seekHandler.get());
    bool changed = _viewer != viewer;
    _viewer = viewer;
    // A flight recorded for the old viewer starts from that viewer's camera, so it is dropped.
    _flight.active = false;
    if (!_viewer.valid())
        return;

    if (changed)
    {
        _viewer->addEventHandler(_seekHandler.get());
        osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer->getKeySwitchMatrixManipulator();
        // A viewer that was attached before still has the path manipulator; adding it again would
        // list it twice and shift the indices that setManipType uses.
        bool present = false;
        for (unsigned int i = 0; keySwitch && i < keySwitch->getNumMatrixManipulators(); ++i)
            present = present || keySwitch->getMatrixManipulatorWithIndex(i) == _pathManip.get();
        if (!present)
            _viewer->addCameraManipulator(_pathManip.get());
    }

    // the window size changes the projection: this manager keeps it
    _viewer->getOsgViewer()->getCamera()->setProjectionResizePolicy(osg::Camera::FIXED);
    osgViewer::Viewer* osgViewer = _viewer->getOsgViewer();
    // A viewer without settings gets its own copy, so changeStereo edits that copy and not the
    // global instance.
    if (!osgViewer->getDisplaySettings())
        osgViewer->setDisplaySettings(new osg::DisplaySettings(*osg::DisplaySettings::instance()));
    // Stereo is copied only after a stereo setter has been used. Until then the viewer keeps the
    // settings it came with.
    if (_stereoSet)
        copyStereo(displaySettings());
    _viewer->applyStereo();

    // A name chosen while there was no viewer wins over the stored index. It is cleared first, so
    // that it applies to this viewer alone.
    if (!_pendingManipName.empty())
    {
        std::string name = _pendingManipName;
        _pendingManipName.clear();
        setManipType(name);
    }
    else if (_manipType < getNumManipTypes())
    {
        _viewer->selectCameraManipulator(_manipType);
    }
    applyAll();
}

// Null without a viewer, without a key switch or with no manipulator selected; callers must check.
osgGA::CameraManipulator* ViewManager::currentManipulator() const
{
    osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer.valid() ? _viewer->getKeySwitchMatrixManipulator() : nullptr;
    return keySwitch ? keySwitch->getCurrentMatrixManipulator() : nullptr;
}

// ---------------------------------------------------------------- the camera

osg::Matrixd ViewManager::cameraMatrix() const
{
    // The manipulator is asked first because it sets the view matrix on each frame and knows the
    // user's latest move. The camera's own matrix comes next, and the stored one serves when there
    // is no viewer.
    if (osgGA::CameraManipulator* manipulator = currentManipulator())
        return manipulator->getMatrix();
    if (_viewer.valid())
        return osg::Matrixd::inverse(_viewer->getOsgViewer()->getCamera()->getViewMatrix());
    return _cameraMatrix;
}

// `matrix` places the camera in the world; it is not a view matrix. An unusable distance (zero,
// negative, infinite or NaN) is replaced by the stored one.
void ViewManager::setCameraMatrix(const osg::Matrixd& matrix, double distance)
{
    if (!(distance > 0.0) || !std::isfinite(distance))
        distance = _distance;
    _cameraMatrix = matrix;
    _distance = distance;
    osgGA::CameraManipulator* manipulator = currentManipulator();
    // The distance must be set before the matrix: an orbit manipulator finds its centre by going
    // that distance forward from the eye. With the old distance, later orbiting would turn about
    // the wrong point.
    if (osgGA::OrbitManipulator* orbit = dynamic_cast<osgGA::OrbitManipulator*>(manipulator))
        orbit->setDistance(distance);
    if (manipulator)
        manipulator->setByMatrix(matrix);
    // The view matrix is the inverse of the camera's placement. Setting it here makes the change
    // visible before the manipulator's next update.
    if (_viewer.valid())
        _viewer->getOsgViewer()->getCamera()->setViewMatrix(osg::Matrixd::inverse(matrix));
}

osg::Vec3d ViewManager::getPosition() const
{
    return cameraMatrix().getTrans();
}

void ViewManager::setPosition(const osg::Vec3d& position)
{
    osg::Matrixd matrix = cameraMatrix();
    matrix.setTrans(position);
    setCameraMatrix(matrix, getDistance());
}

osg::Vec3 ViewManager::getEulerOrientation() const
{
    // Takes the level rotation off again, the reverse of setEulerOrientation, so the untouched
    // start view gives the angles of the identity rotation.
    return quatToEuler(LevelCamera.inverse() * cameraMatrix().getRotate(), false);
}

void ViewManager::setEulerOrientation(const osg::Vec3& hpr)
{
    osg::Quat rotation = LevelCamera * eulerToQuat(hpr, false);
    setCameraMatrix(osg::Matrixd::rotate(rotation) * osg::Matrixd::translate(getPosition()), getDistance());
}

// An orbit manipulator changes its distance as the user zooms, so it is asked before the stored
// value.
double ViewManager::getDistance() const
{
    if (const osgGA::OrbitManipulator* orbit = dynamic_cast<const osgGA::OrbitManipulator*>(currentManipulator()))
        return orbit->getDistance();
    return _distance;
}

void ViewManager::setDistance(double distance)
{
    if (!(distance > 0.0) || !std::isfinite(distance))
        return;
    setCameraMatrix(cameraMatrix(), distance);
}

Viewpoint ViewManager::getViewpoint() const
{
    osg::Matrixd matrix = cameraMatrix();
    Viewpoint viewpoint;
    viewpoint.position = matrix.getTrans();
    viewpoint.rotation = matrix.getRotate();
    viewpoint.distance = getDistance();
    return viewpoint;
}

// Parts that the viewpoint does not use, and a distance that is not positive, keep their present
// values. A transition time of 0 jumps.
void ViewManager::setViewpoint(const Viewpoint& viewpoint, double transitionTime)
{
    Viewpoint now = getViewpoint();
    osg::Vec3d eye = viewpoint.usePosition ? viewpoint.position : now.position;
    osg::Quat rotation = viewpoint.useRotation ? viewpoint.rotation : now.rotation;
    double distance = viewpoint.useDistance && viewpoint.distance > 0.0 ? viewpoint.distance : now.distance;
    flyTo(eye, rotation, distance, transitionTime);
}

void ViewManager::storeView()
{
    _storedView = getViewpoint();
    _haveStoredView = true;
}

// Without an earlier storeView this does nothing. The smooth way takes as long as a seek.
void ViewManager::restoreView(bool smooth)
{
    if (_haveStoredView)
        setViewpoint(_storedView, smooth ? _seekDuration : 0.0);
}

void ViewManager::viewAll()
{
    _flight.active = false;
    // A camera read at startup takes the place of the first home view. The flag is cleared, so the
    // next call shows the whole scene.
    if (_haveStartupView)
    {
        _haveStartupView = false;
        setViewpoint(_startupView, 0.0);
        return;
    }
    if (!_viewer.valid())
        return;
    osgGA::CameraManipulator* manipulator = currentManipulator();
    if (!manipulator)
        return;
    osgViewer::Viewer* viewer = _viewer->getOsgViewer();
    // The node has to be set before the home position is computed, since the position is derived
    // from the node's bound.
    manipulator->setNode(viewer->getSceneData());
    manipulator->computeHomePosition(viewer->getCamera(), manipulator->getAutoComputeHomePosition());
    osg::ref_ptr<osgGA::GUIEventAdapter> event = new osgGA::GUIEventAdapter;
    manipulator->home(*event, *viewer);
    if (manipulator == _pathManip.get())
        _pathManip->stop();
    osg::Vec3d eye, centre, up;
    manipulator->getHomePosition(eye, centre, up);
    // When eye and centre coincide there is no distance to learn, and the old one stays.
    if ((eye - centre).length() > 0.0)
        _distance = (eye - centre).length();
    _cameraMatrix = manipulator->getMatrix();
    viewer->getCamera()->setViewMatrix(manipulator->getInverseMatrix());
}

// ---------------------------------------------------------------- flights and seeking

void ViewManager::flyTo(const osg::Vec3d& eye, const osg::Quat& rotation, double distance, double seconds)
{
    // The test is written so that NaN also fails it. Without a viewer no frame would advance the
    // flight, so the camera jumps in that case too.
    if (!(seconds > 0.0) || !std::isfinite(seconds) || !_viewer.valid())
    {
        _flight.active = false;
        setCameraMatrix(osg::Matrixd::rotate(rotation) * osg::Matrixd::translate(eye), distance);
        return;
    }
    // The start is the camera as it stands now, so a flight begun during another one continues
    // from the point reached.
    osg::Matrixd from = cameraMatrix();
    _flight.active = true;
    // A negative start means the clock has not begun: updateFlight takes the time of the first
    // frame, so waiting for that frame costs nothing of the flight.
    _flight.start = -1.0;
    _flight.duration = seconds;
    _flight.fromEye = from.getTrans();
    _flight.fromRotation = from.getRotate();
    _flight.fromDistance = getDistance();
    _flight.toEye = eye;
    _flight.toRotation = rotation;
    _flight.toDistance = distance;
}

void ViewManager::updateFlight(double time)
{
    if (!_flight.active)
        return;
    if (_flight.start < 0.0)
        _flight.start = time;
    // With a start of 10 and a duration of 2, time 10.5 gives s = 0.25 and t = 0.15625. The upper
    // limit makes a late frame land on the target and not beyond it.
    double s = std::max(0.0, std::min((time - _flight.start) / _flight.duration, 1.0));
    double t = smoothStep(s);
    osg::Quat rotation;
    // Rotation, eye and distance share the same t, so they arrive together.
    rotation.slerp(t, _flight.fromRotation, _flight.toRotation);
    osg::Vec3d eye = _flight.fromEye + (_flight.toEye - _flight.fromEye) * t;
    double distance = _flight.fromDistance + (_flight.toDistance - _flight.fromDistance) * t;
    if (s >= 1.0)
        _flight.active = false;
    // Rotating first and translating second turns the camera about its own eye; the other order
    // would swing it around the origin.
    setCameraMatrix(osg::Matrixd::rotate(rotation) * osg::Matrixd::translate(eye), distance);
}

void ViewManager::seek(osg::Node* node, const osg::Vec3d& point)
{
    osg::NodePath path;
    if (node)
    {
        ProducerManager* producer = ProducerManager::instance();
        // A node with several parents has several paths, and the first one decides which instance
        // is seen. A node outside the producer's scene gets a path of its own.
        osg::NodePathList paths = node->getParentalNodePaths(producer->getSceneData());
        if (!paths.empty())
            path = paths.front();
        else
            path.push_back(node);
    }
    seekPath(path, point);
}

void ViewManager::seekPath(const osg::NodePath& path, const osg::Vec3d& point)
{
    osg::Matrixd camera = cameraMatrix();
    osg::Vec3d eye = camera.getTrans();
    // A camera looks along its local -Z axis, turned here into world coordinates.
    osg::Vec3d forward = osg::Vec3d(0.0, 0.0, -1.0) * osg::Matrixd::rotate(camera.getRotate());

    osg::Vec3d target = point;
    // With a ratio of 0.5, a point 100 away is approached to 50. This also serves when the path is
    // empty or the node has no valid bound.
    double distance = (point - eye).length() * _seekRatio;
    if (_seekTargetType == 0 && !path.empty())
    {
        // The bound is given in the coordinates of the node's parent, so it has to go through
        // parentToWorld.
        osg::BoundingSphere bound = path.back()->getBound();
        if (bound.valid())
        {
            osg::Matrixd toWorld = picking::parentToWorld(path);
            target = bound.center() * toWorld;
            // Subtracting the transformed origin removes the translation and leaves the scale
            // along x: radius 3 under a scale of 2 gives 6.
            double scale = (osg::Vec3d(bound.radius(), 0.0, 0.0) * toWorld - osg::Vec3d() * toWorld).length();
            distance = scale * _seekNodeRatio;
        }
    }
    // A distance of zero arises when the point is at the eye or the bound has no radius. The
    // present distance is used then, with a floor that keeps the eye off the target.
    if (!(distance > 0.0))
        distance = std::max(getDistance() * _seekRatio, 1e-3);

    osg::Vec3d direction = target - eye;
    // With the eye on the target there is no direction to normalize, so the present view direction
    // stands in.
    if (direction.length() < 1e-9)
        direction = forward;
    direction.normalize();
    // The new eye stays on the line from the old eye to the target. From the origin towards (0,
    // 10, 0) with distance 4 it becomes (0, 6, 0).
    osg::Vec3d newEye = target - direction * distance;

    osg::Vec3d up;
    // Mode 0 keeps Z up, mode 1 keeps Y up, and other modes keep the camera's own up.
    if (_seekUpMode == 0)
        up.set(0.0, 0.0, 1.0);
    else if (_seekUpMode == 1)
        up.set(0.0, 1.0, 0.0);
    else
        up = osg::Vec3d(0.0, 1.0, 0.0) * osg::Matrixd::rotate(camera.getRotate());
    // When up and direction are almost parallel, within about 2.6 degrees, lookAt has no stable
    // sideways axis. Looking straight down with Z up is such a case, so the camera's own up is
    // used.
    if (std::fabs(up * direction) > 0.999)
        up = osg::Vec3d(0.0, 1.0, 0.0) * osg::Matrixd::rotate(camera.getRotate());
    // lookAt gives a view matrix; its inverse holds the camera's rotation, which flyTo expects.
    osg::Matrixd view = osg::Matrixd::lookAt(newEye, target, up);
    osg::Quat rotation = osg::Matrixd::inverse(view).getRotate();
    flyTo(newEye, rotation, distance, _seekDuration);
}

void ViewManager::setSeekable(bool flag) { _seekable = flag; }

// ---------------------------------------------------------------- projection

bool ViewManager::viewportSize(int& width, int& height) const
{
    // Tries the main camera's viewport, then its window, then the viewport of the viewer's first
    // camera. On failure `width` and `height` are left as the caller set them.
    if (!_viewer.valid())
        return false;
    const osg::Camera* camera = _viewer->getOsgViewer()->getCamera();
    if (camera->getViewport() && camera->getViewport()->width() > 0 && camera->getViewport()->height() > 0)
    {
        width = static_cast<int>(camera->getViewport()->width());
        height = static_cast<int>(camera->getViewport()->height());
        return true;
    }
    const osg::GraphicsContext* gc = camera->getGraphicsContext();
    if (gc && gc->getTraits() && gc->getTraits()->width > 0 && gc->getTraits()->height > 0)
    {
        width = gc->getTraits()->width;
        height = gc->getTraits()->height;
        return true;
    }
    if (_viewer->getNumberOfCameras() > 0)
    {
        const osg::Camera* first = _viewer->getCamera(0)->getOsgCamera();
        if (first->getViewport() && first->getViewport()->width() > 0 && first->getViewport()->height() > 0)
        {
            width = static_cast<int>(first->getViewport()->width());
            height = static_cast<int>(first->getViewport()->height());
            return true;
        }
    }
    return false;
}

void ViewManager::applyProjection()
{
    if (!_viewer.valid())
        return;
    int width = 0, height = 0;
    // Until a size is known the aspect is taken as 4:3, and the stored size of 0 by 0 makes
    // applyFrameChecks come back when a real one appears.
    double aspect = viewportSize(width, height) ? static_cast<double>(width) / height : 4.0 / 3.0;
    _projectionWidth = width;
    _projectionHeight = height;
    if (_autoAspect)
    {
        // The angle set last leads and the other follows from the aspect: 90 degrees horizontally
        // at an aspect of 2 gives 2 * atan(1 / 2), about 53.13 degrees vertically. The result is
        // stored, so the getters return the angle in use.
        if (_horizontalLast)
            _verticalFov = clampFov(osg::RadiansToDegrees(
                2.0 * std::atan(std::tan(osg::DegreesToRadians(_horizontalFov) * 0.5) / aspect)));
        else
            _horizontalFov = clampFov(osg::RadiansToDegrees(
                2.0 * std::atan(std::tan(osg::DegreesToRadians(_verticalFov) * 0.5) * aspect)));
    }
    // Half the extent of the frustum on the near plane: 90 degrees with a near distance of 1 gives
    // 1.
    double halfWidth = std::tan(osg::DegreesToRadians(_horizontalFov) * 0.5) * _near;
    double halfHeight = std::tan(osg::DegreesToRadians(_verticalFov) * 0.5) * _near;
    osg::Camera* camera = _viewer->getOsgViewer()->getCamera();
    camera->setProjectionMatrixAsFrustum(-halfWidth, halfWidth, -halfHeight, halfHeight, _near, _far);
    camera->setComputeNearFarMode(static_cast<osg::CullSettings::ComputeNearFarMode>(_clipCalcMode));
    camera->setNearFarRatio(_nearFarRatio);
}

// Compares the size with the one the projection was built for. The resize policy set in setViewer
// is FIXED, so without this a resized window would keep the old aspect.
void ViewManager::applyFrameChecks()
{
    int width = 0, height = 0;
    if (viewportSize(width, height) && (width != _projectionWidth || height != _projectionHeight))
        applyProjection();
}

void ViewManager::setHorizontalFov(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    _horizontalFov = clampFov(degrees);
    // From now on the horizontal angle leads, also when the window is resized, and with auto
    // aspect the vertical one is recomputed.
    _horizontalLast = true;
    applyProjection();
}

double ViewManager::getHorizontalFov() const { return _horizontalFov; }

void ViewManager::setVerticalFov(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    _verticalFov = clampFov(degrees);
    _horizontalLast = false;
    applyProjection();
}

double ViewManager::getVerticalFov() const { return _verticalFov; }

// Turning it on recomputes the angle that was not set last. Turning it off keeps both angles as
// they stand.
void ViewManager::setAutoAspect(bool flag)
{
    _autoAspect = flag;
    applyProjection();
}

void ViewManager::setNear(double value)
{
    if (!(value > 0.0) || !std::isfinite(value))
        return;
    _near = value;
    // Far must stay beyond near, so it is pushed out: near 100 with far 50 gives far 1000.
    if (_far <= _near)
        _far = _near * 10.0;
    applyProjection();
}

double ViewManager::getNear() const { return _near; }

void ViewManager::setFar(double value)
{
    // Far is refused unless it lies beyond the present near, so when both change, set near first.
    if (!(value > _near) || !std::isfinite(value))
        return;
    _far = value;
    applyProjection();
}

double ViewManager::getFar() const { return _far; }

void ViewManager::setClipCalcMode(int mode)
{
    // 0 to 2 match OSG's modes for no computation, bounding volumes and primitives;
    // applyProjection casts the number without a further check.
    if (mode < 0 || mode > 2)
        return;
    _clipCalcMode = mode;
    applyProjection();
}

int ViewManager::getClipCalcMode() const { return _clipCalcMode; }

void ViewManager::setNearFarRatio(double ratio)
{
    // Both tests are negated so that NaN is refused as well.
    if (!(ratio > 0.0) || !(ratio < 1.0))
        return;
    _nearFarRatio = ratio;
    applyProjection();
}

double ViewManager::getNearFarRatio() const { return _nearFarRatio; }

// ---------------------------------------------------------------- window

void ViewManager::setClearColor(const osg::Vec4& colour)
{
    _clearColor = colour;
    applyClearColor();
}

osg::Vec4 ViewManager::getClearColor() const { return _clearColor; }

void ViewManager::applyClearColor()
{
    if (!_viewer.valid())
        return;
    // The main camera and the viewer's own cameras each have a clear colour, and each is given
    // this one.
    _viewer->getOsgViewer()->getCamera()->setClearColor(_clearColor);
    for (unsigned int i = 0; i < _viewer->getNumberOfCameras(); ++i)
        _viewer->getCamera(i)->getOsgCamera()->setClearColor(_clearColor);
}

void ViewManager::setFullScreen(bool flag)
{
    // The flag is stored even when there is no viewer, and applyAll passes it on later.
    _fullScreen = flag;
    if (_viewer.valid() && _viewer->getNumberOfCameras() > 0)
        _viewer->getCamera(0)->getRenderSurface()->fullScreen(flag);
}

// ---------------------------------------------------------------- stereo

osg::DisplaySettings* ViewManager::displaySettings() const
{
    // The stereo getters read from here: the own copy without a viewer, otherwise the viewer's
    // settings, and the global instance when the viewer has none.
    if (!_viewer.valid())
        return _displaySettings.get();
    // the settings the viewer realises its cameras with
    if (_viewer->getOsgViewer()->getDisplaySettings())
        return _viewer->getOsgViewer()->getDisplaySettings();
    return osg::DisplaySettings::instance().get();
}

void ViewManager::copyStereo(osg::DisplaySettings* settings) const
{
    // Copying the own settings onto themselves would be pointless; this is what displaySettings
    // returns without a viewer.
    if (!settings || settings == _displaySettings.get())
        return;
    settings->setStereo(_displaySettings->getStereo());
    settings->setStereoMode(_displaySettings->getStereoMode());
    settings->setEyeSeparation(_displaySettings->getEyeSeparation());
    settings->setSplitStereoHorizontalSeparation(_displaySettings->getSplitStereoHorizontalSeparation());
    settings->setSplitStereoVerticalSeparation(_displaySettings->getSplitStereoVerticalSeparation());
    settings->setSplitStereoAutoAdjustAspectRatio(_displaySettings->getSplitStereoAutoAdjustAspectRatio());
}

// `change` runs twice when a viewer is attached, so it must only set values and not toggle or add.
void ViewManager::changeStereo(const std::function<void(osg::DisplaySettings&)>& change)
{
    // the manager's own copy, that every later viewer is given, and the viewer's
    change(*_displaySettings);
    _stereoSet = true;
    if (!_viewer.valid())
        return;
    change(*displaySettings());
    // Comes after the change, since the viewer has to take up the new settings.
    _viewer->applyStereo();
}

void ViewManager::setStereo(bool flag)
{
    changeStereo([flag](osg::DisplaySettings& settings) { settings.setStereo(flag); });
}

bool ViewManager::getStereo() const { return displaySettings()->getStereo(); }

void ViewManager::setStereoMode(int mode)
{
    // The number is cast to the enum below, so it has to lie in the accepted range first.
    if (mode < osg::DisplaySettings::QUAD_BUFFER || mode > osg::DisplaySettings::VERTICAL_INTERLACE)
        return;
    changeStereo([mode](osg::DisplaySettings& settings) {
        settings.setStereoMode(static_cast<osg::DisplaySettings::StereoMode>(mode));
    });
}

int ViewManager::getStereoMode() const { return static_cast<int>(displaySettings()->getStereoMode()); }

void ViewManager::setStereoSeparation(double separation)
{
    if (!std::isfinite(separation))
        return;
    changeStereo([separation](osg::DisplaySettings& settings) {
        settings.setEyeSeparation(static_cast<float>(separation));
    });
}

double ViewManager::getStereoSeparation() const { return displaySettings()->getEyeSeparation(); }

void ViewManager::setStereoHorizontalSeparation(int pixels)
{
    changeStereo([pixels](osg::DisplaySettings& settings) { settings.setSplitStereoHorizontalSeparation(pixels); });
}

int ViewManager::getStereoHorizontalSeparation() const
{
    return displaySettings()->getSplitStereoHorizontalSeparation();
}

void ViewManager::setStereoVerticalSeparation(int pixels)
{
    changeStereo([pixels](osg::DisplaySettings& settings) { settings.setSplitStereoVerticalSeparation(pixels); });
}

int ViewManager::getStereoVerticalSeparation() const
{
    return displaySettings()->getSplitStereoVerticalSeparation();
}

void ViewManager::setStereoAutoAdjustAspectRatio(bool flag)
{
    changeStereo([flag](osg::DisplaySettings& settings) { settings.setSplitStereoAutoAdjustAspectRatio(flag); });
}

bool ViewManager::getStereoAutoAdjustAspectRatio() const
{
    return displaySettings()->getSplitStereoAutoAdjustAspectRatio();
}

// ---------------------------------------------------------------- manipulators

unsigned int ViewManager::getNumManipTypes() const
{
    osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer.valid() ? _viewer->getKeySwitchMatrixManipulator() : nullptr;
    // Without a viewer the count is 0, so setManipType refuses every index then.
    return keySwitch ? keySwitch->getNumMatrixManipulators() : 0;
}

std::string ViewManager::getManipTypeName(unsigned int index) const
{
    osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer.valid() ? _viewer->getKeySwitchMatrixManipulator() : nullptr;
    osgGA::CameraManipulator* manipulator = keySwitch ? keySwitch->getMatrixManipulatorWithIndex(index) : nullptr;
    return manipulator ? manipulator->className() : std::string();
}

unsigned int ViewManager::getCurrentManipType() const
{
    // the user may have switched with the keys: ask the viewer
    osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer.valid() ? _viewer->getKeySwitchMatrixManipulator() : nullptr;
    if (!keySwitch)
        return _manipType;
    // Finds the current manipulator by its address. The stored index answers only when there is no
    // match.
    for (unsigned int i = 0; i < keySwitch->getNumMatrixManipulators(); ++i)
        if (keySwitch->getMatrixManipulatorWithIndex(i) == keySwitch->getCurrentMatrixManipulator())
            return i;
    return _manipType;
}

std::string ViewManager::getCurrentManipTypeName() const
{
    return getManipTypeName(getCurrentManipType());
}

void ViewManager::setManipType(unsigned int index)
{
    // This test also guarantees a viewer below, since the count is 0 without one.
    if (index >= getNumManipTypes())
        return;
    _manipType = index;
    // Camera and distance are read before the switch; afterwards cameraMatrix and getDistance
    // would answer for the new manipulator.
    osg::Matrixd camera = cameraMatrix();
    double distance = getDistance();
    _viewer->selectCameraManipulator(index);
    osgGA::CameraManipulator* manipulator = currentManipulator();
    // A manipulator that already has a node keeps it.
    if (manipulator && !manipulator->getNode())
        manipulator->setNode(_viewer->getSceneData());
    // Carries the old view over to the new manipulator. The path manipulator is left out, so that
    // it keeps its own camera matrix.
    if (manipulator != _pathManip.get())
        setCameraMatrix(camera, distance);
}

// Compares with the class names and takes the first match; an unknown name changes nothing.
// Without a viewer the name is kept until setViewer uses it.
void ViewManager::setManipType(const std::string& name)
{
    if (!_viewer.valid())
    {
        _pendingManipName = name;
        return;
    }
    for (unsigned int i = 0; i < getNumManipTypes(); ++i)
        if (getManipTypeName(i) == name)
        {
            setManipType(i);
            return;
        }
}

// ---------------------------------------------------------------- all at once

void ViewManager::applyAll()
{
    applyProjection();
    applyClearColor();
    setFullScreen(_fullScreen);
}

// ---------------------------------------------------------------- images

bool ViewManager::saveImage(const std::string& fileName, std::string* reason)
{
    if (!_viewer.valid() || fileName.empty())
    {
        if (reason)
            *reason = fileName.empty() ? "no file name was given" : "there is no view";
        return false;
    }
    osg::ref_ptr<osg::Image> image = new osg::Image;
    if (!_viewer->captureImage(*image, 0))
    {
        if (reason)
            *reason = "the view could not be captured";
        return false;
    }
    // The picture goes to a temporary beside the target, so the writer does not work on `fileName`
    // itself. The result and both names are then handed to atomicfile::finish.
    std::string temporary = atomicfile::temporaryBeside(fileName, reason);
    if (temporary.empty())
        return false;
    osgDB::ReaderWriter::WriteResult result =
        osgDB::Registry::instance()->writeImage(*image, temporary, osgDB::Registry::instance()->getOptions());
    return atomicfile::finish(result, temporary, fileName, "images", "the image writer failed", reason);
}

// ---------------------------------------------------------------- settings

bool ViewManager::write(osgDB::Output& output) const
{
    // Taken from the live camera, so moves the user made with the mouse are saved too.
    Viewpoint camera = getViewpoint();
    settings::beginBlock(output, "ViewManager");
    settings::writeVec3(output, "Position", camera.position);
    settings::writeQuat(output, "Rotation", camera.rotation);
    settings::writeDouble(output, "Distance", camera.distance);
    settings::writeDouble(output, "HorizontalFov", _horizontalFov);
    settings::writeDouble(output, "VerticalFov", _verticalFov);
    settings::writeBool(output, "AutoAspect", _autoAspect);
    // Near stands before Far because reading follows the file's order and setFar refuses a value
    // not beyond the present near. With near at 100, a file with near 1 and far 50 loads only in
    // this order.
    settings::writeDouble(output, "Near", _near);
    settings::writeDouble(output, "Far", _far);
    settings::writeInt(output, "ClipCalcMode", _clipCalcMode);
    settings::writeDouble(output, "NearFarRatio", _nearFarRatio);
    settings::writeVec4(output, "ClearColor", _clearColor);
    settings::writeBool(output, "FullScreen", _fullScreen);
    std::string manipulator = getCurrentManipTypeName();
    // Without a viewer there is no current name, so the pending one is saved and the choice is not
    // lost.
    if (manipulator.empty())
        manipulator = _pendingManipName;
    if (!manipulator.empty())
        settings::writeString(output, "ManipType", manipulator);
    settings::writeBool(output, "Seekable", _seekable);
    settings::writeInt(output, "SeekUpMode", _seekUpMode);
    settings::writeInt(output, "SeekTargetType", _seekTargetType);
    settings::writeDouble(output, "SeekRatio", _seekRatio);
    settings::writeDouble(output, "SeekNodeRatio", _seekNodeRatio);
    settings::writeDouble(output, "SeekDuration", _seekDuration);
    settings::writeBool(output, "Stereo", getStereo());
    settings::writeInt(output, "StereoMode", getStereoMode());
    settings::writeDouble(output, "StereoSeparation", getStereoSeparation());
    settings::writeInt(output, "StereoHorizontalSeparation", getStereoHorizontalSeparation());
    settings::writeInt(output, "StereoVerticalSeparation", getStereoVerticalSeparation());
    settings::writeBool(output, "StereoAutoAdjustAspectRatio", getStereoAutoAdjustAspectRatio());
    // The manager owns the path manipulator, so these two values exist without a viewer.
    settings::writeDouble(output, "AnimationTimeScale", _pathManip->getTimeScale());
    settings::writeInt(output, "AnimationLoopMode", _pathManip->getLoopMode());
    settings::endBlock(output);
    return true;
}

// Returns false, with nothing consumed, when the input does not stand at a "ViewManager" block.
// With `startup` the camera is kept for viewAll and not applied at once.
bool ViewManager::read(osgDB::Input& input, bool startup)
{
    int entry = 0;
    if (!settings::enterBlock(input, "ViewManager", entry))
        return false;
    // Starts from the present view, so a file that gives only a position keeps the rotation and
    // distance.
    Viewpoint camera = getViewpoint();
    bool haveCamera = false;
    bool horizontalSet = false;
    std::string manipulator;
    while (settings::inBlock(input, entry))
    {
        bool flag = false;
        int number = 0;
        double value = 0.0;
        osg::Vec3d vector;
        osg::Vec4 colour;
        osg::Quat rotation;
        // Each reader consumes its whole entry or nothing, so the chain can try them in turn. The
        // final skipEntry has to stay: without it an unknown field would hold the loop in place
        // forever.
        if (settings::readVec3(input, "Position", vector))
            camera.position = vector, haveCamera = true;
        else if (settings::readQuat(input, "Rotation", rotation))
            camera.rotation = rotation, haveCamera = true;
        else if (settings::readDouble(input, "Distance", value))
        {
            // A distance that is not positive has been consumed by now but is ignored.
            if (value > 0.0)
                camera.distance = value, haveCamera = true;
        }
        else if (settings::readDouble(input, "HorizontalFov", value))
            _horizontalFov = clampFov(value), horizontalSet = true;
        else if (settings::readDouble(input, "VerticalFov", value))
            _verticalFov = clampFov(value);
        else if (settings::readBool(input, "AutoAspect", flag))
            _autoAspect = flag;
        else if (settings::readDouble(input, "Near", value))
            setNear(value);
        else if (settings::readDouble(input, "Far", value))
            setFar(value);
        else if (settings::readInt(input, "ClipCalcMode", number))
            setClipCalcMode(number);
        else if (settings::readDouble(input, "NearFarRatio", value))
            setNearFarRatio(value);
        else if (settings::readVec4(input, "ClearColor", colour))
            setClearColor(colour);
        else if (settings::readBool(input, "FullScreen", flag))
            setFullScreen(flag);
        else if (settings::readString(input, "ManipType", manipulator))
            ;
        else if (settings::readBool(input, "Seekable", flag))
            setSeekable(flag);
        else if (settings::readInt(input, "SeekUpMode", number))
            setSeekUpMode(number);
        else if (settings::readInt(input, "SeekTargetType", number))
            setSeekTargetType(number);
        else if (settings::readDouble(input, "SeekRatio", value))
            setSeekRatio(value);
        else if (settings::readDouble(input, "SeekNodeRatio", value))
            setSeekNodeRatio(value);
        else if (settings::readDouble(input, "SeekDuration", value))
            setSeekDuration(value);
        else if (settings::readBool(input, "Stereo", flag))
            setStereo(flag);
        else if (settings::readInt(input, "StereoMode", number))
            setStereoMode(number);
        else if (settings::readDouble(input, "StereoSeparation", value))
            setStereoSeparation(value);
        else if (settings::readInt(input, "StereoHorizontalSeparation", number))
            setStereoHorizontalSeparation(number);
        else if (settings::readInt(input, "StereoVerticalSeparation", number))
            setStereoVerticalSeparation(number);
        else if (settings::readBool(input, "StereoAutoAdjustAspectRatio", flag))
            setStereoAutoAdjustAspectRatio(flag);
        else if (settings::readDouble(input, "AnimationTimeScale", value))
            _pathManip->setTimeScale(value);
        else if (settings::readInt(input, "AnimationLoopMode", number))
            _pathManip->setLoopMode(number);
        else
            settings::skipEntry(input);
    }
    // The loop stops at the closing brace; this steps over it, so the caller continues after the
    // block.
    settings::leaveBlock(input, entry);

    // both fields of view were read: with auto aspect, the vertical one leads
    _horizontalLast = horizontalSet && !_autoAspect;
    // The angles and the auto aspect flag were stored directly in the loop, so the projection is
    // brought up to date here.
    applyProjection();
    // The manipulator is chosen before the camera is placed, so the camera that was read goes to
    // the one that will be in use.
    if (!manipulator.empty())
        setManipType(manipulator);
    if (haveCamera)
    {
        if (startup)
        {
            // Viewers commonly go to their home view on starting; viewAll uses this view the first
            // time in place of it.
            _startupView = camera;
            _haveStartupView = true;
        }
        else
        {
            // A time of 0 places the camera at once and ends a flight still under way.
            setViewpoint(camera, 0.0);
        }
    }
    return true;
}

} // namespace zel
