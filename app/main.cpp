#include "app/ScenewrightApp.h"

wxIMPLEMENT_APP_NO_MAIN(ScenewrightApp);

int main(int argc, char** argv)
{
    // the toolkit hands the application its arguments as text, and back as
    // ASCII only: file names are kept as the system gave them
    ScenewrightApp::setArguments(argc, argv);
#ifdef SCENEWRIGHT_INSTALLED
    ScenewrightApp::setInstalled(true);
#endif
    return wxEntry(argc, argv);
}
