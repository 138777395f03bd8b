// The watcher of the user's presses on the real display: keys and buttons
// raise its flag from its own thread, the pointer moving does not.
#include "desktop/PressWatcher.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace {

/** The pointer moved as a mouse moves it (the device's own motion, which
 *  xdotool's warp of the pointer is not). */
bool movePointer()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    for (int step = 0; step < 10; ++step)
        XTestFakeMotionEvent(display, -1, 40 + 25 * step, 40 + 15 * step, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

/** Waits up to `ms` for the flag to be raised. */
bool raisedWithin(const bool* flag, int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!*flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return *flag;
}

} // namespace

TEST(PressWatcherTest, KeysAndButtonsRaiseTheFlagAndThePointerMovingDoesNot)
{
    ASSERT_TRUE(swtest::waitForDisplay());
    PressWatcher watcher;
    ASSERT_TRUE(watcher.isWatching()) << "the display has no input extension 2";
    bool* flag = watcher.flag();
    EXPECT_FALSE(*flag);

    struct Case
    {
        const char* what;
        const char* xdotool;
        bool raises;
    };
    const Case cases[] = {
        {"the pointer moved", nullptr, false},
        {"a key pressed", "key shift", true},
        {"a button pressed", "mousemove 5 5 click 1", true},
    };
    for (const Case& c : cases)
    {
        *flag = false;
        ASSERT_TRUE(c.xdotool ? swtest::xdotool(c.xdotool) : movePointer()) << c.what;
        // a flag never raised is waited for a while: its press would come
        // in milliseconds
        EXPECT_EQ(raisedWithin(flag, c.raises ? 5000 : 500), c.raises) << c.what;
    }
}

TEST(PressWatcherTest, ADisplayThatCannotBeReachedWatchesNothing)
{
    PressWatcher watcher(":4242");
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_FALSE(*watcher.flag());
}
