/*
 * Drives an osgViewer viewer through window set-up, stereo, events and frames. The constructors
 * and setUpCameras() pair osgViewer's cameras with render surfaces; realize() then gives them
 * windows, adds the stereo eyes and starts the chosen threading last. After that a caller runs
 * update() for events and camera movement and frame() to draw. The count of dispatched frames and
 * the swap counter on each window belong together: sync() compares them to wait for the draw
 * threads before captureImage() or applyStereo() change what those threads use.
 */
#include <osgProducer/CameraConfigReader.h>
#include <osgProducer/Viewer.h>

#include "InterruptibleCullVisitor.h"
#include "StateSetKeeper.h"
#include "StereoCameras.h"
#include "WindowCheck.h"

#include <OpenThreads/Condition>
#include <OpenThreads/Mutex>
#include <OpenThreads/ScopedLock>
#include <osg/Notify>
#include <osgDB/FileNameUtils>
#include <osgGA/DriveManipulator>
#include <osgGA/FlightManipulator>
#include <osgGA/StateSetManipulator>
#include <osgGA/TerrainManipulator>
#include <osgGA/TrackballManipulator>
#include <osgGA/UFOManipulator>
#include <osgUtil/SceneView>
#include <osgViewer/Renderer>
#include <osgViewer/ViewerEventHandlers>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace osgProducer {

namespace {

/** Key '1' for the first manipulator, '2' for the second and so on. */
int manipulatorKey(unsigned int index)
{
    // The digits run out after '9': index 8 gives '9', index 9 gives 0.
    return index < 9 ? '1' + static_cast<int>(index) : 0;
}

/** A ".view" file goes to OSG's reader only when it looks like text of a
 *  sane size: binary junk has no business in its parser. */
bool looksLikeText(const std::string& fileName)
{
    std::ifstream file(fileName.c_str(), std::ios::in | std::ios::binary);
    if (!file)
        return false;
    // One byte more than allowed: a file that fills the buffer is too large, and no separate
    // question for its size is needed.
    std::string text(CameraConfigReader::MaxFileSize + 1, '\0');
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    std::size_t size = static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount()));
    if (size == 0 || size > CameraConfigReader::MaxFileSize)
        return false;
    // Only the bytes really read are searched; the rest of the buffer is still zero and would make
    // every shorter file look binary.
    return std::none_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size),
                        [](char c) { return c == '\0'; });
}

/** Writes `text` to a new temporary file with the given extension. */
std::string writeTemporary(const std::string& text, const std::string& extension)
{
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/osgProducerXXXXXX." + extension;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps() wants the six X right before the suffix and is told the suffix length, dot
    // included: 4 for "cfg". It writes the chosen name into the buffer, hence the writable copy
    // with its own terminator.
    int fd = mkstemps(name.data(), static_cast<int>(extension.size() + 1));
    if (fd < 0)
        return std::string();
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    // A short write counts as a failure too, and the half-written file is not left behind.
    if (!written)
    {
        std::remove(name.data());
        return std::string();
    }
    // From here the file is the caller's to remove, as readConfiguration() does.
    return name.data();
}

osgUtil::SceneView::LightingMode sceneViewLighting(osg::View::LightingMode mode)
{
    switch (mode)
    {
    case osg::View::HEADLIGHT:
        return osgUtil::SceneView::HEADLIGHT;
    case osg::View::SKY_LIGHT:
        return osgUtil::SceneView::SKY_LIGHT;
    // NO_LIGHT ends up here, together with any value not named above.
    default:
        return osgUtil::SceneView::NO_SCENEVIEW_LIGHT;
    }
}

/** Reads the finished picture just before the buffers swap, so that
 *  everything drawn over the scene (HUDs, effects) is in it. */
class CaptureSwapCallback : public osg::GraphicsContext::SwapCallback
{
public:
    CaptureSwapCallback(osg::Image* image, osg::GraphicsContext::SwapCallback* previous)
        : _image(image), _previous(previous)
    {
    }

    void swapBuffersImplementation(osg::GraphicsContext* gc) override
    {
        const osg::GraphicsContext::Traits* traits = gc->getTraits();
        // A window without a size leaves the image untouched, but its swap below still takes
        // place.
        if (traits && traits->width > 0 && traits->height > 0)
        {
            glReadBuffer(traits->doubleBuffer ? GL_BACK : GL_FRONT);
            _image->readPixels(0, 0, traits->width, traits->height, GL_RGB, GL_UNSIGNED_BYTE);
        }
        // The earlier callback does the swap when there is one. If that is a SwapCounter, the
        // captured frame is counted as well, and the sync() in captureImage() depends on that
        // count.
        if (_previous.valid())
            _previous->swapBuffersImplementation(gc);
        else
            gc->swapBuffersImplementation();
    }

