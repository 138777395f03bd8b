// How values flow: chains evaluated from their start once per update,
// connections refused when they would loop or the types do not fit,
// removal and clearing, and what the registry tells about kinds and types.
#include <osgField/Manager.h>
#include <osgField/Registry.h>
#include <osgField/ScalarMath.h>
#include <osgField/TimeFields.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace osgField;

namespace {

/** Counts its updates and remembers the order fields were updated in. */
class CountingField : public FilterField<CountingField, double, double>
{
public:
    CountingField() = default;
    // META_Object's clone() calls this constructor. The counter is not taken over from `other`, so
    // a copy starts again at 0 updates.
    CountingField(const CountingField& other, const osg::CopyOp& copyop) : FilterField(other, copyop) {}
    META_Object(osgFieldTest, CountingField);

    // Run by the update of the base class with the input's value or, without an input, the
    // operand. Adding one makes the value tell how many counting fields it has passed through.
    double compute(double x) const
    {
        ++updates;
        log().push_back(this);
        return x + 1.0;
    }

    // One list shared by all counting fields and kept for the whole process, so a test clears it
    // before the update it wants to look at. The pointers in it are compared but not followed, so
    // entries of destroyed fields do no harm.
    static std::vector<const CountingField*>& log()
    {
        static std::vector<const CountingField*> order;
        return order;
    }

    // Mutable because compute() is const.
    mutable int updates = 0;
};

class Flow : public testing::Test
{
protected:
    // With the time starting from 0 at frame time 0, and the speed left at 1, the argument of a
    // later update() is also the value of the global time in that update.
    void SetUp() override
    {
        manager()->clear();
        // the global time of the process: from 0 at time 0 for each test
        manager()->getGlobalTime()->setReset(true);
        manager()->update(0.0);
    }
    void TearDown() override { manager()->clear(); }

    static Manager* manager() { return Manager::instance(); }

    // Gives back a plain pointer to a field the manager owns, valid until the field is removed or
    // the manager cleared. A test that looks at a field after that holds a reference of its own.
    // The value is input * scale + offset.
    ScaleOffsetField* scaleOffset(double scale, double offset)
    {
        ScaleOffsetField* field = static_cast<ScaleOffsetField*>(manager()->createField("ScaleOffset"));
        field->setScale(scale);
        field->setOffset(offset);
        return field;
    }

    // The class is not created by a kind's name but with new and handed over. The local reference
    // keeps the field alive until the manager has its own, so the plain pointer returned stays
    // valid.
    CountingField* counting()
    {
        osg::ref_ptr<CountingField> field = new CountingField;
        manager()->addField(field.get());
        return field.get();
    }
};

} // namespace

TEST_F(Flow, AChainBuiltBackwardsStillRunsFromItsStart)
{
    // made last to first, so the manager's order is the reverse of the flow
    ScaleOffsetField* c = scaleOffset(10.0, 0.0);
    ScaleOffsetField* b = scaleOffset(1.0, 1.0);
    ScaleOffsetField* a = scaleOffset(2.0, 0.0);
    ASSERT_TRUE(c->connectInput(b));
    ASSERT_TRUE(b->connectInput(a));
    ASSERT_TRUE(a->connectInput(manager()->getGlobalTime()));

    // Time 3 gives a = 3 * 2 = 6, b = 6 + 1 = 7 and c = 7 * 10 = 70. Going by the manager's order,
    // c would run first and read a value of b that is one update old.
    manager()->update(3.0);
    EXPECT_EQ(a->getValue(), 6.0);
    EXPECT_EQ(b->getValue(), 7.0);
    EXPECT_EQ(c->getValue(), 70.0) << "each field saw its input's value of the same update";

    // A second update shows that the order holds and is not a matter of the first run: 8, then 9,
    // then 90.
    manager()->update(4.0);
    EXPECT_EQ(c->getValue(), 90.0);
}

