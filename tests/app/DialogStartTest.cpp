// The dialogs of the Window menu across runs: one shown at the last exit is
// shown at the next start, one hidden stays hidden and keeps its layout.
#include "support/AppProcess.h"
#include "support/XWindow.h"

#include <gtest/gtest.h>

using namespace swtest;

TEST(DialogStart, ADialogShownAtTheLastExitIsShownAtTheNextStart)
{
    XDisplay display;
    ASSERT_TRUE(display.valid());
    AppProcess app;
    app.writeConfig("[wxZelProducerDialog]\nShown=1\nFrameSize=40,500,320,535\n"
                    "[wxZelViewDialog]\nShown=0\nFrameSize=400,500,300,300\n");
    ASSERT_TRUE(app.start());
    XWindowInfo frame = display.waitForWindow(app.pid(), app.appName(), true, 20000);
    ASSERT_NE(frame.id, 0u) << display.describe(app.pid());
    XWindowInfo producer = display.waitForWindow(app.pid(), "Producer Settings", true, 5000);
    EXPECT_NE(producer.id, 0u) << display.describe(app.pid());
    EXPECT_EQ(display.waitForWindow(app.pid(), "View Settings", true, 500).id, 0u) << display.describe(app.pid());

    xdotool("windowfocus --sync " + std::to_string(frame.id));
    xdotool("key --window " + std::to_string(frame.id) + " alt+x");
    // the program ends on the key: xdotool, finding its window gone, may
    // leave Alt pressed on the display for the tests that follow
    xdotool("keyup alt+x");
    ASSERT_TRUE(app.waitForExit(15000));
    std::string ini = app.readConfig();
    EXPECT_NE(ini.find("[wxZelProducerDialog]\nShown=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[wxZelViewDialog]\nShown=0\nFrameSize=400,500,300,300"), std::string::npos) << ini;
}
