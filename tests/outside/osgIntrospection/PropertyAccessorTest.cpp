// Direct typed access to one object's property, for callers that read and
// write it every frame: the same values as the boxed path, for serializer
// properties, hand-declared ones, indexed and array ones, and enumerations.
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <osg/AutoTransform>
#include <osg/Billboard>
#include <osg/BlendColor>
#include <osg/Camera>
#include <osg/Depth>
#include <osg/Fog>
#include <osg/Light>
#include <osg/LightModel>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osg/TexEnv>

#include <gtest/gtest.h>

#include <memory>

using namespace osgIntrospection;

namespace {

// Each test pairs two routes to the same property: a value set through the OSG class must come out
// of the accessor's get, and a value given to the accessor's set must show in the class's own
// getter. accessorOf supplies the accessors, finding the property on the object's runtime type and
// asking it for access to that one object. An index of -1 means no index; otherwise it is the
// index value of an indexed property. get and set work on a variable whose address the caller
// passes, so its type has to be the one getValueType reports. readsAndWrites packs the whole round
// trip for the long list of classes in the last test.
std::unique_ptr<PropertyAccessor> accessorOf(osg::Referenced* object, const char* property, int index)
{
    // Null has two sources here: the type has no property of that name, or access() refuses the
    // object or index.
    const PropertyInfo* info = Reflection::getObjectType(object).getProperty(property);
    return info ? info->access(object, index) : nullptr;
}

} // namespace

TEST(PropertyAccessor, SerializerPropertiesOfFixedSize)
{
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    // Set through the class, so the accessor has to fetch it from the object; a get that left the
    // zeroed variable alone would fail the comparison.
    transform->setPosition(osg::Vec3d(1.0, 2.0, 3.0));
    auto position = accessorOf(transform.get(), "Position", -1);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getValueType(), typeid(osg::Vec3d));
    osg::Vec3d read;
    position->get(&read);
    EXPECT_EQ(read, osg::Vec3d(1.0, 2.0, 3.0));
    const osg::Vec3d written(-4.0, 5.5, 6.0);
    position->set(&written);
    EXPECT_EQ(transform->getPosition(), written);

    osg::ref_ptr<osg::MatrixTransform> matrixTransform = new osg::MatrixTransform;
    auto matrix = accessorOf(matrixTransform.get(), "Matrix", -1);
    ASSERT_NE(matrix, nullptr);
    // OSG multiplies row vectors, so this translates first and rotates second. Both the rotation
    // part and the translation row then differ from the identity that a new transform holds.
    const osg::Matrixd moved = osg::Matrixd::translate(1.0, 2.0, 3.0) * osg::Matrixd::rotate(0.5, 0.0, 0.0, 1.0);
    matrix->set(&moved);
    EXPECT_EQ(matrixTransform->getMatrix(), moved);
    osg::Matrixd back;
    matrix->get(&back);
    EXPECT_EQ(back, moved);

    osg::ref_ptr<osg::Material> material = new osg::Material;
    auto mode = accessorOf(material.get(), "ColorMode", -1);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->getValueType(), typeid(int)) << "an enumeration moves as int";
    // set needs the address of an int, so the enumerator is copied into one first. A new Material
    // has its colour mode OFF, so a write that did nothing would show.
    const int diffuse = osg::Material::DIFFUSE;
    mode->set(&diffuse);
    EXPECT_EQ(material->getColorMode(), osg::Material::DIFFUSE);

    EXPECT_EQ(accessorOf(transform.get(), "Position", 0), nullptr) << "a simple property has no index";
    EXPECT_EQ(accessorOf(transform.get(), "Name", -1), nullptr) << "a text has no fixed size";
    // Looked up on the declaring type rather than through accessorOf: a Group has no Position, so
    // that helper would return null before access() was ever asked about the foreign object.
    const PropertyInfo* info = Reflection::getType("osg::PositionAttitudeTransform").getProperty("Position");
    osg::ref_ptr<osg::Group> other = new osg::Group;
    EXPECT_EQ(info->access(other.get(), -1), nullptr) << "an object of another class";
}

