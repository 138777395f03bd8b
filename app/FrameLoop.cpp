#include "app/FrameLoop.h"
#include "app/SceneFileDrop.h"

#include "app/ScenePreload.h"
#include "app/Scenewright.h"
#include "desktop/PressWatcher.h"
#include "desktop/ToolkitWork.h"
#include "desktop/WindowGeometry.h"
#include "viewer/DisplaySettingsConfig.h"
#include "viewer/wxOsgGLCanvas.h"

#include <osg/DisplaySettings>
#include <osgDB/FileNameUtils>
#include <osgField/Manager.h>
#include <osgGA/AnimationPathManipulator>
#include <osgViewer/Viewer>
#include <zel/AnimationPathCtrlManip.h>
#include <zel/PostEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>

#include <wx/checklst.h>
#include <wx/clrpicker.h>
#include <wx/config.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>
#include <wx/treebase.h>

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
/** The longest run of frames due back to back in one idle turn. */
const std::chrono::milliseconds longestIdleTurn(20);

/** A picture slower than this makes the scene slow to draw: pictures not
 *  asked for by input in the view wait until the user pauses. */
const std::chrono::milliseconds slowDrawing(50);
/** How long the picture after a slow one waits for the toolkit's repaints. */
const std::chrono::milliseconds longestWaitForRepaints(200);

/** How long the user must leave the editor alone before a scene slow to
 *  draw is drawn again: a quarter of a picture, from 250 ms to 1 s. */
std::chrono::steady_clock::duration quietBefore(std::chrono::steady_clock::duration cost)
{
    return std::min<std::chrono::steady_clock::duration>(
        std::max<std::chrono::steady_clock::duration>(cost / 4, std::chrono::milliseconds(250)),
        std::chrono::seconds(1));
}

/** The oldest a picture may get while nothing asks for a new one: a change
 *  no one told the loop about is shown this late at most. Thirty pictures'
 *  time, at least 250 ms, so a slow scene mostly leaves the thread free. */
std::chrono::steady_clock::duration staleAfter(std::chrono::steady_clock::duration cost)
{
    return std::max<std::chrono::steady_clock::duration>(cost * 30, std::chrono::milliseconds(250));
}

/** Events of the view's queue that change nothing by themselves. */
bool passive(const osgGA::Event* event)
{
    const osgGA::GUIEventAdapter* adapter = event ? event->asGUIEventAdapter() : nullptr;
    return adapter && (adapter->getEventType() == osgGA::GUIEventAdapter::MOVE ||
                       adapter->getEventType() == osgGA::GUIEventAdapter::FRAME);
}

/** The node, or something below it, changes in the update traversal. */
bool updated(const osg::Node* node)
{
    return node && (node->getUpdateCallback() || node->getNumChildrenRequiringUpdateTraversal() > 0);
}

bool inputWaiting(osgGA::EventQueue* queue)
{
    osgGA::EventQueue::Events events;
    if (!queue || !queue->copyEvents(events))
        return false;
    for (const osg::ref_ptr<osgGA::Event>& event : events)
        if (!passive(event.get()))
            return true;
    return false;
}

} // namespace

/** Sees the user act anywhere in the program: a command (a menu item, a
 *  button, a control of a dialog, a property, a choice in a tree or list)
 *  may change what the view shows, so it asks for a picture; any key or
 *  click counts as the user being busy. Typing text asks for nothing: a
 *  search being typed leaves the view alone. */
class FrameLoop::UserActions : public wxEventFilter
{
public:
    explicit UserActions(FrameLoop& loop) : _loop(loop) { wxEvtHandler::AddFilter(this); }
    ~UserActions() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (isCommand(type))
        {
            _loop._lastUserAction = Clock::now();
            _loop.requestRedraw();
        }
        else if (type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
                 type == wxEVT_MIDDLE_DOWN || type == wxEVT_MOUSEWHEEL)
            _loop._lastUserAction = Clock::now();
        return Event_Skip;
    }

private:
    static bool isCommand(wxEventType type)
    {
        return type == wxEVT_MENU || type == wxEVT_BUTTON || type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON ||
               type == wxEVT_CHOICE || type == wxEVT_COMBOBOX || type == wxEVT_LISTBOX ||
               type == wxEVT_CHECKLISTBOX || type == wxEVT_SLIDER || type == wxEVT_SPINCTRL ||
               type == wxEVT_SPINCTRLDOUBLE || type == wxEVT_TEXT_ENTER || type == wxEVT_TOGGLEBUTTON ||
               type == wxEVT_COLOURPICKER_CHANGED || type == wxEVT_PG_CHANGED || type == wxEVT_TREE_SEL_CHANGED ||
               type == wxEVT_LIST_ITEM_SELECTED;
    }

    FrameLoop& _loop;
};

