// Files an editor did not write, read as the editor reads them: nothing may
// end the process, and what cannot be shown says why.
#include <zel/SafeScene.h>

#include "support/HostileFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <osg/FrameStamp>
#include <osg/Geometry>
#include <osg/Geode>
#include <osgAnimation/RigGeometry>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <osgUtil/UpdateVisitor>

#include <algorithm>
#include <set>
#include <unistd.h>

namespace {

// Gives each test an empty folder of its own and sets the probe that SafeScene is to use.
class SafeSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _folder = swtest::makeTempDir("zel-hostile-");
        zel::SafeScene::setProbe(swtest::probe());
    }
    void TearDown() override
    {
        // The probe belongs to the class and not to an object, so it would stay set for later
        // tests in this process.
        zel::SafeScene::setProbe(std::string());
        swtest::removeTree(_folder);
    }

    // Reads with the registry's options, and `report` receives what the read has to say.
    osg::ref_ptr<osg::Node> read(const std::string& path, zel::SafeScene::Report& report)
    {
        return zel::SafeScene::read(path, osgDB::Registry::instance()->getOptions(), report);
    }

    /** A few update traversals, as the viewer runs them every frame: where
     *  OSG's skinning crashes on a broken rig. */
    static void animate(osg::Node* scene)
    {
        osg::ref_ptr<osg::FrameStamp> stamp = new osg::FrameStamp;
        osgUtil::UpdateVisitor update;
        update.setFrameStamp(stamp.get());
        for (unsigned int frame = 0; frame < 3; ++frame)
        {
            // The stamp and the traversal number move on together, so that each pass looks like a
            // new frame, 0.02 s after the last.
            stamp->setFrameNumber(frame);
            stamp->setSimulationTime(frame * 0.02);
            update.setTraversalNumber(frame);
            scene->accept(update);
        }
    }

    std::string _folder;
};

// Collects the rigs of a scene. RigGeometry is visited as a plain osg::Geometry, hence the cast.
// The pointers hold no reference, so the scene must outlive the finder's use.
struct RigFinder : osg::NodeVisitor
{
    RigFinder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    using osg::NodeVisitor::apply;
    void apply(osg::Geometry& geometry) override
    {
        if (osgAnimation::RigGeometry* rig = dynamic_cast<osgAnimation::RigGeometry*>(&geometry))
            rigs.push_back(rig);
    }
    std::vector<osgAnimation::RigGeometry*> rigs;
};

TEST_F(SafeSceneTest, EveryHostileFileIsReadOrRefusedWithAReason)
{
    bool root = geteuid() == 0;
    for (const swtest::HostileFile& file : swtest::writeHostileFiles(_folder))
    {
        zel::SafeScene::Report report;
        osg::ref_ptr<osg::Node> scene = read(file.path, report);
        // Permission bits do not hold root back, so the expected result for this one file depends
        // on who runs the test.
        bool unreadable = file.path.find(swtest::unreadableFileName()) != std::string::npos;
        bool shown = unreadable && root ? true : file.shown; // root reads every file
        // A read gives either a scene or an error: this check and the next tie both to `shown`, so
        // a scene with an error, or neither of them, fails.
        EXPECT_EQ(scene.valid(), shown) << file.path << ": " << report.error;
        EXPECT_EQ(report.error.empty(), shown) << file.path << ": " << report.error;
        if (scene.valid())
        {
            // Has to come before animate(), as the update traversal is where a broken rig would
            // crash.
            zel::SafeScene::disableBrokenRigs(scene.get());
            animate(scene.get());
        }
    }
}

TEST_F(SafeSceneTest, RefusalsSayWhy)
{
    swtest::writeHostileFiles(_folder);
    struct Case
    {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"deep20000.osg", "nested deeper than the editor can show (more than 10000 levels)"},
        {"loop.osgt", "the scene contains itself"},
        {"folder.osg", "it is a folder, not a file"},
        {"no-such-file.osg", "no such file"},
        {"random.ive", ""},
        {"random.osgt", "does not begin as an OSG \".osgt\" scene does"},
        {"random.osgb", "does not begin as an OSG \".osgb\" scene does"},
        {"empty.osg", ""},
    };
    // Each case gets a fresh report, so no reason can be left over from the file before.
    for (const Case& c : cases)
    {
        zel::SafeScene::Report report;
        EXPECT_FALSE(read(_folder + "/" + c.file, report).valid()) << c.file;
        EXPECT_NE(report.error.find(c.reason), std::string::npos) << c.file << ": " << report.error;
        EXPECT_FALSE(report.error.empty()) << c.file;
    }
}

