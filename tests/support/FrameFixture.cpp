/*
 * Keeps one main frame for the whole test process in file-level variables, built by the first
 * frame() call and handed out again until tearDown(). dir() makes the temporary folder on demand,
 * so a frame() after tearDown() starts afresh with a new one. pump() runs the event loop for a
 * time, while settle() runs it until markers queued behind the pending events have come through.
 */
#include "support/FrameFixture.h"

#include "app/Scenewright.h"
#include "desktop/ProgramModule.h"
#include "support/TestPaths.h"

#include <zel/ReflectorManager.h>
#include <zel/SafeScene.h>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

namespace swtest {

namespace {

Scenewright* theFrame = nullptr;
osg::ref_ptr<zel::ReflectorManager> reflector;
std::string folder;

/** Posts a marker behind every event pending now and yields until it has
 *  been handled; false after the stopwatch passed `timeoutMs`. */
bool handleMarker(const wxStopWatch& watch, int timeoutMs)
{
    bool handled = false;
    wxTheApp->CallAfter([&handled]() { handled = true; });
    while (!handled)
    {
        if (watch.Time() > timeoutMs)
            return false;
        wxTheApp->Yield(true);
    }
    return true;
}

} // namespace

const std::string& FrameFixture::dir()
{
    if (folder.empty())
        folder = makeTempDir("sw-frame-");
    return folder;
}

Scenewright* FrameFixture::frame()
{
    if (theFrame)
        return theFrame;
    reflector = new zel::ReflectorManager;
    // The probe, module folder and configuration are process-wide settings, put in place before
    // the frame is constructed.
    zel::SafeScene::setProbe(probe());
    ProgramModule::setFolder(moduleDir());
    wxConfigBase::Set(new wxFileConfig("Scenewright", "Scenewright", wxString::FromUTF8((dir() + "/init.ini").c_str()),
                                       wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    theFrame = new Scenewright;
    char name[] = "Scenewright";
    char* argv[] = {name, nullptr};
    theFrame->processCommandLine(1, argv);
    pump(300);
    return theFrame;
}

void FrameFixture::tearDown()
{
    if (theFrame)
    {
        theFrame->Destroy();
        theFrame = nullptr;
        // Destroy() only queues a top-level window for deletion; the event loop has to run for it
        // to happen.
        pump(100);
    }
    // Set() hands back the old configuration, which the caller owns. wxFileConfig writes unsaved
    // changes when deleted, so this comes before the folder is removed.
    delete wxConfigBase::Set(nullptr);
    reflector = nullptr;
    removeTree(folder);
    folder.clear();
}

void FrameFixture::pump(int ms)
{
    wxStopWatch watch;
    do
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}

bool FrameFixture::settle(int timeoutMs)
{
    XSync(wxGetX11Display(), False);
    wxStopWatch watch;
    // twice: what the first marker's predecessors posted comes before the second
    if (!handleMarker(watch, timeoutMs) || !handleMarker(watch, timeoutMs))
        return false;
    wxTheApp->ProcessIdle();
    // Idle handlers may post events too; this marker waits for those, still on the same stopwatch.
    return handleMarker(watch, timeoutMs);
}

} // namespace swtest
