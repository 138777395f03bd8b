// Property fields on real OSG objects: reading, writing only what changed,
// indexed and array properties, enumerations, refusals, and an object that
// goes away.
#include <osgField/ConversionFields.h>
#include <osgField/Manager.h>
#include <osgField/TypedField.h>
#include <osgField/ValueField.h>

#include <osg/Camera>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/Notify>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace osgField;

namespace {

/** Keeps what OSG's notify stream says while a test runs. */
class NotifyRecorder : public osg::NotifyHandler
{
public:
    // Messages are appended whatever their severity, so one string holds the whole run and a test
    // can search it for repeats.
    void notify(osg::NotifySeverity, const char* message) override { text += message; }
    std::string text;
};

// GoogleTest builds a fresh fixture object for each test, but the manager reached through
// instance() is shared by the process. Fields and time therefore have to be reset by hand around
// each test, or one test's fields would still be there in the next.
class PropertyFields : public testing::Test
{
protected:
    void SetUp() override
    {
        manager()->clear();
        // the global time of the process: from 0 at time 0 for each test
        manager()->getGlobalTime()->setReset(true);
        // Runs after setReset(true), so that the first update a test sees starts from time 0.
        // Tests that feed the global time into a chain count on this: after update(0.25) they
        // expect it to read 0.25.
        manager()->update(0.0);
    }
    void TearDown() override { manager()->clear(); }

    static Manager* manager() { return Manager::instance(); }

    // Creates a field by the kind name registered for T and sets its value. The static_cast is
    // unchecked, so T must be a type whose kindName() creates a ValueField<T>; vectorSource()
    // below serves types without such a kind. The caller gets a bare pointer and no reference, so
    // it must not be used after the manager is cleared.
    template<class T>
    ValueField<T>* constant(const T& value)
    {
        Field* field = manager()->createField(ValueFieldNames<T>::kindName());
        ValueField<T>* typed = static_cast<ValueField<T>*>(field);
        typed->setValue(value);
        return typed;
    }
};

} // namespace

TEST_F(PropertyFields, ATransformPositionIsWrittenAndRead)
{
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    transform->setPosition(osg::Vec3d(1.0, 2.0, 3.0));
    // An index of -1 stands for a property without an index.
    PropertyField* position = manager()->createProperty(transform.get(), "Position", -1);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getTypeName(), "osg::Vec3d");
    EXPECT_EQ(position->getInputTypeName(), "osg::Vec3d");
    EXPECT_EQ(position->getValueText(), "1 2 3") << "holds the object's value from the start";
    EXPECT_TRUE(manager()->hasProperty(transform.get(), "Position", -1));
    // A transform does have a scale, but no field was created for it. hasProperty() tells whether
    // the manager holds a field for this object, name and index, not whether the object has such a
    // property.
    EXPECT_FALSE(manager()->hasProperty(transform.get(), "Scale", -1));

    // without input it follows the object
    transform->setPosition(osg::Vec3d(4.0, 5.0, 6.0));
    // The time is the same 0.0 that SetUp used, so following the object must not depend on the
    // time having moved on.
    manager()->update(0.0);
    EXPECT_EQ(position->getValueText(), "4 5 6");

    // with an input it writes the input into the object, converted
    ValueField<osg::Vec3f>* source = constant(osg::Vec3f(7.0f, 8.0f, 9.0f));
    ASSERT_TRUE(position->connectInput(source));
    manager()->update(0.1);
    EXPECT_EQ(transform->getPosition(), osg::Vec3d(7.0, 8.0, 9.0));
    EXPECT_EQ(position->getValueText(), "7 8 9");
}