TEST_F(Flow, EveryFieldRunsOnceAfterItsInput)
{
    // The leaves are added before the fields they depend on, so running in the order of adding
    // would fail the checks below.
    CountingField* leafA = counting();
    CountingField* leafB = counting();
    CountingField* middle = counting();
    CountingField* start = counting();
    CountingField* alone = counting();
    ASSERT_TRUE(leafA->connectInput(middle));
    ASSERT_TRUE(leafB->connectInput(middle));
    ASSERT_TRUE(middle->connectInput(start));
    ASSERT_TRUE(start->connectInput(manager()->getGlobalTime()));

    // The list may hold entries from earlier updates, and at() finds the first entry of a field.
    CountingField::log().clear();
    manager()->update(1.0);
    // The middle field feeds two leaves but may run just once; evaluating back from each leaf
    // would run it twice. The field without any connection has to run too.
    for (CountingField* field : {leafA, leafB, middle, start, alone})
        EXPECT_EQ(field->updates, 1);
    const auto& log = CountingField::log();
    // Gives the place of a field in the order of updates, or the length of the list if it did not
    // run. The list is caught by reference, so the same lambda works after it is cleared and
    // filled again.
    auto at = [&log](const CountingField* f) { return std::find(log.begin(), log.end(), f) - log.begin(); };
    EXPECT_LT(at(start), at(middle));
    EXPECT_LT(at(middle), at(leafA));
    EXPECT_LT(at(middle), at(leafB));
    EXPECT_EQ(leafA->getValue(), 4.0) << "time 1, plus one three times";
    EXPECT_EQ(alone->getValue(), 1.0) << "a field without input works on its operand";

    // a connection changed between updates: planned again
    ASSERT_TRUE(middle->connectInput(alone));
    CountingField::log().clear();
    manager()->update(2.0);
    EXPECT_LT(at(alone), at(middle));
    // The time no longer reaches the leaves. `alone` works on its operand 0 and gives 1, whatever
    // time is passed to update().
    EXPECT_EQ(leafB->getValue(), 3.0) << "alone (1), middle (2), leaf (3)";
}

TEST_F(Flow, LoopsAreRefusedAskedEitherWay)
{
    ScaleOffsetField* a = scaleOffset(1.0, 0.0);
    ScaleOffsetField* b = scaleOffset(1.0, 0.0);
    ScaleOffsetField* c = scaleOffset(1.0, 0.0);
    ASSERT_TRUE(b->connectInput(a));
    ASSERT_TRUE(c->connectInput(b));

    // The question is whether the field may take the argument as its input. Here c depends on b
    // and b on a, so a taking from c would close a ring through three fields.
    EXPECT_TRUE(a->isLoopConnection(c)) << "c takes its value from a";
    EXPECT_FALSE(c->isLoopConnection(a));
    EXPECT_TRUE(a->isLoopConnection(a));
    // acceptsInput() asks and connectInput() acts; both must refuse the same sources, whether the
    // ring is long, short or the field itself.
    EXPECT_FALSE(a->acceptsInput(c));
    EXPECT_FALSE(a->connectInput(c));
    EXPECT_FALSE(a->acceptsInput(b));
    EXPECT_FALSE(a->connectInput(a));
    EXPECT_FALSE(a->hasInput()) << "nothing changed";
    // A refused connection must leave no trace at either end, so the source may not list the field
    // as an output.
    EXPECT_EQ(c->getNumOutputFields(), 0u);

    // c may move its input up the chain: no loop
    EXPECT_TRUE(c->connectInput(a));
    EXPECT_EQ(b->getNumOutputFields(), 0u) << "the old input lost c";
    EXPECT_EQ(a->getNumOutputFields(), 2u);
}

TEST_F(Flow, TypesThatDoNotConvertAreRefused)
{
    // One field for each type of value; the table below pairs them as target and source. A target
    // is judged by the type of its input, which can differ from the type it gives: a rotation
    // interpolator gives a rotation but takes a number.
    Field* number = manager()->createField("ScaleOffset");
    Field* position = manager()->createField("Vec3Interpolator");
    Field* text = manager()->createField("String");
    Field* vector = manager()->createField("Vec3");
    Field* integer = manager()->createField("Int");
    Field* rotation = manager()->createField("RotationInterpolator");
    Field* matrix = manager()->createField("Matrix");

    const struct
    {
        Field* target;
        Field* source;
        bool accepted;
        const char* what;
    } cases[] = {
        {number, position, false, "a position into a number"},
        {number, text, false, "a text into a number"},
        {vector, number, false, "a number into a vector"},
        {number, integer, true, "an integer into a number"},
        {integer, number, true, "a number into an integer"},
        {vector, position, true, "a position into a vector"},
        {matrix, rotation, true, "a rotation into a matrix"},
        {rotation, matrix, false, "a matrix into a rotation's input (a number)"},
        {number, manager()->getGlobalTime(), true, "the time into a number"},
        {manager()->getGlobalTime(), number, false, "anything into the global time"},
        {number, nullptr, false, "nothing"},
    };
    for (const auto& c : cases)
    {
        // Asked first, while nothing is connected, so the answer can be held against what
        // connectInput() really does. A null source is among the rows and has to be refused, not
        // followed.
        EXPECT_EQ(c.target->acceptsInput(c.source), c.accepted) << c.what;
        EXPECT_EQ(c.target->connectInput(c.source), c.accepted) << c.what;
        // Leaves each row a clean start. Without it the number would still take from the integer
        // when the next row connects the integer to the number, and that row would be refused as a
        // loop. It is also called on targets whose connection was refused and which have no input.
        c.target->disconnectInput();
    }
}

