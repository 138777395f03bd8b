// Types found by type_info and by name, the chain and properties osgDB's
// wrappers give them, and instance creation.

#include <osgIntrospection/Reflection.h>

#include <gtest/gtest.h>

#include <osg/Array>
#include <osg/BoundingBox>
#include <osg/BoundingSphere>
#include <osg/Geode>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/Texture2D>
#include <osg/observer_ptr>
#include <osgDB/ObjectWrapper>
#include <osgDB/Registry>
#include <osgParticle/range>
#include <osgText/String>

#include <algorithm>

using namespace osgIntrospection;

namespace {

// The tests reach a type by name, by type_info or by object and check that the answers agree, then
// look into what the type says of its bases, properties, enumeration labels and instances. Types
// are often compared by address, because each has a single Type object that every route must lead
// to. GoogleTest runs the fixture's set-up once before the first of these tests, so they share the
// loaded reflection data and do not depend on each other's order. propertyNames and property look
// only at what a type declares itself, so a test has to name the declaring class.
class TypeLookup : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Reflection::initialize(); }
};

std::vector<std::string> propertyNames(const Type& type)
{
    // The order of declaration is kept, since some tests compare whole lists or look at the first
    // and last names.
    std::vector<std::string> names;
    for (const PropertyInfo* property : type.getProperties())
        names.push_back(property->getName());
    return names;
}

// Finds one property by exact name and returns it by reference, so there is no null to report a
// miss with; a miss throws instead. An undefined type is first recorded as a failure, and then
// getProperties() throws for it.
const PropertyInfo& property(const std::string& typeName, const std::string& name)
{
    const Type& type = Reflection::getType(typeName);
    EXPECT_TRUE(type.isDefined()) << typeName;
    for (const PropertyInfo* candidate : type.getProperties())
        if (candidate->getName() == name)
            return *candidate;
    // GoogleTest catches this and fails the test, which skips the rest of that test's checks.
    throw std::runtime_error(typeName + " declares no " + name);
}

struct Named
{
    // A type_info cannot be copied, so a reference is held; the object it refers to lives as long
    // as the program.
    const std::type_info& typeInfo;
    const char* name;
};

} // namespace

TEST_F(TypeLookup, FindsTheSameTypeByTypeInfoAndByName)
{
    // Names are compared letter by letter, including the blanks in "osg::Node *" and
    // "osgParticle::range< float >". The last row has a pointer to const, which is a type_info of
    // its own in C++ but leads to the same Type as the plain pointer.
    const Named cases[] = {
        {typeid(bool), "bool"},
        {typeid(char), "char"},
        {typeid(unsigned char), "unsigned char"},
        {typeid(short), "short"},
        {typeid(unsigned short), "unsigned short"},
        {typeid(int), "int"},
        {typeid(unsigned int), "unsigned int"},
        {typeid(long), "long int"},
        {typeid(unsigned long), "unsigned long int"},
        {typeid(long long), "long long int"},
        {typeid(unsigned long long), "unsigned long long int"},
        {typeid(float), "float"},
        {typeid(double), "double"},
        {typeid(std::string), "std::string"},
        {typeid(osg::Vec2f), "osg::Vec2f"},
        {typeid(osg::Vec3d), "osg::Vec3d"},
        {typeid(osg::Vec3b), "osg::Vec3b"},
        {typeid(osg::Vec4ub), "osg::Vec4ub"},
        {typeid(osg::Quat), "osg::Quat"},
        {typeid(osg::Matrixf), "osg::Matrixf"},
        {typeid(osg::Matrixd), "osg::Matrixd"},
        {typeid(osg::BoundingSphere), "osg::BoundingSphere"},
        {typeid(osg::BoundingBox), "osg::BoundingBox"},
        {typeid(osg::Plane), "osg::Plane"},
        {typeid(osgText::String), "osgText::String"},
        {typeid(osgParticle::rangef), "osgParticle::range< float >"},
        {typeid(osgParticle::rangev2), "osgParticle::range< osg::Vec2 >"},
        {typeid(osgParticle::rangev3), "osgParticle::range< osg::Vec3 >"},
        {typeid(osgParticle::rangev4), "osgParticle::range< osg::Vec4 >"},
        {typeid(osg::MatrixTransform), "osg::MatrixTransform"},
        {typeid(osg::Vec3Array), "osg::Vec3Array"},
        {typeid(osg::Node*), "osg::Node *"},
        {typeid(const osg::StateSet*), "osg::StateSet *"},
    };
    for (const Named& c : cases)
    {
        const Type& byTypeInfo = Reflection::getType(c.typeInfo);
        EXPECT_EQ(byTypeInfo.getQualifiedName(), c.name);
        // Equal names would not be enough: two separate Type objects with one name would break
        // code that compares types by address.
        EXPECT_EQ(&byTypeInfo, &Reflection::getType(std::string(c.name))) << c.name;
        // An undefined type also has a name, so the name check alone does not prove that the type
        // is known.
        EXPECT_TRUE(byTypeInfo.isDefined()) << c.name;
    }
}

