// The real program given files it did not write, one run per file: it must
// stay alive, be titled as for any scene (the file's name when it shows the
// scene, the application's name alone when it cannot), and end cleanly when
// closed.
#include "support/AppProcess.h"
#include "support/DrawCounter.h"
#include "support/HostileFiles.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <osgDB/FileNameUtils>

#include <sys/stat.h>

using namespace swtest;

namespace {

const int startTimeout = 30000;
/** Frames the viewer draws of a hostile scene before it is asked to close. */
const int framesDrawn = 20;

/** The hostile files, written once for every run of the table. */
class HostileFolder
{
public:
    static const std::vector<HostileFile>& files()
    {
        static HostileFolder folder;
        return folder._files;
    }

private:
    HostileFolder() : _dir(makeTempDir("sw-hostile-"))
    {
        // readable by the ordinary user the program may run as
        chmod(_dir.c_str(), 0755);
        _files = writeHostileFiles(_dir);
    }
    ~HostileFolder() { removeTree(_dir); }

    std::string _dir;
    std::vector<HostileFile> _files;
};

class HostileScene : public testing::TestWithParam<size_t>
{
};

TEST_P(HostileScene, ProgramStaysAliveTitledAndEndsCleanly)
{
    ASSERT_LT(GetParam(), HostileFolder::files().size());
    const HostileFile& file = HostileFolder::files()[GetParam()];
    std::string title = file.shown ? osgDB::getSimpleFileName(file.path) + " - Scenewright" : "Scenewright";

    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    // root reads any file: the unreadable one is given to an ordinary user
    bool unreadable = file.path.find(unreadableFileName()) != std::string::npos;
    ASSERT_TRUE(unreadable ? app.startUnprivileged({file.path}) : app.start({file.path}));
    XWindowInfo frame = display.waitForWindow(app.pid(), title, true, startTimeout);
    ASSERT_NE(frame.id, 0u) << file.path << "\nrunning " << app.running() << " exit " << app.exitCode() << "\n"
                            << display.describe(app.pid()) << app.errors();
    XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
    ASSERT_NE(viewer.id, 0u);

    // frames drawn one after the other: updates, culls and draws of what was read
    DrawCounter draws(viewer.id);
    ASSERT_TRUE(draws.valid()) << "the display counts no draws (no Damage extension)";
    EXPECT_GE(draws.waitForDraws(framesDrawn, startTimeout), framesDrawn) << file.path;
    ASSERT_TRUE(app.running()) << file.path << " exit " << app.exitCode() << "\n" << app.errors();
    EXPECT_EQ(display.info(frame.id).title, title);

    display.requestClose(frame.id);
    ASSERT_TRUE(app.waitForExit(30000)) << file.path << ": the program did not end";
    EXPECT_EQ(app.exitCode(), 0) << file.path << "\n" << app.errors();
}

std::string caseName(const testing::TestParamInfo<size_t>& info)
{
    const std::vector<HostileFile>& files = HostileFolder::files();
    std::string name = info.param < files.size() ? files[info.param].path : "none";
    name = name.substr(name.rfind("/sw-hostile-") + 19);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return std::to_string(info.param) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileScene, testing::Range<size_t>(0, HostileFolder::files().size()), caseName);

} // namespace