// Tells apart "the input differs from the object" and "the input has changed": only the second may
// cause a write, otherwise a constant input would undo a user's edit at the next update.
TEST_F(PropertyFields, OnlyAChangedValueIsWritten)
{
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    PropertyField* position = manager()->createProperty(transform.get(), "Position", -1);
    ValueField<osg::Vec3f>* source = constant(osg::Vec3f(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(position->connectInput(source));
    manager()->update(0.0);
    ASSERT_EQ(transform->getPosition(), osg::Vec3d(1.0, 0.0, 0.0));

    // the user moves the object; the same input is not written over it
    transform->setPosition(osg::Vec3d(0.0, 0.0, 5.0));
    // The source still gives (1, 0, 0), which was written at time 0.0, so the user's (0, 0, 5) has
    // to survive this update.
    manager()->update(0.1);
    EXPECT_EQ(transform->getPosition(), osg::Vec3d(0.0, 0.0, 5.0));

    source->setValue(osg::Vec3f(2.0f, 0.0f, 0.0f));
    manager()->update(0.2);
    EXPECT_EQ(transform->getPosition(), osg::Vec3d(2.0, 0.0, 0.0)) << "a new value is";

    // connected again, the value is written even when it is the last one
    transform->setPosition(osg::Vec3d(0.0, 0.0, 5.0));
    // The source still holds (2, 0, 0), the value last written. Without forgetting that value on
    // reconnection, the property would see no change and leave (0, 0, 5) in place.
    position->disconnectInput();
    ASSERT_TRUE(position->connectInput(source));
    manager()->update(0.3);
    EXPECT_EQ(transform->getPosition(), osg::Vec3d(2.0, 0.0, 0.0));
}

namespace {

/** The steps of OnlyAChangedValueIsWritten for a property of value type T
 *  fed from a constant of type S: written, left alone once the user
 *  changed the object while the input stayed, written again once the input
 *  changed, and written again when connected again. */
template<class S, class T, class Get, class Set>
void writesOnlyChanges(Manager* manager, PropertyField* property, ValueField<S>* source, const S& first,
                       const S& second, const T& user, Get get, Set set)
{
    // A failing ASSERT returns from this helper and not from the calling test, which goes on with
    // its next block. GoogleTest also requires a function that uses ASSERT to return void.
    ASSERT_NE(property, nullptr);
    ASSERT_TRUE(property->connectInput(source));
    // The value is set after connecting, and nothing is written until update() runs. The source
    // and both values must share type S exactly, as the compiler deduces S from all three; T comes
    // from the user value alone.
    source->setValue(first);
    manager->update(0.0);
    // The cast brings the source value to the property's type before comparing, such as Vec3f(1,
    // 2, 3) to Vec3d(1, 2, 3). Exact equality works because the test values survive the conversion
    // unchanged.
    EXPECT_EQ(get(), static_cast<T>(first)) << "written";
    set(user);
    manager->update(0.1);
    EXPECT_EQ(get(), user) << "the user's value stays while the input stays";
    source->setValue(second);
    manager->update(0.2);
    EXPECT_EQ(get(), static_cast<T>(second)) << "a new value is written";
    set(user);
    // The object holds the user's value while the source still gives second, so only forgetting
    // the last written value can bring second back.
    property->disconnectInput();
    ASSERT_TRUE(property->connectInput(source));
    manager->update(0.3);
    EXPECT_EQ(get(), static_cast<T>(second)) << "connected again, the value is written again";
}

} // namespace

// Runs the same steps for each value type, as the comparison with the last written value has to
// work for vectors, rotations, matrices and strings alike. Each call starts again at time 0.0 with
// the earlier fields still in the manager; the constants do not depend on time, so going back does
// no harm.
TEST_F(PropertyFields, EachValueTypeWritesOnlyChanges)
{
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    osg::ref_ptr<osg::Material> material = new osg::Material;
    osg::ref_ptr<osg::Switch> onOff = new osg::Switch;
    // The children give the switch a value list with entries 0 and 1. Both start as true, so that
    // writing false to entry 1 is visible and entry 0 can show that it was left alone.
    onOff->addChild(new osg::Group, true);
    onOff->addChild(new osg::Group, true);
    osg::ref_ptr<osg::Camera> camera = new osg::Camera;
    osg::ref_ptr<osg::MatrixTransform> matrixTransform = new osg::MatrixTransform;
    typedef osg::Material M;
    {
        // The checks sit in a shared helper, so a failure there reports the same line for each
        // type. The trace adds which block it came from.
        SCOPED_TRACE("Vec3f into a transform's Vec3d position (serializer)");
        writesOnlyChanges(
            manager(), manager()->createProperty(transform.get(), "Position", -1), constant(osg::Vec3f()),
            osg::Vec3f(1.0f, 2.0f, 3.0f), osg::Vec3f(-1.0f, 0.5f, 0.0f), osg::Vec3d(9.0, 9.0, 9.0),
            [&] { return transform->getPosition(); }, [&](const osg::Vec3d& v) { transform->setPosition(v); });
    }
    {
        // These are unit quaternions, for example 0.6 * 0.6 + 0.8 * 0.8 = 1, and so valid
        // rotations.
        SCOPED_TRACE("Quat into a transform's attitude (serializer)");
        writesOnlyChanges(
            manager(), manager()->createProperty(transform.get(), "Attitude", -1), constant(osg::Quat()),
            osg::Quat(0.0, 0.0, 0.6, 0.8), osg::Quat(0.6, 0.0, 0.0, 0.8), osg::Quat(0.0, 0.8, 0.0, 0.6),
            [&] { return transform->getAttitude(); }, [&](const osg::Quat& q) { transform->setAttitude(q); });
    }
    {
        // The index is the face constant itself, M::BACK, and not a position in a list.
        SCOPED_TRACE("Vec4f into a material's back colour (hand-declared, indexed)");
        writesOnlyChanges(
            manager(), manager()->createProperty(material.get(), "Diffuse", M::BACK), constant(osg::Vec4f()),
            osg::Vec4f(1.0f, 0.0f, 0.0f, 1.0f), osg::Vec4f(0.0f, 1.0f, 0.0f, 0.5f), osg::Vec4f(0.2f, 0.2f, 0.2f, 1.0f),
            [&] { return material->getDiffuse(M::BACK); },
            [&](const osg::Vec4f& c) { material->setDiffuse(M::BACK, c); });
    }
    {
        // The values stay within 0 to 128, the range to which OSG clamps shininess; a clamped
        // value would not compare equal.
        SCOPED_TRACE("float into a material's shininess (hand-declared, indexed)");
        writesOnlyChanges(
            manager(), manager()->createProperty(material.get(), "Shininess", M::FRONT), constant(0.0f), 12.5f,
            64.0f, 3.0f, [&] { return material->getShininess(M::FRONT); },
            [&](float x) { material->setShininess(M::FRONT, x); });
    }
    {
        // The enumerators are cast to int so that S and T are both deduced as int, the type in
        // which the property carries an enumeration.
        SCOPED_TRACE("int into a material's colour mode (an enumeration)");
        writesOnlyChanges(
            manager(), manager()->createProperty(material.get(), "ColorMode", -1), constant(0),
            static_cast<int>(M::DIFFUSE), static_cast<int>(M::EMISSION), static_cast<int>(M::SPECULAR),
            [&] { return static_cast<int>(material->getColorMode()); },
            [&](int mode) { material->setColorMode(static_cast<M::ColorMode>(mode)); });
    }
    {
        // A bool leaves just two values, so the user's value must equal one of the others. With
        // false, the later steps still show a write, from false to the second value, true.
        SCOPED_TRACE("bool into a switch's value of one child (array)");
        writesOnlyChanges(
            manager(), manager()->createProperty(onOff.get(), "ValueList", 1), constant(false), false, true, false,
            [&] { return onOff->getValue(1); }, [&](bool on) { onOff->setValue(1, on); });
        EXPECT_TRUE(onOff->getValue(0)) << "the other child stays";
    }
    {
        SCOPED_TRACE("double into a camera's clear depth (serializer)");
        writesOnlyChanges(
            manager(), manager()->createProperty(camera.get(), "ClearDepth", -1), constant(0.0), 0.25, 0.75, 0.5,
            [&] { return camera->getClearDepth(); }, [&](double depth) { camera->setClearDepth(depth); });
    }
    {
        SCOPED_TRACE("Matrixd into a transform's matrix (serializer)");
        writesOnlyChanges(
            manager(), manager()->createProperty(matrixTransform.get(), "Matrix", -1), constant(osg::Matrixd()),
            osg::Matrixd::translate(1.0, 2.0, 3.0), osg::Matrixd::scale(2.0, 2.0, 2.0),
            osg::Matrixd::translate(0.0, 0.0, -7.0), [&] { return matrixTransform->getMatrix(); },
            [&](const osg::Matrixd& m) { matrixTransform->setMatrix(m); });
    }
    {
        // Uses the same camera as the clear depth block; the two fields differ in property name,
        // so they do not meet.
        SCOPED_TRACE("std::string into an object's name (boxed)");
        writesOnlyChanges(
            manager(), manager()->createProperty(camera.get(), "Name", -1), constant(std::string()),
            std::string("left"), std::string("right"), std::string("user"), [&] { return camera->getName(); },
            [&](const std::string& name) { camera->setName(name); });
    }
}

namespace {

/** A vector's components as text, separated by spaces. */
template<class V>
std::string componentText(const V& v)
{
    // The stream's default format drops trailing zeros, so (1.5, -2.0, 0.25) becomes "1.5 -2
    // 0.25". The expected texts in the table below are written that way.
    std::ostringstream text;
    for (int i = 0; i < int(V::num_components); ++i)
        text << (i ? " " : "") << v[i];
    return text.str();
}

/** Gives one vector of a type no kind gives. */
template<class V>
class VectorSource : public FilterField<VectorSource<V>, double, V>
{
public:
    // The default argument also makes this the default constructor, which META_Object needs for
    // cloneType().
    explicit VectorSource(const V& v = V()) : vector(v) {}
    // The constructor META_Object uses for clone(). The vector has to be copied here, or a clone
    // would give a default one.
    VectorSource(const VectorSource& other, const osg::CopyOp& copyop)
        : FilterField<VectorSource<V>, double, V>(other, copyop), vector(other.vector)
    {
    }
    META_Object(osgFieldTest, VectorSource);

    // Ignores the input, so the field gives the same vector whatever it is connected to. The tests
    // leave it unconnected.
    V compute(double) const { return vector; }

    V vector;
};

// Puts a VectorSource under the manager's care. The local ref_ptr lets go on return, so the
// returned pointer relies on addField() having taken a reference of its own.
template<class V>
Field* vectorSource(Manager* manager, const V& v)
{
    osg::ref_ptr<Field> field = new VectorSource<V>(v);
    manager->addField(field.get());
    return field.get();
}

} // namespace

TEST_F(PropertyFields, EachSourceTypeIsConvertedIntoTheProperty)
{
    typedef osg::Material M;
    // Two transforms, because two cases write "Position" and each needs a target of its own. The
    // colour material serves two cases, kept apart by the face index.
    osg::ref_ptr<osg::PositionAttitudeTransform> single = new osg::PositionAttitudeTransform;
    osg::ref_ptr<osg::PositionAttitudeTransform> twice = new osg::PositionAttitudeTransform;
    osg::ref_ptr<M> colour = new M;
    osg::ref_ptr<M> shiny = new M;
    osg::ref_ptr<M> mode = new M;
    osg::ref_ptr<osg::Camera> camera = new osg::Camera;
    osg::ref_ptr<osg::Switch> onOff = new osg::Switch;
    // Starts as false, so the expected true can only come from the write.
    onOff->addChild(new osg::Group, false);
    const struct
    {
        const char* what;
        Field* source;
        osg::Referenced* object;
        const char* property;
        int index;
        // Called after the update, so it reads what the object holds then and not what it held
        // when the table was built.
        std::function<std::string()> held;
        // Scalars go through std::to_string, which prints six decimals: 12.5 becomes "12.500000".
        // In the enumeration case 4610.7 is cut to 4610, the number of SPECULAR; rounding would
        // give 4611 and "other".
        const char* expected;
    } cases[] = {
        {"Vec3f into a Vec3d", constant(osg::Vec3f(1.5f, -2.0f, 0.25f)), single.get(), "Position", -1,
         [&] { return componentText(single->getPosition()); }, "1.5 -2 0.25"},
        {"Vec3d into a Vec3d", vectorSource(manager(), osg::Vec3d(3.0, 0.5, -1.0)), twice.get(), "Position", -1,
         [&] { return componentText(twice->getPosition()); }, "3 0.5 -1"},
        {"Vec4d into a Vec4f", vectorSource(manager(), osg::Vec4d(0.5, 0.25, 1.0, 0.75)), colour.get(), "Diffuse", M::FRONT,
         [&] { return componentText(colour->getDiffuse(M::FRONT)); }, "0.5 0.25 1 0.75"},
        {"Vec4f into a Vec4f", constant(osg::Vec4f(0.0f, 1.0f, 0.5f, 1.0f)), colour.get(), "Diffuse", M::BACK,
         [&] { return componentText(colour->getDiffuse(M::BACK)); }, "0 1 0.5 1"},
        {"double into a float", constant(12.5), shiny.get(), "Shininess", M::BACK,
         [&] { return std::to_string(shiny->getShininess(M::BACK)); }, "12.500000"},
        {"int into a double", constant(2), camera.get(), "ClearDepth", -1,
         [&] { return std::to_string(camera->getClearDepth()); }, "2.000000"},
        {"double into a bool", constant(2.5), onOff.get(), "ValueList", 0,
         [&] { return std::string(onOff->getValue(0) ? "true" : "false"); }, "true"},
        {"double into an enumeration, truncated", constant(4610.7), mode.get(), "ColorMode", -1,
         [&] { return std::string(mode->getColorMode() == M::SPECULAR ? "SPECULAR" : "other"); }, "SPECULAR"},
    };
    for (const auto& c : cases)
    {
        PropertyField* property = manager()->createProperty(c.object, c.property, c.index);
        ASSERT_NE(property, nullptr) << c.what;
        ASSERT_TRUE(property->connectInput(c.source)) << c.what;
    }
    // One update for the whole table: all sources are connected first, so the conversions run side
    // by side in a single pass.
    manager()->update(0.5);
    for (const auto& c : cases)
        EXPECT_EQ(c.held(), c.expected) << c.what;

    // connected to a source of another type, it writes from that type
    PropertyField* position = manager()->createProperty(single.get(), "Position", -1);
    ASSERT_TRUE(position->connectInput(constant(osg::Vec3f(1.0f, 1.0f, 1.0f))));
    manager()->update(0.6);
    // There is no disconnectInput() in between: the new source replaces the Vec3f one, and the
    // conversion must be chosen anew for Vec3d.
    ASSERT_TRUE(position->connectInput(vectorSource(manager(), osg::Vec3d(-4.0, 8.0, 0.5))));
    manager()->update(0.7);
    EXPECT_EQ(single->getPosition(), osg::Vec3d(-4.0, 8.0, 0.5));
    EXPECT_EQ(position->getValueText(), "-4 8 0.5");
}

TEST_F(PropertyFields, AMaterialColourOfOneFace)
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    // Gives both faces the same known colour, so that a write that ignored the index would show up
    // on the back.
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4f(0.1f, 0.2f, 0.3f, 1.0f));
    PropertyField* front = manager()->createProperty(material.get(), "Diffuse", osg::Material::FRONT);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->getTypeName(), "osg::Vec4f");
    EXPECT_TRUE(front->hasDirectAccess()) << "a hand-declared property is reached without boxing";
    EXPECT_TRUE(manager()->hasProperty(material.get(), "Diffuse", osg::Material::FRONT));
    EXPECT_FALSE(manager()->hasProperty(material.get(), "Diffuse", osg::Material::BACK));

    ASSERT_TRUE(front->connectInput(constant(osg::Vec4f(1.0f, 0.5f, 0.0f, 1.0f))));
    manager()->update(0.0);
    EXPECT_EQ(material->getDiffuse(osg::Material::FRONT), osg::Vec4f(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(material->getDiffuse(osg::Material::BACK), osg::Vec4f(0.1f, 0.2f, 0.3f, 1.0f)) << "the back stays";

    EXPECT_EQ(manager()->createProperty(material.get(), "Diffuse", -1), nullptr) << "an indexed property needs its index";
}

TEST_F(PropertyFields, ASwitchValueOfOneChild)
{
    osg::ref_ptr<osg::Switch> onOff = new osg::Switch;
    // All children start as true, so a false found after the update comes from the field and shows
    // exactly which entry it reached.
    onOff->addChild(new osg::Group, true);
    onOff->addChild(new osg::Group, true);
    onOff->addChild(new osg::Group, true);
    PropertyField* second = manager()->createProperty(onOff.get(), "ValueList", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTypeName(), "bool");

    // The chain runs from the global time through the threshold to the switch entry: 0.25 lies
    // below 0.5 and gives false, 0.75 lies above and gives true.
    Field* threshold = manager()->createField("Threshold");
    ASSERT_TRUE(threshold->connectInput(manager()->getGlobalTime()));
    ASSERT_TRUE(second->connectInput(threshold));
    manager()->update(0.25);
    EXPECT_FALSE(onOff->getValue(1)) << "below the threshold of 0.5";
    EXPECT_TRUE(onOff->getValue(0));
    EXPECT_TRUE(onOff->getValue(2));
    manager()->update(0.75);
    EXPECT_TRUE(onOff->getValue(1));
}

TEST_F(PropertyFields, AnEnumerationFlowsAsItsNumber)
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    PropertyField* mode = manager()->createProperty(material.get(), "ColorMode", -1);
    ASSERT_NE(mode, nullptr);
    // Values flow as int, so number fields can be connected, while getPropertyTypeName() keeps the
    // name of the real enumeration.
    EXPECT_EQ(mode->getTypeName(), "int");
    EXPECT_EQ(mode->getPropertyTypeName(), "osg::Material::ColorMode");
    EXPECT_EQ(mode->getValueText(), std::to_string(osg::Material::OFF));

    // The type is spelled out because deduction would pick the enumeration's own type instead of
    // int.
    ASSERT_TRUE(mode->connectInput(constant<int>(osg::Material::DIFFUSE)));
    manager()->update(0.0);
    EXPECT_EQ(material->getColorMode(), osg::Material::DIFFUSE);
}

