// The fields file: a chain written beside a scene comes back bound to the
// same objects of the scene read again; what no longer fits is left out
// with a message and the rest is kept; a damaged file never throws.
#include <osgField/FieldFile.h>
#include <osgField/Interpolators.h>
#include <osgField/Manager.h>
#include <osgField/ObjectPath.h>
#include <osgField/TimeFields.h>

#include <osg/Geode>
#include <osg/Material>
#include <osg/PositionAttitudeTransform>
#include <osg/ShapeDrawable>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <unistd.h>

using namespace osgField;

namespace {

/** root → [group → [car (a transform) → geode with a material], lamp (a geode)] */
struct Scene
{
    // The order of the addChild calls fixes the paths the tests spell out: the group is child 0 of
    // the root and the car child 0 of the group, so the car is "0/0" and its body "0/0/0". The
    // geode added last is "1". Changing the order here means changing those strings.
    Scene()
    {
        root = new osg::Group;
        osg::ref_ptr<osg::Group> group = new osg::Group;
        car = new osg::PositionAttitudeTransform;
        car->setName("car");
        osg::ref_ptr<osg::Geode> body = new osg::Geode;
        // The drawable counts as child 0 of the geode, which gives the path "0/0/0/0" an object to
        // find.
        body->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1.0f)));
        material = new osg::Material;
        body->getOrCreateStateSet()->setAttribute(material.get());
        car->addChild(body.get());
        group->addChild(car.get());
        root->addChild(group.get());
        root->addChild(new osg::Geode);
    }

    // The root keeps the tree alive. The car and the material have references of their own, so
    // they outlive being taken out of the tree; a test that detaches the car shows a path that
    // leads nowhere, not a destroyed object.
    osg::ref_ptr<osg::Group> root;
    osg::ref_ptr<osg::PositionAttitudeTransform> car;
    osg::ref_ptr<osg::Material> material;
};

// The manager is a single instance shared by the whole process, so fields or a changed speed left
// by one test would show up in the next. The fixture therefore clears it on both sides of a test.
class FieldFiles : public testing::Test
{
protected:
    // The reset has to come before the update: the first update after a reset becomes the new
    // zero, and later updates are measured from its frame time, here 0.
    void SetUp() override
    {
        manager()->clear();
        // the global time of the process: from 0 at time 0 for each test
        manager()->getGlobalTime()->setReset(true);
        manager()->update(0.0);
    }
    // buildChain() and a file that is read can both set the global speed to 2. Clearing keeps the
    // global time object, so its speed is put back by hand.
    void TearDown() override
    {
        manager()->clear();
        manager()->getGlobalTime()->setSpeed(1.0);
    }

    static Manager* manager() { return Manager::instance(); }

    /** time → cycle (2 s) → positions → car's Position; a sine into the
     *  material's front colour is left unconnected. */
    void buildChain(Scene& scene)
    {
        // A speed other than the usual 1 lets the reading test tell a speed restored from the text
        // from one that was never touched.
        manager()->getGlobalTime()->setSpeed(2.0);
        // Fields are created in the order cycle, path, position, colour, and the tests fetch them
        // by index 0 to 3 in that order. The casts rely on the kind's name giving exactly that
        // class.
        CycleField* cycle = static_cast<CycleField*>(manager()->createField("Cycle"));
        cycle->setName("cycle");
        cycle->setCycleInterval(2.0);
        Vec3Interpolator* path = static_cast<Vec3Interpolator*>(manager()->createField("Vec3Interpolator"));
        // Quotes inside the name, and a blank in the colour's name further down, make the writer
        // and the reader agree on quoting.
        path->setName("path \"one\"");
        path->setKeys("0 1");
        path->setKeyValues("0 0 0; 10 0 0");
        // The last argument is the index of the property: -1 for Position, which takes none, and
        // the face for Diffuse, which holds a colour for each face.
        PropertyField* position = manager()->createProperty(scene.car.get(), "Position", -1);
        position->setName("car_Position");
        PropertyField* colour = manager()->createProperty(scene.material.get(), "Diffuse", osg::Material::FRONT);
        colour->setName("front colour");
        // ASSERT macros return from the function they stand in, which is why this helper returns
        // void and takes the scene as an argument.
        ASSERT_TRUE(cycle->connectInput(manager()->getGlobalTime()));
        ASSERT_TRUE(path->connectInput(cycle));
        ASSERT_TRUE(position->connectInput(path));
    }