TEST(PropertyAccessor, IndexedAndArrayProperties)
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    // The index is the value of the face enumerator, not a position counted from zero.
    auto back = accessorOf(material.get(), "Diffuse", osg::Material::BACK);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getValueType(), typeid(osg::Vec4f));
    const osg::Vec4f red(1.0f, 0.0f, 0.0f, 1.0f);
    back->set(&red);
    EXPECT_EQ(material->getDiffuse(osg::Material::BACK), red);
    // Guards against a write that ignores the index and sets both faces.
    EXPECT_NE(material->getDiffuse(osg::Material::FRONT), red);

    osg::ref_ptr<osg::Group> group = new osg::Group;
    // With one child in the list, the refusal below comes from the missing position and not from
    // an empty array.
    group->addChild(new osg::Group);
    const PropertyInfo* children = Reflection::getObjectType(group.get()).getProperty("Children");
    ASSERT_NE(children, nullptr);
    ASSERT_TRUE(children->isArray());
    EXPECT_EQ(children->access(group.get(), -1), nullptr) << "an array needs a position";
}

TEST(PropertyAccessor, AccessesTakenInTurnsKeepToTheirOwnObjects)
{
    // many accesses live at once and are used in turns, as the property
    // fields of a scene are each frame: each reads and writes its object
    osg::ref_ptr<osg::PositionAttitudeTransform> first = new osg::PositionAttitudeTransform;
    // Same class as the first but another object, and below another property of it. An accessor
    // that mixed up its object or its property would disturb a value checked further down.
    osg::ref_ptr<osg::PositionAttitudeTransform> second = new osg::PositionAttitudeTransform;
    osg::ref_ptr<osg::MatrixTransform> third = new osg::MatrixTransform;
    osg::ref_ptr<osg::Material> material = new osg::Material;
    auto firstPosition = accessorOf(first.get(), "Position", -1);
    auto secondScale = accessorOf(second.get(), "Scale", -1);
    auto thirdMatrix = accessorOf(third.get(), "Matrix", -1);
    // Two accessors on one object and one property differ only in their index, so each must keep
    // its own.
    auto front = accessorOf(material.get(), "Diffuse", osg::Material::FRONT);
    auto back = accessorOf(material.get(), "Diffuse", osg::Material::BACK);
    ASSERT_TRUE(firstPosition && secondScale && thirdMatrix && front && back);

    const osg::Vec3d position(1.0, 2.0, 3.0), scale(4.0, 5.0, 6.0);
    const osg::Matrixd matrix = osg::Matrixd::translate(7.0, 8.0, 9.0);
    const osg::Vec4f red(1.0f, 0.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
    // The writes run in another order than the accessors were made, and the reads below in a
    // third, so nothing can pass by relying on the latest accessor made or used.
    firstPosition->set(&position);
    thirdMatrix->set(&matrix);
    secondScale->set(&scale);
    back->set(&blue);
    front->set(&red);
    EXPECT_EQ(first->getPosition(), osg::Vec3d(1.0, 2.0, 3.0));
    // The untouched defaults matter as much as the written values: the scale (4, 5, 6) meant for
    // the second object must not land here, nor the position (1, 2, 3) in the second.
    EXPECT_EQ(first->getScale(), osg::Vec3d(1.0, 1.0, 1.0));
    EXPECT_EQ(second->getScale(), osg::Vec3d(4.0, 5.0, 6.0));
    EXPECT_EQ(second->getPosition(), osg::Vec3d(0.0, 0.0, 0.0));
    EXPECT_EQ(third->getMatrix(), osg::Matrixd::translate(7.0, 8.0, 9.0));
    EXPECT_EQ(material->getDiffuse(osg::Material::FRONT), osg::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(material->getDiffuse(osg::Material::BACK), osg::Vec4f(0.0f, 0.0f, 1.0f, 1.0f));

    // All reads come after all writes. If accessors shared a buffer, several of these variables
    // would receive the same last value.
    osg::Vec3d readScale, readPosition;
    osg::Matrixd readMatrix;
    osg::Vec4f readFront, readBack;
    secondScale->get(&readScale);
    thirdMatrix->get(&readMatrix);
    firstPosition->get(&readPosition);
    front->get(&readFront);
    back->get(&readBack);
    EXPECT_EQ(readScale, osg::Vec3d(4.0, 5.0, 6.0));
    EXPECT_EQ(readMatrix, osg::Matrixd::translate(7.0, 8.0, 9.0));
    EXPECT_EQ(readPosition, osg::Vec3d(1.0, 2.0, 3.0));
    EXPECT_EQ(readFront, osg::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(readBack, osg::Vec4f(0.0f, 0.0f, 1.0f, 1.0f));
}

namespace {

/** Reads the object's value through a fresh access, writes `written` and
 *  reads it back, for a property of value type T. */
template<class T, class Get>
void readsAndWrites(osg::Referenced* object, const char* property, const T& held, const T& written, Get get)
{
    // Adds the property's name to each failure below, since the same lines run for many
    // properties.
    SCOPED_TRACE(property);
    auto access = accessorOf(object, property, -1);
    // A failed ASSERT returns from this helper only, so the calling test goes on with its next
    // property. GoogleTest allows it here because the function returns void.
    ASSERT_NE(access, nullptr);
    // T is deduced from both held and written, so the literals at the call choose the expected
    // type: 0.5 asks for double, 45.0f for float and 2 for int.
    EXPECT_EQ(access->getValueType(), typeid(T));
    ASSERT_TRUE(access->canGet());
    ASSERT_TRUE(access->canSet());
    T read{};
    access->get(&read);
    EXPECT_EQ(read, held) << "what the object holds";
    access->set(&written);
    // get() asks the class's own getter, so a set and get that agreed with each other but missed
    // the object would still fail.
    EXPECT_EQ(get(), written) << "written into the object";
    T back{};
    access->get(&back);
    EXPECT_EQ(back, written) << "read back";
}

} // namespace

TEST(PropertyAccessor, SerializerPropertiesOfAnimatedClasses)
{
    osg::ref_ptr<osg::PositionAttitudeTransform> pat = new osg::PositionAttitudeTransform;
    // Values are set beforehand where the default would say little; the other cases expect what a
    // new object holds.
    pat->setScale(osg::Vec3d(2.0, 2.0, 2.0));
    readsAndWrites(pat.get(), "Scale", osg::Vec3d(2.0, 2.0, 2.0), osg::Vec3d(1.0, 3.0, 5.0),
                   [&] { return pat->getScale(); });
    // The default attitude is the identity (0, 0, 0, 1). The written one has length one, as 0.6 *
    // 0.6 + 0.8 * 0.8 = 1, so it is a proper rotation.
    readsAndWrites(pat.get(), "Attitude", osg::Quat(), osg::Quat(0.0, 0.6, 0.0, 0.8),
                   [&] { return pat->getAttitude(); });

    osg::ref_ptr<osg::AutoTransform> autoTransform = new osg::AutoTransform;
    autoTransform->setMinimumScale(0.5);
    readsAndWrites(autoTransform.get(), "Position", osg::Vec3d(), osg::Vec3d(4.0, 0.0, -4.0),
                   [&] { return autoTransform->getPosition(); });
    readsAndWrites(autoTransform.get(), "MinimumScale", 0.5, 0.25, [&] { return autoTransform->getMinimumScale(); });
    readsAndWrites(autoTransform.get(), "AutoScaleToScreen", false, true,
                   [&] { return autoTransform->getAutoScaleToScreen(); });

    osg::ref_ptr<osg::Light> light = new osg::Light;
    light->setSpotCutoff(45.0f);
    light->setLightNum(2);
    light->setDiffuse(osg::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
    readsAndWrites(light.get(), "Diffuse", osg::Vec4f(1.0f, 1.0f, 1.0f, 1.0f), osg::Vec4f(0.5f, 0.25f, 0.0f, 1.0f),
                   [&] { return light->getDiffuse(); });
    readsAndWrites(light.get(), "Direction", osg::Vec3f(0.0f, 0.0f, -1.0f), osg::Vec3f(1.0f, 0.0f, 0.0f),
                   [&] { return light->getDirection(); });
    readsAndWrites(light.get(), "SpotCutoff", 45.0f, 30.0f, [&] { return light->getSpotCutoff(); });
    readsAndWrites(light.get(), "LightNum", 2, 5, [&] { return light->getLightNum(); });

    osg::ref_ptr<osg::Camera> camera = new osg::Camera;
    camera->setClearStencil(3);
    // The held value is taken from the camera itself, so the test does not depend on OSG's default
    // clear colour; the projection matrix below is handled alike.
    readsAndWrites(camera.get(), "ClearColor", camera->getClearColor(), osg::Vec4f(0.1f, 0.2f, 0.3f, 0.4f),
                   [&] { return camera->getClearColor(); });
    readsAndWrites(camera.get(), "ProjectionMatrix", camera->getProjectionMatrix(),
                   osg::Matrixd::perspective(30.0, 1.5, 1.0, 100.0), [&] { return camera->getProjectionMatrix(); });
    readsAndWrites(camera.get(), "ClearDepth", 1.0, 0.5, [&] { return camera->getClearDepth(); });
    readsAndWrites(camera.get(), "ClearStencil", 3, 7, [&] { return camera->getClearStencil(); });

    osg::ref_ptr<osg::Fog> fog = new osg::Fog;
    fog->setStart(2.0f);
    readsAndWrites(fog.get(), "Start", 2.0f, 10.0f, [&] { return fog->getStart(); });
    readsAndWrites(fog.get(), "Color", osg::Vec4f(0.0f, 0.0f, 0.0f, 0.0f), osg::Vec4f(0.5f, 0.5f, 0.6f, 1.0f),
                   [&] { return fog->getColor(); });
    readsAndWrites(fog.get(), "UseRadialFog", false, true, [&] { return fog->getUseRadialFog(); });

    osg::ref_ptr<osg::TexEnv> texEnv = new osg::TexEnv;
    readsAndWrites(texEnv.get(), "Color", osg::Vec4f(0.0f, 0.0f, 0.0f, 0.0f), osg::Vec4f(1.0f, 0.0f, 1.0f, 1.0f),
                   [&] { return texEnv->getColor(); });
    osg::ref_ptr<osg::BlendColor> blend = new osg::BlendColor(osg::Vec4f(0.2f, 0.2f, 0.2f, 0.2f));
    readsAndWrites(blend.get(), "ConstantColor", osg::Vec4f(0.2f, 0.2f, 0.2f, 0.2f),
                   osg::Vec4f(0.9f, 0.8f, 0.7f, 0.6f), [&] { return blend->getConstantColor(); });
    osg::ref_ptr<osg::Billboard> billboard = new osg::Billboard;
    readsAndWrites(billboard.get(), "Axis", osg::Vec3f(0.0f, 0.0f, 1.0f), osg::Vec3f(0.0f, 1.0f, 0.0f),
                   [&] { return billboard->getAxis(); });
    osg::ref_ptr<osg::LightModel> lightModel = new osg::LightModel;
    // The default is one-sided lighting. Starting from true makes this the case that writes false,
    // where the other flags go from false to true.
    lightModel->setTwoSided(true);
    readsAndWrites(lightModel.get(), "TwoSided", true, false, [&] { return lightModel->getTwoSided(); });

    // a class outside those reached through their member functions goes
    // through the serializer's stream, to the same effect
    osg::ref_ptr<osg::Depth> depth = new osg::Depth;
    readsAndWrites(depth.get(), "ZFar", 1.0, 0.75, [&] { return depth->getZFar(); });
}
