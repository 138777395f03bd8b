// Frames per second of the view in the real main frame with the View
// Animation Control dialog shown against hidden (its 5 ms progress timer runs
// either way), with the camera still and with a path playing (the dialog's
// slider and text then change every frame). Rounds alternate in one run;
// prints the medians and the ratios shown / hidden. Needs a display (run it
// under xvfb-run).
#include "BenchStats.h"
#include "BenchTable.h"
#include "app/Scenewright.h"
#include "dialogs/wxZelViewAnimCtrlDialog.h"

#include <osg/AnimationPath>
#include <osgProducer/Viewer.h>
#include <zel/AnimationPathCtrlManip.h>
#include <zel/ReflectorManager.h>
#include <zel/ViewManager.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using bench::median;

namespace {

const int Rounds = 7;
const int RoundMs = 3000;

/** Runs the toolkit's own event loop for `ms` milliseconds: the frame timer
 *  draws, the dialog's timer ticks, windows repaint, as in the program. */
void runFor(int ms)
{
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(ms);
    loop.Run();
}

/** Frames drawn per second over one round. */
double fps(Scenewright* frame)
{
    runFor(300); // settle after a change
    unsigned int first = frame->getViewer()->getFrameStamp()->getFrameNumber();
    auto start = std::chrono::steady_clock::now();
    runFor(RoundMs);
    unsigned int last = frame->getViewer()->getFrameStamp()->getFrameNumber();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (last - first) / seconds;
}

/** A long flight around the scene, for the playing rounds. */
osg::AnimationPath* circle(double radius)
{
    osg::AnimationPath* path = new osg::AnimationPath;
    path->setLoopMode(osg::AnimationPath::LOOP);
    for (int i = 0; i <= 36; ++i)
    {
        double angle = osg::PI * 2.0 * i / 36.0;
        osg::Vec3d eye(std::sin(angle) * radius, -std::cos(angle) * radius, radius * 0.3);
        osg::Matrixd look = osg::Matrixd::inverse(osg::Matrixd::lookAt(eye, osg::Vec3d(), osg::Vec3d(0, 0, 1)));
        path->insert(i * 2.0, osg::AnimationPath::ControlPoint(eye, look.getRotate()));
    }
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY"))
    {
        std::printf("view_animation: no display (run under xvfb-run)\n");
        return 0;
    }
    std::string scene = argc > 1 ? argv[1] : std::string(SCENEWRIGHT_DATA_DIR) + "/dumptruck.osg";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxTheApp->CallOnInit();

    wxString ini = wxFileName::CreateTempFileName("sw-bench-ini");
    wxConfigBase::Set(new wxFileConfig("Scenewright", "Scenewright", ini, wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    osg::ref_ptr<zel::ReflectorManager> reflector = new zel::ReflectorManager;
    Scenewright* frame = new Scenewright;
    char name[] = "Scenewright";
    char* frameArgv[] = {name, &scene[0], nullptr};
    if (!frame->processCommandLine(2, frameArgv))
        return 1;
    // the dialog is made when its Window command first shows it
    wxCommandEvent toggle(wxEVT_MENU, Scenewright::ID_WINDOW_VIEW_ANIMATION);
    frame->GetEventHandler()->ProcessEvent(toggle);
    wxZelViewAnimCtrlDialog* dialog = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if ((dialog = dynamic_cast<wxZelViewAnimCtrlDialog*>(child)))
            break;
    if (!dialog)
        return 1;
    zel::ViewManager* view = zel::ViewManager::instance();
    zel::AnimationPathCtrlManip* manip = view->getAnimationPathCtrlManip();
    runFor(1000);

    // each round measures the four cases back to back, so that a machine
    // busy with other work weighs on all of them alike; the ratios are taken
    // within a round
    std::vector<double> hidden, shown, hiddenPlaying, shownPlaying, ratioStill, ratioPlaying;
    for (int round = 0; round < Rounds; ++round)
    {
        manip->stop();
        view->setManipType(0);
        dialog->Hide();
        hidden.push_back(fps(frame));
        dialog->Show();
        shown.push_back(fps(frame));

        manip->setAnimationPath(circle(view->getDistance()));
        view->setManipType(manip->className());
        manip->play();
        shownPlaying.push_back(fps(frame));
        dialog->Hide();
        hiddenPlaying.push_back(fps(frame));

        ratioStill.push_back(shown.back() / hidden.back());
        ratioPlaying.push_back(shownPlaying.back() / hiddenPlaying.back());
        std::printf("round %d: still view: hidden %.1f, shown %.1f fps; path playing: hidden %.1f, shown %.1f fps\n",
                    round + 1, hidden.back(), shown.back(), hiddenPlaying.back(), shownPlaying.back());
    }
    std::printf("scene %s, %d rounds of %d ms, medians\n", scene.c_str(), Rounds, RoundMs);
    std::printf("still view: dialog hidden %.1f fps, shown %.1f fps\n", median(hidden), median(shown));
    std::printf("path playing (the dialog's controls change every frame): hidden %.1f fps, shown %.1f fps\n",
                median(hiddenPlaying), median(shownPlaying));
    std::printf("ratio shown / hidden, still view: %.3f\n", median(ratioStill));
    std::printf("ratio shown / hidden, path playing: %.3f\n", median(ratioPlaying));
    bench::row("frame rate, view animation dialog shown / hidden, path playing", median(shownPlaying),
               median(hiddenPlaying), "fps", "-");

    frame->Destroy();
    runFor(200);
    delete wxConfigBase::Set(nullptr);
    wxRemoveFile(ini);
    reflector = nullptr;
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
