// The viewer and the frame loop of the main frame: the viewer is made from
// the display settings kept in the configuration, renders into the viewer
// window (or the windows of a camera configuration file), and draws one
// frame per tick of the 5 ms frame timer.
#include "app/Scenewright.h"

#include "app/ScenePreload.h"
#include "desktop/WindowGeometry.h"
#include "app/ToolImages.h"
#include "viewer/DisplaySettingsConfig.h"
#include "viewer/wxOsgGLCanvas.h"
#include "viewer/wxOsgViewerWindow.h"

#include <osg/DisplaySettings>
#include <osgDB/FileNameUtils>
#include <osgField/Manager.h>
#include <osgViewer/Viewer>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>

#include <wx/config.h>

namespace {

/** The first viewer of the run realises with the default threading model,
 *  every later one single-threaded. */
bool firstRealization = true;

const unsigned int viewerOptions = 0x37F;

} // namespace

void Scenewright::createViewer(const wxString* configFile)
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
            wxOsgViewerWindow* window = new wxOsgViewerWindow(this, wxID_ANY, "OSG Viewer", wxPoint(16, 16),
                                                              wxSize(640, 480),
                                                              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE);
            window->setAppName(_appName);
            // the frame's own icon, given once the first frame is drawn
            if (GetIcon().IsOk())
                window->SetIcon(GetIcon());
            restoreWindowGeometry(window, "/wxOsgViewerWindow/", false);
            if (!window->IsShown())
                window->Show();
            window->setCloseHandler([this]() { onViewerWindowClosing(); });
            _viewerWindow = window;
            window->waitUntilOnScreen();
        }
        _viewerWindow->setCameraGroup(_viewer.get());
    }

    _viewer->setUpViewer(viewerOptions);
    _producerManager->setViewer(_viewer.get());
    _viewManager->setViewer(_viewer.get());
    _selectionManager->setViewer(_viewer.get());

    if (firstRealization)
        _viewer->realize();
    else
        _viewer->realize(osgProducer::Viewer::SingleThreaded);
    firstRealization = false;

    _postFXManager->setViewer(_viewer.get());

    for (const auto& handler : _viewer->getSceneHandlerList())
        handler->getSceneView()->prepare();
}

void Scenewright::loadCameraConfig(const wxString& path)
{
    _cameraConfigFile =
        wxString::FromUTF8(osgDB::convertFileNameToNativeStyle(std::string(path.utf8_str())).c_str());
    createViewer(&_cameraConfigFile);
    SetFocus();
    rebuildManipulatorMenu();
}

void Scenewright::showPreloadedScene()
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
    osg::ref_ptr<osg::Node> previous = _producerManager->getSceneData();
    _producerManager->setSceneData(scene.get());
    // placed as the load will place it, the start-up view left for it
    if (const zel::Viewpoint* startup = _viewManager->getStartupView())
        _viewManager->setViewpoint(*startup, 0.0);
    else
        _viewManager->viewAll();
    stepFrame();
    _producerManager->setSceneData(previous.get());
}

bool Scenewright::stepFrame()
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
        _viewer->frame();
    return true;
}