TEST_F(TypeLookup, AtomicEnumAndPointerTypesSayWhatTheyAre)
{
    EXPECT_TRUE(Reflection::getType("osg::Vec3f").isAtomic());
    EXPECT_TRUE(Reflection::getType("std::string").isAtomic());
    // In C++ GLenum is just another name for unsigned int, so type_info cannot tell them apart and
    // leads to "unsigned int". Only the name reaches this type.
    EXPECT_TRUE(Reflection::getType("GLenum").isAtomic());
    EXPECT_FALSE(Reflection::getType("osg::Node").isAtomic());

    const Type& pointer = Reflection::getType("osg::StateSet *");
    EXPECT_TRUE(pointer.isPointer());
    // The two types refer to each other, so going from class to pointer and back ends at the same
    // objects.
    EXPECT_EQ(&pointer.getPointedType(), &Reflection::getType("osg::StateSet"));
    EXPECT_EQ(&Reflection::getType("osg::StateSet").getPointerType(), &pointer);

    const Type& dataVariance = Reflection::getType("osg::Object::DataVariance");
    ASSERT_TRUE(dataVariance.isEnum());
    // Comparing whole maps checks the numbers, the labels and that there are no extra entries.
    const std::map<int, std::string> labels{{0, "DYNAMIC"}, {1, "STATIC"}, {2, "UNSPECIFIED"}};
    EXPECT_EQ(dataVariance.getEnumLabels(), labels);
}

TEST_F(TypeLookup, UnknownNamesAndTypesAreUndefinedAndRefuseDetails)
{
    // A struct local to this test has a type_info that no wrapper or declaration can have
    // registered.
    struct NotReflected
    {
    };
    const Type& byName = Reflection::getType("osg::NoSuchClass");
    const Type& byTypeInfo = Reflection::getType(typeid(NotReflected));
    for (const Type* type : {&byName, &byTypeInfo})
    {
        EXPECT_FALSE(type->isDefined());
        EXPECT_FALSE(type->getQualifiedName().empty());
        // Asking an undefined type for details throws rather than giving an empty list, so callers
        // have to check isDefined() first.
        EXPECT_THROW(type->getProperties(), Exception);
        EXPECT_THROW(type->getNumBaseTypes(), Exception);
        EXPECT_THROW(type->getEnumLabels(), Exception);
        EXPECT_THROW(type->createInstance(), Exception);
    }
    // The name asked for is kept, which lets a message say what was not found.
    EXPECT_EQ(byName.getQualifiedName(), "osg::NoSuchClass");
}