    osg::GraphicsContext::SwapCallback* getPrevious() const { return _previous.get(); }

private:
    // Held by reference, so that a draw thread running late can still write into the image after
    // captureImage() has returned.
    osg::ref_ptr<osg::Image> _image;
    osg::ref_ptr<osg::GraphicsContext::SwapCallback> _previous;
};

} // namespace

/** Counts the frames a context has finished (swapped), so that sync() can
 *  wait for the draw thread without queueing work behind its next frame. */
class Viewer::SwapCounter : public osg::GraphicsContext::SwapCallback
{
public:
    // Takes over the callback the context has at this moment, so it must be built before it is set
    // on that context.
    SwapCounter(osg::GraphicsContext* context, unsigned int alreadyDispatched)
        : _context(context), _previous(context->getSwapCallback()), _offset(alreadyDispatched)
    {
    }

    void swapBuffersImplementation(osg::GraphicsContext* gc) override
    {
        // a picture given up half way is incomplete: the window keeps the
        // last one
        if (!InterruptibleCullVisitor::interrupted())
        {
            if (_previous.valid())
                _previous->swapBuffersImplementation(gc);
            else
                gc->swapBuffersImplementation();
        }
        // Counts the frame even when its swap was skipped, because frame() counts a picture given
        // up as dispatched too; otherwise a later wait would come up one short.
        OpenThreads::ScopedLock<OpenThreads::Mutex> lock(_mutex);
        ++_swaps;
        _condition.broadcast();
    }

    /** Waits until `dispatched` frames (of the viewer's count) are swapped;
     *  gives up after `milliseconds` so that a lost frame never hangs, and
     *  then answers false. */
    bool waitFor(unsigned int dispatched, unsigned long milliseconds)
    {
        OpenThreads::ScopedLock<OpenThreads::Mutex> lock(_mutex);
        // Frames dispatched before this counter existed never reach it. With an offset of 10 and
        // 13 dispatched it waits for 3 swaps; a count not above the offset needs no wait.
        unsigned int target = dispatched > _offset ? dispatched - _offset : 0;
        // One swap wakes every waiter, whatever its target, so the count is looked at again each
        // time. After a timeout it is checked once more, as the last swap may have come in just
        // then.
        while (_swaps < target)
            if (_condition.wait(&_mutex, milliseconds) != 0)
                return _swaps >= target;
        return true;
    }

    osg::GraphicsContext* getContext() const { return _context.get(); }

private:
    // Observed, not owned: the context holds this callback, and a strong reference back would keep
    // both alive for ever.
    osg::observer_ptr<osg::GraphicsContext> _context;
    osg::ref_ptr<osg::GraphicsContext::SwapCallback> _previous;
    unsigned int _offset;
    unsigned int _swaps = 0;
    OpenThreads::Mutex _mutex;
    OpenThreads::Condition _condition;
};

namespace {

/** An osgViewer viewer whose cameras cull with interruptible visitors: the
 *  visitors are made with the cameras' renderers, so the kind is chosen
 *  before the viewer is. */
osgViewer::Viewer* makeOsgViewer()
{
    InterruptibleCullVisitor::install();
    return new osgViewer::Viewer;
}

} // namespace

Viewer::Viewer() : _viewer(makeOsgViewer()), _stereo(new StereoCameras)
{
    // osgViewer ends on Escape by default; here that stays off until setUpViewer() is asked for
    // it.
    _viewer->setKeyEventSetsDone(0);
    setUpCameras();
}

Viewer::Viewer(const std::string& configFile)
    : _viewer(makeOsgViewer()), _stereo(new StereoCameras), _configFile(configFile)
{
    _viewer->setKeyEventSetsDone(0);
    // A file that cannot be used is not fatal: the viewer warns and goes on with the cameras
    // osgViewer has.
    _configured = readConfiguration(configFile);
    if (!_configured)
        OSG_WARN << "osgProducer::Viewer: cannot use camera configuration file \"" << configFile << "\"" << std::endl;
    setUpCameras();
}

Viewer::~Viewer()
{
    // the windows of a host program may already be gone: stop threads first
    if (_viewer.valid() && _viewer->isRealized())
        _viewer->stopThreading();
}