TEST_F(PropertyFields, AMatrixFromARotationChain)
{
    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
    PropertyField* matrix = manager()->createProperty(transform.get(), "Matrix", -1);
    ASSERT_NE(matrix, nullptr);
    Field* angle = manager()->createField("AxisAngleRotation");
    ASSERT_TRUE(angle->connectInput(manager()->getGlobalTime()));
    ASSERT_TRUE(matrix->connectInput(angle)) << "a rotation converts to a matrix";
    // The global time serves as the angle in radians, so this is a quarter turn.
    manager()->update(osg::PI_2);
    // OSG multiplies a row vector from the left. The quarter turn takes (1, 0, 0) to (0, 1, 0);
    // had nothing been written, the matrix would still be the identity and y would be 0.
    osg::Vec3d turned = osg::Vec3d(1.0, 0.0, 0.0) * transform->getMatrix();
    EXPECT_NEAR(turned.y(), 1.0, 1e-6);
}

TEST_F(PropertyFields, WhatCannotBeBoundIsRefused)
{
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    const struct
    {
        osg::Referenced* object;
        const char* property;
        int index;
        const char* what;
    } cases[] = {
        {transform.get(), "NoSuchProperty", -1, "an unknown property"},
        {transform.get(), "Position", 0, "an index for a simple property"},
        {transform.get(), "StateSet", -1, "a pointer"},
        {transform.get(), "", -1, "no property name"},
        {nullptr, "Position", -1, "no object"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager()->createProperty(c.object, c.property, c.index), nullptr) << c.what;
    // A refused request must not leave a half-made field behind. The count of 0 also shows that
    // the global time is not counted among the fields.
    EXPECT_EQ(manager()->getNumFields(), 0u);

    // a property that cannot be written takes no input
    PropertyField* bound = manager()->createProperty(transform.get(), "Position", -1);
    ASSERT_NE(bound, nullptr);
    // the global time's value is read-only: a field of it only reads
    PropertyField* time = manager()->createProperty(manager()->getGlobalTime(), "Value", -1);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getTypeName(), "double");
    // An empty input type name is how a property says that it takes no input.
    EXPECT_EQ(time->getInputTypeName(), "");
    EXPECT_FALSE(time->acceptsInput(manager()->createField("Double")));
    manager()->update(2.5);
    EXPECT_EQ(time->getValueText(), "2.5") << "read as a chain would see it";
}

