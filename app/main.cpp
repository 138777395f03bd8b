#include "app/ScenePreload.h"
#include "app/ScenewrightApp.h"

wxIMPLEMENT_APP_NO_MAIN(ScenewrightApp);

int main(int argc, char** argv)
{
    // what the toolkit's own main does: no assertion boxes in a release build
    wxDISABLE_DEBUG_SUPPORT();
    // the scene is read while the toolkit starts
    ScenePreload::start(argc, argv);
    int result = wxEntry(argc, argv);
    ScenePreload::finish();
    return result;
}
