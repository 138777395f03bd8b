#include "app/ScenePreload.h"
#include "app/ScenewrightApp.h"
#include "desktop/ProgramModule.h"

#include <zel/SafeScene.h>

#include <osg/Notify>

#include <climits>
#include <string>
#include <unistd.h>

wxIMPLEMENT_APP_NO_MAIN(ScenewrightApp);

namespace {

/** The folder of the running executable itself (not of a link to it). */
std::string programFolder()
{
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    std::string executable(path, static_cast<size_t>(length));
    return executable.substr(0, executable.find_last_of('/'));
}

} // namespace

int main(int argc, char** argv)
{
    // as the toolkit's own main does: a release build shows users no
    // assertion boxes (a damaged init.ini trips one inside the file config)
    wxDISABLE_DEBUG_SUPPORT();
    // the toolkit hands the application its arguments as text, and back as
    // ASCII only: file names are kept as the system gave them
    ScenewrightApp::setArguments(argc, argv);
    bool installed = false;
#ifdef SCENEWRIGHT_INSTALLED
    installed = true;
    ScenewrightApp::setInstalled(true);
#endif
    // scenes are read by zel's probe first, so that a reader crashing on a
    // damaged file cannot take the editor with it; the probe is installed
    // beside the real executable
    std::string folder = programFolder();
    if (!folder.empty())
        zel::SafeScene::setProbe(folder + "/zelprobe");
    // and so are the modules of windows few users open
    ProgramModule::setFolder(folder);
    // OSG's notices and worse, for the whole run, the first read among it
    osg::setNotifyLevel(osg::NOTICE);
    // the first scene is probed and read while the toolkit starts
    ScenePreload::start(argc, argv, installed);
    int result = wxEntry(argc, argv);
    ScenePreload::finish();
    return result;
}
