// Boxing values, converting them through the layer, and pointers that keep
// answering for the dynamic type of their object.

#include <osgIntrospection/Reflection.h>

#include <gtest/gtest.h>

#include <osg/BoundingSphere>
#include <osg/Geode>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/StateSet>
#include <osgText/String>

#include <functional>

using namespace osgIntrospection;

namespace {

// Checks how a Value boxes C++ data and how that data is carried over to another type.
// variant_cast names its target as a C++ type, while convertTo takes a Type looked up by its
// qualified name, and the tests go through both. A conversion that cannot be made is expected to
// raise Exception, while tryConvertTo answers with an empty Value. The pointer tests keep apart
// the declared type of a boxed pointer and the type of the object behind it.
class Values : public ::testing::Test
{
protected:
    // Runs before the first test of the suite, so the lookups by name find the registry filled.
    static void SetUpTestSuite() { Reflection::initialize(); }
};

} // namespace

TEST_F(Values, ConvertsBetweenTheTypesReadingAndWritingNeed)
{
    // The numbers are picked to expose a wrong path: 200 fits an unsigned char but not a signed
    // one, 70000 does not fit 16 bits, and 65535 would come out as -1 if its bits were read as
    // signed.
    const struct
    {
        const char* what;
        // Converts and compares in one call, so rows with unrelated source and target types share
        // a single signature.
        std::function<bool()> converts;
    } cases[] = {
        {"Vec3f to Vec3d", [] { return variant_cast<osg::Vec3d>(Value(osg::Vec3f(1, 2, 3))) == osg::Vec3d(1, 2, 3); }},
        {"Vec3d to Vec3f", [] { return variant_cast<osg::Vec3f>(Value(osg::Vec3d(1, 2, 3))) == osg::Vec3f(1, 2, 3); }},
        {"Vec3b to Vec3d", [] { return variant_cast<osg::Vec3d>(Value(osg::Vec3b(1, -2, 3))) == osg::Vec3d(1, -2, 3); }},
        {"Vec3d to Vec3b", [] { return variant_cast<osg::Vec3b>(Value(osg::Vec3d(1, -2, 3))) == osg::Vec3b(1, -2, 3); }},
        {"Vec2f to Vec2d", [] { return variant_cast<osg::Vec2d>(Value(osg::Vec2f(1, 2))) == osg::Vec2d(1, 2); }},
        {"Vec4d to Vec4f", [] { return variant_cast<osg::Vec4f>(Value(osg::Vec4d(1, 2, 3, 4))) == osg::Vec4f(1, 2, 3, 4); }},
        {"Vec4s to Vec4d", [] { return variant_cast<osg::Vec4d>(Value(osg::Vec4s(1, 2, 3, 4))) == osg::Vec4d(1, 2, 3, 4); }},
        {"Matrixf to Matrixd",
         [] { return variant_cast<osg::Matrixd>(Value(osg::Matrixf::translate(1, 2, 3))) == osg::Matrixd::translate(1, 2, 3); }},
        {"Matrixd to Matrixf",
         [] { return variant_cast<osg::Matrixf>(Value(osg::Matrixd::scale(2, 3, 4))) == osg::Matrixf::scale(2, 3, 4); }},
        {"int to unsigned char", [] { return variant_cast<unsigned char>(Value(200)) == 200; }},
        {"long to short", [] { return variant_cast<short>(Value(-3L)) == -3; }},
        {"long to unsigned int", [] { return variant_cast<unsigned int>(Value(70000L)) == 70000u; }},
        {"unsigned short to long long", [] { return variant_cast<long long>(Value((unsigned short)65535)) == 65535; }},
        {"bool to int", [] { return variant_cast<int>(Value(true)) == 1; }},
        {"int to bool", [] { return variant_cast<bool>(Value(2)) && !variant_cast<bool>(Value(0)); }},
        {"double to float", [] { return variant_cast<float>(Value(0.5)) == 0.5f; }},
        {"int to double", [] { return variant_cast<double>(Value(3)) == 3.0; }},
        {"enum to int", [] { return variant_cast<int>(Value(osg::Material::BACK)) == GL_BACK; }},
        {"int to enum", [] { return variant_cast<osg::Material::Face>(Value(int(GL_BACK))) == osg::Material::BACK; }},
        {"bounding sphere of doubles",
         [] {
             osg::BoundingSphere sphere = variant_cast<osg::BoundingSphere>(Value(osg::BoundingSphered(osg::Vec3d(1, 2, 3), 4)));
             return sphere.center() == osg::Vec3f(1, 2, 3) && sphere.radius() == 4.0f;
         }},
        {"string to text string",
         [] { return variant_cast<osgText::String>(Value(std::string("abc"))).createUTF8EncodedString() == "abc"; }},
        {"C string to string", [] { return variant_cast<std::string>(Value("abc")) == "abc"; }},
    };
    for (const auto& c : cases)
    {
        // Starts as false so that a row that throws fails both checks, while a wrong value fails
        // just the second. Neither check is fatal, so the remaining rows still run.
        bool converted = false;
        EXPECT_NO_THROW(converted = c.converts()) << c.what;
        EXPECT_TRUE(converted) << c.what;
    }
}