    // An EXPECT is used since an ASSERT cannot stand in a method that returns a value. Messages go
    // to the caller's vector, which is not cleared here.
    std::string written(osg::Node* root, std::vector<std::string>& messages)
    {
        std::ostringstream out;
        EXPECT_TRUE(FieldFile::write(out, manager(), root, messages));
        return out.str();
    }

    // The result says whether the text was accepted as a fields file, not whether all of it could
    // be used; what was left out is told in the messages. The manager is not cleared here, so
    // callers that count fields clear it first.
    bool readBack(const std::string& text, osg::Node* root, std::vector<std::string>& messages)
    {
        std::istringstream in(text);
        return FieldFile::read(in, manager(), root, messages);
    }

    // Used for the text of failed checks, where a bare count of messages would not tell what went
    // wrong.
    static std::string joined(const std::vector<std::string>& messages)
    {
        std::string text;
        for (const std::string& m : messages)
            text += m + "\n";
        return text;
    }
};

} // namespace

TEST_F(FieldFiles, ObjectPathsFindTheObjectsAgain)
{
    Scene scene;
    const struct
    {
        // Nodes, state sets and attributes are all osg::Referenced, so one table can hold them
        // together.
        osg::Referenced* object;
        const char* path;
    } cases[] = {{scene.root.get(), ""},
                 {scene.car.get(), "0/0"},
                 {scene.car->getChild(0), "0/0/0"},
                 {scene.car->getChild(0)->getStateSet(), "0/0/0/stateset"},
                 {scene.car->getChild(0)->asGroup()->getChild(0), "0/0/0/0"},
                 {scene.material.get(), "0/0/0/stateset/attribute:osg::Material:0"},
                 {scene.root->getChild(1), "1"}};
    // Each row is checked both ways, from object to path and from path back to the same pointer,
    // so a path that is well formed but leads to a sibling fails too.
    for (const auto& c : cases)
    {
        std::string path;
        EXPECT_TRUE(ObjectPath::find(scene.root.get(), c.object, path)) << c.path;
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(ObjectPath::resolve(scene.root.get(), c.path), c.object) << c.path;
    }
    osg::ref_ptr<osg::Group> stranger = new osg::Group;
    std::string path;
    EXPECT_FALSE(ObjectPath::find(scene.root.get(), stranger.get(), path));
    // Each path fails for its own reason: a child index past the end, a state set on a group that
    // has none, a step that is no number or is empty, an attribute type not set on the body, a
    // member index that is no number, a negative index, and a number too large for 64 bits. None
    // may throw or fall back to a nearby object.
    for (const char* nowhere : {"5", "0/0/0/1", "0/stateset", "x", "0//0", "0/0/0/stateset/attribute:osg::Light:0",
                                "0/0/0/stateset/attribute:osg::Material:x", "-1", "99999999999999999999"})
        EXPECT_EQ(ObjectPath::resolve(scene.root.get(), nowhere), nullptr) << nowhere;
}

