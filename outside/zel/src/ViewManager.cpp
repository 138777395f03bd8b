#include <zel/ViewManager.h>

namespace zel {

class SeekHandler : public osg::Referenced {};

ViewManager* ViewManager::instance()
{
    static osg::ref_ptr<ViewManager> manager = new ViewManager;
    return manager.get();
}

ViewManager::ViewManager() : _pathManip(new AnimationPathCtrlManip) {}
ViewManager::~ViewManager() = default;

void ViewManager::setViewer(osgProducer::Viewer* viewer)
{
    _viewer = viewer;
    if (_viewer.valid() && _viewer->getKeySwitchMatrixManipulator())
        _viewer->addCameraManipulator(_pathManip.get());
}

void ViewManager::viewAll()
{
    if (osgGA::CameraManipulator* manipulator = currentManipulator())
        manipulator->home(0.0);
}

void ViewManager::storeView() {}
void ViewManager::restoreView(bool) {}
bool ViewManager::saveImage(const std::string&) { return false; }
Viewpoint ViewManager::getViewpoint() const { return Viewpoint(); }
void ViewManager::setViewpoint(const Viewpoint&, double) {}
void ViewManager::setPosition(const osg::Vec3d&) {}
osg::Vec3d ViewManager::getPosition() const { return osg::Vec3d(); }
void ViewManager::setEulerOrientation(const osg::Vec3&) {}
osg::Vec3 ViewManager::getEulerOrientation() const { return osg::Vec3(); }
void ViewManager::setDistance(double) {}
double ViewManager::getDistance() const { return 0.0; }
void ViewManager::setHorizontalFov(double degrees) { _horizontalFov = degrees; }
double ViewManager::getHorizontalFov() const { return _horizontalFov; }
void ViewManager::setVerticalFov(double degrees) { _verticalFov = degrees; }
double ViewManager::getVerticalFov() const { return _verticalFov; }
void ViewManager::setAutoAspect(bool flag) { _autoAspect = flag; }
void ViewManager::setNear(double value) { _near = value; }
double ViewManager::getNear() const { return _near; }
void ViewManager::setFar(double value) { _far = value; }
double ViewManager::getFar() const { return _far; }
void ViewManager::setClipCalcMode(int mode) { _clipCalcMode = mode; }
int ViewManager::getClipCalcMode() const { return _clipCalcMode; }
void ViewManager::setNearFarRatio(double ratio) { _nearFarRatio = ratio; }
double ViewManager::getNearFarRatio() const { return _nearFarRatio; }
void ViewManager::setClearColor(const osg::Vec4& colour) { _clearColor = colour; }
osg::Vec4 ViewManager::getClearColor() const { return _clearColor; }
void ViewManager::setFullScreen(bool flag) { _fullScreen = flag; }
void ViewManager::setSeekable(bool flag) { _seekable = flag; }
void ViewManager::seek(osg::Node*, const osg::Vec3d&) {}
void ViewManager::setStereo(bool) {}
bool ViewManager::getStereo() const { return false; }
void ViewManager::setStereoMode(int) {}
int ViewManager::getStereoMode() const { return 1; }
void ViewManager::setStereoSeparation(double) {}
double ViewManager::getStereoSeparation() const { return 0.05; }
void ViewManager::setStereoHorizontalSeparation(int) {}
int ViewManager::getStereoHorizontalSeparation() const { return 0; }
void ViewManager::setStereoVerticalSeparation(int) {}
int ViewManager::getStereoVerticalSeparation() const { return 0; }
void ViewManager::setStereoAutoAdjustAspectRatio(bool) {}
bool ViewManager::getStereoAutoAdjustAspectRatio() const { return false; }

unsigned int ViewManager::getNumManipTypes() const
{
    osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer.valid() ? _viewer->getKeySwitchMatrixManipulator() : nullptr;
    return keySwitch ? keySwitch->getNumMatrixManipulators() : 0;
}

std::string ViewManager::getManipTypeName(unsigned int index) const
{
    osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer.valid() ? _viewer->getKeySwitchMatrixManipulator() : nullptr;
    osgGA::CameraManipulator* manipulator = keySwitch ? keySwitch->getMatrixManipulatorWithIndex(index) : nullptr;
    return manipulator ? manipulator->className() : std::string();
}

unsigned int ViewManager::getCurrentManipType() const { return _manipType; }
std::string ViewManager::getCurrentManipTypeName() const { return getManipTypeName(_manipType); }

void ViewManager::setManipType(unsigned int index)
{
    if (index >= getNumManipTypes())
        return;
    _manipType = index;
    _viewer->selectCameraManipulator(index);
}

void ViewManager::setManipType(const std::string& name)
{
    for (unsigned int i = 0; i < getNumManipTypes(); ++i)
        if (getManipTypeName(i) == name)
            setManipType(i);
}

bool ViewManager::write(osgDB::Output&) const { return true; }
bool ViewManager::read(osgDB::Input&, bool) { return false; }
void ViewManager::updateFlight(double) {}
void ViewManager::applyAll() {}
void ViewManager::applyProjection() {}
osg::DisplaySettings* ViewManager::displaySettings() const { return nullptr; }

osgGA::CameraManipulator* ViewManager::currentManipulator() const
{
    osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer.valid() ? _viewer->getKeySwitchMatrixManipulator() : nullptr;
    return keySwitch ? keySwitch->getCurrentMatrixManipulator() : nullptr;
}

osg::Matrixd ViewManager::cameraMatrix() const { return osg::Matrixd(); }
void ViewManager::setCameraMatrix(const osg::Matrixd&, double) {}
void ViewManager::flyTo(const osg::Vec3d&, const osg::Quat&, double, double) {}

} // namespace zel
