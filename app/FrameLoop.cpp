#include "app/FrameLoop.h"
#include "app/SceneFileDrop.h"

#include "app/ScenePreload.h"
#include "app/Scenewright.h"
#include "desktop/WindowGeometry.h"
#include "viewer/DisplaySettingsConfig.h"
#include "viewer/wxOsgGLCanvas.h"

#include <osg/DisplaySettings>
#include <osgDB/FileNameUtils>
#include <osgField/Manager.h>
#include <osgViewer/Viewer>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>

#include <wx/config.h>

#include <algorithm>
#include <cstdlib>

namespace {

/** The first viewer of the run realises with the default threading model,
 *  every later one single-threaded. */
bool firstRealization = true;

const unsigned int viewerOptions = 0x37F;

/** Milliseconds from the start of one frame to the start of the next. */
const int defaultFrameInterval = 5;
/** Milliseconds the toolkit has for itself after a frame drawn by the timer
 *  because no idle event came (the toolkit is yielding). */
const int minimumFrameGap = 1;

} // namespace

FrameLoop::FrameLoop(Scenewright& frame)
    : _frame(frame), _interval(intervalFromEnvironment())
{
    _frame.Bind(wxEVT_TIMER, &FrameLoop::onTimer, this, Scenewright::ID_FRAME_TIMER);
    _frame.Bind(wxEVT_IDLE, &FrameLoop::onIdle, this);
}

int FrameLoop::intervalFromEnvironment()
{
    const char* text = std::getenv("SCENEWRIGHT_FRAME_INTERVAL");
    if (!text || !*text)
        return defaultFrameInterval;
    char* end = nullptr;
    long milliseconds = std::strtol(text, &end, 10);
    if (*end != '\0' || milliseconds < 0 || milliseconds > 1000)
        return defaultFrameInterval;
    return static_cast<int>(milliseconds);
}

void FrameLoop::setInterval(int milliseconds)
{
    _interval = std::max(0, milliseconds);
    _nextFrameDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(_interval);
}

FrameLoop::~FrameLoop()
{
    stop();
}

void FrameLoop::createViewer(const wxString* configFile)
{
    wxString fileFromSettings;
    bool useConfigFile = false;
    if (!_viewer.valid())
    {
        // the display settings apply once, before the first viewer exists
        if (wxConfigBase* config = wxConfigBase::Get(false))
            useConfigFile = DisplaySettingsConfig::apply(*config, *osg::DisplaySettings::instance(), fileFromSettings);
        _cameraConfigFile = fileFromSettings;
        if (useConfigFile && !configFile)
            configFile = &_cameraConfigFile;
    }

    if (configFile)
    {
        if (_viewerWindow)
        {
            _viewerWindow->setCameraGroup(nullptr);
            // off the screen now: the toolkit deletes it only once it is idle,
            // which the frame timer may keep it from for a long while
            _viewerWindow->Hide();
            _viewerWindow->Destroy();
        }
        _viewerWindow = nullptr;
        _viewer = new osgProducer::Viewer(std::string(configFile->utf8_str()));
    }
    else
    {
        _viewer = new osgProducer::Viewer;
        if (!_viewerWindow)
        {
            wxOsgViewerWindow* window = new wxOsgViewerWindow(&_frame, wxID_ANY, "OSG Viewer", wxPoint(16, 16),
                                                              wxSize(640, 480),
                                                              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE);
            window->setAppName(_frame.getAppName());
            // the frame's own icon, given once the first frame is drawn
            if (_frame.GetIcon().IsOk())
                window->SetIcon(_frame.GetIcon());
            restoreWindowGeometry(window, "/wxOsgViewerWindow/", false);
            if (!window->IsShown())
                window->Show();
            window->setCloseHandler([this]() { _frame.onViewerWindowClosing(); });
            window->SetDropTarget(new SceneFileDrop(_frame));
            _viewerWindow = window;
            window->waitUntilOnScreen();
        }
        _viewerWindow->setCameraGroup(_viewer.get());
    }

    _viewer->setUpViewer(viewerOptions);
    zel::ProducerManager::instance()->setViewer(_viewer.get());
    zel::ViewManager::instance()->setViewer(_viewer.get());
    zel::SelectionManager::instance()->setViewer(_viewer.get());

    if (firstRealization)
        _viewer->realize();
    else
        _viewer->realize(osgProducer::Viewer::SingleThreaded);
    firstRealization = false;

    zel::PostFXManager::instance()->setViewer(_viewer.get());

    for (const auto& handler : _viewer->getSceneHandlerList())
        handler->getSceneView()->prepare();
}

