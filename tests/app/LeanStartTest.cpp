// What the real program leaves unloaded while a scene is only looked at:
// librsvg (GTK would load it for its theme's SVG pictures: check marks,
// radio dots, the tree's expanders), OSG's serializer plugins (read for
// the reflection data, which only inspecting an object needs) and the
// shader editor's module with Scintilla, which it links (loaded when a
// shader's source is first opened).
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace swtest;

namespace {

const int startTimeout = 20000;

/** The files of the process's mappings whose path holds `part`, one a line. */
std::string mapped(pid_t pid, const std::string& part)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line, found;
    while (std::getline(maps, line))
        if (line.find(part) != std::string::npos && found.find(line.substr(line.find('/'))) == std::string::npos)
            found += line.substr(line.find('/')) + "\n";
    return found;
}

} // namespace

TEST(LeanStart, ASceneLookedAtWithDialogsShownLoadsNoSvgLibraryNoSerializerPluginAndNoShaderEditor)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    // a .osg scene: reading it needs no serializer plugin either
    ASSERT_TRUE(app.start({dataFile("glider.osg")}));
    XWindowInfo frame = display.waitForWindow(app.pid(), "glider.osg - Scenewright", true, startTimeout);
    ASSERT_NE(frame.id, 0u) << app.errors() << display.describe(app.pid());
    // the Window menu's dialogs with their check boxes and radio buttons:
    // their keys also finish whatever the start left for after the first
    // paint
    const struct
    {
        const char* key;
        const char* title;
    } dialogs[] = {{"F5", "Producer Settings"}, {"F8", "Selection Setting"}};
    for (const auto& dialog : dialogs)
    {
        xdotool("windowfocus --sync " + std::to_string(frame.id));
        xdotool(std::string("key ") + dialog.key);
        ASSERT_NE(display.waitForWindow(app.pid(), dialog.title, true, 10000).id, 0u)
            << dialog.title << display.describe(app.pid());
    }
    EXPECT_EQ(mapped(app.pid(), "librsvg"), "");
    EXPECT_EQ(mapped(app.pid(), "pixbufloader-svg"), "");
    EXPECT_EQ(mapped(app.pid(), "osgdb_serializers_"), "");
    EXPECT_EQ(mapped(app.pid(), "libswshadereditor"), "");
    EXPECT_EQ(mapped(app.pid(), "libwx_gtk3u_stc"), "");
    // and the program still runs: it ends when asked
    display.requestClose(frame.id);
    EXPECT_TRUE(app.waitForExit(15000)) << app.errors();
}