TEST_F(TypeLookup, AMatrixTransformDerivesDirectlyFromTransform)
{
    const Type& matrixTransform = Reflection::getType("osg::MatrixTransform");
    ASSERT_EQ(matrixTransform.getNumBaseTypes(), 1);
    EXPECT_EQ(matrixTransform.getBaseType(0).getQualifiedName(), "osg::Transform");
    EXPECT_EQ(matrixTransform.getName(), "MatrixTransform");
    EXPECT_EQ(matrixTransform.getNamespace(), "osg");

    // The properties a type declares itself, not those of its bases.
    ASSERT_EQ(propertyNames(matrixTransform), std::vector<std::string>{"Matrix"});
    // front() needs the assertion above, which has shown that the list holds exactly one property.
    const PropertyInfo& matrix = *matrixTransform.getProperties().front();
    EXPECT_EQ(matrix.getPropertyType().getQualifiedName(), "osg::Matrixd");
    EXPECT_TRUE(matrix.isSimple());
    EXPECT_TRUE(matrix.canGet());
    EXPECT_TRUE(matrix.canSet());
    EXPECT_EQ(&matrix.getDeclaringType(), &matrixTransform);

    const PropertyInfo& referenceFrame = property("osg::Transform", "ReferenceFrame");
    const Type& frameType = referenceFrame.getPropertyType();
    EXPECT_EQ(frameType.getQualifiedName(), "osg::Transform::ReferenceFrame");
    const std::map<int, std::string> labels{{0, "RELATIVE_RF"}, {1, "ABSOLUTE_RF"}, {2, "ABSOLUTE_RF_INHERIT_VIEWPOINT"}};
    EXPECT_EQ(frameType.getEnumLabels(), labels);

    // The answer has to come from the whole chain, as Object lies several steps above Transform.
    // The relation runs one way only, so Group is no subtype of MatrixTransform.
    EXPECT_TRUE(matrixTransform.isSubTypeOf(Reflection::getType("osg::Object")));
    EXPECT_FALSE(Reflection::getType("osg::Group").isSubTypeOf(matrixTransform));
    // In C++ osg::Object derives from osg::Referenced, but the reflected chain ends at Object.
    EXPECT_EQ(Reflection::getType("osg::Object").getNumBaseTypes(), 0);
    EXPECT_EQ(Reflection::getType("osg::Drawable").getBaseType(0).getQualifiedName(), "osg::Node");
}

TEST_F(TypeLookup, HandDeclaredPropertiesFollowTheSerializersOnes)
{
    EXPECT_EQ(propertyNames(Reflection::getType("osg::Material")),
              (std::vector<std::string>{"ColorMode", "Ambient", "Diffuse", "Specular", "Emission", "Shininess"}));
    const std::vector<std::string> node = propertyNames(Reflection::getType("osg::Node"));
    // Only the ends of Node's list are fixed here, so properties may come or go between them.
    ASSERT_GE(node.size(), 3u);
    EXPECT_EQ(node.front(), "ComputeBoundingSphereCallback");
    EXPECT_EQ(node.back(), "Parents");
    const std::vector<std::string> texture = propertyNames(Reflection::getType("osg::Texture"));
    // Compares the last three names in order, whatever precedes them; stepping back from the end
    // needs a list of at least three.
    EXPECT_EQ(std::vector<std::string>(texture.end() - 3, texture.end()),
              (std::vector<std::string>{"Wrap", "Filter", "Images"}));
}

TEST_F(TypeLookup, PropertiesReportTheTypeNamesTheInspectorChoosesRowsBy)
{
    // Each row names the class that declares the property. InitialBound appears twice because Node
    // and Drawable each declare one, a sphere and a box. DrawBuffer must say GLenum and NodeMask
    // unsigned int, although C++ sees one type in both.
    const struct
    {
        const char* type;
        const char* property;
        const char* propertyType;
    } cases[] = {
        {"osg::Object", "Name", "std::string"},
        {"osg::Node", "NodeMask", "unsigned int"},
        {"osg::Node", "CullingActive", "bool"},
        {"osg::Node", "StateSet", "osg::StateSet *"},
        {"osg::Node", "InitialBound", "osg::BoundingSphere"},
        {"osg::Drawable", "InitialBound", "osg::BoundingBox"},
        {"osg::LineStipple", "Pattern", "unsigned short"},
        {"osg::LineStipple", "Factor", "int"},
        {"osg::Camera", "DrawBuffer", "GLenum"},
        {"osg::Camera", "ClearColor", "osg::Vec4f"},
        {"osg::Camera", "ClearDepth", "double"},
        {"osg::Camera", "ProjectionMatrix", "osg::Matrixd"},
        {"osg::Texture", "BorderColor", "osg::Vec4d"},
        {"osg::Texture", "MaxAnisotropy", "float"},
        {"osg::Texture2D", "Image", "osg::Image *"},
        {"osg::PositionAttitudeTransform", "Attitude", "osg::Quat"},
        {"osg::PositionAttitudeTransform", "Position", "osg::Vec3d"},
        {"osg::MatrixfValueObject", "Value", "osg::Matrixf"},
        {"osg::PlaneValueObject", "Value", "osg::Plane"},
        {"osgShadow::ShadowMap", "TextureSize", "osg::Vec2s"},
        {"osgText::TextBase", "Text", "osgText::String"},
        {"osgText::TextBase", "Position", "osg::Vec3f"},
        {"osgParticle::RadialShooter", "ThetaRange", "osgParticle::range< float >"},
        {"osgParticle::RadialShooter", "InitialRotationalSpeedRange", "osgParticle::range< osg::Vec3 >"},
        {"osg::Material", "ColorMode", "osg::Material::ColorMode"},
        {"osgFX::MultiTextureControl", "TextureWeights", "osg::FloatArray *"},
    };
    // A wrong type name is reported and the loop goes on, while a missing property throws and ends
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(property(c.type, c.property).getPropertyType().getQualifiedName(), c.propertyType)
            << c.type << "::" << c.property;
}

