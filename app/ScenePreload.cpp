#include "app/ScenePreload.h"

#include "app/CommandLineOptions.h"
#include "messages/KeepingNotifyHandler.h"

#include <osg/Notify>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/Registry>

#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

// Until the read ends, the reading threads (the preload's, the deep-stack
// thread it reads on) are the only ones that use OSG: the main thread starts
// the toolkit, and what OSG says meanwhile is the read's.
std::thread reader;
std::string readPath;
osg::ref_ptr<osg::Node> readNode;
zel::SafeScene::Report readReport;
osg::ref_ptr<KeepingNotifyHandler> keeper;
bool handedOut = false;
/** Set by the reading thread as its last act. */
std::atomic<bool> readEnded{false};

/** The folder relative names are resolved against: the executable's, as
 *  the program makes it the working folder, or the current one when the
 *  executable was named without a folder. */
std::string baseFolder(const char* executable)
{
    std::string cwd = osgDB::getCurrentWorkingDirectory();
    std::string folder = osgDB::getFilePath(executable ? executable : "");
    if (folder.empty())
        return cwd;
    if (osgDB::isAbsolutePath(folder))
        return folder;
    return osgDB::concatPaths(cwd, folder);
}

std::string realPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::string();
    std::string result = resolved;
    std::free(resolved);
    return result;
}

} // namespace

void ScenePreload::start(int argc, char** argv, bool fromCurrentFolder)
{
    std::string scene = CommandLineOptions::firstScene(argc, argv);
    if (scene.empty())
        return;
    std::string base = fromCurrentFolder ? osgDB::getCurrentWorkingDirectory() : baseFolder(argv[0]);
    std::string path = osgDB::isAbsolutePath(scene) ? scene : osgDB::concatPaths(base, scene);
    readPath = realPath(path);
    // a name OSG would look for along its data path is left to the load
    if (readPath.empty())
        return;

    // in place before the read starts: the read puts a handler of its own
    // over it and takes it off again
    keeper = new KeepingNotifyHandler(osg::getNotifyHandler());
    osg::setNotifyHandler(keeper.get());
    readEnded = false;
    reader = std::thread([]() {
        // what the manager's load does
        readNode = zel::SafeScene::read(readPath, osgDB::Registry::instance()->getOptions(), readReport);
        if (readNode.valid())
            zel::SafeScene::runDeep([]() { readReport.disabledRigs = zel::SafeScene::disableBrokenRigs(readNode.get()); });
        readEnded = true;
    });
}

void ScenePreload::finish()
{
    if (!reader.joinable())
        return;
    reader.join();
    if (osg::getNotifyHandler() == keeper.get())
        osg::setNotifyHandler(keeper->previous());
}

bool ScenePreload::ready()
{
    return !reader.joinable() || readEnded;
}

osg::ref_ptr<osg::Node> ScenePreload::peek()
{
    finish();
    return handedOut ? nullptr : readNode;
}

bool ScenePreload::take(const std::string& path, osg::ref_ptr<osg::Node>& node, zel::SafeScene::Report& report)
{
    finish();
    if (handedOut || readPath.empty() || !keeper.valid() || realPath(path) != readPath)
        return false;
    handedOut = true;
    keeper->sayAgain();
    keeper = nullptr;
    node = readNode;
    readNode = nullptr;
    report = readReport;
    readReport = zel::SafeScene::Report();
    return true;
}