void FrameLoop::loadCameraConfig(const wxString& path)
{
    _cameraConfigFile =
        wxString::FromUTF8(osgDB::convertFileNameToNativeStyle(std::string(path.utf8_str())).c_str());
    createViewer(&_cameraConfigFile);
    _frame.SetFocus();
    _frame.rebuildManipulatorMenu();
}

void FrameLoop::showPreloadedScene()
{
    osg::ref_ptr<osg::Node> scene = ScenePreload::peek();
    if (!scene.valid() || !_viewer.valid())
        return;
    // what the user did to the window while it came up reaches no handler:
    // the frame has no trees yet to show a pick in
    if (osgViewer::Viewer* viewer = _viewer->getOsgViewer())
    {
        viewer->getEventQueue()->clear();
        osgViewer::Viewer::Windows windows;
        viewer->getWindows(windows);
        for (osgViewer::GraphicsWindow* window : windows)
            window->getEventQueue()->clear();
    }
    // drawn once, then the scene is handed back: the command line's load
    // takes it as any load does, its GL objects already made
    zel::ProducerManager* producer = zel::ProducerManager::instance();
    zel::ViewManager* views = zel::ViewManager::instance();
    osg::ref_ptr<osg::Node> previous = producer->getSceneData();
    producer->setSceneData(scene.get());
    // placed as the load will place it, the start-up view left for it
    if (const zel::Viewpoint* startup = views->getStartupView())
        views->setViewpoint(*startup, 0.0);
    else
        views->viewAll();
    stepFrame();
    producer->setSceneData(previous.get());
}

bool FrameLoop::stepFrame()
{
    if (!_viewer.valid())
        return true;
    bool done = _viewer->done();
    _viewer->sync();
    if (done)
        return false;
    _viewer->update();
    osgField::Manager::instance()->update(_viewer->getFrameStamp()->getReferenceTime());
    // a GL context can only be drawn into while its window is on the screen
    if (!_viewerWindow || _viewerWindow->getCanvas()->IsShownOnScreen())
    {
        _viewer->frame();
        _frame.frameDrawn();
    }
    return true;
}

void FrameLoop::start()
{
    _timer.reset(new wxTimer(&_frame, Scenewright::ID_FRAME_TIMER));
    _frameOnIdle = false;
    _nextFrameDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(_interval);
    _timer->StartOnce(std::max(minimumFrameGap, _interval));
}

void FrameLoop::stop()
{
    _frameOnIdle = false;
    if (_timer)
    {
        _timer->Stop();
        _timer.reset();
    }
}

void FrameLoop::onTimer(wxTimerEvent&)
{
    _frameOnIdle = false;
    runFrame();
}

void FrameLoop::onIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!_frameOnIdle || !_timer)
        return;
    _frameOnIdle = false;
    _timer->Stop();
    runFrame();
    if (_frameOnIdle)
        event.RequestMore();
}

void FrameLoop::runFrame()
{
    auto started = std::chrono::steady_clock::now();
    if (!stepFrame())
    {
        if (_frame.askToSave())
        {
            _frame.Close(true);
            return;
        }
        // the view asked to end the run and the user said no
        _viewer->setDone(false);
    }
    scheduleNext(started);
}

void FrameLoop::scheduleNext(std::chrono::steady_clock::time_point started)
{
    if (!_timer)
        return;
    // every interval from the start of one frame to the start of the next,
    // as a repeating timer would tick. The frames keep to a schedule: the
    // toolkit's timers count whole milliseconds and wake late, so waiting
    // the interval less the time spent lost most of a millisecond a frame;
    // a frame that starts late shortens the next wait, one more than a
    // frame late starts the schedule again.
    const std::chrono::milliseconds interval(_interval);
    _nextFrameDue += interval;
    if (started > _nextFrameDue)
        _nextFrameDue = started + interval;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(_nextFrameDue - std::chrono::steady_clock::now());
    if (wait.count() >= minimumFrameGap)
    {
        _timer->StartOnce(static_cast<int>(wait.count()));
        return;
    }
    // due now: GTK ranks timers above repaints, so a timer due the moment a
    // frame ends would leave every other window unpainted. The idle event
    // comes once the toolkit has handled the input and repaints waiting;
    // the timer, a millisecond away, draws the frame when the toolkit holds
    // its idle events back (it does while it yields)
    _frameOnIdle = true;
    _timer->StartOnce(minimumFrameGap);
    wxWakeUpIdle();
}