// A ".view" file goes to osgViewer as it is once it passes the text check. A ".cfg" file is parsed
// here first, and osgViewer gets only the text the parser gives back, by way of a temporary file.
// Any other extension is refused.
bool Viewer::readConfiguration(const std::string& fileName)
{
    std::string extension = osgDB::getLowerCaseFileExtension(fileName);
    if (extension == "view")
        return looksLikeText(fileName) && _viewer->readConfiguration(fileName);
    if (extension != "cfg")
        return false;

    CameraConfigReader reader;
    if (!reader.readFile(fileName))
        return false;
    std::string temporary = writeTemporary(reader.canonicalText(), "cfg");
    if (temporary.empty())
        return false;
    bool read = _viewer->readConfiguration(temporary);
    // Removed before the result is looked at, so that a failed read leaves no temporary file
    // either.
    std::remove(temporary.c_str());
    if (!read)
        return false;

    // the windows go where the file says, whatever the plugin made of it
    setUpCameras();
    // Cameras and parsed entries are matched by position, so the loop ends with the shorter list.
    for (unsigned int i = 0; i < getNumberOfCameras() && i < reader.getCameras().size(); ++i)
    {
        const CameraConfigReader::Surface* surface = reader.getSurfaceOf(reader.getCameras()[i]);
        if (surface && surface->hasRectangle)
            getCamera(i)->getRenderSurface()->setWindowRectangle(surface->x, surface->y, surface->width,
                                                                 surface->height);
    }
    // The constructor calls setUpCameras() once more, which makes new Camera objects; the surfaces
    // kept here carry the file's rectangles over to them.
    _configSurfaces.clear();
    for (unsigned int i = 0; i < getNumberOfCameras(); ++i)
        _configSurfaces.push_back(getCamera(i)->getRenderSurface());
    return true;
}

// Rebuilds the camera list from osgViewer's cameras: the master first if it has a window or there
// are no slaves, then the slaves. A master without a window that only leads slaves is left out, so
// camera 0 can be a slave.
void Viewer::setUpCameras()
{
    clearCameras();
    auto surfaceFor = [this](unsigned int index) {
        return index < _configSurfaces.size() ? _configSurfaces[index] : osg::ref_ptr<RenderSurface>(new RenderSurface);
    };
    osg::Camera* master = _viewer->getCamera();
    bool masterHasWindow = master->getGraphicsContext() != nullptr;
    if (masterHasWindow || _viewer->getNumSlaves() == 0)
    {
        osg::ref_ptr<RenderSurface> surface = surfaceFor(getNumberOfCameras());
        // Null while the camera has no window yet; attachWindows() hands the window over after
        // realize().
        surface->attach(dynamic_cast<osgViewer::GraphicsWindow*>(master->getGraphicsContext()));
        addCamera(new Camera(master, surface.get()));
    }
    for (unsigned int i = 0; i < _viewer->getNumSlaves(); ++i)
    {
        osg::Camera* slave = _viewer->getSlave(i)._camera.get();
        if (!slave)
            continue;
        // The index is the number of cameras listed so far, not the slave's own, so a master left
        // out or an empty slave does not shift the kept surfaces.
        osg::ref_ptr<RenderSurface> surface = surfaceFor(getNumberOfCameras());
        surface->attach(dynamic_cast<osgViewer::GraphicsWindow*>(slave->getGraphicsContext()));
        addCamera(new Camera(slave, surface.get()));
    }
}

// Takes away all that came in through addEventHandler(), a caller's own handlers included. The
// stats and help pointers are cleared with them, so that the getOrCreate methods make and install
// new ones.
void Viewer::removeInstalledHandlers()
{
    for (const auto& handler : _installedHandlers)
        _viewer->removeEventHandler(handler.get());
    _installedHandlers.clear();
    _statsHandler = nullptr;
    _helpHandler = nullptr;
}

// Can be called again: the handlers of the earlier call go first, and the manipulators start over
// in a new key switch.
void Viewer::setUpViewer(unsigned int options)
{
    removeInstalledHandlers();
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
    // Keys follow the order of the table, without gaps for those not asked for: with only drive
    // and UFO chosen, drive gets '1' and UFO '2'.
    for (const auto& entry : manipulators)
        if (options & entry.first)
            addCameraManipulator(entry.second.get());
    // an empty switch has no current manipulator to ask for the fusion
    // distance every frame: the camera stays where it is put instead
    _viewer->setCameraManipulator(_keySwitch->getNumMatrixManipulators() ? _keySwitch.get() : nullptr, false);

    if (options & STATE_MANIPULATOR)
        addEventHandler(new osgGA::StateSetManipulator(_viewer->getCamera()->getOrCreateStateSet()));

    // The head light wins when both light options are given, and neither means no light.
    if (options & HEAD_LIGHT_SOURCE)
        setLightingMode(osg::View::HEADLIGHT);
    else if (options & SKY_LIGHT_SOURCE)
        setLightingMode(osg::View::SKY_LIGHT);
    else
        setLightingMode(osg::View::NO_LIGHT);

    if (options & STATS_MANIPULATOR)
        getOrCreateStatsHandler();

    if (options & VIEWER_MANIPULATOR)
    {
        getOrCreateHelpHandler();
        addEventHandler(new osgViewer::WindowSizeHandler);
        addEventHandler(new osgViewer::LODScaleHandler);
        addEventHandler(new osgViewer::ToggleSyncToVBlankHandler);
    }

    _viewer->setKeyEventSetsDone((options & ESCAPE_SETS_DONE) ? osgGA::GUIEventAdapter::KEY_Escape : 0);
    // Comes last, so that the usage covers the manipulators and handlers added above.
    getUsage(*_usage);
}

