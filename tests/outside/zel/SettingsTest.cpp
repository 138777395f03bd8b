/*
 * Checks that the settings of five managers survive being written as text and read back, and that
 * damaged input does no harm. One struct holds a fresh set of managers and repeats the program's
 * write order and its reading loop. Most tests change one set, write it to text, read that text
 * into a second set and compare the two. The text may be reordered, cut short, damaged or replaced
 * with junk in between. Saving goes through a function that has to keep the old file whole when
 * writing fails.
 */
#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/SelectionManager.h>
#include <zel/SettingsFile.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <osg/PolygonMode>
#include <osgDB/Input>
#include <osgDB/Output>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// Managers of our own for each test: their constructors are the library's
struct FreshProducer : zel::ProducerManager {};
struct FreshSelection : zel::SelectionManager {};
struct FreshView : zel::ViewManager {};
struct FreshViewpoints : zel::ViewpointManager {};
struct FreshPostFX : zel::PostFXManager {};

/** The five managers as the program keeps them. */
struct Managers
{
    // Each set owns its managers, so one test can hold a written set, a read set and a default set
    // side by side without them sharing state.
    osg::ref_ptr<FreshProducer> producer = new FreshProducer;
    osg::ref_ptr<FreshSelection> selection = new FreshSelection;
    osg::ref_ptr<FreshView> view = new FreshView;
    osg::ref_ptr<FreshViewpoints> viewpoints = new FreshViewpoints;
    osg::ref_ptr<FreshPostFX> postfx = new FreshPostFX;
    // The effects are kept here as well as in the effect manager, so tests can set and read them
    // without a lookup.
    osg::ref_ptr<zel::MotionBlurEffect> blur = new zel::MotionBlurEffect;
    osg::ref_ptr<zel::FaderEffect> fader = new zel::FaderEffect;

    Managers()
    {
        // Registration has to come before any write or read: only the effect manager is asked to
        // do either, and it reaches the effects through its own list.
        postfx->addEffect(blur.get());
        postfx->addEffect(fader.get());
    }

    /** The order of a settings file. */
    void write(osgDB::Output& output) const
    {
        // The section test picks blocks by number and relies on this order: 0 producer, 1
        // selection, 2 view, 3 viewpoints, 4 effects.
        producer->write(output);
        selection->write(output);
        view->write(output);
        viewpoints->write(output);
        postfx->write(output);
    }

    /** The program's reading loop: each field to each manager, in order;
     *  what none takes is skipped. */
    void read(osgDB::Input& input, bool startup)
    {
        while (!input.eof())
        {
            // Evaluation stops at the first manager that takes the field, and the loop then starts
            // again with the producer. A manager that returns true must have moved the input
            // forward, and one that returns false must leave it in place for the next.
            if (producer->read(input) || selection->read(input) || view->read(input, startup) ||
                viewpoints->read(input) || postfx->read(input))
                continue;
            // Without this step an unknown word would stay current and the loop would never end. A
            // block is skipped together with its contents.
            input.advanceOverCurrentFieldOrBlock();
        }
    }

    void readText(const std::string& text, bool startup = false)
    {
        // The input only borrows this local stream, so it is detached before both go out of scope.
        std::istringstream stream(text);
        osgDB::Input input;
        input.attach(&stream);
        read(input, startup);
        input.detach();
    }

    // Saves through the real file function and reads the result back, so the tests see the text as
    // it would be on disk. The folder is removed before returning.
    std::string writeText() const
    {
        std::string folder = swtest::makeTempDir("zel-settings-");
        std::string path = folder + "/settings.zel";
        // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(zel::writeSettingsFile(path, [this](osgDB::Output& output) { write(output); }));
        std::string text = swtest::readFile(path);
        swtest::removeTree(folder);
        return text;
    }
};

