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
    // as the toolkit's own main does: a release build shows users no
    // assertion boxes (a damaged init.ini trips one inside the file config)
    wxDISABLE_DEBUG_SUPPORT();
    return wxEntry(argc, argv);
}
