#include "app/ScenewrightApp.h"

#include "desktop/ConfigFile.h"
#include "desktop/InstanceChannel.h"
#include "desktop/ThemeBitmaps.h"
#include "desktop/Utf8Text.h"
#include "app/CommandLineOptions.h"
#include "app/Scenewright.h"

#include <zel/ReflectorManager.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <cstdio>

#include <string>
#include <vector>

#include <unistd.h>

int ScenewrightApp::_rawArgc = 0;
char** ScenewrightApp::_rawArgv = nullptr;
bool ScenewrightApp::_installed = false;

namespace {

std::vector<std::string> anchoredArguments;
std::vector<char*> anchoredArgv;

} // namespace

void ScenewrightApp::setInstalled(bool installed)
{
    _installed = installed;
}

void ScenewrightApp::anchorArguments()
{
    if (!_rawArgv)
        return;
    std::vector<char> folder(4096);
    if (!getcwd(folder.data(), folder.size()))
        return;
    const std::string here = folder.data();
    anchoredArguments.assign(_rawArgv, _rawArgv + _rawArgc);
    for (size_t i = 1; i < anchoredArguments.size(); ++i)
    {
        const std::string& argument = anchoredArguments[i];
        if (argument.empty() || argument[0] == '-' || argument[0] == '/')
            continue;
        if (access(argument.c_str(), F_OK) == 0)
            anchoredArguments[i] = here + "/" + argument;
    }
    anchoredArgv.clear();
    for (std::string& argument : anchoredArguments)
        anchoredArgv.push_back(&argument[0]);
    anchoredArgv.push_back(nullptr);
    _rawArgv = anchoredArgv.data();
}

void ScenewrightApp::setArguments(int argc, char** argv)
{
    _rawArgc = argc;
    _rawArgv = argv;
}

ScenewrightApp::ScenewrightApp() = default;
ScenewrightApp::~ScenewrightApp() = default;

bool ScenewrightApp::OnInit()
{
    // relative names (init.ini, defaults.zel, scenes on the command line)
    // are the executable's folder's, or an installed copy's settings folder
    wxString executableDir;
    if (_installed)
    {
        // the program's folder belongs to the system: the settings (init.ini,
        // defaults.zel) are the user's, in the user's configuration folder
        executableDir = ConfigFile::userDir();
        wxFileName::Mkdir(executableDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        anchorArguments();
        if (!wxSetWorkingDirectory(executableDir))
            executableDir.clear();
    }
    else if (argc > 0)
    {
        executableDir = wxFileName(argv[0]).GetPath();
        if (!executableDir.empty())
            wxSetWorkingDirectory(executableDir);
    }

    _instanceChecker.reset(new wxSingleInstanceChecker);
    if (!_instanceChecker->Create(GetAppName()) || _instanceChecker->IsAnotherRunning())
    {
        // not as a failure: nothing is created, OnRun ends
        _instanceChecker.reset();
        _secondCopy = true;
        handToRunningCopy();
        return true;
    }
    listenForCopies();

    // the scene read while the toolkit started goes on while the frame's
    // window is made: the frame waits for it before it makes OSG objects
    wxConfigBase::Set(ConfigFile::open(executableDir));

    // before any window: a check mark drawn from SVG would load librsvg
    ThemeBitmaps::use();
    _frame = new Scenewright;
    SetTopWindow(_frame);
    // once the editor has been seen; OSG's wrappers are read only when the
    // reflection data is first asked for (an object inspected, a dialog that
    // lists types), which a user who only looks at a scene never does
    _frame->afterFirstPaint([this]() {
        if (!_reflectorManager)
            _reflectorManager = new zel::ReflectorManager;
    });
    const bool started =
        _rawArgv ? _frame->processCommandLine(_rawArgc, _rawArgv) : _frame->processCommandLine(argc, argv);
    // a run ended by its command line leaves a copy for the next start
    if (started)
        _frame->keepRecoveryCopies();
    return started;
}

wxString ScenewrightApp::lockPath() const
{
    // where wxSingleInstanceChecker::Create keeps the lock of a name
    return wxGetHomeDir() + "/" + GetAppName();
}

void ScenewrightApp::handToRunningCopy()
{
    char** arguments = _rawArgv ? _rawArgv : static_cast<char**>(argv);
    const int count = _rawArgv ? _rawArgc : static_cast<int>(argc);
    // names are the running copy's to read: relative ones are taken as this
    // copy would take them (from the folder OnInit moved to)
    const wxString here = wxGetCwd();
    std::vector<std::string> files;
    for (const std::string& file : CommandLineOptions::scenes(count, arguments))
        files.push_back(file[0] == '/' ? file : toStd(here) + "/" + file);
    const std::string socket = InstanceChannel::socketPath(toStd(lockPath()));
    // long enough for a copy that is busy reading a scene
    if (!InstanceChannel::send(socket, files, 3000, 15000) && !files.empty())
    {
        // straight to the process's output: there is no window to say it in
        std::fprintf(stderr, "%s: a copy is running but did not take %s\n", toStd(GetAppName()).c_str(),
                     files.front().c_str());
        std::fflush(stderr);
    }
}

void ScenewrightApp::listenForCopies()
{
    _channel.reset(new InstanceChannel);
    std::string reason;
    const std::string socket = InstanceChannel::socketPath(toStd(lockPath()));
    const bool listening = _channel->listen(
        socket,
        [this](const std::vector<std::string>& files) {
            // the frame may be gone, or going, at the end of the run
            Scenewright* frame = dynamic_cast<Scenewright*>(GetTopWindow());
            if (frame && !frame->IsBeingDeleted())
                frame->openFromDesktop(files);
        },
        &reason);
    if (!listening)
    {
        // the editor runs as before; only files from the desktop stay out
        std::fprintf(stderr, "%s: files opened from the desktop cannot reach this copy (%s)\n",
                     toStd(GetAppName()).c_str(), reason.c_str());
        _channel.reset();
    }
}

int ScenewrightApp::OnRun()
{
    if (_secondCopy)
        return 0;
    return wxApp::OnRun();
}

int ScenewrightApp::OnExit()
{
    {
        wxLogNull quiet; // an unwritable init.ini costs the layout, not a message box
        if (wxConfigBase* config = wxConfigBase::Get(false))
            config->Flush();
        delete wxConfigBase::Set(nullptr);
    }
    _reflectorManager = nullptr;
    _channel.reset();
    _instanceChecker.reset();
    return wxApp::OnExit();
}