TEST_F(FieldFiles, AChainComesBackThroughASceneFile)
{
    Scene scene;
    buildChain(scene);
    std::vector<std::string> messages;
    // The text is taken while the fields still exist; the manager is emptied further down before
    // it is read back.
    const std::string text = written(scene.root.get(), messages);
    EXPECT_TRUE(messages.empty()) << joined(messages);

    // the scene through an OSG file, the fields through their own
    char folder[] = "/tmp/osgfield-XXXXXX";
    // mkdtemp() writes the name it chose over the X characters, so the template has to be a
    // writable array.
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string sceneFile = std::string(folder) + "/scene.osgt";
    ASSERT_TRUE(osgDB::writeNodeFile(*scene.root, sceneFile));
    osg::ref_ptr<osg::Node> reread = osgDB::readRefNodeFile(sceneFile);
    // The scene is in memory by now. The file goes first because rmdir() removes empty folders
    // only, and both go before the check below, so that a failed read leaves nothing behind.
    std::remove(sceneFile.c_str());
    rmdir(folder);
    ASSERT_TRUE(reread.valid());

    // After this the manager holds nothing of the old chain and the speed is 1, so the four fields
    // and the speed of 2 found below can have come from the text alone.
    manager()->clear();
    manager()->getGlobalTime()->setSpeed(1.0);
    ASSERT_TRUE(readBack(text, reread.get(), messages));
    EXPECT_TRUE(messages.empty()) << joined(messages);

    // The global time is not counted among the manager's fields; the four are those created by
    // buildChain().
    ASSERT_EQ(manager()->getNumFields(), 4u);
    EXPECT_EQ(manager()->getGlobalTime()->getSpeed(), 2.0);
    Field* cycle = manager()->getField(0);
    Field* path = manager()->getField(1);
    PropertyField* position = dynamic_cast<PropertyField*>(manager()->getField(2));
    PropertyField* colour = dynamic_cast<PropertyField*>(manager()->getField(3));
    ASSERT_TRUE(position && colour);
    EXPECT_EQ(cycle->getName(), "cycle");
    EXPECT_EQ(path->getName(), "path \"one\"");
    EXPECT_EQ(static_cast<CycleField*>(cycle)->getCycleInterval(), 2.0);
    EXPECT_EQ(static_cast<Vec3Interpolator*>(path)->getKeyValues(), "0 0 0; 10 0 0");
    // The chain is tied to the one global time of the process again, not to a second time field
    // made by the reader.
    EXPECT_EQ(cycle->getInput(), manager()->getGlobalTime());
    EXPECT_EQ(path->getInput(), cycle);
    EXPECT_EQ(position->getInput(), path);
    EXPECT_FALSE(colour->hasInput());
    EXPECT_EQ(colour->getIndex(), static_cast<int>(osg::Material::FRONT));

    osg::Group* root = reread->asGroup();
    // Walks the path "0/0" by hand, so the check on the bound object does not depend on
    // ObjectPath. The old car is still alive in `scene`, and binding to it would be caught below.
    osg::PositionAttitudeTransform* car =
        dynamic_cast<osg::PositionAttitudeTransform*>(root->getChild(0)->asGroup()->getChild(0));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(position->getObject(), car) << "bound to the object read again";

    // time 0.25 at speed 2 is half a cycle of 2 s: half way along the path
    manager()->getGlobalTime()->setReset(true);
    // The first update after the reset gives time 0 and notes frame time 0; without it the next
    // update would itself be the start and the car would not move.
    manager()->update(0.0);
    manager()->update(0.5);
    // Half a second at speed 2 makes the global time 1.0. The cycle of 2 s turns that into 0.5,
    // the path into (5, 0, 0), and the property field writes it to the car.
    EXPECT_EQ(car->getPosition(), osg::Vec3d(5.0, 0.0, 0.0));
}

TEST_F(FieldFiles, AMissingObjectIsLeftOutAndTheRestKept)
{
    Scene scene;
    buildChain(scene);
    std::vector<std::string> messages;
    const std::string text = written(scene.root.get(), messages);

    // the car is gone from the scene read back
    Scene other;
    // Takes one child from position 0. The body and its material hang below the car, so both go
    // out of reach of the paths in the text.
    other.root->getChild(0)->asGroup()->removeChild(0u, 1u);
    manager()->clear();
    ASSERT_TRUE(readBack(text, other.root.get(), messages));
    // One message for each property field that lost its object: "0/0" for the car and a path below
    // it for the material. The connection from the path to car_Position goes with its field and
    // adds no third message.
    ASSERT_EQ(messages.size(), 2u) << joined(messages);
    EXPECT_NE(messages[0].find("\"car_Position\" is left out"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("\"front colour\" is left out"), std::string::npos) << messages[1];
    EXPECT_EQ(manager()->getNumFields(), 2u) << "the cycle and the path";
    // A connection whose two ends were both kept survives, although the path's own output was
    // dropped.
    EXPECT_EQ(manager()->getField(1)->getInput(), manager()->getField(0));
    EXPECT_EQ(manager()->getField(1)->getNumOutputFields(), 0u);

    // a property that the object does not have
    manager()->clear();
    messages.clear();
    // The object "0/0" exists in this scene, so the property's name is what fails here. The line
    // after it must still be read, which leaves the one sine field.
    ASSERT_TRUE(readBack("osgField-fields 1\nproperty 1 p 0/0 Nothing -1\nfield 2 Sine s\n", scene.root.get(),
                         messages));
    ASSERT_EQ(messages.size(), 1u) << joined(messages);
    EXPECT_NE(messages[0].find("no property \"Nothing\""), std::string::npos) << messages[0];
    EXPECT_EQ(manager()->getNumFields(), 1u);
}

TEST_F(FieldFiles, AnObjectOutsideTheSceneIsNotWritten)
{
    Scene scene;
    osg::ref_ptr<osg::PositionAttitudeTransform> outside = new osg::PositionAttitudeTransform;
    // The field itself is valid and belongs to the manager; it cannot be written because its
    // object has no path from the root given to the writer.
    PropertyField* stray = manager()->createProperty(outside.get(), "Position", -1);
    stray->setName("stray");
    Field* spread = manager()->createField("SpreadVec3");
    // This is the one connection in the manager, so the word "connect" anywhere in the text could
    // come from nothing else.
    ASSERT_TRUE(stray->connectInput(spread));
    std::vector<std::string> messages;
    const std::string text = written(scene.root.get(), messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"stray\" is left out"), std::string::npos);
    EXPECT_EQ(text.find("stray"), std::string::npos);
    EXPECT_EQ(text.find("connect"), std::string::npos) << "nor its connection";
}