TEST_F(Values, ConvertsToReflectedTypesByName)
{
    // The int 1 takes on the enumeration's type but keeps its number, so it reads back both as 1
    // and as ABSOLUTE_RF.
    Value enumerated = Value(1).convertTo(Reflection::getType("osg::Transform::ReferenceFrame"));
    EXPECT_EQ(enumerated.getType().getQualifiedName(), "osg::Transform::ReferenceFrame");
    EXPECT_EQ(variant_cast<int>(enumerated), 1);
    EXPECT_EQ(variant_cast<osg::Transform::ReferenceFrame>(enumerated), osg::Transform::ABSOLUTE_RF);

    // To the compiler GLenum is just another name for unsigned int, so the Value has to carry the
    // reflected name itself. Converting on to "unsigned int" drops that name again.
    Value glEnum = Value(GL_LIGHTING).convertTo(Reflection::getType("GLenum"));
    EXPECT_EQ(glEnum.getType().getQualifiedName(), "GLenum");
    EXPECT_EQ(variant_cast<unsigned int>(glEnum), unsigned(GL_LIGHTING));
    EXPECT_EQ(glEnum.convertTo(Reflection::getType("unsigned int")).getType().getQualifiedName(), "unsigned int");

    Value vector = Value(osg::Vec3f(1, 2, 3)).convertTo(Reflection::getType("osg::Vec3d"));
    EXPECT_EQ(vector.getType().getQualifiedName(), "osg::Vec3d");
}

TEST_F(Values, AFailedConversionRaisesTheLayersError)
{
    // Text that looks like three numbers is still not parsed into a vector by a cast.
    EXPECT_THROW(variant_cast<osg::Vec3f>(Value(std::string("1 2 3"))), Exception);
    // 2.5 has no int equal to it, and the cast must throw rather than cut it down to 2.
    EXPECT_THROW(variant_cast<int>(Value(2.5)), Exception);
    EXPECT_THROW(variant_cast<osg::Matrixd>(Value(osg::Vec3f())), Exception);
    EXPECT_THROW(variant_cast<int>(Value()), Exception);
    // The lookup sits inside the macro too, so an Exception from getType counts as much as one
    // from convertTo.
    EXPECT_THROW(Value(1).convertTo(Reflection::getType("osg::NoSuchType")), Exception);
    EXPECT_THROW(Value(osg::Vec3f()).convertTo(Reflection::getType("osg::Node *")), Exception);
    EXPECT_TRUE(Value(std::string()).tryConvertTo(Reflection::getType("osg::Vec3f")).isEmpty());
    // Written out instead of using EXPECT_THROW because the message is examined as well: it has to
    // name the target type, while the rest of its wording stays free.
    try
    {
        variant_cast<osg::Vec3f>(Value(std::string("x")));
        FAIL() << "no exception";
    }
    catch (const Exception& error)
    {
        EXPECT_NE(std::string(error.what()).find("osg::Vec3f"), std::string::npos) << error.what();
    }
}