TEST_F(SafeSceneTest, ChainsAreMeasuredAndLoopsFound)
{
    osg::ref_ptr<osg::Group> top = new osg::Group;
    osg::Group* bottom = top.get();
    // Starts at 1 because `top` is the first level: the chain ends up with exactly MaxDepth
    // groups. `bottom` needs no reference of its own, since each group is held by its parent.
    for (unsigned int i = 1; i < zel::SafeScene::MaxDepth; ++i)
    {
        osg::Group* next = new osg::Group;
        bottom->addChild(next);
        bottom = next;
    }
    EXPECT_EQ(zel::SafeScene::checkGraph(top.get()), "") << "exactly as deep as allowed";
    osg::ref_ptr<osg::Group> oneMore = new osg::Group;
    bottom->addChild(oneMore.get());
    EXPECT_NE(zel::SafeScene::checkGraph(top.get()), "");
    // Takes the extra level off again, which leaves the chain at the allowed depth for the release
    // at the end.
    bottom->removeChild(oneMore.get());

    // a sub graph shared by two parents is no loop
    osg::ref_ptr<osg::Group> diamond = new osg::Group;
    osg::ref_ptr<osg::Group> left = new osg::Group, right = new osg::Group, shared = new osg::Group;
    diamond->addChild(left.get());
    diamond->addChild(right.get());
    left->addChild(shared.get());
    right->addChild(shared.get());
    EXPECT_EQ(zel::SafeScene::checkGraph(diamond.get()), "");
    // Closes the loop diamond, left, shared, diamond. From here on the groups also hold each
    // other, so dropping the test's references alone would not free them.
    shared->addChild(diamond.get());
    EXPECT_NE(zel::SafeScene::checkGraph(diamond.get()).find("contains itself"), std::string::npos);

    // loops closed by nodes of one parent only: through the root itself,
    // a group its own child, a loop entered from below the root
    {
        osg::ref_ptr<osg::Group> root = new osg::Group, a = new osg::Group;
        root->addChild(a.get());
        a->addChild(root.get());
        EXPECT_NE(zel::SafeScene::checkGraph(root.get()).find("contains itself"), std::string::npos)
            << "the root's only parent is its child";
        // Two groups that hold each other are never freed by reference counting; opening the loop
        // lets both go at the end of the block.
        a->removeChild(root.get());
    }
    {
        osg::ref_ptr<osg::Group> root = new osg::Group, g = new osg::Group;
        root->addChild(g.get());
        g->addChild(g.get());
        EXPECT_NE(zel::SafeScene::checkGraph(root.get()).find("contains itself"), std::string::npos)
            << "a group its own child";
        g->removeChild(g.get());
    }
    {
        osg::ref_ptr<osg::Group> root = new osg::Group, x = new osg::Group, y = new osg::Group;
        // The geode makes the loop hang from the second child. Since it runs from x to y and back
        // to x, it does not pass through the root, and a search that only looked out for the root
        // would miss it.
        root->addChild(new osg::Geode);
        root->addChild(x.get());
        x->addChild(y.get());
        y->addChild(x.get());
        EXPECT_NE(zel::SafeScene::checkGraph(root.get()).find("contains itself"), std::string::npos)
            << "a loop below the root";
        y->removeChild(x.get());
        // With the loop opened the same graph passes, so it was the loop that was refused and not
        // the geode or the depth.
        EXPECT_EQ(zel::SafeScene::checkGraph(root.get()), "");
    }

    // released with the loop broken: nothing keeps the graph alive
    osg::observer_ptr<osg::Group> watched = diamond.get();
    // The loop is still closed here, as shared holds diamond. The test's own references must go
    // first, so that `release` is the last one from outside and SafeScene::release() has to undo
    // the loop itself. The observer turns invalid only when the group is really deleted.
    left = right = shared = nullptr;
    osg::ref_ptr<osg::Node> release = diamond.get();
    diamond = nullptr;
    zel::SafeScene::release(release);
    EXPECT_FALSE(watched.valid());

    // a long chain is let go without recursing on this thread's stack
    osg::ref_ptr<osg::Node> chain = top.get();
    // While `top` still held the chain, the release would delete nothing. Dropping the last
    // reference the plain way would nest one destructor in another for every level.
    top = nullptr;
    zel::SafeScene::release(chain);
    EXPECT_FALSE(chain.valid());
}

