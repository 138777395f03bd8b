// The least a program on the editor's own stack needs to show a scene: the
// toolkit's application, one frame, one GL canvas, and an osgViewer::Viewer
// drawing into it through an embedded graphics window, on the editor's
// frame pacing (a frame every 5 ms at most). bench_memory measures it beside
// the editor: what it takes is what any wx + OSG viewer of a scene takes,
// so the editor's memory beyond it is the editor's own.
//
//   floor_viewer scene-file
//
// Ends with 1 when the scene cannot be read.
#include <osgDB/ReadFile>
#include <osgGA/TrackballManipulator>
#include <osgViewer/Viewer>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/timer.h>

#include <cstdio>
#include <memory>

class FloorViewer : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc < 2)
        {
            std::fprintf(stderr, "usage: floor_viewer scene-file\n");
            return false;
        }
        osg::ref_ptr<osg::Node> scene = osgDB::readRefNodeFile(std::string(argv[1].utf8_str()));
        if (!scene.valid())
        {
            std::fprintf(stderr, "floor_viewer: cannot read %s\n", static_cast<const char*>(argv[1].utf8_str()));
            return false;
        }

        // the editor's viewer window: its place, its size
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "floor viewer", wxPoint(16, 16), wxSize(640, 480));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        _canvas = new wxGLCanvas(frame, attributes);
        _context = std::make_unique<wxGLContext>(_canvas);

        _viewer = new osgViewer::Viewer;
        _viewer->setThreadingModel(osgViewer::Viewer::SingleThreaded);
        const wxSize size = frame->GetClientSize();
        _window = _viewer->setUpViewerAsEmbeddedInWindow(0, 0, size.x, size.y);
        _viewer->setCameraManipulator(new osgGA::TrackballManipulator);
        _viewer->setSceneData(scene.get());

        _canvas->Bind(wxEVT_SIZE, &FloorViewer::onSize, this);
        _canvas->Bind(wxEVT_MOTION, &FloorViewer::onMouse, this);
        _canvas->Bind(wxEVT_LEFT_DOWN, &FloorViewer::onMouse, this);
        _canvas->Bind(wxEVT_LEFT_UP, &FloorViewer::onMouse, this);
        _canvas->Bind(wxEVT_RIGHT_DOWN, &FloorViewer::onMouse, this);
        _canvas->Bind(wxEVT_RIGHT_UP, &FloorViewer::onMouse, this);
        frame->Show();

        _timer.Bind(wxEVT_TIMER, &FloorViewer::onTimer, this);
        _timer.Start(5);
        return true;
    }

    int OnExit() override
    {
        _timer.Stop();
        _viewer = nullptr;
        return wxApp::OnExit();
    }

private:
    /** One frame, once the canvas is on the screen (GTK gives no context
     *  to a window it has not shown). */
    void onTimer(wxTimerEvent&)
    {
        if (!_canvas->IsShownOnScreen() || !_context->SetCurrent(*_canvas))
            return;
        _viewer->frame();
        _canvas->SwapBuffers();
    }

    void onSize(wxSizeEvent& event)
    {
        const wxSize size = event.GetSize();
        _window->getEventQueue()->windowResize(0, 0, size.x, size.y);
        _window->resized(0, 0, size.x, size.y);
        event.Skip();
    }

    /** Enough input to turn the scene with the trackball. */
    void onMouse(wxMouseEvent& event)
    {
        osgGA::EventQueue* queue = _window->getEventQueue();
        const float x = event.GetX(), y = event.GetY();
        const unsigned int button = event.LeftIsDown() || event.LeftUp() ? 1 : 3;
        if (event.ButtonDown())
            queue->mouseButtonPress(x, y, button);
        else if (event.ButtonUp())
            queue->mouseButtonRelease(x, y, button);
        else
            queue->mouseMotion(x, y);
    }

    wxGLCanvas* _canvas = nullptr;
    std::unique_ptr<wxGLContext> _context;
    osg::ref_ptr<osgViewer::Viewer> _viewer;
    osg::ref_ptr<osgViewer::GraphicsWindowEmbedded> _window;
    wxTimer _timer;
};

wxIMPLEMENT_APP(FloorViewer);