TEST_F(Values, APointerKeepsTheDynamicTypeOfItsObject)
{
    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
    // Boxed through its base on purpose: the static type is osg::Referenced, so MatrixTransform
    // can be found only by asking the object.
    osg::Referenced* asReferenced = transform.get();
    Value pointer(asReferenced);

    EXPECT_TRUE(pointer.isPointer());
    EXPECT_FALSE(pointer.isNullPointer());
    EXPECT_EQ(pointer.getType().getQualifiedName(), "osg::Referenced *");
    EXPECT_EQ(pointer.getInstanceType().getQualifiedName(), "osg::MatrixTransform");
    EXPECT_EQ(pointer.getReferenced(), asReferenced);
    EXPECT_EQ(pointer.getAddress(), static_cast<const void*>(asReferenced));

    // A cast down from Referenced works because the check is made against the object, not the
    // declared type. An unrelated class such as Geode throws instead of giving null.
    EXPECT_EQ(variant_cast<osg::Transform*>(pointer), transform.get());
    EXPECT_EQ(variant_cast<osg::Object*>(pointer), transform.get());
    EXPECT_THROW(variant_cast<osg::Geode*>(pointer), Exception);

    // Converting changes the declared type to the requested one; the object behind it stays the
    // same.
    Value asGroup = pointer.convertTo(Reflection::getType("osg::Group *"));
    EXPECT_EQ(asGroup.getType().getQualifiedName(), "osg::Group *");
    EXPECT_EQ(asGroup.getReferenced(), asReferenced);
    EXPECT_THROW(pointer.convertTo(Reflection::getType("osg::Geode *")), Exception);
    EXPECT_THROW(pointer.convertTo(Reflection::getType("osg::StateSet *")), Exception);

    // It serves as the instance for properties of every class it is.
    for (const char* typeName : {"osg::MatrixTransform", "osg::Transform", "osg::Node", "osg::Object"})
    {
        for (const PropertyInfo* property : Reflection::getType(typeName).getProperties())
        {
            // Simple readable properties need nothing but the instance, so they can be read
            // blindly in a loop.
            if (property->isSimple() && property->canGet())
            {
                // The pointer is still declared as osg::Referenced *, so getValue has to reach the
                // right class from the object by itself.
                EXPECT_NO_THROW(property->getValue(pointer)) << typeName << "::" << property->getName();
            }
        }
    }
}

TEST_F(Values, NullAndRawPointersAreToldApart)
{
    osg::Node* nothing = nullptr;
    // A null pointer is not an empty Value: it keeps its declared type and casts to nullptr
    // without an exception.
    Value null(nothing);
    EXPECT_TRUE(null.isNullPointer());
    EXPECT_EQ(null.getType().getQualifiedName(), "osg::Node *");
    EXPECT_EQ(variant_cast<osg::Node*>(null), nullptr);
    // With no object to examine, even a conversion down to a derived class succeeds and stays
    // null.
    EXPECT_TRUE(null.convertTo(Reflection::getType("osg::Group *")).isNullPointer());

    float data[4] = {0, 1, 2, 3};
    // A pointer to plain floats has an address but no Referenced behind it, so it casts to const
    // void* and is refused as a node.
    Value raw(&data[0]);
    EXPECT_TRUE(raw.isPointer());
    EXPECT_EQ(raw.getAddress(), static_cast<const void*>(&data[0]));
    EXPECT_EQ(raw.getReferenced(), nullptr);
    EXPECT_EQ(variant_cast<const void*>(raw), static_cast<const void*>(&data[0]));
    EXPECT_THROW(raw.convertTo(Reflection::getType("osg::Node *")), Exception);

    EXPECT_TRUE(Value(nullptr).isNullPointer());
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    // A ref_ptr is boxed as the plain pointer it holds, so its type reads "osg::Geode *".
    Value fromReferencePointer(geode);
    EXPECT_EQ(fromReferencePointer.getReferenced(), geode.get());
    EXPECT_EQ(fromReferencePointer.getType().getQualifiedName(), "osg::Geode *");

    EXPECT_FALSE(Value(3).isPointer());
    // Asking a non-pointer for its address gives null rather than an exception.
    EXPECT_EQ(Value(3).getAddress(), nullptr);
    EXPECT_TRUE(Value().isEmpty());
}

TEST_F(Values, CopiesAreIndependent)
{
    Value original(osg::Vec3f(1, 2, 3));
    Value copy = original;
    // The original gets a value of another type, so storage shared with the copy would show up in
    // the copy's type as well as its contents.
    original = Value(std::string("other"));
    EXPECT_EQ(variant_cast<osg::Vec3f>(copy), osg::Vec3f(1, 2, 3));
    EXPECT_EQ(copy.getType().getQualifiedName(), "osg::Vec3f");
}