/** Every setting away from its default. */
void changeEverything(Managers& m)
{
    m.producer->setPolygonMode(GL_LINE);
    m.producer->setShadeModel(GL_FLAT);
    m.producer->setLightMode(1);
    m.producer->setFrameStatsMode(2);
    m.producer->setTexturing(false);
    m.producer->setBackfaceCulling(true);
    m.producer->setTwoSideLighting(true);
    m.producer->setLighting(false);
    m.producer->setBlockVSync(false);
    m.producer->setDisplayHelp(true);
    m.producer->setLightPosition(osg::Vec4(1.5f, -2.0f, 3.25f, 1.0f));
    m.producer->setLightAmbient(osg::Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    m.producer->setLightDiffuse(osg::Vec4(0.5f, 0.6f, 0.7f, 0.8f));
    m.producer->setLightSpecular(osg::Vec4(0.9f, 0.8f, 0.7f, 0.6f));
    m.producer->setLightDirection(osg::Vec3(0.0f, 1.0f, -1.0f));
    // The truncation test depends on this number: 2.5 is the written value and 1.0 the default,
    // and it accepts no other.
    m.producer->setLODScale(2.5f);

    m.selection->setSelectable(false);
    // Still owned by the selection manager; its values are written as part of that manager's
    // section.
    zel::SelectionDecorator* decorator = m.selection->getSelectionDecorator();
    decorator->setEnable(false);
    decorator->setTexturing(true);
    decorator->setLighting(false);
    decorator->setOffsetFactor(-3.0f);
    decorator->setOffsetUnits(-7.0f);
    decorator->setLineWidth(4.5f);
    decorator->setPolygonMode(GL_POINT);
    decorator->setEmissionColor(osg::Vec4(0.0f, 1.0f, 1.0f, 1.0f));

    m.view->setPosition(osg::Vec3d(10.0, -20.0, 5.5));
    m.view->setEulerOrientation(osg::Vec3(30.0f, -10.0f, 5.0f));
    m.view->setDistance(12.5);
    m.view->setAutoAspect(false);
    m.view->setHorizontalFov(60.0);
    m.view->setVerticalFov(45.0);
    m.view->setNear(0.5);
    m.view->setFar(5000.0);
    m.view->setClipCalcMode(2);
    m.view->setNearFarRatio(0.001);
    m.view->setClearColor(osg::Vec4(0.25f, 0.5f, 0.75f, 1.0f));
    m.view->setFullScreen(true);
    m.view->setSeekable(false);
    m.view->setSeekUpMode(3);
    m.view->setSeekTargetType(1);
    m.view->setSeekRatio(0.25);
    m.view->setSeekNodeRatio(3.0);
    m.view->setSeekDuration(2.5);
    m.view->setStereo(true);
    m.view->setStereoMode(3);
    m.view->setStereoSeparation(0.125);
    m.view->setStereoHorizontalSeparation(12);
    m.view->setStereoVerticalSeparation(-7);
    m.view->setStereoAutoAdjustAspectRatio(true);
    m.view->getAnimationPathCtrlManip()->setTimeScale(0.5);
    m.view->getAnimationPathCtrlManip()->setLoopMode(0);

    zel::Viewpoint front;
    // The quotes inside the name force the writer to escape them and the reader to undo it.
    front.name = "front \"door\"";
    front.position.set(1.0, 2.0, 3.0);
    front.rotation = osg::Quat(0.5, osg::Vec3d(0.0, 0.0, 1.0));
    front.distance = 7.0;
    // Each viewpoint has a different flag switched off, rotation here and distance in the next, so
    // mixed-up flags would show.
    front.useRotation = false;
    zel::Viewpoint top;
    top.name = "top";
    top.useDistance = false;
    m.viewpoints->addViewpoint(front);
    m.viewpoints->addViewpoint(top);

    m.fader->setEnable(true);
    m.fader->setColor(osg::Vec4(0.2f, 0.4f, 0.6f, 0.5f));
    m.blur->setEnable(true);
    // The truncation test accepts only this value or the default 0.25.
    m.blur->setPersistence(0.9);
}

// Compares getter by getter, mostly with EXPECT, so one run reports every setting that differs and
// not just the first. A new setting needs a line here and one in the function above, or its loss
// goes unnoticed.
void expectSameSettings(const Managers& a, const Managers& b)
{
    EXPECT_EQ(a.producer->getPolygonMode(), b.producer->getPolygonMode());
    EXPECT_EQ(a.producer->getShadeModel(), b.producer->getShadeModel());
    EXPECT_EQ(a.producer->getLightMode(), b.producer->getLightMode());
    EXPECT_EQ(a.producer->getFrameStatsMode(), b.producer->getFrameStatsMode());
    EXPECT_EQ(a.producer->getTexturing(), b.producer->getTexturing());
    EXPECT_EQ(a.producer->getBackfaceCulling(), b.producer->getBackfaceCulling());
    EXPECT_EQ(a.producer->getTwoSideLighting(), b.producer->getTwoSideLighting());
    EXPECT_EQ(a.producer->getLighting(), b.producer->getLighting());
    EXPECT_EQ(a.producer->getBlockVSync(), b.producer->getBlockVSync());
    EXPECT_EQ(a.producer->getDisplayHelp(), b.producer->getDisplayHelp());
    EXPECT_EQ(a.producer->getLightPosition(), b.producer->getLightPosition());
    // Vectors on the producer are compared exactly, so the text must carry enough digits to
    // restore each float bit for bit.
    EXPECT_EQ(a.producer->getLightAmbient(), b.producer->getLightAmbient());
    EXPECT_EQ(a.producer->getLightDiffuse(), b.producer->getLightDiffuse());
    EXPECT_EQ(a.producer->getLightSpecular(), b.producer->getLightSpecular());
    EXPECT_EQ(a.producer->getLightDirection(), b.producer->getLightDirection());
    EXPECT_EQ(a.producer->getLODScale(), b.producer->getLODScale());

    EXPECT_EQ(a.selection->getSelectable(), b.selection->getSelectable());
    const zel::SelectionDecorator* da = a.selection->getSelectionDecorator();
    const zel::SelectionDecorator* db = b.selection->getSelectionDecorator();
    EXPECT_EQ(da->getEnable(), db->getEnable());
    EXPECT_EQ(da->getTexturing(), db->getTexturing());
    EXPECT_EQ(da->getLighting(), db->getLighting());
    EXPECT_EQ(da->getOffsetFactor(), db->getOffsetFactor());
    EXPECT_EQ(da->getOffsetUnits(), db->getOffsetUnits());
    EXPECT_EQ(da->getLineWidth(), db->getLineWidth());
    EXPECT_EQ(da->getPolygonMode(), db->getPolygonMode());
    EXPECT_EQ(da->getEmissionColor(), db->getEmissionColor());

    // Position and angles get a tolerance where the plain numbers do not. The angles are floats
    // and are allowed the larger error of 1e-4.
    EXPECT_NEAR((a.view->getPosition() - b.view->getPosition()).length(), 0.0, 1e-9);
    EXPECT_NEAR((a.view->getEulerOrientation() - b.view->getEulerOrientation()).length(), 0.0, 1e-4);
    EXPECT_DOUBLE_EQ(a.view->getDistance(), b.view->getDistance());
    EXPECT_DOUBLE_EQ(a.view->getHorizontalFov(), b.view->getHorizontalFov());
    EXPECT_DOUBLE_EQ(a.view->getVerticalFov(), b.view->getVerticalFov());
    EXPECT_EQ(a.view->getAutoAspect(), b.view->getAutoAspect());
    EXPECT_DOUBLE_EQ(a.view->getNear(), b.view->getNear());
    EXPECT_DOUBLE_EQ(a.view->getFar(), b.view->getFar());
    EXPECT_EQ(a.view->getClipCalcMode(), b.view->getClipCalcMode());
    EXPECT_DOUBLE_EQ(a.view->getNearFarRatio(), b.view->getNearFarRatio());
    EXPECT_EQ(a.view->getClearColor(), b.view->getClearColor());
    EXPECT_EQ(a.view->getFullScreen(), b.view->getFullScreen());
    EXPECT_EQ(a.view->getSeekable(), b.view->getSeekable());
    EXPECT_EQ(a.view->getSeekUpMode(), b.view->getSeekUpMode());
    EXPECT_EQ(a.view->getSeekTargetType(), b.view->getSeekTargetType());
    EXPECT_DOUBLE_EQ(a.view->getSeekRatio(), b.view->getSeekRatio());
    EXPECT_DOUBLE_EQ(a.view->getSeekNodeRatio(), b.view->getSeekNodeRatio());
    EXPECT_DOUBLE_EQ(a.view->getSeekDuration(), b.view->getSeekDuration());
    EXPECT_EQ(a.view->getStereo(), b.view->getStereo());
    EXPECT_EQ(a.view->getStereoMode(), b.view->getStereoMode());
    EXPECT_DOUBLE_EQ(a.view->getStereoSeparation(), b.view->getStereoSeparation());
    EXPECT_EQ(a.view->getStereoHorizontalSeparation(), b.view->getStereoHorizontalSeparation());
    EXPECT_EQ(a.view->getStereoVerticalSeparation(), b.view->getStereoVerticalSeparation());
    EXPECT_EQ(a.view->getStereoAutoAdjustAspectRatio(), b.view->getStereoAutoAdjustAspectRatio());
    EXPECT_DOUBLE_EQ(a.view->getAnimationPathCtrlManip()->getTimeScale(),
                     b.view->getAnimationPathCtrlManip()->getTimeScale());
    EXPECT_EQ(a.view->getAnimationPathCtrlManip()->getLoopMode(), b.view->getAnimationPathCtrlManip()->getLoopMode());

    // ASSERT leaves this function when the counts differ. The loop below dereferences every index
    // in both lists, and an index past the end yields null.
    ASSERT_EQ(a.viewpoints->getNumViewpoints(), b.viewpoints->getNumViewpoints());
    for (unsigned int i = 0; i < a.viewpoints->getNumViewpoints(); ++i)
    {
        const zel::Viewpoint& va = *a.viewpoints->getViewpoint(i);
        const zel::Viewpoint& vb = *b.viewpoints->getViewpoint(i);
        // Prints the names and the differences, because the equality operator alone would not say
        // which part is off.
        EXPECT_TRUE(va == vb) << i << " [" << va.name << "] [" << vb.name << "] " << va.distance << " "
                              << vb.distance << " " << va.rotation.w() - vb.rotation.w() << " "
                              << (va.position - vb.position).length();
    }

    EXPECT_EQ(a.fader->getEnable(), b.fader->getEnable());
    EXPECT_EQ(a.fader->getColor(), b.fader->getColor());
    EXPECT_EQ(a.blur->getEnable(), b.blur->getEnable());
    EXPECT_DOUBLE_EQ(a.blur->getPersistence(), b.blur->getPersistence());
}

// The basic round trip that the other tests build on: change, write, read into a new set, compare.
TEST(Settings, AllFiveManagersSurviveWriteThenReadIntoFreshManagers)
{
    Managers written;
    changeEverything(written);
    std::string text = written.writeText();

    Managers read;
    read.readText(text);
    expectSameSettings(written, read);

    // and the fresh managers did change: the defaults differ
    Managers defaults;
    // Guards against a hollow pass: if nothing had been changed or read, both sets would hold
    // defaults and still compare equal.
    EXPECT_NE(defaults.producer->getLODScale(), read.producer->getLODScale());
    EXPECT_NE(defaults.viewpoints->getNumViewpoints(), read.viewpoints->getNumViewpoints());
}

/** The file's top-level blocks, as text. */
std::vector<std::string> blocks(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    int depth = 0;
    // A block ends when the brace depth falls back to zero, and it runs to the end of that line.
    // For "A {\n x { }\n}\nB { }\n" the inner brace takes the depth from 2 to 1, the next one to
    // 0, and the cut falls just before B. Braces inside quoted strings are counted too, so names
    // in the text must keep them balanced.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}' && --depth == 0)
        {
            std::size_t end = text.find('\n', i);
            // The newline belongs to the block, so blocks can be joined in any order. A last block
            // without one runs to the end of the text.
            end = end == std::string::npos ? text.size() : end + 1;
            result.push_back(text.substr(start, end - start));
            start = end;
            // One less than the next start, because the loop's own increment adds it back.
            i = end - 1;
        }
    }
    return result;
}

