// Direct typed access to one object's property, for callers that read and
// write it every frame: the same values as the boxed path, for serializer
// properties, hand-declared ones, indexed and array ones, and enumerations.
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>

#include <gtest/gtest.h>

#include <memory>

using namespace osgIntrospection;

namespace {

std::unique_ptr<PropertyAccessor> accessorOf(osg::Referenced* object, const char* property, int index)
{
    const PropertyInfo* info = Reflection::getObjectType(object).getProperty(property);
    return info ? info->access(object, index) : nullptr;
}

} // namespace

TEST(PropertyAccessor, SerializerPropertiesOfFixedSize)
{
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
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
    const int diffuse = osg::Material::DIFFUSE;
    mode->set(&diffuse);
    EXPECT_EQ(material->getColorMode(), osg::Material::DIFFUSE);

    EXPECT_EQ(accessorOf(transform.get(), "Position", 0), nullptr) << "a simple property has no index";
    EXPECT_EQ(accessorOf(transform.get(), "Name", -1), nullptr) << "a text has no fixed size";
    const PropertyInfo* info = Reflection::getType("osg::PositionAttitudeTransform").getProperty("Position");
    osg::ref_ptr<osg::Group> other = new osg::Group;
    EXPECT_EQ(info->access(other.get(), -1), nullptr) << "an object of another class";
}

TEST(PropertyAccessor, IndexedAndArrayProperties)
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    auto back = accessorOf(material.get(), "Diffuse", osg::Material::BACK);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getValueType(), typeid(osg::Vec4f));
    const osg::Vec4f red(1.0f, 0.0f, 0.0f, 1.0f);
    back->set(&red);
    EXPECT_EQ(material->getDiffuse(osg::Material::BACK), red);
    EXPECT_NE(material->getDiffuse(osg::Material::FRONT), red);

    osg::ref_ptr<osg::Group> group = new osg::Group;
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
    osg::ref_ptr<osg::PositionAttitudeTransform> second = new osg::PositionAttitudeTransform;
    osg::ref_ptr<osg::MatrixTransform> third = new osg::MatrixTransform;
    osg::ref_ptr<osg::Material> material = new osg::Material;
    auto firstPosition = accessorOf(first.get(), "Position", -1);
    auto secondScale = accessorOf(second.get(), "Scale", -1);
    auto thirdMatrix = accessorOf(third.get(), "Matrix", -1);
    auto front = accessorOf(material.get(), "Diffuse", osg::Material::FRONT);
    auto back = accessorOf(material.get(), "Diffuse", osg::Material::BACK);
    ASSERT_TRUE(firstPosition && secondScale && thirdMatrix && front && back);

    const osg::Vec3d position(1.0, 2.0, 3.0), scale(4.0, 5.0, 6.0);
    const osg::Matrixd matrix = osg::Matrixd::translate(7.0, 8.0, 9.0);
    const osg::Vec4f red(1.0f, 0.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
    firstPosition->set(&position);
    thirdMatrix->set(&matrix);
    secondScale->set(&scale);
    back->set(&blue);
    front->set(&red);
    EXPECT_EQ(first->getPosition(), osg::Vec3d(1.0, 2.0, 3.0));
    EXPECT_EQ(first->getScale(), osg::Vec3d(1.0, 1.0, 1.0));
    EXPECT_EQ(second->getScale(), osg::Vec3d(4.0, 5.0, 6.0));
    EXPECT_EQ(second->getPosition(), osg::Vec3d(0.0, 0.0, 0.0));
    EXPECT_EQ(third->getMatrix(), osg::Matrixd::translate(7.0, 8.0, 9.0));
    EXPECT_EQ(material->getDiffuse(osg::Material::FRONT), osg::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(material->getDiffuse(osg::Material::BACK), osg::Vec4f(0.0f, 0.0f, 1.0f, 1.0f));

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
