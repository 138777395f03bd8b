#pragma once

#include <osg/ref_ptr>
#include <wx/app.h>

#include <memory>

class wxSingleInstanceChecker;
class Scenewright;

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
    int OnExit() override;

    /** The command line as the system gave it (file names are bytes, in
     *  no particular encoding); used instead of the toolkit's copy. */
    static void setArguments(int argc, char** argv);

private:
    Scenewright* _frame = nullptr;
    osg::ref_ptr<zel::ReflectorManager> _reflectorManager;
    std::unique_ptr<wxSingleInstanceChecker> _instanceChecker;

    static int _rawArgc;
    static char** _rawArgv;
};

wxDECLARE_APP(ScenewrightApp);