StatsHandler* Viewer::getOrCreateStatsHandler()
{
    // One handler is shared by all callers, since a second one would answer the same key.
    if (!_statsHandler.valid())
    {
        _statsHandler = new StatsHandler;
        addEventHandler(_statsHandler.get());
    }
    return _statsHandler.get();
}

HelpHandler* Viewer::getOrCreateHelpHandler()
{
    if (!_helpHandler.valid())
    {
        // Before setUpViewer() has run there is no usage yet, so one is filled from the handlers
        // present now.
        if (!_usage.valid())
        {
            _usage = new osg::ApplicationUsage;
            getUsage(*_usage);
        }
        _helpHandler = new HelpHandler(_usage.get());
        addEventHandler(_helpHandler.get());
    }
    return _helpHandler.get();
}

// The manipulator must not be null. The result is its position counted from 0, the number
// selectCameraManipulator() takes.
unsigned int Viewer::addCameraManipulator(osgGA::CameraManipulator* manipulator)
{
    if (!_keySwitch.valid())
        _keySwitch = new osgGA::KeySwitchMatrixManipulator;
    unsigned int index = _keySwitch->getNumMatrixManipulators();
    _keySwitch->addMatrixManipulator(manipulatorKey(index), manipulator->className(), manipulator);
    // setUpViewer() leaves the viewer without a manipulator when the switch is empty, so the first
    // one added later has to put the switch in place. Passing false keeps the camera where it is
    // instead of sending it to the home position.
    if (_viewer->getCameraManipulator() != _keySwitch.get())
        _viewer->setCameraManipulator(_keySwitch.get(), false);
    // A scene set earlier was not passed to this manipulator, which did not belong to the viewer
    // then.
    if (_viewer->getSceneData())
        manipulator->setNode(_viewer->getSceneData());
    return index;
}

void Viewer::selectCameraManipulator(unsigned int index)
{
    // An index past the end, or a viewer without a key switch, changes nothing.
    if (_keySwitch.valid() && index < _keySwitch->getNumMatrixManipulators())
        _keySwitch->selectMatrixManipulator(index);
}

void Viewer::addEventHandler(osgGA::GUIEventHandler* handler)
{
    if (!handler)
        return;
    _viewer->addEventHandler(handler);
    // Remembered so that the next setUpViewer() can take it away; handlers added directly to the
    // osgViewer viewer are not on this list.
    _installedHandlers.push_back(handler);
}

void Viewer::removeEventHandler(osgGA::GUIEventHandler* handler)
{
    _viewer->removeEventHandler(handler);
    // Drops every entry for the handler, also when it was added twice.
    _installedHandlers.erase(std::remove(_installedHandlers.begin(), _installedHandlers.end(), handler),
                             _installedHandlers.end());
}

void Viewer::setLightingMode(osg::View::LightingMode mode)
{
    _viewer->setLightingMode(mode);
    shareLight();
}

// Brings the renderers' scene views in line with the viewer's light and lighting mode. It has to
// run again whenever cameras with new renderers appear, as assignStereo() and realize() make sure.
void Viewer::shareLight()
{
    // a scene view switching its light turns lighting on in the master
    // camera's state set, over the owner's choice (a user's "lighting off")
    osg::StateSet* master = _viewer->getCamera()->getOrCreateStateSet();
    osg::StateAttribute::GLModeValue lighting = master->getMode(GL_LIGHTING);

    // the renderers copied the mode when they were made, each with a light
    // of its own: tell their scene views
    osgUtil::SceneView::LightingMode mode = sceneViewLighting(_viewer->getLightingMode());
    osgViewer::ViewerBase::Cameras cameras;
    // Passing false includes cameras without a valid window, whose renderers may exist already.
    _viewer->getCameras(cameras, false);
    for (osg::Camera* camera : cameras)
    {
        osgViewer::Renderer* renderer = dynamic_cast<osgViewer::Renderer*>(camera->getRenderer());
        // A renderer keeps two scene views and draws with either, so both are told. A camera with
        // another kind of renderer, or none, is passed over.
        for (unsigned int i = 0; renderer && i < 2; ++i)
            if (osgUtil::SceneView* sceneView = renderer->getSceneView(i))
            {
                if (sceneView->getLightingMode() != mode)
                    sceneView->setLightingMode(mode);
                sceneView->setLight(_viewer->getLight());
            }
    }

    // INHERIT means the state set held no lighting mode before, so there is no choice to put back.
    if (mode != osgUtil::SceneView::NO_SCENEVIEW_LIGHT && lighting != osg::StateAttribute::INHERIT)
        master->setMode(GL_LIGHTING, lighting);
}

