#pragma once

#include <osg/ref_ptr>
#include <wx/app.h>

#include <memory>

class wxSingleInstanceChecker;
class Scenewright;
class InstanceChannel;

namespace zel {
class ReflectorManager;
}

/** Start-up and shutdown of the program: one instance per user, the working
 *  directory, the configuration, the notify level and the main frame. */
class ScenewrightApp : public wxApp
{
public:
    ScenewrightApp();
    ~ScenewrightApp() override;

    bool OnInit() override;
    /** A second copy runs no event loop: it ends at once, and with success,
     *  since a copy already running is what the user wanted. */
    int OnRun() override;
    int OnExit() override;

    /** The command line as the system gave it (file names are bytes, in
     *  no particular encoding); used instead of the toolkit's copy. */
    static void setArguments(int argc, char** argv);
    /** An installed copy keeps its settings in the user's configuration
     *  folder (ConfigFile::userDir) and works from there; a copy in its
     *  build folder keeps them beside itself. */
    static void setInstalled(bool installed);

private:
    /** Names of existing files on the command line made absolute, before
     *  the working folder changes. */
    static void anchorArguments();
    /** The single-instance lock's file, which also names the socket the
     *  running copy listens on. */
    wxString lockPath() const;
    /** A second copy: the files of its command line go to the running
     *  copy, which opens the first. */
    void handToRunningCopy();
    /** The running copy: takes the files later copies hand over. */
    void listenForCopies();

    bool _secondCopy = false;
    Scenewright* _frame = nullptr;
    osg::ref_ptr<zel::ReflectorManager> _reflectorManager;
    std::unique_ptr<wxSingleInstanceChecker> _instanceChecker;
    std::unique_ptr<InstanceChannel> _channel;

    static int _rawArgc;
    static char** _rawArgv;
    static bool _installed;
};

wxDECLARE_APP(ScenewrightApp);
