// The installed program: `cmake --install` into a temporary prefix puts the
// program, its reader probe, a desktop entry that desktop-file-validate
// accepts, the icons at the hicolor sizes and the scene formats' MIME types
// in their places; the installed copy opens a scene given relative to the
// folder it was started from, draws it, keeps its settings in the user's
// configuration folder and ends cleanly.
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace swtest;

namespace {

const int startTimeout = 30000;

/** Runs a shell command; its exit status, and all it printed in `output`. */
int run(const std::string& command, std::string* output = nullptr)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    std::array<char, 4096> buffer;
    size_t read;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), read);
    int status = pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string shellQuoted(const std::string& text)
{
    return "'" + text + "'";
}

/** A PNG's width and height from its header; 0 x 0 for anything else. */
std::pair<int, int> pngSize(const std::string& bytes)
{
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto number = [&](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {number(16), number(20)};
}

class Install : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        prefix = makeTempDir("sw-install-");
        installStatus = run("cmake --install " + shellQuoted(binaryDir()) + " --prefix " + shellQuoted(prefix), &installLog);
    }
    static void TearDownTestSuite() { removeTree(prefix); }

    void SetUp() override { ASSERT_EQ(installStatus, 0) << installLog; }

    static std::string at(const std::string& relative) { return prefix + "/" + relative; }

    static std::string prefix;
    static std::string installLog;
    static int installStatus;
};

std::string Install::prefix;
std::string Install::installLog;
int Install::installStatus = -1;

} // namespace

TEST_F(Install, PutsTheProgramItsProbeItsModuleAndTheDesktopFilesInPlace)
{
    for (const char* program : {"libexec/scenewright/Scenewright", "libexec/scenewright/zelprobe"})
        EXPECT_EQ(access(at(program).c_str(), X_OK), 0) << program;
    // the shader editor's module, where the program looks for it: beside it
    EXPECT_EQ(access(at("libexec/scenewright/libswshadereditor.so").c_str(), R_OK), 0);
    std::vector<char> target(256, '\0');
    ASSERT_GT(readlink(at("bin/Scenewright").c_str(), target.data(), target.size() - 1), 0);
    EXPECT_STREQ(target.data(), "../libexec/scenewright/Scenewright");

    for (int size : {16, 32, 48, 64, 128, 256})
    {
        std::string icon = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                           "/apps/scenewright.png";
        ASSERT_TRUE(fileExists(at(icon))) << icon;
        EXPECT_EQ(pngSize(readFile(at(icon))), std::make_pair(size, size)) << icon;
    }
    std::string svg = readFile(at("share/icons/hicolor/scalable/apps/scenewright.svg"));
    EXPECT_EQ(svg.compare(0, 4, "<svg"), 0) << svg;

    std::string entry = readFile(at("share/applications/scenewright.desktop"));
    for (const char* line : {"Exec=Scenewright %f\n", "Icon=scenewright\n",
                             "MimeType=model/x-osg;model/x-osgt;model/x-osgb;model/x-osgx;model/x-ive;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
    std::string validation;
    EXPECT_EQ(run("desktop-file-validate " + shellQuoted(at("share/applications/scenewright.desktop")), &validation), 0)
        << validation;
    EXPECT_EQ(validation, "") << "no warnings either";

    // shared-mime-info takes the formats: each extension names its type
    std::string mimeLog;
    ASSERT_EQ(run("update-mime-database " + shellQuoted(at("share/mime")), &mimeLog), 0) << mimeLog;
    std::string globs = readFile(at("share/mime/globs2"));
    for (const char* glob : {"model/x-osg:*.osg\n", "model/x-osgt:*.osgt\n", "model/x-osgb:*.osgb\n",
                             "model/x-osgx:*.osgx\n", "model/x-ive:*.ive\n"})
        EXPECT_NE(globs.find(glob), std::string::npos) << glob << " in\n" << globs;
}

TEST_F(Install, TheInstalledProgramDrawsASceneKeepsItsSettingsInTheUsersFolderAndEndsCleanly)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    app.setExecutable(at("bin/Scenewright"));
    const std::string data = dataFile("cow.osg").substr(0, dataFile("cow.osg").rfind('/'));
    // a name relative to the folder the program was started from
    ASSERT_TRUE(app.start({"cow.osg"}, data));

    XWindowInfo frame = display.waitForWindow(app.pid(), "cow.osg - Scenewright", true, startTimeout);
    ASSERT_NE(frame.id, 0u) << display.describe(app.pid()) << app.errors();
    XWindowInfo viewer = display.waitForWindow(app.pid(), "Scenewright - 640 x 480", true, startTimeout);
    ASSERT_NE(viewer.id, 0u) << display.describe(app.pid());
    // the cow drawn: a good part of the view is not the clear colour
    size_t drawn = 0;
    size_t enough = 0;
    for (int waited = 0; waited < 10000 && (enough == 0 || drawn < enough); waited += 250)
    {
        pause(250);
        XImage picture = display.capture(viewer.id);
        if (picture.width == 0)
            continue;
        const unsigned char* corner = picture.at(2, 2);
        drawn = picture.countDiffering(corner[0], corner[1], corner[2], 12);
        enough = picture.rgb.size() / 3 / 20;
    }
    ASSERT_GT(enough, 0u) << "no capture of the viewer succeeded";
    EXPECT_GE(drawn, enough) << "less than 5% of the view shows the scene";

    display.requestClose(frame.id);
    ASSERT_TRUE(app.waitForExit(15000));
    EXPECT_EQ(app.exitCode(), 0) << app.errors();

    std::string ini = readFile(app.path("home/.config/scenewright/init.ini"));
    EXPECT_NE(ini.find("[Scenewright]"), std::string::npos) << ini;
    for (const char* folder : {"bin", "libexec/scenewright"})
        EXPECT_FALSE(fileExists(at(folder) + "/init.ini")) << folder;
    EXPECT_FALSE(fileExists(app.path("init.ini")));
}