osg::View::LightingMode Viewer::getLightingMode() const
{
    return _viewer->getLightingMode();
}

osg::Light* Viewer::getLight()
{
    return _viewer->getLight();
}

// Puts the camera of each embedded surface on the host's window. This must come before
// assignStereo(), which gives eyes only to cameras with a window. A camera already on that window
// keeps its viewport and projection.
void Viewer::adoptHostWindows()
{
    for (unsigned int i = 0; i < getNumberOfCameras(); ++i)
    {
        RenderSurface* surface = getCamera(i)->getRenderSurface();
        osg::Camera* osgCamera = getCamera(i)->getOsgCamera();
        osgViewer::GraphicsWindow* window = surface->getWindow();
        if (!surface->isEmbedded() || !window || osgCamera->getGraphicsContext() == window)
            continue;
        osgCamera->setGraphicsContext(window);
        const osg::GraphicsContext::Traits* traits = window->getTraits();
        int width = traits ? traits->width : 640, height = traits ? traits->height : 480;
        osgCamera->setViewport(0, 0, width, height);
        double fovy = 30.0, aspect = 1.0, zNear = 1.0, zFar = 10000.0;
        osgCamera->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
        // Only the aspect ratio follows the window: 800 by 400 gives 2.0. The lower bound of 1
        // keeps a window of height 0 from causing a division by zero.
        osgCamera->setProjectionMatrixAsPerspective(fovy, static_cast<double>(width) / std::max(height, 1), zNear,
                                                    zFar);
        GLenum buffer = traits && traits->doubleBuffer ? GL_BACK : GL_FRONT;
        osgCamera->setDrawBuffer(buffer);
        osgCamera->setReadBuffer(buffer);
    }
}

// False means that a window was wanted and could not be made; having nothing to open is a success.
// A window is made here only if the master has none, there are no slaves, and the surface has a
// rectangle but no host window.
bool Viewer::openOwnWindow()
{
    osg::Camera* master = _viewer->getCamera();
    if (master->getGraphicsContext() || _viewer->getNumSlaves() > 0 || getNumberOfCameras() == 0)
        return true;
    RenderSurface* surface = getCamera(0)->getRenderSurface();
    if (surface->isEmbedded() || !surface->hasWindowRectangle())
        return true; // osgViewer covers the screen by itself

    osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits(displaySettings());
    // The display is read from the environment, and a screen it does not name becomes the default
    // one; both must be settled before the context is created.
    traits->readDISPLAY();
    traits->setUndefinedScreenDetailsToDefaultScreen();
    surface->getWindowRectangle(traits->x, traits->y, traits->width, traits->height);
    traits->windowDecoration = true;
    traits->doubleBuffer = true;
    traits->windowName = surface->getWindowName().empty() ? std::string("OSG Viewer") : surface->getWindowName();
    osg::ref_ptr<osg::GraphicsContext> gc = osg::GraphicsContext::createGraphicsContext(traits.get());
    if (!gc.valid())
    {
        OSG_WARN << "osgProducer::Viewer: cannot open a window" << std::endl;
        return false;
    }
    master->setGraphicsContext(gc.get());
    master->setViewport(0, 0, traits->width, traits->height);
    double fovy = 30.0, aspect = 1.0, zNear = 1.0, zFar = 10000.0;
    master->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
    master->setProjectionMatrixAsPerspective(fovy, static_cast<double>(traits->width) / traits->height, zNear,
                                             zFar);
    master->setDrawBuffer(GL_BACK);
    master->setReadBuffer(GL_BACK);
    return true;
}

osg::DisplaySettings* Viewer::displaySettings() const
{
    // Settings given to this viewer win over the process-wide ones.
    return _viewer->getDisplaySettings() ? _viewer->getDisplaySettings() : osg::DisplaySettings::instance().get();
}

void Viewer::assignStereo()
{
    // each camera with a window, the master or those of a configuration file
    std::vector<osg::Camera*> cameras;
    for (unsigned int i = 0; i < getNumberOfCameras(); ++i)
        cameras.push_back(getCamera(i)->getOsgCamera());
    _stereo->assign(*_viewer, cameras, displaySettings());
    // The eyes come with new renderers, which do not have the viewer's light yet.
    shareLight();
}

