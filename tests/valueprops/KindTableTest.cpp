// Every value kind, through the functions the inspector uses: the row it
// makes, the class name it reports, its payload, children and descriptor.
#include "GridFixture.h"

#include "valueprops/OsgValueProperties.h"
#include "valueprops/wxOsgValueTypeRegistry.h"

namespace {

// One value kind: the C++ type name it is looked up by, the kind name, and the child count with
// the first and last child labels, which together pin the layout of the row.
struct KindCase
{
    const char* type;
    const char* kind;
    unsigned children;
    const char* firstChild;
    const char* lastChild;
};

// Compound kinds list their parts one after another with a prefix: a range of osg::Vec4 has two
// ends of four components, so eight children from Min.X to Max.W.
const KindCase kindCases[] = {
    {"osg::Vec2", "OsgVec2", 2, "X", "Y"},
    {"osg::Vec2b", "OsgVec2b", 2, "X", "Y"},
    {"osg::Vec2d", "OsgVec2d", 2, "X", "Y"},
    {"osg::Vec2f", "OsgVec2f", 2, "X", "Y"},
    {"osg::Vec2s", "OsgVec2s", 2, "X", "Y"},
    {"osg::Vec3", "OsgVec3", 3, "X", "Z"},
    {"osg::Vec3b", "OsgVec3b", 3, "X", "Z"},
    {"osg::Vec3d", "OsgVec3d", 3, "X", "Z"},
    {"osg::Vec3f", "OsgVec3f", 3, "X", "Z"},
    {"osg::Vec3s", "OsgVec3s", 3, "X", "Z"},
    {"osg::Vec4", "OsgVec4", 4, "X", "W"},
    {"osg::Vec4b", "OsgVec4b", 4, "X", "W"},
    {"osg::Vec4d", "OsgVec4d", 4, "X", "W"},
    {"osg::Vec4f", "OsgVec4f", 4, "X", "W"},
    {"osg::Vec4s", "OsgVec4s", 4, "X", "W"},
    {"osg::Vec4ub", "OsgVec4ub", 4, "X", "W"},
    {"osg::Quat", "OsgQuat", 4, "X", "W"},
    {"osg::Matrix", "OsgMatrix", 16, "[0][0]", "[3][3]"},
    {"osg::Matrixd", "OsgMatrixd", 16, "[0][0]", "[3][3]"},
    {"osg::Matrixf", "OsgMatrixf", 16, "[0][0]", "[3][3]"},
    {"osg::BoundingSphere", "OsgBoundingSphere", 4, "Center.X", "Radius"},
    {"osg::BoundingBox", "OsgBoundingBox", 6, "Min.X", "Max.Z"},
    {"osg::Plane", "OsgPlane", 4, "Normal.X", "Distance"},
    {"osgParticle::range< float >", "OsgParticleRangef", 2, "Min", "Max"},
    {"osgParticle::range< osg::Vec2 >", "OsgParticleRangev2", 4, "Min.X", "Max.Y"},
    {"osgParticle::range< osg::Vec3 >", "OsgParticleRangev3", 6, "Min.X", "Max.Z"},
    {"osgParticle::range< osg::Vec4 >", "OsgParticleRangev4", 8, "Min.X", "Max.W"},
};

} // namespace

using KindTableTest = GridFixture;

