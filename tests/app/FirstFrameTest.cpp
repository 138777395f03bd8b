// The first frame, drawn before the rest of the main frame is made: what it
// says still reaches the message window, made after it.
#include "app/ScenePreload.h"
#include "app/Scenewright.h"
#include "dialogs/wxOsgMessageDialog.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/OwnWindows.h"
#include "support/TestPaths.h"

#include <osg/Geode>
#include <osg/Program>
#include <osg/Shader>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>
#include <zel/ReflectorManager.h>
#include <zel/SafeScene.h>

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/textctrl.h>

using namespace swtest;

TEST(FirstFrame, WhatTheFirstFrameSaysIsInTheMessageWindow)
{
    osg::ref_ptr<zel::ReflectorManager> reflector = new zel::ReflectorManager;
    std::string dir = makeTempDir("sw-first-frame-");
    // a sphere drawn with a shader no GL compiles: the first frame says so
    std::string scene = dir + "/bad-shader.osgt";
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(), 1.0f)));
    osg::ref_ptr<osg::Program> program = new osg::Program;
    program->addShader(new osg::Shader(osg::Shader::FRAGMENT, "this is no shader 4711"));
    geode->getOrCreateStateSet()->setAttributeAndModes(program.get());
    ASSERT_TRUE(osgDB::writeNodeFile(*geode, scene));

    wxConfigBase::Set(new wxFileConfig("Scenewright", "Scenewright", wxString::FromUTF8((dir + "/init.ini").c_str()),
                                       wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    std::string executable = dir + "/Scenewright";
    std::vector<char*> argv = {&executable[0], &scene[0], nullptr};
    zel::SafeScene::setProbe(probe());
    ScenePreload::start(2, argv.data(), false);

    Scenewright* frame = new Scenewright;
    wxOsgMessageDialog* messages = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (wxOsgMessageDialog* dialog = dynamic_cast<wxOsgMessageDialog*>(child))
            messages = dialog;
    ASSERT_NE(messages, nullptr);
    wxTextCtrl* text = messages->getTextCtrl();
    EXPECT_TRUE(OwnWindows::waitUntil([&]() { return text->GetValue().find("glCompileShader") != wxString::npos; }))
        << "the message window holds: " << text->GetValue();

    frame->processCommandLine(2, argv.data());
    FrameFixture::pump(200);
    EXPECT_EQ(frame->GetTitle(), "bad-shader.osgt - Scenewright") << "the load took the scene it drew";

    frame->Close(true);
    FrameFixture::pump(200);
    delete wxConfigBase::Set(nullptr);
    zel::SafeScene::setProbe(std::string());
    reflector = nullptr;
    removeTree(dir);
}

namespace {

/** A frame of its own on a configuration in `dir`, its command line given. */
Scenewright* startFrame(const std::string& dir, std::string scene)
{
    wxConfigBase::Set(new wxFileConfig("Scenewright", "Scenewright", wxString::FromUTF8((dir + "/init.ini").c_str()),
                                       wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    Scenewright* frame = new Scenewright;
    std::string executable = dir + "/Scenewright";
    std::vector<char*> argv = {&executable[0], &scene[0], nullptr};
    frame->processCommandLine(2, argv.data());
    return frame;
}

void closeFrame(Scenewright* frame)
{
    frame->Close(true);
    FrameFixture::pump(200);
    delete wxConfigBase::Set(nullptr);
}

} // namespace

// The work the user does not wait for (the Window menu's hidden dialogs, the
// reflection data) waits for the tree's first paint, but never for an object
// chosen before it: the inspector reads its rows from that data.
TEST(FirstFrame, WorkLeftForAfterTheFirstPaintIsDoneThenOrWhenAnObjectIsChosenFirst)
{
    osg::ref_ptr<zel::ReflectorManager> reflector = new zel::ReflectorManager;
    zel::SafeScene::setProbe(probe());
    std::string dir = makeTempDir("sw-first-paint-");
    const std::string scene = dataFile("cow.osg");

    Scenewright* frame = startFrame(dir, scene);
    bool done = false;
    frame->afterFirstPaint([&done]() { done = true; });
    EXPECT_FALSE(done) << "nothing has been painted yet";
    wxOsgTreeCtrl* tree = frame->getSceneTree();
    ASSERT_TRUE(tree->GetRootItem().IsOk());
    tree->SelectItem(tree->GetRootItem());
    EXPECT_TRUE(done) << "choosing an object finishes the start before its rows are read";
    closeFrame(frame);

    frame = startFrame(dir, scene);
    done = false;
    frame->afterFirstPaint([&done]() { done = true; });
    EXPECT_TRUE(OwnWindows::waitUntil([&done]() { return done; })) << "the tree's first paint finishes the start";
    bool later = false;
    frame->afterFirstPaint([&later]() { later = true; });
    EXPECT_TRUE(later) << "once the start is finished, the work is done at once";
    closeFrame(frame);

    zel::SafeScene::setProbe(std::string());
    reflector = nullptr;
    removeTree(dir);
}