TEST_F(TypeLookup, ArrayAndIndexedPropertiesDescribeTheirItemsAndIndices)
{
    const PropertyInfo& children = property("osg::Group", "Children");
    EXPECT_TRUE(children.isArray());
    // For an array the property type is that of one item, not of the container.
    EXPECT_EQ(children.getPropertyType().getQualifiedName(), "osg::Node *");
    EXPECT_TRUE(children.canSet());
    // OSG keeps the parent list itself as children are added and removed, so it can be read but
    // not written.
    EXPECT_FALSE(property("osg::Node", "Parents").canSet());
    EXPECT_EQ(property("osg::StateSet", "Parents").getPropertyType().getQualifiedName(), "osg::Node *");
    EXPECT_EQ(property("osg::Geode", "Drawables").getPropertyType().getQualifiedName(), "osg::Drawable *");
    EXPECT_EQ(property("osg::Texture", "Images").getPropertyType().getQualifiedName(), "osg::Image *");
    EXPECT_EQ(property("osg::Vec3Array", "vector").getPropertyType().getQualifiedName(), "osg::Vec3f");
    EXPECT_EQ(property("osg::Geometry", "PrimitiveSetList").getPropertyType().getQualifiedName(), "osg::PrimitiveSet *");
    EXPECT_TRUE(property("osg::Switch", "ValueList").isArray());

    const PropertyInfo& diffuse = property("osg::Material", "Diffuse");
    ASSERT_TRUE(diffuse.isIndexed());
    // Has to hold before front() is called on the index parameters below.
    ASSERT_EQ(diffuse.getNumIndices(), 1);
    const Type& face = diffuse.getIndexParameters().front()->getParameterType();
    EXPECT_EQ(face.getQualifiedName(), "osg::Material::Face");
    // The keys are OpenGL's own constants, GL_FRONT being 1028 and GL_BACK 1029, so an index is
    // such a value and not 0, 1 or 2.
    const std::map<int, std::string> faces{
        {GL_FRONT, "FRONT"}, {GL_BACK, "BACK"}, {GL_FRONT_AND_BACK, "FRONT_AND_BACK"}};
    EXPECT_EQ(face.getEnumLabels(), faces);
    EXPECT_EQ(property("osg::Material", "Shininess").getPropertyType().getQualifiedName(), "float");

    // Two enumerations meet in one property: the property type is the value stored, the parameter
    // type is what selects it.
    const PropertyInfo& wrap = property("osg::Texture", "Wrap");
    EXPECT_EQ(wrap.getPropertyType().getQualifiedName(), "osg::Texture::WrapMode");
    EXPECT_EQ(wrap.getIndexParameters().front()->getParameterType().getQualifiedName(), "osg::Texture::WrapParameter");
    const PropertyInfo& filter = property("osg::Texture", "Filter");
    EXPECT_EQ(filter.getPropertyType().getQualifiedName(), "osg::Texture::FilterMode");
    EXPECT_EQ(filter.getIndexParameters().front()->getParameterType().getQualifiedName(),
              "osg::Texture::FilterParameter");

    // A mode index is any GL mode: no enumeration to list.
    const PropertyInfo& mode = property("osg::StateSet", "Mode");
    const Type& modeIndex = mode.getIndexParameters().front()->getParameterType();
    EXPECT_EQ(modeIndex.getQualifiedName(), "GLenum");
    EXPECT_FALSE(modeIndex.isEnum());
    // A mode's value combines bits such as ON and OVERRIDE, so it is a plain number too.
    EXPECT_EQ(mode.getPropertyType().getQualifiedName(), "unsigned int");
}