TEST_F(Flow, RemovingAFieldCutsItOutOfItsChain)
{
    ScaleOffsetField* a = scaleOffset(1.0, 1.0);
    ScaleOffsetField* b = scaleOffset(1.0, 1.0);
    ScaleOffsetField* c = scaleOffset(1.0, 1.0);
    ASSERT_TRUE(a->connectInput(manager()->getGlobalTime()));
    ASSERT_TRUE(b->connectInput(a));
    ASSERT_TRUE(c->connectInput(b));
    // The manager gives up its reference on removal; this one keeps the field alive for the checks
    // on it afterwards.
    osg::ref_ptr<Field> keep = b;

    manager()->removeField(b);
    EXPECT_EQ(manager()->getNumFields(), 2u);
    EXPECT_EQ(manager()->getField(0), a);
    EXPECT_EQ(manager()->getField(1), c) << "the others keep their order";
    EXPECT_EQ(a->getNumOutputFields(), 0u);
    // Removal cuts both sides and does not join a to c in place of the removed field.
    EXPECT_FALSE(c->hasInput()) << "c starts a chain of its own";
    EXPECT_FALSE(b->hasInput());
    EXPECT_EQ(b->getNumOutputFields(), 0u);

    // Having lost its input, c falls back to its operand: 5 * 1 + 1 = 6. The a field still follows
    // the time: 1 + 1 = 2.
    c->setOperand(5.0);
    manager()->update(1.0);
    EXPECT_EQ(a->getValue(), 2.0);
    EXPECT_EQ(c->getValue(), 6.0) << "updated from its own operand";
    // No update ran while this field was managed, so it still has its first value; had the manager
    // gone on running it, its operand 0 would give 1.
    EXPECT_EQ(b->getValue(), 0.0) << "a removed field is not updated";

    // The chains hang on this object, so asking to remove it changes nothing.
    manager()->removeField(manager()->getGlobalTime());
    EXPECT_NE(manager()->getGlobalTime(), nullptr) << "the global time stays";
}

TEST_F(Flow, ClearKeepsOnlyTheGlobalTime)
{
    ScaleOffsetField* a = scaleOffset(1.0, 0.0);
    ASSERT_TRUE(a->connectInput(manager()->getGlobalTime()));
    // Keeps the field alive past clear(), to show that it was disconnected and not merely dropped.
    osg::ref_ptr<Field> keep = a;
    ElapsedTime* time = manager()->getGlobalTime();

    manager()->clear();
    EXPECT_EQ(manager()->getNumFields(), 0u);
    EXPECT_EQ(manager()->getGlobalTime(), time);
    // The time outlives the fields it fed, so clearing must also empty its list of outputs, or
    // later updates would work with fields that are gone.
    EXPECT_EQ(time->getNumOutputFields(), 0u);
    EXPECT_FALSE(a->hasInput());
    manager()->update(2.0);
    EXPECT_EQ(time->getValue(), 2.0) << "the global time goes on";
}

TEST_F(Flow, ADestroyedFieldLeavesNoDanglingConnection)
{
    // This field is never given to the manager, so the local reference is its sole owner and
    // setting it to null destroys it.
    osg::ref_ptr<ScaleOffsetField> loose = new ScaleOffsetField;
    ScaleOffsetField* managed = scaleOffset(1.0, 0.0);
    ASSERT_TRUE(managed->connectInput(loose.get()));
    loose = nullptr;
    // A connection does not keep its source alive. The source has to take itself out of the fields
    // it feeds as it goes, or this one would keep a pointer to freed memory.
    EXPECT_FALSE(managed->hasInput());
    // Nothing is compared here: the update would follow a pointer left behind.
    manager()->update(1.0);
}

