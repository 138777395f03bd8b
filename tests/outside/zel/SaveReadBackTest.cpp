// A save counts only when the file reads back as the scene: OSG 3.6 writes
// non-ASCII texts in its serializer formats in a way its reader cannot read,
// and such a file must never take the old one's place.
#include <zel/ProducerManager.h>
#include <zel/SafeScene.h>
#include <zel/SceneSummary.h>

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osgDB/ReadFile>
#include <osgText/Text>

#include <dirent.h>

namespace {

/** A moved text "Grüße ✓" and a plain box sharing one state set. */
osg::ref_ptr<osg::Node> textScene(const char* utf8)
{
    // The offset is there to be found again: the test with plain text reads it back from the saved
    // file.
    osg::ref_ptr<osg::MatrixTransform> moved = new osg::MatrixTransform(osg::Matrix::translate(1, 2, 3));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    osg::ref_ptr<osgText::Text> text = new osgText::Text;
    // The encoding has to be named, or each byte of a UTF-8 sequence would be taken for a
    // character of its own.
    text->setText(utf8, osgText::String::ENCODING_UTF8);
    osg::ref_ptr<osg::Geometry> box = new osg::Geometry;
    // One state set on two drawables counts once in a summary, so a writer or reader that loses or
    // doubles it shows up.
    osg::ref_ptr<osg::StateSet> shared = new osg::StateSet;
    text->setStateSet(shared.get());
    box->setStateSet(shared.get());
    geode->addDrawable(text.get());
    geode->addDrawable(box.get());
    moved->addChild(geode.get());
    return moved;
}

// The literal is split before the "e" because e is a hex digit: joined up, the escape would run on
// and read as \x9Fe.
const char* const NonAscii = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93";

// Names in the folder apart from "." and "..", sorted because readdir() promises no order. Other
// names with a leading dot are kept, so a hidden temporary would be noticed too. A folder that
// cannot be opened gives an empty list.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str()))
    {
        while (dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.' || (std::string(entry->d_name) != "." && std::string(entry->d_name) != ".."))
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What saving the non-ASCII scene under one extension must lead to.
struct Outcome
{
    const char* extension;
    bool saved;
    /** The reason the save gives, whole; empty when saved. */
    const char* reason;
};

// Follows the reason of every refused save in the table below, so it is kept once and joined on in
// the test.
const char* const KeptByOsg = "; the old file was left as it was; saved as \".osg\" the scene reads back whole "
                              "(it keeps texts of characters outside ASCII)";

// the serializer formats write the characters as an array their readers do
// not know: the text comes back empty and the reading goes astray after it
const char* const LostAfterText = "OpenSceneGraph does not read back the scene it wrote: 1 osg::Geometry drawable came "
                                  "back as 0; 1 osg::StateSet state set came back as 0; the text \"Gr\xC3\xBC\xC3\x9F"
                                  "e \xE2\x9C\x93\" came back as \"\"";

// The formats fail in two ways: the osgb reader gives up with an error, while osgt and osgx come
// back as a scene with parts gone, which only the comparison of summaries can notice.
const Outcome NonAsciiOutcomes[] = {
    {"osg", true, ""},
    {"ive", true, ""},
    {"osgt", false, LostAfterText},
    {"osgb", false,
     "OpenSceneGraph cannot read back the file it wrote (InputStream::readArray(): Unsupported array type. At "
     "osg::Group osg::Geode osgText::TextBase )"},
    {"osgx", false, LostAfterText},
};

// Runs each test twice, with the probe and without it; the outcomes and the reasons must be the
// same both ways.
class SaveReadBackTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        _folder = swtest::makeTempDir("zel-readback-");
        zel::SafeScene::setProbe(GetParam() ? swtest::probe() : std::string());
    }
    void TearDown() override
    {
        // Undone after each test because the setting is shared by the whole process.
        zel::SafeScene::setProbe(std::string());
        swtest::removeTree(_folder);
    }
    std::string _folder;
};

} // namespace