TEST_F(PropertyFields, ADestroyedObjectIsLeftAloneAndToldOnce)
{
    osg::ref_ptr<NotifyRecorder> recorder = new NotifyRecorder;
    // Holding a reference keeps the earlier handler alive while the recorder is installed, as OSG
    // drops its own reference when the handler is replaced.
    osg::ref_ptr<osg::NotifyHandler> previous = osg::getNotifyHandler();
    osg::NotifySeverity level = osg::getNotifyLevel();
    osg::setNotifyHandler(recorder.get());
    // Lets messages up to NOTICE through to the recorder, whatever level the process was started
    // with.
    osg::setNotifyLevel(osg::NOTICE);

    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    PropertyField* position = manager()->createProperty(transform.get(), "Position", -1);
    // The name serves as the marker that is searched for in the recorded text.
    position->setName("car_Position");
    Field* spread = manager()->createField("SpreadVec3");
    ASSERT_TRUE(spread->connectInput(manager()->getGlobalTime()));
    ASSERT_TRUE(position->connectInput(spread));
    manager()->update(1.0);
    ASSERT_EQ(transform->getPosition(), osg::Vec3d(1.0, 0.0, 0.0));

    // Drops the test's reference, the last one if the field does not own its object. The null from
    // getObject() shows that the field merely observes it.
    transform = nullptr;
    EXPECT_EQ(position->getObject(), nullptr);
    // The times 2, 3 and 4 change the input at each update, so there is a new value to write each
    // time and a repeated message would show.
    for (int frame = 0; frame < 3; ++frame)
        manager()->update(2.0 + frame);
    // The field's object now reads as null, but a query for null must not match it.
    EXPECT_FALSE(manager()->hasProperty(nullptr, "Position", -1));

    // The handler and level are restored before the final checks, since a failing ASSERT returns
    // at once and would otherwise leave the recorder installed for later tests.
    osg::setNotifyHandler(previous.get());
    osg::setNotifyLevel(level);
    const std::string said = recorder->text;
    const std::size_t first = said.find("car_Position");
    ASSERT_NE(first, std::string::npos) << said;
    // Searching from one character past the first hit finds a second mention if there is one; npos
    // means the name was said once in three updates.
    EXPECT_EQ(said.find("car_Position", first + 1), std::string::npos) << "said once: " << said;
    EXPECT_NE(said.find("is gone"), std::string::npos) << said;
}
