// Saving and restoring a window's layout entries, on real windows.
#include "desktop/WindowGeometry.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sstream.h>

using namespace swtest;

namespace {

/** A configuration of its own for each test, in memory. */
class WindowGeometryTest : public testing::Test
{
protected:
    // Installs an empty in-memory configuration as the program-wide one. saveWindowGeometry and
    // restoreWindowGeometry are given only a window and a key prefix, so the tests swap the global
    // object to control what they read and write. Set returns the one that was there, and TearDown
    // puts it back.
    void SetUp() override
    {
        wxStringInputStream empty(wxEmptyString);
        _previous = wxConfigBase::Set(new wxFileConfig(empty));
        // With false, Get returns the object just installed and would not create a default one in
        // its place.
        _config = wxConfigBase::Get(false);
    }

    void TearDown() override
    {
        // A top-level window's Destroy only queues the deletion. The pump after this loop gives
        // the event loop time to carry it out while the test's configuration is still installed.
        for (wxTopLevelWindow* window : _windows)
            window->Destroy();
        FrameFixture::pump(50);
        // Set returns the test's own configuration as it puts the previous one back, so the global
        // pointer never refers to the deleted object.
        delete wxConfigBase::Set(_previous);
    }

    wxFrame* frame(const wxRect& rect)
    {
        wxFrame* made = new wxFrame(nullptr, wxID_ANY, "geometry", rect.GetPosition(), rect.GetSize());
        _windows.push_back(made);
        return made;
    }

    wxDialog* dialog(const wxRect& rect)
    {
        wxDialog* made = new wxDialog(nullptr, wxID_ANY, "geometry", rect.GetPosition(), rect.GetSize(),
                                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        _windows.push_back(made);
        return made;
    }

    wxString read(const wxString& key) { return _config->Read(key, "<none>"); }

    wxConfigBase* _config = nullptr;

private:
    wxConfigBase* _previous = nullptr;
    std::vector<wxTopLevelWindow*> _windows;
};

} // namespace

TEST_F(WindowGeometryTest, ShownWindowWritesShownMaximizedAndItsRectangle)
{
    wxFrame* window = frame(wxRect(40, 50, 300, 200));
    window->Show();
    // Gives the window time to be mapped and placed before its rectangle is saved.
    FrameFixture::pump(100);
    saveWindowGeometry(window, "/Probe/");
    EXPECT_EQ(read("/Probe/Shown"), "1");
    EXPECT_EQ(read("/Probe/Maximized"), "0");
    EXPECT_EQ(read("/Probe/FrameSize"), "40,50,300,200");
}

TEST_F(WindowGeometryTest, HiddenWindowWritesOnlyShown)
{
    // A new wxFrame stays hidden until Show is called, so this one is saved in its hidden state.
    wxFrame* window = frame(wxRect(40, 50, 300, 200));
    saveWindowGeometry(window, "/Probe/");
    EXPECT_EQ(read("/Probe/Shown"), "0");
    EXPECT_EQ(read("/Probe/Maximized"), "<none>");
    EXPECT_EQ(read("/Probe/FrameSize"), "<none>");
}

TEST_F(WindowGeometryTest, RestoreAppliesRectangleAndShownState)
{
    _config->Write("/Probe/FrameSize", "120,130,320,240");
    _config->Write("/Probe/Shown", true);
    // The starting rectangle differs from the stored one in all four numbers, so each number
    // checked below has to come from the configuration.
    wxFrame* window = frame(wxRect(0, 0, 200, 100));
    restoreWindowGeometry(window, "/Probe/", false);
    FrameFixture::pump(100);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetRect(), wxRect(120, 130, 320, 240));
}

TEST_F(WindowGeometryTest, PositionOnlyKeepsTheWindowsOwnSize)
{
    // The stored size, 500 x 400, differs from the dialog's 210 x 110. With the last argument
    // true, only 120,130 may be taken from the entry.
    _config->Write("/Probe/FrameSize", "120,130,500,400");
    wxDialog* window = dialog(wxRect(0, 0, 210, 110));
    restoreWindowGeometry(window, "/Probe/", true);
    EXPECT_FALSE(window->IsShown()) << "a missing Shown hides the window";
    EXPECT_EQ(window->GetPosition(), wxPoint(120, 130));
    EXPECT_EQ(window->GetSize(), wxSize(210, 110));
}

struct BadRectangle
{
    const char* text;
    wxRect expected;
};

TEST_F(WindowGeometryTest, UnusableRectanglesLeaveOrClipTheWindow)
{
    // The clipped case depends on this area. With its corner at 0,0, the right edge of
    // "-100,-50,400,300" is -100 + 400 = 300 and the bottom edge is -50 + 300 = 250, which leaves
    // 300 x 250.
    wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect original(10, 20, 200, 100);
    const BadRectangle cases[] = {
        {"1,2,3", original},
        {"1,2,3,4,5", original},
        {"", original},
        {"a,b,c,d", original},                                  // nothing of a 0 x 0 rectangle is left
        {"9999999999999,0,100,100", original},                  // off every screen
        {"5000,5000,100,100", original},                        // off every screen
        {"10,10,-50,-50", original},                            // negative size
        {"-100,-50,400,300", wxRect(area.x, area.y, 300, 250)}, // clipped to the desktop
    };
    for (const BadRectangle& c : cases)
    {
        _config->Write("/Probe/FrameSize", c.text);
        // Each case gets a fresh frame, so a rectangle applied by one case can't pass for the
        // result of the next.
        wxFrame* window = frame(original);
        restoreWindowGeometry(window, "/Probe/", false);
        EXPECT_EQ(window->GetRect(), c.expected) << c.text;
    }
}
