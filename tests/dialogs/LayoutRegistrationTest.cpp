// The dialog layouts are registered by file, and each file is parsed whole
// when it is: a dialog finds its layout once the file it is in has been
// registered, and no file is parsed before a dialog of it is wanted. The
// parsed files are let go at the next turn of the event loop, and parsed
// again when a dialog of theirs is wanted once more.
#include "resource/Resources.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace {

bool known(const char* name)
{
    wxLogNull quiet;
    return wxXmlResource::Get()->GetResourceNode(name) != nullptr;
}

/** Each dialog's layout and whether it is in "wxOsg.xrc" (else "wxZel.xrc"). */
struct Layout
{
    const char* name;
    bool osg;
};

const Layout layouts[] = {
    {"Matrix", true},        {"Optimize", true},      {"Message", true},     {"Viewpoint", false},
    {"NewNode", false},      {"Producer", false},     {"View", false},       {"ViewAnimCtrl", false},
    {"Selection", false},    {"PostFX", false},       {"Display", false},    {"FieldConnect", false},
    {"NewField", false},
};

} // namespace

// what is registered stays so until the event loop's next turn: the tests
// run in order, in a process of their own
TEST(LayoutRegistration, EachFileMakesItsOwnDialogsKnownAndNoOthers)
{
    for (const Layout& layout : layouts)
        EXPECT_FALSE(known(layout.name)) << layout.name << " is known before any file was registered";

    registerOsgLayouts();
    for (const Layout& layout : layouts)
        EXPECT_EQ(known(layout.name), layout.osg) << layout.name << " after wxOsg.xrc alone";

    registerZelLayouts();
    for (const Layout& layout : layouts)
        EXPECT_TRUE(known(layout.name)) << layout.name << " after both files";

    // again, as every dialog does: nothing changes
    registerEmbeddedResources();
    for (const Layout& layout : layouts)
        EXPECT_TRUE(known(layout.name)) << layout.name << " after registering again";
}

TEST(LayoutRegistration, TheParsedFilesAreLetGoAtTheNextTurnAndParsedAgainWhenWanted)
{
    registerEmbeddedResources();
    ASSERT_TRUE(known("Message"));
    ASSERT_TRUE(known("View"));

    // the turn in which the dialogs were made is over
    wxTheApp->ProcessPendingEvents();
    for (const Layout& layout : layouts)
        EXPECT_FALSE(known(layout.name)) << layout.name << " is still held after the turn";

    // a dialog wanted later registers its file again and finds its layout
    registerZelLayouts();
    EXPECT_TRUE(known("View"));
    EXPECT_FALSE(known("Message"));
    wxDialog dialog;
    EXPECT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, nullptr, "View"));
    EXPECT_GT(dialog.GetChildren().GetCount(), 0u);
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(known("View"));
}