// Readers must not depend on the order of sections, nor stop at names they do not know.
TEST(Settings, SectionsInAnotherOrderWithUnknownBlocksLoadTheSameState)
{
    Managers written;
    changeEverything(written);
    std::vector<std::string> sections = blocks(written.writeText());
    // One block for each manager. ASSERT, because the lines below index up to 4.
    ASSERT_EQ(sections.size(), 5u);

    // Loose words outside any block have no braces to follow, so the reading loop has to step over
    // them one field at a time.
    std::string shuffled = "Unknown 3 4\n";
    shuffled += sections[4] + sections[2];
    // An unknown block that contains a known section name and an empty inner block. Skipping it
    // has to follow the braces to the matching end, not stop at the first closing one.
    shuffled += "SomethingElse {\n  ProducerManager { LODScale 9 }\n  deeper { { } }\n}\n";
    shuffled += sections[0] + "stray words 1 2 3\n" + sections[3] + sections[1];

    Managers read;
    read.readText(shuffled);
    expectSameSettings(written, read);
}

// With the flag set, a camera read from the file is held back until the first viewAll(); without
// it, the camera applies at once.
TEST(Settings, StartupFlagKeepsTheCameraForTheFirstViewAll)
{
    Managers written;
    written.view->setPosition(osg::Vec3d(3.0, 4.0, 5.0));
    written.view->setClearColor(osg::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    std::string text = written.writeText();

    Managers read;
    // The default position is recorded first, to prove that reading with the flag leaves it alone.
    osg::Vec3d before = read.view->getPosition();
    read.readText(text, true);
    // everything else at once, the camera not yet
    EXPECT_EQ(read.view->getClearColor(), osg::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(read.view->getPosition(), before);
    // This first call puts the stored camera in place instead of framing the scene.
    read.view->viewAll();
    EXPECT_NEAR((read.view->getPosition() - osg::Vec3d(3.0, 4.0, 5.0)).length(), 0.0, 1e-9);

    Managers now;
    now.readText(text, false);
    EXPECT_NEAR((now.view->getPosition() - osg::Vec3d(3.0, 4.0, 5.0)).length(), 0.0, 1e-9);
}

// A single manager can write a file of its own, and its block reads back without the other four
// sections.
TEST(Settings, ViewpointFileIsTheViewpointBlockAlone)
{
    Managers written;
    changeEverything(written);
    std::string folder = swtest::makeTempDir("zel-viewpoints-");
    std::string path = folder + "/viewpoints.zel";
    ASSERT_TRUE(zel::writeSettingsFile(path, [&](osgDB::Output& output) { written.viewpoints->write(output); }));

    std::ifstream file(path.c_str());
    osgDB::Input input;
    input.attach(&file);
    Managers read;
    // Returning false must also mean that the input has not moved, or the right manager on the
    // next line would miss its block.
    EXPECT_FALSE(read.producer->read(input)); // not its block: nothing taken
    EXPECT_TRUE(read.viewpoints->read(input));
    EXPECT_FALSE(read.viewpoints->read(input)); // the block was taken whole
    input.detach();
    // ASSERT, since the lines below dereference the first viewpoint.
    ASSERT_EQ(read.viewpoints->getNumViewpoints(), 2u);
    EXPECT_EQ(read.viewpoints->getViewpoint(0)->name, "front \"door\"");
    EXPECT_FALSE(read.viewpoints->getViewpoint(0)->useRotation);
    // An index past the end gives null, so callers can probe without checking the count first.
    EXPECT_EQ(read.viewpoints->getViewpoint(5), nullptr);
    swtest::removeTree(folder);
}

// Simulates a disk error half way through a save and then a missing target folder. The old content
// must survive the first, and both must report failure.
TEST(Settings, AFailedSaveLeavesTheOldFileWhole)
{
    std::string folder = swtest::makeTempDir("zel-atomic-");
    std::string path = folder + "/settings.zel";
    swtest::writeFile(path, "old content\n");
    // The callback writes part of a block and then marks the stream bad. The save function has to
    // look at the stream state after the callback, since the callback itself returns nothing.
    bool saved = zel::writeSettingsFile(path, [](osgDB::Output& output) {
        output << "ProducerManager {\n";
        output.setstate(std::ios::badbit); // the disk gave up half way
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(swtest::readFile(path), "old content\n");
    EXPECT_FALSE(zel::writeSettingsFile(folder + "/no/such/folder/settings.zel", nullptr));
    // no temporaries left behind
    std::size_t files = 0;
    // Only settings.zel may remain, so a partly written temporary file would raise the count to 2.
    for (auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    swtest::removeTree(folder);
}

// ---------------------------------------------------------------- bad input

TEST(SettingsBadInput, TruncatedAnywhereNeverFailsAndKeepsWhatWasNotRead)
{
    Managers written;
    changeEverything(written);
    std::string text = written.writeText();
    // anywhere: never a failure
    for (std::size_t cut = 0; cut < text.size(); cut += 7)
    {
        Managers read;
        read.readText(text.substr(0, cut));
        EXPECT_LE(read.viewpoints->getNumViewpoints(), 2u);
    }
    // at the end of a line: each value is the written one or the old one
    for (std::size_t cut = text.find('\n'); cut != std::string::npos; cut = text.find('\n', cut + 1))
    {
        Managers read;
        read.readText(text.substr(0, cut));
        float lod = read.producer->getLODScale();
        // 1.0 is the default, kept when the cut comes before the entry, and 2.5 is the written
        // value. Anything else would mean a half-read number was stored.
        EXPECT_TRUE(lod == 1.0f || lod == 2.5f) << cut;
        double persistence = read.blur->getPersistence();
        EXPECT_TRUE(persistence == 0.25 || persistence == 0.9) << cut;
        EXPECT_LE(read.viewpoints->getNumViewpoints(), 2u);
    }
}

TEST(SettingsBadInput, DamagedEntriesKeepTheirPreviousValues)
{
    Managers read;
    // Set to 3.0, which differs from the default of 1.0, so that keeping the previous value can be
    // told apart from resetting it.
    read.producer->setLODScale(3.0f);
    // Each bad entry fails in its own way: a word for a number, an unknown word for a switch, two
    // numbers where four are needed, an overflow, a mode out of range. The good PolygonMode line
    // sits among them, so the reader has to recover after a bad entry without swallowing the next
    // one.
    read.readText("ProducerManager {\n"
                  "  LODScale abc\n"
                  "  Lighting MAYBE\n"
                  "  LightPosition 1 2\n"
                  "  PolygonMode LINE\n"
                  "  LightAmbient 1e999 0 0 1\n"
                  "  FrameStatsMode 7\n"
                  "}\n"
                  "ViewManager { Distance -5 Near 0 Far nan SeekRatio 0.75 Rotation 0 0 0 0 }\n");
    EXPECT_EQ(read.producer->getLODScale(), 3.0f);
    EXPECT_TRUE(read.producer->getLighting());
    // The two numbers present must not be stored alone: the position is still the whole default
    // vector.
    EXPECT_EQ(read.producer->getLightPosition(), osg::Vec4(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(read.producer->getPolygonMode(), static_cast<unsigned int>(GL_LINE));
    EXPECT_EQ(read.producer->getLightAmbient(), osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(read.producer->getFrameStatsMode(), 0);
    // Zero and negative values are refused, so distance and near plane stay positive.
    EXPECT_GT(read.view->getDistance(), 0.0);
    EXPECT_GT(read.view->getNear(), 0.0);
    // The valid ratio follows three bad entries on the same line and still has to be read.
    EXPECT_DOUBLE_EQ(read.view->getSeekRatio(), 0.75);
}

// Three inputs that could make a parser loop, crawl or nest too deeply. For two of them, returning
// at all is the whole requirement.
TEST(SettingsBadInput, BinaryAndEnormousFilesEndQuickly)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::string binary(200000, '\0');
    for (char& c : binary)
        c = static_cast<char>(random() & 0xff);

    // a block holding megabytes of junk, then a good entry
    std::string enormous = "ProducerManager {\n";
    // Reserves 6 MiB up front, because the loop grows the text past 5 MiB in steps of 27
    // characters.
    enormous.reserve(6u << 20);
    while (enormous.size() < (5u << 20))
        enormous += "junk 1.5 { nested } \"text\" ";
    // The good entry comes last, so it is only reached if the junk is skipped without leaving the
    // block.
    enormous += "\n LODScale 4\n}\n";

    std::string unclosed;
    // Opens 40000 braces and closes none, so a reader has to cope with reaching the end of the
    // input while deep inside blocks.
    for (int i = 0; i < 20000; ++i)
        unclosed += "ViewpointManager { Viewpoint { ";

    // Pointers avoid copying megabytes into the list and let the check below recognise the one
    // text with a known result by its address.
    for (const std::string* text : {&binary, &enormous, &unclosed})
    {
        // a reader that hangs on these is caught by the test run's own time limit
        Managers read;
        read.readText(*text);
        if (text == &enormous)
        {
            EXPECT_EQ(read.producer->getLODScale(), 4.0f);
        }
    }
}

} // namespace
