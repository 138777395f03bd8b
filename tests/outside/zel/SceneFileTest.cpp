/*
 * Checks that a producer manager loads, saves and clears its scene, and that a failure leaves both
 * the scene in memory and the file on disk alone. Each test makes its own manager and a temporary
 * folder, which it removes at its end. Files in the folder are counted after the saves to show
 * that no extra ones stay behind.
 */
#include <zel/ProducerManager.h>

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <osg/Geode>
#include <osgDB/ReadFile>

#include <filesystem>

namespace {

// Deriving lets a test construct a manager of its own, so loading here does not touch the shared
// instance.
struct FreshProducer : zel::ProducerManager {};

// Counts regular files directly in the folder; subfolders and their contents are left out.
std::size_t filesIn(const std::string& folder)
{
    std::size_t count = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

TEST(SceneFile, LoadsSavesAndClears)
{
    osg::ref_ptr<FreshProducer> producer = new FreshProducer;
    // A new manager already has a scene node, the first child of its root, so callers have
    // something to use before a load.
    osg::Node* empty = producer->getSceneData();
    ASSERT_TRUE(empty);
    EXPECT_EQ(producer->getRootNode()->getChildIndex(empty), 0u);

    ASSERT_TRUE(producer->loadFile(swtest::dataFile("cow.osg")));
    // A plain pointer that relies on the manager to keep the node alive. After clear() it is only
    // compared by address, not dereferenced.
    osg::Node* cow = producer->getSceneData();
    EXPECT_NE(cow, empty);
    EXPECT_TRUE(producer->getRootNode()->containsNode(cow));
    EXPECT_GT(cow->getBound().radius(), 0.0f);

    std::string folder = swtest::makeTempDir("zel-scene-");
    for (const char* name : {"cow.osg", "cow.ive", "cow.osgt", "cow.osgb"})
    {
        std::string path = folder + "/" + name;
        ASSERT_TRUE(producer->saveFile(path)) << name;
        osg::ref_ptr<osg::Node> back = osgDB::readRefNodeFile(path);
        ASSERT_TRUE(back.valid()) << name;
        // A tolerance is needed because text formats store rounded decimals.
        EXPECT_NEAR(back->getBound().radius(), cow->getBound().radius(), 1e-3) << name;
    }
    EXPECT_EQ(filesIn(folder), 4u);

    producer->clear();
    osg::Group* cleared = dynamic_cast<osg::Group*>(producer->getSceneData());
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->getNumChildren(), 0u);
    EXPECT_FALSE(producer->getRootNode()->containsNode(cow));
    swtest::removeTree(folder);
}

TEST(SceneFile, FailedLoadKeepsTheSceneAndFailedSaveKeepsTheFile)
{
    osg::ref_ptr<FreshProducer> producer = new FreshProducer;
    ASSERT_TRUE(producer->loadFile(swtest::dataFile("glider.osg")));
    osg::Node* glider = producer->getSceneData();

    std::string folder = swtest::makeTempDir("zel-scene-");
    // The bytes come from arithmetic, so each run sees the same garbage. Index 0 gives 0 and index
    // 1 gives 239, the low eight bits of 2654435761 shifted right by 11.
    std::string garbage(4096, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 2654435761u) >> 11);
    swtest::writeFile(folder + "/garbage.osg", garbage);
    EXPECT_FALSE(producer->loadFile(folder + "/garbage.osg"));
    EXPECT_FALSE(producer->loadFile(folder + "/missing.osg"));
    EXPECT_FALSE(producer->loadFile(""));
    // The same address after three failed loads shows the scene was never swapped out.
    EXPECT_EQ(producer->getSceneData(), glider);

    // no writer for the extension: the old file stays as it was
    swtest::writeFile(folder + "/scene.nowriter", "old");
    std::string reason;
    EXPECT_FALSE(producer->saveFile(folder + "/scene.nowriter", &reason));
    EXPECT_EQ(reason, "no writer takes \".nowriter\" files");
    EXPECT_EQ(swtest::readFile(folder + "/scene.nowriter"), "old");
    EXPECT_FALSE(producer->saveFile(folder + "/missing/folder/scene.osg"));
    // The two are garbage.osg and scene.nowriter, both written by the test itself.
    EXPECT_EQ(filesIn(folder), 2u); // no temporaries left
    swtest::removeTree(folder);
}

} // namespace