TEST_F(FieldFiles, DamagedFilesNeverThrowAndKeepWhatReads)
{
    Scene scene;
    const struct
    {
        const char* text;
        // What read() returns. The first line decides it: no header or a version that is no number
        // gives false, while version 2 is still read, with a message.
        bool isFieldsFile;
        // Lines are judged one at a time. In the row that gives id 1 twice the first field stays
        // and the second is refused; ids of 0 or below are refused as well.
        unsigned int fields;
        // One cause gives one message: after the unknown NoKind, the lines that connect or set
        // field 1 add none. In `connect 2 1` the first id is the field that takes the value, so a
        // position into a sine is refused; `connect 1 7`, `connect 1 1` and `connect x 1` fail for
        // a missing field, a loop and a bad id.
        unsigned int messages;
    } cases[] = {
        {"", false, 0, 1},
        {"hello\nfield 1 Sine s\n", false, 0, 1},
        {"osgField-fields x\n", false, 0, 1},
        {"osgField-fields 1\n", true, 0, 0},
        {"osgField-fields 1\n# a comment\n\nfield 1 Sine s\n", true, 1, 0},
        {"osgField-fields 1\nfield 1 Sine \"unclosed\nfield 2 Sine s\n", true, 1, 1},
        {"osgField-fields 1\nfield 1 NoKind a\nfield 2 Sine b\nconnect 2 1\nset 1 Amplitude 2\n", true, 1, 1},
        {"osgField-fields 1\nfield 1 Sine a\nfield 1 Sine b\n", true, 1, 1},
        {"osgField-fields 1\nfield 1 Sine a\nset 1 Amplitude lots\nset 1 Nothing 1\n", true, 1, 2},
        {"osgField-fields 1\nfield 1 Sine a\nconnect 1 7\nconnect 1 1\nconnect x 1\n", true, 1, 3},
        {"osgField-fields 1\nfield 1 Vec3Interpolator a\nfield 2 Sine b\nconnect 2 1\n", true, 2, 1},
        {"osgField-fields 1\nproperty 1 p 0/0 Position many\nproperty 2 q 0/0/9 Position -1\n", true, 0, 2},
        {"osgField-fields 1\nwhat is this\nfield 1\nfield 2 Sine b extra\n", true, 0, 3},
        {"osgField-fields 2\nfield 1 Sine a\nnewthing 1 2\n", true, 1, 2},
        {"osgField-fields 1\nfield -4 Sine a\nfield 0 Sine b\n", true, 0, 2},
    };
    for (const auto& c : cases)
    {
        // Without this the counts would add up from row to row, and ids and names would meet
        // fields of the row before.
        manager()->clear();
        std::vector<std::string> messages;
        EXPECT_EQ(readBack(c.text, scene.root.get(), messages), c.isFieldsFile) << c.text;
        EXPECT_EQ(manager()->getNumFields(), c.fields) << c.text;
        EXPECT_EQ(messages.size(), c.messages) << c.text << joined(messages);
    }

    // bytes of any kind
    std::string noise;
    // 7919 is odd, so its multiples modulo 256 run through all 256 byte values before repeating:
    // 0, 239, 222 and so on. The 4000 bytes hold zeros, line ends, quotes and bytes above 127.
    for (int i = 0; i < 4000; ++i)
        noise += static_cast<char>((i * 7919) % 256);
    manager()->clear();
    std::vector<std::string> messages;
    // Behind a good header the noise reaches the code that reads lines; on its own, below, it
    // meets the check of the header. No result is compared: gtest reports an exception that
    // escapes as a failure.
    readBack("osgField-fields 1\n" + noise, scene.root.get(), messages);
    readBack(noise, scene.root.get(), messages);
}