TEST(SceneSummary, CountsEachObjectOnceByClassAndKeepsEveryText)
{
    osg::ref_ptr<osg::Node> scene = textScene(NonAscii);
    // the geode once more under a second parent: still one geode
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->addChild(scene.get());
    // Child 0 of the moved node is the geode, which now has two parents. A walk that counted
    // visits would find two geodes and two of each drawable.
    root->addChild(scene->asGroup()->getChild(0));
    // The lines are in sorted order. Texts are written as the hex of their UTF-8 bytes, so 47 is
    // G, 72 is r and c3bc is ü, which keeps each text on one plain line.
    const std::vector<std::string> expected = {
        "count drawable osg::Geometry 1", "count drawable osgText::Text 1", "count node osg::Geode 1",
        "count node osg::Group 1",        "count node osg::MatrixTransform 1", "count stateset osg::StateSet 1",
        "text 4772c3bcc39f6520e29c93",
    };
    zel::SceneSummary summary = zel::SceneSummary::of(root.get());
    EXPECT_EQ(summary.lines(), expected);
    EXPECT_TRUE(summary.hasNonAsciiText());
    EXPECT_FALSE(zel::SceneSummary::of(textScene("plain").get()).hasNonAsciiText());

    zel::SceneSummary read;
    // Lines must turn back into an equal summary; the three calls below show what is refused: a
    // digit that is not hex, a count that is not a number, and a line of no known kind.
    ASSERT_TRUE(zel::SceneSummary::fromLines(expected, read));
    EXPECT_EQ(read, summary);
    EXPECT_FALSE(zel::SceneSummary::fromLines({"text 4g"}, read));
    EXPECT_FALSE(zel::SceneSummary::fromLines({"count node osg::Group x"}, read));
    EXPECT_FALSE(zel::SceneSummary::fromLines({"something else"}, read));
}

TEST(SceneSummary, DifferencesAreToldInWords)
{
    zel::SceneSummary wanted = zel::SceneSummary::of(textScene(NonAscii).get());
    zel::SceneSummary other;
    // Differs from the wanted scene in three places: the text drawable is missing, there is a
    // second geode, and 477275 spells "Gru".
    ASSERT_TRUE(zel::SceneSummary::fromLines({"count drawable osg::Geometry 1", "count node osg::Geode 2",
                                              "count node osg::MatrixTransform 1", "count stateset osg::StateSet 1",
                                              "text 477275"},
                                             other));
    EXPECT_EQ(wanted.differences(wanted), "");
    // drawables, nodes and state sets, each by class name, then the texts
    EXPECT_EQ(wanted.differences(other), "1 osgText::Text drawable came back as 0; 1 osg::Geode node came back as 2; "
                                         "the text \"Grüße ✓\" came back as \"Gru\"");
    // A limit of 1 tells the first difference and only counts the other two.
    EXPECT_EQ(wanted.differences(other, 1), "1 osgText::Text drawable came back as 0 (and 2 more)");
    // Against an empty summary there are five differences. Without a limit given, three are told
    // and two counted, which is also why the three above came without a rest.
    EXPECT_EQ(other.differences(zel::SceneSummary()),
              "1 osg::Geometry drawable came back as 0; 2 osg::Geode nodes came back as 0; "
              "1 osg::MatrixTransform node came back as 0 (and 2 more)");
}

TEST_P(SaveReadBackTest, ANonAsciiTextIsSavedOnlyInTheFormatsThatReadItBack)
{
    osg::ref_ptr<osg::Node> scene = textScene(NonAscii);
    for (const Outcome& outcome : NonAsciiOutcomes)
    {
        SCOPED_TRACE(outcome.extension);
        const std::string target = _folder + "/scene." + outcome.extension;
        // Something must already stand at the target, or a refused save could not show that it
        // leaves the old file alone.
        swtest::writeFile(target, "the old file");
        std::string reason;
        EXPECT_EQ(zel::ProducerManager::saveNode(scene.get(), target, &reason), outcome.saved);
        // Holds for saved and refused alike: a temporary left behind would be a second name in the
        // list.
        EXPECT_EQ(filesIn(_folder), std::vector<std::string>{"scene." + std::string(outcome.extension)})
            << "no temporary is left beside it";
        if (outcome.saved)
        {
            EXPECT_EQ(reason, "");
            // Reads with plain osgDB and not through the code under test, so the result is checked
            // independently.
            osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(target);
            ASSERT_TRUE(back.valid());
            EXPECT_EQ(zel::SceneSummary::of(back.get()), zel::SceneSummary::of(scene.get()));
        }
        else
        {
            EXPECT_EQ(reason, outcome.reason + std::string(KeptByOsg));
            EXPECT_EQ(swtest::readFile(target), "the old file");
        }
        // Clears the folder for the next extension, whose listing must again hold a single file.
        std::remove(target.c_str());
    }
}