TEST_F(SafeSceneTest, BrokenRigsAreSwitchedOffAndTheSoundOneKeepsItsSkinning)
{
    // Holds the first line told for each broken rig. As a set it keeps equal lines once, so the
    // count at the end also demands that no two broken files give the same explanation.
    std::set<std::string> broken;
    for (const swtest::HostileFile& file : swtest::writeRigFiles(_folder))
    {
        zel::SafeScene::Report report;
        osg::ref_ptr<osg::Node> scene = read(file.path, report);
        ASSERT_TRUE(scene.valid()) << file.path << ": " << report.error;
        RigFinder finder;
        scene->accept(finder);
        ASSERT_EQ(finder.rigs.size(), 1u) << file.path;
        osgAnimation::RigGeometry* skin = finder.rigs.front();
        // Checked before the rigs are switched off: only then does a missing callback afterwards
        // show that disableBrokenRigs() took it away.
        ASSERT_NE(skin->getUpdateCallback(), nullptr) << "read with its skinning on: " << file.path;

        std::vector<std::string> lines = zel::SafeScene::disableBrokenRigs(scene.get());
        // The file name decides what is expected: the good rig must give no lines and keep its
        // callback, and the others the reverse.
        bool sound = file.path.find("rig-good") != std::string::npos;
        EXPECT_EQ(lines.empty(), sound) << file.path;
        EXPECT_EQ(skin->getUpdateCallback() != nullptr, sound) << file.path;
        if (!lines.empty())
        {
            EXPECT_NE(lines.front().find("\"skin\""), std::string::npos) << lines.front();
            broken.insert(lines.front());
        }
        // Runs for the good rig with its skinning on and for the broken ones with it off; both
        // must get through the updates.
        animate(scene.get());
        // and it can be saved again, which OSG's writer cannot do for a
        // rig without influences
        EXPECT_TRUE(osgDB::writeNodeFile(*scene, _folder + "/saved.osgt")) << file.path;
    }
    EXPECT_EQ(broken.size(), 5u) << "each broken rig says what is wrong with it";
}

TEST_F(SafeSceneTest, ImagesTheSceneNamesButCannotReadAreListed)
{
    swtest::writeHostileFiles(_folder);
    // The three folders hold the same scene with its image missing or spoilt. The model itself
    // must still load, and the image is listed by the name the scene uses.
    for (const char* folder : {"image-missing", "image-random", "image-cut"})
    {
        zel::SafeScene::Report report;
        osg::ref_ptr<osg::Node> scene = read(_folder + "/" + folder + "/cow.osg", report);
        ASSERT_TRUE(scene.valid()) << folder;
        ASSERT_EQ(report.unreadImages.size(), 1u) << folder;
        EXPECT_EQ(report.unreadImages.front(), "Images/reflect.rgb") << folder;
    }
    // The counterpart: the same model from the data folder, where the image can be read, must list
    // nothing.
    zel::SafeScene::Report report;
    ASSERT_TRUE(read(swtest::dataFile("cow.osg"), report).valid());
    // The message is only put together when the check fails, so front() is not called on the empty
    // list.
    EXPECT_TRUE(report.unreadImages.empty()) << report.unreadImages.front();
}

} // namespace

namespace {

/** A cloud of `count` points in OSG's text format: some 30 bytes a point. */
std::string writeCloud(const std::string& folder, int count)
{
    osg::ref_ptr<osg::Vec3Array> points = new osg::Vec3Array;
    // Spreads the points by three different rules: point 1001 lands at (1.001, 0.25, 0).
    for (int i = 0; i < count; ++i)
        points->push_back(osg::Vec3(i * 0.001f, (i % 1000) * 0.25f, (i % 7) * 1.5f));
    osg::ref_ptr<osg::Geometry> cloud = new osg::Geometry;
    cloud->setVertexArray(points.get());
    cloud->addPrimitiveSet(new osg::DrawArrays(GL_POINTS, 0, count));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(cloud.get());
    const std::string path = folder + "/cloud.osg";
    osgDB::writeNodeFile(*geode, path);
    return path;
}

} // namespace

TEST_F(SafeSceneTest, AReadTellsHowFarItCameAndCanBeGivenUpInEitherProcess)
{
    // At some 30 bytes a point this makes about 15 MB, large enough for the read to report steps
    // in between.
    const std::string cloud = writeCloud(_folder, 500000);
    std::vector<double> told;
    zel::SafeScene::Report report;
    osg::ref_ptr<osg::Node> node = zel::SafeScene::read(cloud, osgDB::Registry::instance()->getOptions(), report,
                                                        [&](double fraction) {
                                                            // Returning true lets the read go on; the fractions
                                                            // are kept to be checked afterwards.
                                                            told.push_back(fraction);
                                                            return true;
                                                        });
    ASSERT_TRUE(node.valid()) << report.error;
    EXPECT_FALSE(report.cancelled);
    ASSERT_FALSE(told.empty());
    // Equal neighbours are allowed, a step back is not.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.front(), 0.0);
    EXPECT_LE(told.back(), 1.0);
    // the read here is the second half, and reads the file by parts
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](double f) { return f > 0.55 && f < 0.95; }))
        << testing::PrintToString(told);

    // given up in the probe, and in this process once the probe is done
    for (double giveUpAt : {0.0, 0.5})
    {
        SCOPED_TRACE(giveUpAt);
        // With 0.0 the very first call already says no, since no fraction is below 0. With 0.5 the
        // read goes on until a fraction of 0.5 or more is told, which falls in the second half.
        node = zel::SafeScene::read(cloud, osgDB::Registry::instance()->getOptions(), report,
                                    [&](double fraction) { return fraction < giveUpAt; });
        EXPECT_FALSE(node.valid());
        EXPECT_TRUE(report.cancelled);
        EXPECT_EQ(report.error, "the read was given up");
    }
}