TEST_F(Flow, KindsAndTypes)
{
    Registry* registry = Registry::instance();
    // An unknown kind gives null and adds nothing, so the loop below starts from an empty manager
    // and field i is of kind i.
    EXPECT_EQ(manager()->createField("NoSuchKind"), nullptr);
    EXPECT_EQ(manager()->getNumFields(), 0u);

    // every kind makes a field of its class, named after the kind, with its settings
    for (unsigned int i = 0; i < registry->getNumFieldWrappers(); ++i)
    {
        FieldWrapper* wrapper = registry->getFieldWrapper(i);
        Field* field = manager()->createField(wrapper->getName());
        ASSERT_NE(field, nullptr) << wrapper->getName();
        EXPECT_EQ(registry->getKindName(field), wrapper->getName());
        // The wrapper's prototype is shared by everything made from it; handing it out would let
        // one field's settings change the fields made later.
        EXPECT_NE(field, wrapper->getProtoType()) << "a copy";
        EXPECT_FALSE(field->getTypeName().empty()) << wrapper->getName() << " gives values";
    }
    // Counts on the order of registration, with Cycle as the second kind; the next line stops the
    // test if that order changes.
    Field* cycle = manager()->getField(1);
    ASSERT_EQ(registry->getKindName(cycle), "Cycle");
    EXPECT_EQ(cycle->getTypeName(), "double");
    EXPECT_EQ(cycle->getInputTypeName(), "double");

    std::vector<std::string> types = registry->getTypeNames();
    EXPECT_EQ(types.front(), "bool");
    EXPECT_NE(std::find(types.begin(), types.end(), "osg::Vec3d"), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), "osg::Quat"), types.end());

    // Takes a position, so the names of its input types start with its own type and go on with the
    // types that convert to it. A number does not.
    Field* position = manager()->createField("TranslationMatrix");
    std::vector<std::string> inputs = registry->getInputTypeNames(position);
    ASSERT_FALSE(inputs.empty());
    EXPECT_EQ(inputs[0], "osg::Vec3d") << "its own input type first";
    EXPECT_NE(std::find(inputs.begin(), inputs.end(), "osg::Vec3f"), inputs.end());
    EXPECT_EQ(std::find(inputs.begin(), inputs.end(), "double"), inputs.end());
    // An empty list is how the registry tells that a field takes no input at all, which agrees
    // with connectInput() refusing one for the global time.
    EXPECT_TRUE(registry->getInputTypeNames(manager()->getGlobalTime()).empty());
    EXPECT_EQ(registry->getOutputTypeNames(manager()->getGlobalTime()).front(), "double");

    const struct
    {
        const char* kind;
        const char* type;
        bool matches;
    } matches[] = {{"Sine", "double", true},         {"Sine", "int", true},
                   {"Sine", "osg::Vec3f", false},    {"Vec3Interpolator", "osg::Vec3d", true},
                   {"Vec3Interpolator", "double", false}, {"RotationInterpolator", "osg::Matrixd", true},
                   {"Text", "std::string", true},    {"Text", "double", false}};
    // Matching includes what a connection can convert: the sine gives a double and still matches
    // int, and a rotation matches a matrix. The prototype is enough to ask, so no field is
    // created.
    for (const auto& c : matches)
        EXPECT_EQ(registry->findFieldWrapper(c.kind)->getProtoType()->matchesType(c.type), c.matches)
            << c.kind << " for " << c.type;

    const struct
    {
        const char* type;
        bool accepted;
    } propertyTypes[] = {{"osg::Vec3d", true},        {"osg::Vec3", true},          {"osg::Vec4", true},
                         {"double", true},            {"GLenum", true},             {"unsigned short", true},
                         {"osg::Material::ColorMode", true}, {"osg::Matrix", true}, {"std::string", true},
                         {"osg::BoundingBox", false}, {"osg::Node *", false},       {"no such type", false}};
    // Aliases and enumerations count as property types beside the value types' own names; a
    // bounding box, a pointer to a node and an unknown name do not.
    for (const auto& c : propertyTypes)
        EXPECT_EQ(registry->isPropertyType(c.type), c.accepted) << c.type;
}
