#include <osgProducer/Viewer.h>

#include <osg/GraphicsThread>
#include <osg/Notify>
#include <osgGA/DriveManipulator>
#include <osgGA/FlightManipulator>
#include <osgGA/StateSetManipulator>
#include <osgGA/TerrainManipulator>
#include <osgGA/TrackballManipulator>
#include <osgGA/UFOManipulator>
#include <osgViewer/ViewerEventHandlers>

namespace osgProducer {

namespace {

/** Key '1' for the first manipulator, '2' for the second and so on. */
int manipulatorKey(unsigned int index)
{
    return index < 9 ? '1' + static_cast<int>(index) : 0;
}

} // namespace

Viewer::Viewer() : _viewer(new osgViewer::Viewer)
{
    _viewer->setKeyEventSetsDone(0);
    setUpCameras();
}

Viewer::Viewer(const std::string& configFile) : _viewer(new osgViewer::Viewer), _configFile(configFile)
{
    _viewer->setKeyEventSetsDone(0);
    if (!_viewer->readConfiguration(configFile))
        OSG_WARN << "osgProducer::Viewer: cannot use camera configuration file \"" << configFile << "\"" << std::endl;
    setUpCameras();
}

Viewer::~Viewer()
{
    // the windows of a host program may already be gone: stop threads first
    if (_viewer.valid() && _viewer->isRealized())
        _viewer->stopThreading();
}

void Viewer::setUpCameras()
{
    clearCameras();
    osg::Camera* master = _viewer->getCamera();
    bool masterHasWindow = master->getGraphicsContext() != nullptr;
    if (masterHasWindow || _viewer->getNumSlaves() == 0)
    {
        osg::ref_ptr<RenderSurface> surface = new RenderSurface;
        surface->attach(dynamic_cast<osgViewer::GraphicsWindow*>(master->getGraphicsContext()));
        addCamera(new Camera(master, surface.get()));
    }
    for (unsigned int i = 0; i < _viewer->getNumSlaves(); ++i)
    {
        osg::Camera* slave = _viewer->getSlave(i)._camera.get();
        if (!slave)
            continue;
        osg::ref_ptr<RenderSurface> surface = new RenderSurface;
        surface->attach(dynamic_cast<osgViewer::GraphicsWindow*>(slave->getGraphicsContext()));
        addCamera(new Camera(slave, surface.get()));
    }
}

void Viewer::setUpViewer(unsigned int options)
{
    _options = options;
    _usage = new osg::ApplicationUsage;

    _keySwitch = new osgGA::KeySwitchMatrixManipulator;
    const std::pair<unsigned int, osg::ref_ptr<osgGA::CameraManipulator>> manipulators[] = {
        {TRACKBALL_MANIPULATOR, new osgGA::TrackballManipulator},
        {DRIVE_MANIPULATOR, new osgGA::DriveManipulator},
        {FLIGHT_MANIPULATOR, new osgGA::FlightManipulator},
        {TERRAIN_MANIPULATOR, new osgGA::TerrainManipulator},
        {UFO_MANIPULATOR, new osgGA::UFOManipulator},
    };
    for (const auto& entry : manipulators)
        if (options & entry.first)
            addCameraManipulator(entry.second.get());
    _viewer->setCameraManipulator(_keySwitch.get(), false);

    if (options & STATE_MANIPULATOR)
        _viewer->addEventHandler(new osgGA::StateSetManipulator(_viewer->getCamera()->getOrCreateStateSet()));

    if (options & HEAD_LIGHT_SOURCE)
        _viewer->setLightingMode(osg::View::HEADLIGHT);
    else if (options & SKY_LIGHT_SOURCE)
        _viewer->setLightingMode(osg::View::SKY_LIGHT);
    else
        _viewer->setLightingMode(osg::View::NO_LIGHT);

    if (options & STATS_MANIPULATOR)
    {
        _statsHandler = new StatsHandler;
        _viewer->addEventHandler(_statsHandler.get());
    }

    if (options & VIEWER_MANIPULATOR)
    {
        _helpHandler = new HelpHandler(_usage.get());
        _viewer->addEventHandler(_helpHandler.get());
        _viewer->addEventHandler(new osgViewer::WindowSizeHandler);
        _viewer->addEventHandler(new osgViewer::LODScaleHandler);
        _viewer->addEventHandler(new osgViewer::ToggleSyncToVBlankHandler);
    }

    _viewer->setKeyEventSetsDone((options & ESCAPE_SETS_DONE) ? osgGA::GUIEventAdapter::KEY_Escape : 0);
    getUsage(*_usage);
}

unsigned int Viewer::addCameraManipulator(osgGA::CameraManipulator* manipulator)
{
    if (!_keySwitch.valid())
    {
        _keySwitch = new osgGA::KeySwitchMatrixManipulator;
        _viewer->setCameraManipulator(_keySwitch.get(), false);
    }
    unsigned int index = _keySwitch->getNumMatrixManipulators();
    _keySwitch->addMatrixManipulator(manipulatorKey(index), manipulator->className(), manipulator);
    return index;
}

void Viewer::selectCameraManipulator(unsigned int index)
{
    if (_keySwitch.valid() && index < _keySwitch->getNumMatrixManipulators())
        _keySwitch->selectMatrixManipulator(index);
}

void Viewer::addEventHandler(osgGA::GUIEventHandler* handler)
{
    _viewer->addEventHandler(handler);
}

void Viewer::removeEventHandler(osgGA::GUIEventHandler* handler)
{
    _viewer->removeEventHandler(handler);
}

bool Viewer::realize()
{
    return realize(DefaultThreadingModel);
}

bool Viewer::realize(ThreadingModel model)
{
    bool embedded = false;
    for (unsigned int i = 0; i < getNumberOfCameras(); ++i)
    {
        Camera* camera = getCamera(i);
        RenderSurface* surface = camera->getRenderSurface();
        osg::Camera* osgCamera = camera->getOsgCamera();
        if (surface->isEmbedded() && osgCamera->getGraphicsContext() != surface->getWindow())
        {
            osgViewer::GraphicsWindow* window = surface->getWindow();
            osgCamera->setGraphicsContext(window);
            const osg::GraphicsContext::Traits* traits = window->getTraits();
            int width = traits ? traits->width : 640, height = traits ? traits->height : 480;
            osgCamera->setViewport(0, 0, width, height);
            osgCamera->setProjectionMatrixAsPerspective(
                30.0, static_cast<double>(width) / std::max(height, 1), 1.0, 10000.0);
            GLenum buffer = traits && traits->doubleBuffer ? GL_BACK : GL_FRONT;
            osgCamera->setDrawBuffer(buffer);
            osgCamera->setReadBuffer(buffer);
        }
        embedded = embedded || surface->isEmbedded();
    }

    switch (model)
    {
    case SingleThreaded:
        _viewer->setThreadingModel(osgViewer::ViewerBase::SingleThreaded);
        break;
    case ThreadPerCamera:
        _viewer->setThreadingModel(osgViewer::ViewerBase::CullThreadPerCameraDrawThreadPerContext);
        break;
    case DefaultThreadingModel:
        _viewer->setThreadingModel(embedded ? osgViewer::ViewerBase::SingleThreaded
                                            : osgViewer::ViewerBase::AutomaticSelection);
        break;
    }

    _viewer->realize();
    if (!_viewer->isRealized())
        return false;

    // the viewer may have opened windows of its own: let the surfaces know
    if (getNumberOfCameras() > 0)
    {
        Camera* first = getCamera(0);
        if (!first->getRenderSurface()->isEmbedded() && !first->getRenderSurface()->getWindow())
        {
            osgViewer::Viewer::Windows windows;
            _viewer->getWindows(windows);
            if (!windows.empty())
                first->getRenderSurface()->attach(windows.front());
        }
    }

    _sceneHandlers.clear();
    osgViewer::ViewerBase::Cameras cameras;
    _viewer->getCameras(cameras);
    for (osg::Camera* camera : cameras)
        if (osgViewer::Renderer* renderer = dynamic_cast<osgViewer::Renderer*>(camera->getRenderer()))
            _sceneHandlers.push_back(new OsgSceneHandler(renderer));

    return true;
}

bool Viewer::isRealized() const
{
    return _viewer->isRealized();
}

bool Viewer::done() const
{
    return _viewer->done();
}

void Viewer::setDone(bool flag)
{
    _viewer->setDone(flag);
}

void Viewer::sync()
{
    if (!_viewer->isRealized() || _viewer->getThreadingModel() == osgViewer::ViewerBase::SingleThreaded)
        return;
    // a block operation on every graphics thread returns once the draws queued
    // before it, the previous frame's, are done
    osgViewer::ViewerBase::Contexts contexts;
    _viewer->getContexts(contexts);
    for (osg::GraphicsContext* context : contexts)
    {
        if (!context->getGraphicsThread() || !context->getGraphicsThread()->isRunning())
            continue;
        osg::ref_ptr<osg::BlockAndFlushOperation> block = new osg::BlockAndFlushOperation;
        context->getGraphicsThread()->add(block.get());
        block->block();
    }
}

void Viewer::update()
{
    if (_viewer->done())
        return;
    if (!_viewer->isRealized())
        realize();
    _viewer->advance();
    _viewer->eventTraversal();
    _viewer->updateTraversal();
    if (_recording)
        recordCamera();
}

void Viewer::frame()
{
    if (_viewer->done() || !_viewer->isRealized())
        return;
    _viewer->renderingTraversals();
}

const osg::FrameStamp* Viewer::getFrameStamp() const
{
    return _viewer->getFrameStamp();
}

void Viewer::setSceneData(osg::Node* node)
{
    _viewer->setSceneData(node);
}

osg::Node* Viewer::getSceneData()
{
    return _viewer->getSceneData();
}

Viewer::SceneHandlerList& Viewer::getSceneHandlerList()
{
    return _sceneHandlers;
}

void Viewer::getUsage(osg::ApplicationUsage& usage) const
{
    _viewer->getUsage(usage);
    usage.addCommandLineOption("-c <filename>", "Camera configuration file");
    if (const osgGA::CameraManipulator* manipulator = _viewer->getCameraManipulator())
        manipulator->getUsage(usage);
    for (const auto& handler : const_cast<osgViewer::Viewer&>(*_viewer).getEventHandlers())
        handler->getUsage(usage);
    usage.addKeyboardMouseBinding("Left mouse click", "Select the object under the pointer");
}

void Viewer::setRecordingAnimationPath(bool flag)
{
    _recording = flag;
    _recordStart = -1.0;
    if (flag && !_animationPath.valid())
        _animationPath = new osg::AnimationPath;
}

void Viewer::recordCamera()
{
    if (!_animationPath.valid())
        return;
    double now = _viewer->getFrameStamp()->getReferenceTime();
    if (_recordStart < 0.0)
        _recordStart = now;
    osg::Matrixd view = osg::Matrixd::inverse(_viewer->getCamera()->getViewMatrix());
    _animationPath->insert(now - _recordStart,
                           osg::AnimationPath::ControlPoint(view.getTrans(), view.getRotate()));
}

} // namespace osgProducer