// Changes stereo on a running viewer. Before realize() there is nothing to do, because realize()
// assigns stereo itself; a layout that already matches is left alone.
void Viewer::applyStereo()
{
    if (!_viewer->isRealized() || _stereo->matches(displaySettings()))
        return;
    // cameras come and go: no draw thread may be using them meanwhile
    bool threaded = _viewer->areThreadsRunning();
    if (threaded)
    {
        // Lets the dispatched frames reach their swap before the threads are stopped.
        sync();
        _viewer->stopThreading();
    }
    // Must come before assignStereo(): it gives the cameras their windows back, and assign()
    // passes over a camera without one.
    _stereo->remove(*_viewer);
    assignStereo();
    // The old list may still stand for renderers of eyes that were just removed.
    collectSceneHandlers();
    // Resets the statistics display and steps it back to the page it showed.
    if (_statsHandler.valid())
        _statsHandler->rebuild(*_viewer);
    if (threaded)
        _viewer->startThreading();
}

// Tells each surface without a host window which window its camera ended up with, and moves that
// window to the surface's rectangle if one is set. Host windows are left as the host placed them.
void Viewer::attachWindows()
{
    for (unsigned int i = 0; i < getNumberOfCameras(); ++i)
    {
        RenderSurface* surface = getCamera(i)->getRenderSurface();
        if (surface->isEmbedded())
            continue;
        osgViewer::GraphicsWindow* window =
            dynamic_cast<osgViewer::GraphicsWindow*>(getCamera(i)->getOsgCamera()->getGraphicsContext());
        // In stereo the camera itself has no window, only its eyes have; camera 0 then takes the
        // viewer's first window.
        if (!window && i == 0)
        {
            osgViewer::Viewer::Windows windows;
            _viewer->getWindows(windows);
            if (!windows.empty())
                window = windows.front();
        }
        // Only for a window that is new to the surface: in full screen, attach() saves the
        // window's present rectangle, and a second call would save the full-screen one over the
        // windowed one.
        if (window && window != surface->getWindow())
            surface->attach(window);
        if (window && surface->hasWindowRectangle())
        {
            int x, y, width, height, wx = 0, wy = 0, ww = 0, wh = 0;
            surface->getWindowRectangle(x, y, width, height);
            window->getWindowRectangle(wx, wy, ww, wh);
            if (wx != x || wy != y || ww != width || wh != height)
                window->setWindowRectangle(x, y, width, height);
        }
    }
}

void Viewer::collectSceneHandlers()
{
    _sceneHandlers.clear();
    osgViewer::ViewerBase::Cameras cameras;
    _viewer->getCameras(cameras);
    // Cameras with another kind of renderer get no handler, so positions in this list need not
    // match camera numbers.
    for (osg::Camera* camera : cameras)
        if (osgViewer::Renderer* renderer = dynamic_cast<osgViewer::Renderer*>(camera->getRenderer()))
            _sceneHandlers.push_back(new OsgSceneHandler(renderer));
}

bool Viewer::realize()
{
    return realize(DefaultThreadingModel);
}

// True at once if already realized, false once the viewer is done. Every failure marks the viewer
// done, so that update() does not try again each frame. The order matters: windows first, then the
// eyes that draw into them, then osgViewer's own realize(), and the threads at the very end.
bool Viewer::realize(ThreadingModel model)
{
    if (_viewer->isRealized())
        return true;
    if (_viewer->done())
        return false;
    adoptHostWindows();
    if (!openOwnWindow())
    {
        _viewer->setDone(true);
        return false;
    }
    assignStereo();
    osg::Camera* master = _viewer->getCamera();
    // Asked after assignStereo() on purpose: eyes made there are slaves, and with slaves present
    // osgViewer is not left to open the window itself.
    bool osgOpensWindow = !master->getGraphicsContext() && _viewer->getNumSlaves() == 0;

    bool embedded = false;
    for (unsigned int i = 0; i < getNumberOfCameras(); ++i)
        embedded = embedded || getCamera(i)->getRenderSurface()->isEmbedded();

    osgViewer::ViewerBase::ThreadingModel threading = osgViewer::ViewerBase::SingleThreaded;
    switch (model)
    {
    case SingleThreaded:
        break;
    case ThreadPerCamera:
        threading = osgViewer::ViewerBase::CullThreadPerCameraDrawThreadPerContext;
        break;
    case DefaultThreadingModel:
        // With a host window among the surfaces the default stays on the calling thread; otherwise
        // osgViewer chooses.
        threading = embedded ? osgViewer::ViewerBase::SingleThreaded : osgViewer::ViewerBase::AutomaticSelection;
        break;
    }

    // the threads start once the windows are known to be there: no draw
    // thread may share a window's display connection with that question
    _viewer->setThreadingModel(osgViewer::ViewerBase::SingleThreaded);
    {
        // a window osgViewer opens itself comes with eyes it made: their
        // renderers must not change the drawing state either
        StateSetKeeper keeper(master->getOrCreateStateSet());
        _viewer->realize();
        keeper.restore();
    }
    if (!_viewer->isRealized())
    {
        _viewer->setDone(true);
        return false;
    }
    if (!windowsOnScreen())
    {
        OSG_WARN << "osgProducer::Viewer: cannot open a window" << std::endl;
        closeOwnWindows();
        _viewer->setDone(true);
        return false;
    }
    if (osgOpensWindow)
    {
        // There were no slaves before osgViewer opened its window, so all from index 0 on are
        // candidates for the eyes.
        _stereo->adopt(*_viewer, master, 0, displaySettings());
        shareLight();
    }

    // the viewer may have opened windows of its own: let the surfaces know
    attachWindows();
    collectSceneHandlers();
    // The counters go on while drawing is still single-threaded, so that no draw thread can swap a
    // frame uncounted.
    countSwaps();
    _viewer->setThreadingModel(threading);
    return true;
}

