// The toolkit's own start, measured alone: a frame of the editor's size
// with a GL canvas, shown, ended at its first idle. What the editor's start
// cannot go below whatever it does on top.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

class ToolkitStart : public wxApp
{
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "toolkit start", wxPoint(16, 16), wxSize(640, 480));
        new wxGLCanvas(frame, wxID_ANY);
        frame->Show();
        Bind(wxEVT_IDLE, [frame](wxIdleEvent&) { frame->Destroy(); });
        return true;
    }
};

wxIMPLEMENT_APP(ToolkitStart);
