// init.ini as the program opens it, and everything in it applied the way
// the main frame applies it: the recent files, the splitter's position, the
// frame's and a dialog's "FrameSize", "Maximized" and "Shown", and the
// display dialog's keys; then all of it written back as on the way out.
#include "FuzzEntries.h"

#include "desktop/WindowGeometry.h"
#include "dialogs/wxZelDisplayDialog.h"
#include "resource/Resources.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/splitter.h>

namespace {

struct Windows
{
    wxFrame* frame = nullptr;
    wxSplitterWindow* splitter = nullptr;
    wxWindow* top = nullptr;
    wxWindow* bottom = nullptr;
    wxDialog* dialog = nullptr;
    wxMenu* recentMenu = nullptr;
    wxZelDisplayDialog* display = nullptr;

    Windows()
    {
        registerEmbeddedResources();
        frame = new wxFrame(nullptr, wxID_ANY, "layout", wxPoint(10, 10), wxSize(300, 500));
        splitter = new wxSplitterWindow(frame, wxID_ANY);
        top = new wxPanel(splitter);
        bottom = new wxPanel(splitter);
        dialog = new wxDialog(frame, wxID_ANY, "dialog", wxPoint(40, 40), wxSize(200, 150));
        wxMenuBar* bar = new wxMenuBar;
        wxMenu* file = new wxMenu;
        recentMenu = new wxMenu;
        file->AppendSubMenu(recentMenu, "&Recent Files");
        bar->Append(file, "&File");
        frame->SetMenuBar(bar);
        display = new wxZelDisplayDialog(frame);
    }
};

void flush()
{
    // pending events only: drawing the windows is no part of reading
    wxTheApp->ProcessPendingEvents();
}

} // namespace

int swfuzz::initFile(const std::uint8_t* data, std::size_t size)
{
    startToolkit();
    static Windows windows;
    if (!data)
        return 0;

    wxLogNull quiet; // as the program opens it: a damaged file is no message
    ConfigParserChecks parserChecks;
    wxMemoryInputStream stream(data, size);
    wxFileConfig config(stream);
    wxConfigBase* previous = wxConfigBase::Set(&config);

    // the frame's constructor: recent files, splitter, then the geometry
    wxFileHistory recent(9, wxID_FILE1);
    recent.UseMenu(windows.recentMenu);
    config.SetPath("/");
    recent.Load(config);
    long sash = config.Read("/Scenewright/SplitterPos", 200L);
    if (windows.splitter->IsSplit())
        windows.splitter->Unsplit();
    windows.splitter->SplitHorizontally(windows.top, windows.bottom, static_cast<int>(sash));
    restoreWindowGeometry(windows.frame, "/Scenewright/", false);
    windows.splitter->SetSashPosition(static_cast<int>(sash));
    windows.frame->Layout();
    // a dialog keeps its own size: only its place is restored
    restoreWindowGeometry(windows.dialog, "/wxZelViewDialog/", true);
    windows.display->reload();
    flush();

    // and saved again on the way out
    saveWindowGeometry(windows.frame, "/Scenewright/");
    saveWindowGeometry(windows.dialog, "/wxZelViewDialog/");
    windows.display->store();
    recent.Save(config);
    recent.RemoveMenu(windows.recentMenu);
    while (windows.recentMenu->GetMenuItemCount())
        windows.recentMenu->Destroy(windows.recentMenu->FindItemByPosition(0));

    // back to the same start for the next input
    wxConfigBase::Set(previous);
    windows.dialog->Hide();
    windows.frame->Maximize(false);
    windows.frame->Hide();
    windows.frame->SetSize(wxRect(10, 10, 300, 500));
    flush();
    return 0;
}