FrameLoop::FrameLoop(Scenewright& frame)
    : _frame(frame), _interval(intervalFromEnvironment()), _lastUserAction(Clock::now() - std::chrono::hours(1)),
      _userActions(new UserActions(*this))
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
    // the managers may keep the viewer: it keeps no flag of a watcher gone
    if (_viewer.valid())
        _viewer->setInterruptFlag(nullptr);
}

void FrameLoop::createViewerWindow()
{
    if (_settingsApplied)
        return;
    _settingsApplied = true;
    // the display settings apply once, before the first viewer exists, and
    // name the camera configuration that takes the place of the window
    if (wxConfigBase* config = wxConfigBase::Get(false))
        _useConfigFile = DisplaySettingsConfig::apply(*config, *osg::DisplaySettings::instance(), _cameraConfigFile);
    if (!_useConfigFile && !_viewerWindow)
        makeViewerWindow();
}

void FrameLoop::makeViewerWindow()
{
    wxOsgViewerWindow* window = new wxOsgViewerWindow(&_frame, wxID_ANY, "OSG Viewer", wxPoint(16, 16),
                                                      wxSize(640, 480), wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE);
    window->setAppName(_frame.getAppName());
    // the frame's own icon, when it has one by now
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

void FrameLoop::createViewer(const wxString* configFile)
{
    if (!_viewer.valid())
    {
        createViewerWindow();
        if (_useConfigFile && !configFile)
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
        // made again when a camera configuration took its place
        if (!_viewerWindow)
            makeViewerWindow();
        _viewerWindow->setCameraGroup(_viewer.get());
    }

    _viewer->setUpViewer(viewerOptions);
    // a picture of a scene slow to draw that no input in the view asked
    // for is given up for the user's next key or click
    _viewer->setInterruptFlag(_pressWatcher && _pressWatcher->isWatching() ? _pressWatcher->flag() : nullptr);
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
    return advanceFrame(true);
}

void FrameLoop::requestRedraw()
{
    _redrawRequested = true;
}

bool FrameLoop::advanceFrame(bool drawAlways)
{
    if (!_viewer.valid())
        return true;
    bool done = _viewer->done();
    _viewer->sync();
    if (done)
        return false;
    // read before the event traversal below takes the events
    const bool input = viewInputWaiting();
    _viewer->update();
    osgField::Manager::instance()->update(_viewer->getFrameStamp()->getReferenceTime());
    // a GL context can only be drawn into while its window is on the screen
    if (_viewerWindow && !_viewerWindow->getCanvas()->IsShownOnScreen())
        return true;
    if (drawAlways || input)
        draw(false);
    else if (drawingWanted(Clock::now()))
        draw(slowToDraw());
    return true;
}

bool FrameLoop::viewInputWaiting() const
{
    osgViewer::Viewer* view = _viewer->getOsgViewer();
    if (!view)
        return false;
    if (inputWaiting(view->getEventQueue()))
        return true;
    osgViewer::Viewer::Windows windows;
    view->getWindows(windows);
    for (osgViewer::GraphicsWindow* window : windows)
    {
        // a window of its own reads what its display sent it
        window->checkEvents();
        if (inputWaiting(window->getEventQueue()))
            return true;
    }
    return false;
}

bool FrameLoop::drawingWanted(Clock::time_point now) const
{
    if (_lastDrawCost > slowDrawing && now - _lastUserAction < quietBefore(_lastDrawCost))
        return false;
    if (_redrawRequested || moving())
        return true;
    osgViewer::Viewer* view = _viewer->getOsgViewer();
    if (view && (view->getRequestRedraw() || view->getRequestContinousUpdate()))
        return true;
    return now - _lastDrawn > staleAfter(_lastDrawCost);
}

bool FrameLoop::moving() const
{
    if (osgViewer::Viewer* view = _viewer->getOsgViewer())
    {
        // update callbacks on the cameras or in the scene; not through the
        // view's own question, which also asks its database pager and
        // crashed there in a frame made after another one was closed
        if (updated(view->getCamera()) || updated(view->getSceneData()))
            return true;
        for (unsigned int i = 0; i < view->getNumSlaves(); ++i)
            if (updated(view->getSlave(i)._camera.get()))
                return true;
    }
    if (osgField::Manager::instance()->getNumFields() > 0)
        return true;
    if (zel::ViewManager::instance()->isFlying())
        return true;
    if (osgProducer::StatsHandler* stats = _viewer->getStatsHandler())
        if (stats->getStatsType() != osgViewer::StatsHandler::NO_STATS)
            return true;
    zel::PostFXManager* effects = zel::PostFXManager::instance();
    for (unsigned int i = 0; i < effects->getNumEffects(); ++i)
        if (effects->getEffect(i) && effects->getEffect(i)->getEnable())
            return true;
    if (osgGA::KeySwitchMatrixManipulator* keySwitch = _viewer->getKeySwitchMatrixManipulator())
    {
        osgGA::CameraManipulator* current = keySwitch->getCurrentMatrixManipulator();
        if (auto* path = dynamic_cast<zel::AnimationPathCtrlManip*>(current))
            return path->isPlaying();
        if (dynamic_cast<osgGA::AnimationPathManipulator*>(current))
            return true;
    }
    return false;
}

bool FrameLoop::slowToDraw()
{
    if (_lastDrawCost <= slowDrawing)
        return false;
    // the presses are watched from the first scene slow to draw on: a
    // thread and a display connection no small scene needs
    if (!_pressWatcher)
    {
        _pressWatcher.reset(new PressWatcher);
        _viewer->setInterruptFlag(_pressWatcher->isWatching() ? _pressWatcher->flag() : nullptr);
    }
    return _pressWatcher->isWatching();
}

void FrameLoop::draw(bool interruptible)
{
    const Clock::time_point start = Clock::now();
    if (!_viewer->frame(interruptible))
    {
        // given up for a key or button the user pressed meanwhile: the
        // picture is still wanted, once the user pauses again
        _redrawRequested = true;
        return;
    }
    _lastDrawn = Clock::now();
    // the lesser of the last two pictures: the first picture of a scene
    // also makes its GL objects, and says little of the ones after it
    const Clock::duration cost = _lastDrawn - start;
    _lastDrawCost = std::min(cost, _previousDrawCost);
    _previousDrawCost = cost;
    _redrawRequested = false;
    _frame.frameDrawn();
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
    // GTK ranks timers above repaints: after a picture that took long (a
    // scene's first too, which makes its GL objects), the next one started
    // from the timer would keep the windows waiting for their paint (the
    // tree just filled by a load) all its time. It is left to the idle
    // event, which comes after them (for a while; and not while the toolkit
    // yields, as it sends no idle events then)
    const Clock::time_point now = Clock::now();
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const bool yielding = loop && loop->IsYielding();
    if (!yielding && _previousDrawCost > slowDrawing &&
        (!_leftToIdle || now - _leftToIdleAt < longestWaitForRepaints) && toolkitHasWork())
    {
        if (!_leftToIdle)
            _leftToIdleAt = now;
        _leftToIdle = true;
        _frameOnIdle = true;
        _timer->StartOnce(minimumFrameGap);
        if (!_inIdleTurn)
            wxWakeUpIdle();
        return;
    }
    _frameOnIdle = false;
    runFrame();
}

void FrameLoop::onIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!_frameOnIdle || !_timer)
        return;
    // frames due back to back run in one turn while no input, repaint or
    // timer waits: the toolkit's idle pass, which visits every window of
    // every frame, then comes once a turn rather than once a frame. A turn
    // ends after a few frames' time, so the other windows' idle work (the
    // tree readying its search, the tools' states) still runs meanwhile
    const auto turnStarted = std::chrono::steady_clock::now();
    bool again = true;
    _inIdleTurn = true;
    while (again)
    {
        _frameOnIdle = false;
        _timer->Stop();
        runFrame();
        again = _frameOnIdle && _timer && std::chrono::steady_clock::now() - turnStarted < longestIdleTurn;
        if (!again)
            break;
        // the frame's own timer, a millisecond away, is no reason to stop
        _timer->Stop();
        again = !toolkitHasWork();
        if (!again)
            _timer->StartOnce(minimumFrameGap);
    }
    _inIdleTurn = false;
    if (_frameOnIdle)
        event.RequestMore();
}

void FrameLoop::runFrame()
{
    _leftToIdle = false;
    auto started = std::chrono::steady_clock::now();
    if (!advanceFrame(false))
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
    if (!_inIdleTurn)
        wxWakeUpIdle();
}
