// The Window menu's keys on the real program: each shows its dialog and the
// next press hides it; dialogs left open come back at the next start.
#include "support/AppProcess.h"
#include "support/TestPaths.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

using namespace swtest;

namespace {

// In milliseconds, for windows that appear while the program starts. A dialog opened in the
// running program gets 10000.
const int startTimeout = 20000;

// One dialog of the menu: the key as xdotool spells it, the title its window is found by, and the
// section of the saved configuration that holds its Shown entry.
struct WindowKey
{
    const char* key;
    const char* title;
    const char* group;
};

const WindowKey windowKeys[] = {
    {"F6", "View Settings", "wxZelViewDialog"},
    {"F7", "View Animation Control", "wxZelViewAnimCtrlDialog"},
    {"F8", "Selection Setting", "wxZelSelectionDialog"},
    {"F9", "Post Effects", "wxZelPostFXDialog"},
    {"F10", "Display Settings", "wxZelDisplayDialog"},
    {"F11", "Messages", "wxOsgMessageDialog"},
};

// Polls by window id, up to 200 times with a pause after each look, and returns false if the
// window is still mapped at the end.
bool waitUnmapped(const XDisplay& display, unsigned long id)
{
    for (int i = 0; i < 200; ++i, pause(50))
        if (!display.info(id).mapped)
            return true;
    return false;
}

} // namespace

TEST(WindowMenu, EachKeyShowsItsDialogAndHidesItAgainAndShownOnesComeBack)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    ASSERT_TRUE(app.start());
    XWindowInfo frame = display.waitForWindow(app.pid(), "Scenewright", true, startTimeout);
    ASSERT_NE(frame.id, 0u) << app.errors() << display.describe(app.pid());
    // The frame is focused before each key, because a dialog just shown may have taken the focus.
    // With --sync, xdotool waits for the focus change before the key is sent.
    auto press = [&](const char* key) {
        xdotool("windowfocus --sync " + std::to_string(frame.id));
        xdotool(std::string("key ") + key);
    };

    for (const WindowKey& w : windowKeys)
    {
        press(w.key);
        XWindowInfo dialog = display.waitForWindow(app.pid(), w.title, true, 10000);
        ASSERT_NE(dialog.id, 0u) << w.key << " shows " << w.title << display.describe(app.pid());
        press(w.key);
        EXPECT_TRUE(waitUnmapped(display, dialog.id)) << w.key << " again hides " << w.title;
        // A third press leaves the dialog open, so all six are showing when the program closes.
        press(w.key);
        EXPECT_NE(display.waitForWindow(app.pid(), w.title, true, 10000).id, 0u) << w.title;
    }
    // The frame is asked to close and the exit awaited, so the configuration is read only after
    // the program has finished with it.
    display.requestClose(frame.id);
    ASSERT_TRUE(app.waitForExit(15000));
    std::string ini = app.readConfig();
    // The text searched for runs from the section name into its first entry, as in
    // "[wxZelViewDialog]\nShown=1\n", so Shown has to come first in its group.
    for (const WindowKey& w : windowKeys)
        EXPECT_NE(ini.find(std::string("[") + w.group + "]\nShown=1\n"), std::string::npos) << w.group << "\n" << ini;

    // all six open again at the next start, where they were
    ASSERT_TRUE(app.start());
    // No key is pressed after this start, so a dialog can only appear because its saved state was
    // restored.
    for (const WindowKey& w : windowKeys)
        EXPECT_NE(display.waitForWindow(app.pid(), w.title, true, startTimeout).id, 0u) << w.title;
    app.stop();
}
