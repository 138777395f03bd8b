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
    /** A second copy runs no event loop: it ends at once, and with success,
     *  since a copy already running is what the user wanted. */
    int OnRun() override;
    int OnExit() override;

private:
    bool _secondCopy = false;
    Scenewright* _frame = nullptr;
    osg::ref_ptr<zel::ReflectorManager> _reflectorManager;
    std::unique_ptr<wxSingleInstanceChecker> _instanceChecker;
};

wxDECLARE_APP(ScenewrightApp);
