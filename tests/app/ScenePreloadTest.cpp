// The scene read while the toolkit starts: which argument it reads, how it
// resolves a relative name, that only a load of the same file gets it, once,
// and that what OSG said while reading it is said again then.
#include "app/ScenePreload.h"
#include "support/TestPaths.h"

#include <osg/Notify>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace swtest;

namespace {

/** Keeps every message OSG says. */
class Collect : public osg::NotifyHandler
{
public:
    void notify(osg::NotifySeverity, const char* message) override { text += message; }
    std::string text;
};

} // namespace

TEST(ScenePreload, ReadsTheFirstSceneArgumentFromTheExecutablesFolderForItsOwnLoadOnce)
{
    std::string dir = makeTempDir("sw-preload-");
    // a scene whose texture is missing: reading it makes OSG say so
    writeFile(dir + "/scene.osg",
              "Geode {\n  StateSet {\n    textureUnit 0 {\n      GL_TEXTURE_2D ON\n      Texture2D {\n"
              "        file \"no-such-picture.rgb\"\n      }\n    }\n  }\n}\n");
    writeFile(dir + "/other.osg", "Group {\n}\n");
    std::string executable = dir + "/Scenewright";
    std::vector<char*> argv = {&executable[0], const_cast<char*>("-option"), const_cast<char*>("scene.osg"),
                               const_cast<char*>("other.osg"), nullptr};

    osg::ref_ptr<Collect> collect = new Collect;
    osg::ref_ptr<osg::NotifyHandler> previous = osg::getNotifyHandler();
    osg::setNotifyHandler(collect.get());
    osg::setNotifyLevel(osg::NOTICE);

    zel::SafeScene::setProbe(probe());
    // started from another folder: the name is the executable's folder's
    ScenePreload::start(4, argv.data(), false);
    ScenePreload::finish();
    EXPECT_EQ(collect->text.find("no-such-picture"), std::string::npos) << "said while reading: " << collect->text;

    osg::ref_ptr<osg::Node> node;
    zel::SafeScene::Report report;
    EXPECT_FALSE(ScenePreload::take(dir + "/other.osg", node, report));
    EXPECT_FALSE(ScenePreload::take("scene.osg", node, report)) << "a name of the current folder is another file";
    ASSERT_TRUE(ScenePreload::take(dir + "/./scene.osg", node, report));
    ASSERT_TRUE(node.valid());
    EXPECT_STREQ(node->className(), "Geode");
    EXPECT_NE(collect->text.find("no-such-picture.rgb"), std::string::npos) << collect->text;
    // what any load reports besides the scene
    EXPECT_EQ(report.error, "");
    ASSERT_EQ(report.unreadImages.size(), 1u);
    EXPECT_EQ(report.unreadImages[0], "no-such-picture.rgb");
    EXPECT_FALSE(ScenePreload::take(dir + "/scene.osg", node, report)) << "handed out twice";

    zel::SafeScene::setProbe(std::string());
    osg::setNotifyHandler(previous.get());
    removeTree(dir);
}
