// The dialog layouts are registered by file, and each file is parsed whole
// when it is: a dialog finds its layout once the file it is in has been
// registered, and no file is parsed before a dialog of it is wanted.
#include "resource/Resources.h"

#include <gtest/gtest.h>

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

// one test: what is registered stays so for the rest of the process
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