bool Viewer::windowsOnScreen() const
{
    osgViewer::ViewerBase::Windows windows;
    // Passing false lists windows that are not valid too, so that a failed one is checked as well.
    // An empty list passes the test.
    _viewer->getWindows(windows, false);
    return std::all_of(windows.begin(), windows.end(), [](osgViewer::GraphicsWindow* window) {
        return isOnScreen(window);
    });
}

void Viewer::closeOwnWindows()
{
    osgViewer::ViewerBase::Contexts contexts;
    _viewer->getContexts(contexts, false);
    for (osg::GraphicsContext* context : contexts)
    {
        // A host's window is for the host to close; only contexts that no embedded surface holds
        // are closed here.
        bool hosted = false;
        for (unsigned int i = 0; i < getNumberOfCameras(); ++i)
        {
            RenderSurface* surface = getCamera(i)->getRenderSurface();
            hosted = hosted || (surface->isEmbedded() && surface->getWindow() == context);
        }
        if (!hosted)
            context->close();
    }
}

void Viewer::countSwaps()
{
    osgViewer::ViewerBase::Contexts contexts;
    _viewer->getContexts(contexts);
    for (osg::GraphicsContext* context : contexts)
    {
        // A context that has its counter keeps it: a second would wrap the first, and sync() would
        // wait for both.
        bool counted = std::any_of(_swapCounters.begin(), _swapCounters.end(),
                                   [context](const osg::ref_ptr<SwapCounter>& counter) {
                                       return counter->getContext() == context;
                                   });
        if (counted)
            continue;
        osg::ref_ptr<SwapCounter> counter = new SwapCounter(context, _framesDispatched);
        context->setSwapCallback(counter.get());
        _swapCounters.push_back(counter);
    }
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

// In single-threaded mode renderingTraversals() has already swapped when it returns, so there is
// nothing to wait for.
bool Viewer::sync()
{
    if (!_viewer->isRealized() || _viewer->getThreadingModel() == osgViewer::ViewerBase::SingleThreaded)
        return true;
    // every window has swapped the frames dispatched to it
    bool swapped = true;
    // The wait stands to the left of the && so that every window is waited for, even after another
    // one has timed out.
    for (const auto& counter : _swapCounters)
        swapped = counter->waitFor(_framesDispatched, 2000) && swapped;
    if (!swapped)
    {
        ++_lostSyncs;
        OSG_INFO << "osgProducer::Viewer: a frame was not swapped within 2 s; going on without it" << std::endl;
    }
    else
        _unfinishedCaptures.clear(); // every swap begun before has ended
    return swapped;
}

// Runs the part of a frame that comes before drawing, and realizes the viewer if nobody has. If
// that fails the viewer is done, and later calls return at the top.
void Viewer::update()
{
    if (_viewer->done())
        return;
    if (!_viewer->isRealized() && !realize())
        return;
    // osgViewer's own frame() would do this on its first call, but its steps are run one by one
    // here.
    if (_firstFrame)
    {
        _viewer->init();
        _firstFrame = false;
    }
    _viewer->advance();
    // The eyes are placed from the camera they stand in for during the update traversal, so that
    // camera must fit its window by then. This call picks up a resize since the last frame, the
    // second one a resize made while events were handled.
    _stereo->followWindows();
    _viewer->eventTraversal();
    _stereo->followWindows();
    _viewer->updateTraversal();
    // Recorded after the update traversal, because that is where the manipulator sets the master's
    // view matrix.
    if (_recording)
        recordCamera();
}

// False only when the picture was given up half way; true also when there was nothing to draw.
// Interruption needs a flag and the single-threaded model, since arming holds for the calling
// thread alone. A flag raised before the call is cleared and does not stop this frame.
bool Viewer::frame(bool interruptible)
{
    if (_viewer->done() || !_viewer->isRealized())
        return true;
    if (!interruptible || !_interruptFlag || _viewer->getThreadingModel() != osgViewer::ViewerBase::SingleThreaded)
    {
        _viewer->renderingTraversals();
        ++_framesDispatched;
        return true;
    }
    // the cull looks at the flag between objects, OSG's draw between
    // drawables (its abort of rendering), the swap once at the end
    *_interruptFlag = false;
    osgViewer::ViewerBase::Contexts contexts;
    _viewer->getContexts(contexts);
    for (osg::GraphicsContext* context : contexts)
        if (context->getState())
            context->getState()->setAbortRenderingPtr(_interruptFlag);
    bool shown = true;
    {
        InterruptibleCullVisitor::Arm arm(_interruptFlag);
        _viewer->renderingTraversals();
        // Has to be asked inside this block: the Arm clears the thread's flag when it ends, and
        // the answer would then be false whatever happened.
        shown = !InterruptibleCullVisitor::interrupted();
    }
    // Taken back so that later frames which are not interruptible draw in full, whatever the flag
    // says.
    for (osg::GraphicsContext* context : contexts)
        if (context->getState())
            context->getState()->setAbortRenderingPtr(nullptr);
    ++_framesDispatched;
    return shown;
}

// Draws one extra frame with a callback that reads the picture before the swap, then puts the
// former callback back. No update runs, so the scene is drawn as the last update() left it. The
// image is reference counted meanwhile, so the caller must hold a reference of its own.
bool Viewer::captureImage(osg::Image& image, unsigned int index)
{
    Camera* camera = getCamera(index);
    osg::GraphicsContext* gc = camera ? camera->getOsgCamera()->getGraphicsContext() : nullptr;
    if (!gc && camera) // stereo: the eyes' cameras draw into the surface's window
        gc = camera->getRenderSurface()->getWindow();
    if (!gc || !_viewer->isRealized() || _viewer->done())
        return false;

    // Waits for the frames already dispatched, so that the picture read is that of the frame drawn
    // below.
    sync();
    osg::ref_ptr<CaptureSwapCallback> capture = new CaptureSwapCallback(&image, gc->getSwapCallback());
    gc->setSwapCallback(capture.get());
    _viewer->renderingTraversals();
    ++_framesDispatched;
    bool swapped = sync();
    gc->setSwapCallback(capture->getPrevious());
    // After a timeout the draw thread may still be inside the callback, or yet to enter it, so it
    // is kept alive until a later sync() succeeds.
    if (!swapped)
        _unfinishedCaptures.push_back(capture);
    return image.valid() && image.s() > 0 && image.t() > 0;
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
    // This is the live list, which realize() and applyStereo() clear and refill; iterators into it
    // do not outlast those calls.
    return _sceneHandlers;
}

void Viewer::getUsage(osg::ApplicationUsage& usage) const
{
    usage.addCommandLineOption("-c <filename>", "Camera configuration file (\".cfg\" or \".view\")");
    usage.addCommandLineOption("-p <filename>", "Animation path file to play back");
    usage.addCommandLineOption("--stereo", "Use the default stereo mode");
    usage.addCommandLineOption("--stereo <mode>",
                               "ANAGLYPHIC | QUAD_BUFFER | HORIZONTAL_SPLIT | VERTICAL_SPLIT | LEFT_EYE | "
                               "RIGHT_EYE | HORIZONTAL_INTERLACE | VERTICAL_INTERLACE | ON | OFF");
    if (_keySwitch.valid())
        _keySwitch->getUsage(usage);
    for (const auto& handler : _viewer->getEventHandlers())
        handler->getUsage(usage);
    // Escape works through osgViewer's done key and not through a handler, so no handler above
    // describes it.
    if (_options & ESCAPE_SETS_DONE)
        usage.addKeyboardMouseBinding("Escape", "Exit the viewer");
}

void Viewer::setRecordingAnimationPath(bool flag)
{
    _recording = flag;
    // Below zero means not started: recordCamera() sets the start at the next recorded frame.
    _recordStart = -1.0;
    // A path already there is kept and added to.
    if (flag && !_animationPath.valid())
        _animationPath = new osg::AnimationPath;
}

void Viewer::recordCamera()
{
    if (!_animationPath.valid())
        return;
    double now = _viewer->getFrameStamp()->getReferenceTime();
    // Times in the path are counted from this start. An empty path begins at 0; with a path that
    // ends at 5 s and a clock at 100 s the start is 95, so the new point goes in at 5.
    if (_recordStart < 0.0)
        _recordStart = now - (_animationPath->empty() ? 0.0 : _animationPath->getLastTime());
    // The view matrix leads from the world to the eye; its inverse holds the camera's place and
    // turn in the world, which is what a control point stores.
    osg::Matrixd view = osg::Matrixd::inverse(_viewer->getCamera()->getViewMatrix());
    _animationPath->insert(now - _recordStart,
                           osg::AnimationPath::ControlPoint(view.getTrans(), view.getRotate()));
}

} // namespace osgProducer
