#include "app/ScenePreload.h"

#include <osg/Notify>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/ReadFile>

#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

/** Keeps what OSG says on the reading thread; the rest goes on to the
 *  handler that was in place. */
class KeepingNotifyHandler : public osg::NotifyHandler
{
public:
    KeepingNotifyHandler(osg::NotifyHandler* previous, std::thread::id reader)
        : _previous(previous), _reader(reader)
    {
    }

    void notify(osg::NotifySeverity severity, const char* message) override
    {
        if (std::this_thread::get_id() == _reader)
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _kept.emplace_back(severity, message);
        }
        else if (_previous.valid())
            _previous->notify(severity, message);
    }

    std::vector<std::pair<osg::NotifySeverity, std::string>> kept()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _kept;
    }

    osg::NotifyHandler* previous() const { return _previous.get(); }

private:
    osg::ref_ptr<osg::NotifyHandler> _previous;
    std::thread::id _reader;
    std::mutex _mutex;
    std::vector<std::pair<osg::NotifySeverity, std::string>> _kept;
};

std::thread reader;
std::string readPath;
osg::ref_ptr<osg::Node> readNode;
osg::ref_ptr<KeepingNotifyHandler> keeper;
bool handedOut = false;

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

void ScenePreload::start(int argc, char** argv)
{
    std::string scene;
    for (int i = 1; i < argc && scene.empty(); ++i)
        if (argv[i][0] != '-')
            scene = argv[i];
    if (scene.empty())
        return;
    std::string path = osgDB::isAbsolutePath(scene) ? scene : osgDB::concatPaths(baseFolder(argv[0]), scene);
    readPath = realPath(path);
    // a name OSG would look for along its data path is left to the load
    if (readPath.empty())
        return;

    reader = std::thread([]() { readNode = osgDB::readRefNodeFile(readPath); });
    keeper = new KeepingNotifyHandler(osg::getNotifyHandler(), reader.get_id());
    osg::setNotifyHandler(keeper.get());
}

void ScenePreload::finish()
{
    if (!reader.joinable())
        return;
    reader.join();
    if (osg::getNotifyHandler() == keeper.get())
        osg::setNotifyHandler(keeper->previous());
}

bool ScenePreload::take(const std::string& path, osg::ref_ptr<osg::Node>& node)
{
    finish();
    if (handedOut || readPath.empty() || !keeper.valid() || realPath(path) != readPath)
        return false;
    handedOut = true;
    for (const auto& message : keeper->kept())
        osg::notify(message.first) << message.second << std::flush;
    keeper = nullptr;
    node = readNode;
    readNode = nullptr;
    return true;
}
