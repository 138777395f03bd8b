#include "app/ScenewrightApp.h"

#include "app/ConfigFile.h"
#include "app/Scenewright.h"

#include <osg/Notify>
#include <zel/ReflectorManager.h>
#include <zel/SafeScene.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>

int ScenewrightApp::_rawArgc = 0;
char** ScenewrightApp::_rawArgv = nullptr;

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
    // are the executable's folder's
    wxString executableDir;
    if (argc > 0)
    {
        executableDir = wxFileName(argv[0]).GetPath();
        if (!executableDir.empty())
            wxSetWorkingDirectory(executableDir);
    }

    _instanceChecker.reset(new wxSingleInstanceChecker);
    if (!_instanceChecker->Create(GetAppName()) || _instanceChecker->IsAnotherRunning())
    {
        _instanceChecker.reset();
        return false;
    }

    _reflectorManager = new zel::ReflectorManager;

    // scenes are read by zel's probe first, so that a reader crashing on a
    // damaged file cannot take the editor with it; the probe is installed
    // beside the real executable (not beside a link to it)
    wxString programDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    zel::SafeScene::setProbe(std::string((programDir + "/zelprobe").utf8_str()));

    wxConfigBase::Set(ConfigFile::open(executableDir));

    osg::setNotifyLevel(osg::NOTICE);

    _frame = new Scenewright;
    SetTopWindow(_frame);
    if (_rawArgv)
        return _frame->processCommandLine(_rawArgc, _rawArgv);
    return _frame->processCommandLine(argc, argv);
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
    _instanceChecker.reset();
    return wxApp::OnExit();
}