TEST_P(SaveReadBackTest, AnAsciiTextIsSavedInEveryFormat)
{
    osg::ref_ptr<osg::Node> scene = textScene("plain words");
    for (const char* extension : {"osg", "ive", "osgt", "osgb", "osgx"})
    {
        SCOPED_TRACE(extension);
        const std::string target = _folder + "/scene." + extension;
        std::string reason;
        EXPECT_TRUE(zel::ProducerManager::saveNode(scene.get(), target, &reason)) << reason;
        osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(target);
        ASSERT_TRUE(back.valid());
        // Equal counts would not show a lost position, so the top node's class and its offset are
        // checked directly.
        osg::MatrixTransform* moved = dynamic_cast<osg::MatrixTransform*>(back.get());
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->getMatrix().getTrans(), osg::Vec3d(1, 2, 3));
    }
}

// The names replace the bare index in the test names, so a failure tells which way of reading back
// was in use.
INSTANTIATE_TEST_SUITE_P(ByProbeAndHere, SaveReadBackTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Probe" : "Here"; });

TEST(SaveReadBackSamples, TheSampleScenesReadBackInEveryFormatButWhatTheWriterLoses)
{
    struct Sample
    {
        const char* scene;
        const char* extension;
        const char* reason; // empty: saved
    };
    // OSG 3.6's serializer writers leave out a particle system's state set
    const char* const ParticleStateLost = "OpenSceneGraph does not read back the scene it wrote: 2 osg::StateSet "
                                          "state sets came back as 1; the old file was left as it was; saved as "
                                          "\".osg\" the scene reads back whole";
    // The spaceship rows come last, so their refused saves find a file of an earlier sample in
    // place.
    const Sample samples[] = {
        {"cow.osg", "osg", ""},          {"cow.osg", "ive", ""},          {"cow.osg", "osgt", ""},
        {"cow.osg", "osgb", ""},         {"cow.osg", "osgx", ""},         {"dumptruck.osg", "osg", ""},
        {"dumptruck.osg", "ive", ""},    {"dumptruck.osg", "osgt", ""},   {"dumptruck.osg", "osgb", ""},
        {"dumptruck.osg", "osgx", ""},   {"cessna.osg", "osgt", ""},      {"cessna.osg", "osgb", ""},
        {"spaceship.osgt", "osg", ""},   {"spaceship.osgt", "osgt", ParticleStateLost},
        {"spaceship.osgt", "osgb", ParticleStateLost},
    };
    // There is no fixture here, so the test sets the probe and makes the folder itself and undoes
    // both at its end.
    zel::SafeScene::setProbe(swtest::probe());
    const std::string folder = swtest::makeTempDir("zel-samples-");
    for (const Sample& sample : samples)
    {
        SCOPED_TRACE(std::string(sample.scene) + " as ." + sample.extension);
        osg::ref_ptr<osg::Node> scene = osgDB::readNodeFile(swtest::dataFile(sample.scene));
        ASSERT_TRUE(scene.valid());
        std::string reason;
        // The target's name depends on the extension alone, so later samples save over the files
        // of earlier ones.
        EXPECT_EQ(zel::ProducerManager::saveNode(scene.get(), folder + "/saved." + sample.extension, &reason),
                  std::string(sample.reason).empty());
        EXPECT_EQ(reason, sample.reason);
    }
    swtest::removeTree(folder);
    zel::SafeScene::setProbe(std::string());
}