// Follows each kind from its type name to a row and then to its descriptor. The order matters: the
// descriptor is looked up after the row was made, as making the first row of a kind is what
// registers it.
TEST_F(KindTableTest, EveryKindMakesItsRowWithPayloadChildrenAndDescriptor)
{
    for (const KindCase& c : kindCases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(osgValueKindOfType(c.type), c.kind);
        wxPGProperty* property = createOsgValueProperty(c.kind, c.kind);
        ASSERT_NE(property, nullptr);
        append(property);
        // The class name is built from the kind, so OsgVec2 is reported as wxOsgVec2Property.
        EXPECT_EQ(osgPropertyClassName(property), wxString("wx") + c.kind + "Property");
        EXPECT_EQ(property->GetValue().GetType(), c.kind);
        EXPECT_EQ(property->GetLabel(), c.kind);
        EXPECT_EQ(property->GetBaseName(), c.kind);
        ASSERT_EQ(property->GetChildCount(), c.children);
        EXPECT_EQ(property->Item(0)->GetLabel(), c.firstChild);
        EXPECT_EQ(property->Item(c.children - 1)->GetLabel(), c.lastChild);
        EXPECT_EQ(property->Item(c.children - 1)->GetBaseName(), c.lastChild);
        // The first child is a float row for byte and short kinds too, so the conversion to the
        // component type happens in the parent and not in the child.
        EXPECT_EQ(osgPropertyClassName(property->Item(0)), "wxFloatProperty");

        const wxOsgValueType* type = wxOsgValueTypeRegistry::instance().find(c.kind);
        ASSERT_NE(type, nullptr) << "registered by the first row of the kind";
        EXPECT_EQ(type->GetTypeName(), c.kind);
        EXPECT_TRUE(type->GetDefaultValue() == property->GetValue()) << "a row made without value holds the default";
        wxPGProperty* generated = type->GenerateProperty("other", "otherName");
        EXPECT_EQ(osgPropertyClassName(generated), osgPropertyClassName(property));
        EXPECT_EQ(generated->GetBaseName(), "otherName");
        // The generated row was never appended to a grid, so the test owns it and has to delete
        // it.
        delete generated;
    }
}

TEST_F(KindTableTest, DefaultValuesOfTheOddKinds)
{
    // Starts at a value other than the expected default, so a read that wrote nothing could not
    // pass. The scaled matrix below serves the same purpose.
    osg::Quat quat(1.0, 1.0, 1.0, 1.0);
    EXPECT_TRUE(getOsgValue(append(createOsgValueProperty("OsgQuat", "q"))->GetValue(), quat));
    EXPECT_EQ(quat, osg::Quat(0.0, 0.0, 0.0, 1.0));

    osg::Matrixd matrix(osg::Matrixd::scale(3.0, 3.0, 3.0));
    EXPECT_TRUE(getOsgValue(append(createOsgValueProperty("OsgMatrixf", "m"))->GetValue(), matrix));
    EXPECT_TRUE(matrix.isIdentity());

    // A default osg::BoundingSphere has radius -1 and a default osg::BoundingBox has its minimum
    // above its maximum, both meaning empty. Rows made without value must show plain zeros
    // instead.
    wxPGProperty* sphere = append(createOsgValueProperty("OsgBoundingSphere", "s"));
    EXPECT_EQ(shownText(sphere), "0; 0; 0; 0");
    wxPGProperty* box = append(createOsgValueProperty("OsgBoundingBox", "b"));
    EXPECT_EQ(shownText(box), "0; 0; 0; 0; 0; 0");
}

TEST_F(KindTableTest, CreateWithAValueAndThroughTheDescriptor)
{
    // The payload comes from the OsgVec3d kind but stores osg::Vec3d, which OsgVec3 stores too, so
    // it is accepted. What counts is the stored type and not the kind's name.
    wxPGProperty* property =
        append(createOsgValueProperty("OsgVec3", "pos", wxOsgVec3dPropertyClass::makeVariant(osg::Vec3d(1, 2, 3))));
    EXPECT_EQ(shownText(property), "1; 2; 3") << "any payload storing the kind's type";

    const wxOsgValueType* type = wxOsgValueTypeRegistry::instance().find("OsgVec3");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->SetValueFromVariant(property, wxOsgVec3PropertyClass::makeVariant(osg::Vec3d(4, 5, 6))));
    EXPECT_EQ(shownText(property), "4; 5; 6");
    EXPECT_EQ(property->Item(2)->GetValueAsString(), "6");
    // Here the stored type is osg::Vec3f. Nothing is converted: the call returns false and the row
    // keeps 4, 5, 6.
    EXPECT_FALSE(type->SetValueFromVariant(property, wxOsgVec3fPropertyClass::makeVariant(osg::Vec3f(7, 8, 9))));
    EXPECT_EQ(shownText(property), "4; 5; 6") << "a payload of another type is refused";

    // An unknown kind yields a null row and an unknown type name an empty kind, so callers have to
    // check both before use. The trailing blank alone is enough to make the second name unknown.
    EXPECT_EQ(createOsgValueProperty("OsgNoSuchKind", "x"), nullptr);
    EXPECT_EQ(osgValueKindOfType("osg::Vec3 "), "") << "names are compared whole";
}
