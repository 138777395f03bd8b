#include "app/ScenewrightApp.h"

#include <wx/frame.h>
#include <wx/snglinst.h>
#include <zel/ReflectorManager.h>

ScenewrightApp::ScenewrightApp() = default;
ScenewrightApp::~ScenewrightApp() = default;

bool ScenewrightApp::OnInit()
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Scenewright");
    frame->Show();
    return true;
}

int ScenewrightApp::OnExit()
{
    return wxApp::OnExit();
}