TEST_F(TypeLookup, EveryClassOfOsgDBsWrappersIsAType)
{
    const auto& wrappers = osgDB::Registry::instance()->getObjectWrapperManager()->getWrapperMap();
    // Without a lower bound the loop below would pass on an empty map.
    EXPECT_GT(wrappers.size(), 400u);
    for (const auto& wrapper : wrappers)
        EXPECT_TRUE(Reflection::getType(wrapper.first).isClass()) << wrapper.first;
    // The loop above only sees wrappers that are present, so a library whose wrappers never loaded
    // would go unnoticed; naming a class from each of these libraries catches that.
    for (const char* name : {"osgText::Text", "osgParticle::ParticleSystem", "osgSim::DOFTransform", "osgFX::Outline",
                             "osgShadow::ShadowedScene", "osgAnimation::Bone", "osgTerrain::TerrainTile",
                             "osgVolume::VolumeTile", "osgManipulator::TranslateAxisDragger"})
        EXPECT_TRUE(Reflection::getType(name).isClass()) << name;
    // Strictly more, because atomic, enumeration and pointer types are listed beside the classes.
    EXPECT_GT(Reflection::getTypes().size(), wrappers.size());
}

TEST_F(TypeLookup, ObjectsAreFoundByTheirDynamicType)
{
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    EXPECT_EQ(Reflection::getObjectType(vertices.get()).getQualifiedName(), "osg::Vec3Array");

    // A class of our own that keeps its base's META name is reflected as that base.
    struct PlainGroup : public osg::Group
    {
    };
    osg::ref_ptr<osg::Group> group = new PlainGroup;
    EXPECT_EQ(Reflection::getObjectType(group.get()).getQualifiedName(), "osg::Group");
    // A null object gives the undefined type, so callers can test the result instead of the
    // pointer.
    EXPECT_FALSE(Reflection::getObjectType(nullptr).isDefined());
}

TEST_F(TypeLookup, CreatesInstancesOfConcreteClasses)
{
    for (const char* name : {"osg::MatrixTransform", "osg::Material", "osg::Texture2D"})
    {
        const Type& type = Reflection::getType(name);
        EXPECT_FALSE(type.isAbstract()) << name;
        Value instance = type.createInstance();
        ASSERT_TRUE(instance.isPointer()) << name;
        // A created object is held by pointer: getType() describes that pointer, getInstanceType()
        // the object behind it.
        EXPECT_EQ(&instance.getType(), &type.getPointerType());
        EXPECT_EQ(&instance.getInstanceType(), &type) << name;
        EXPECT_NE(instance.getReferenced(), nullptr);
    }
    Value transform = Reflection::getType("osg::MatrixTransform").createInstance();
    EXPECT_NE(variant_cast<osg::MatrixTransform*>(transform), nullptr);

    const Type& texture = Reflection::getType("osg::Texture");
    // osg::Texture has pure virtual functions, so there is nothing to create, and the refusal is
    // the layer's own Exception.
    EXPECT_TRUE(texture.isAbstract());
    EXPECT_THROW(texture.createInstance(), Exception);
    EXPECT_THROW(Reflection::getType("osg::NoSuchNode").createInstance(), Exception);

    // A value type comes back as the value itself, not a pointer; a default Vec3f is (0, 0, 0).
    EXPECT_EQ(variant_cast<osg::Vec3f>(Reflection::getType("osg::Vec3f").createInstance()), osg::Vec3f());
}

TEST_F(TypeLookup, ACreatedInstanceLivesAsLongAsItsValue)
{
    // An observer does not count as an owner, so it can tell when the object dies without keeping
    // it alive.
    osg::observer_ptr<osg::Referenced> watch;
    {
        Value instance = Reflection::getType("osg::Geode").createInstance();
        watch = instance.getReferenced();
        Value copy = instance;
        // Drops the first owner while the copy remains: the object must survive this and die only
        // when the copy leaves the block.
        instance = Value();
        EXPECT_TRUE(watch.valid());
    }
    EXPECT_FALSE(watch.valid());

    osg::ref_ptr<osg::Referenced> kept;
    {
        Value instance = Reflection::getType("osg::Geode").createInstance();
        kept = instance.getReferenced();
    }
    // The Value and kept both owned the object inside the block, and the Value gave up its share
    // at the end. A count of 2 would mean that creation left a reference nobody releases.
    EXPECT_EQ(kept->referenceCount(), 1);
}
