// Every reflected value type of the table, as the inspector uses it: the row
// made from a value of the type, a text typed into it, the value written back
// from the row and a row made again from what was written.
#include "GridFixture.h"

#include "valueprops/OsgValueProperties.h"
#include "valueprops/ValueKindTable.h"

#include <osg/BoundingBox>
#include <osg/BoundingSphere>
#include <osg/Matrixd>
#include <osg/Matrixf>
#include <osg/Plane>
#include <osg/Quat>
#include <osg/Vec2b>
#include <osg/Vec2d>
#include <osg/Vec2f>
#include <osg/Vec2s>
#include <osg/Vec3b>
#include <osg/Vec3d>
#include <osg/Vec3f>
#include <osg/Vec3s>
#include <osg/Vec4b>
#include <osg/Vec4d>
#include <osg/Vec4f>
#include <osg/Vec4s>
#include <osg/Vec4ub>
#include <osgParticle/range>
#include <osgText/String>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using osgIntrospection::Value;
using valueprops::ValueClass;

namespace {

// One line of the table below. It is filled by position in a braced list, so a member added or
// moved here has to be added or moved in each entry of typeCases() as well.
struct TypeCase
{
    // Looked up as it stands, so its spelling must match the reflected name exactly, down to the
    // spaces in "osgParticle::range< float >".
    const char* type;
    Value value;            // a value of the type, as reflection reads it
    ValueClass valueClass;
    // Compared for integers only; the `true` that the floating types carry is not checked.
    bool isSigned;          // integers only
    // Compared for each case, integer or not, so types of the other classes list 0.
    unsigned width;         // bytes; integers and floating types only
    const char* className;  // of the row
    // Names how the row holds the value, which need not be the C++ type: a char and an int both
    // sit in a "long". For OSG types it is also the name expected from osgValueKindOfType().
    const char* variant;    // the type of the row's variant
    // Numbers are expected in their short form. 0.1f widened to double is 0.10000000149011612, yet
    // the `float` row has to show 0.1.
    const char* shown;      // the row's text for `value`
    // Written the way the row itself would format it, for example "1e+300", because the test
    // expects to read the very same text back after typing.
    const char* typed;      // a text typed into the row; null where none is typed
    // Equals `typed` where something is typed. For bool, where nothing is, it equals `shown`.
    const char* again;      // the text of a row made from what the row writes back
    // Points at a typeid object, which lives as long as the program, so the pointer stays valid.
    // The stored type may differ from the one read: an osg::Matrixf value is expected back as
    // osg::Matrixd.
    const std::type_info* stored; // what the row writes back
};

// Many values sit at the limits of their type, so a lost sign or a cut width becomes visible. The
// unsigned int 4294967295 would show as -1 if it went through a signed 32-bit number, and the char
// -128 as 128 if its sign were dropped. Lowest values are written as in -2147483647 - 1, because
// 2147483648 itself does not fit an int.
std::vector<TypeCase> typeCases()
{
    using C = ValueClass;
    // Shared by the three matrix types, whose rows differ in class and variant but not in text.
    // Elements are listed row by row, so translate(1, 2, 3) shows up in the last four as 1; 2; 3;
    // 1.
    const char* matrix = "1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 1; 2; 3; 1";
    // Differs from the matrix above only in the translation, so exactly three of the sixteen
    // elements change when it is typed.
    const char* typedMatrix = "1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 4; 5; 6; 1";
    // The expectations hold where long has 64 bits and long double takes 16 bytes: "long int" has
    // width 8, and 9223372036854775807 fits the variant "long". Only 64-bit unsigned values need
    // "ulonglong", as 18446744073709551615 is beyond a signed 64-bit number, while 4294967295
    // still fits. Aliases such as GLenum and GLuint have entries of their own although both are
    // unsigned int, since the lookup goes by name.
    return {
        {"bool", Value(true), C::Boolean, false, 0, "wxBoolProperty", "bool", "True", nullptr, "True", &typeid(bool)},
        {"char", Value(static_cast<char>(-128)), C::Integer, true, 1, "wxIntProperty", "long", "-128", "127", "127",
         &typeid(char)},
        {"signed char", Value(static_cast<signed char>(-128)), C::Integer, true, 1, "wxIntProperty", "long", "-128",
         "127", "127", &typeid(signed char)},
        {"GLbyte", Value(static_cast<char>(-5)), C::Integer, true, 1, "wxIntProperty", "long", "-5", "-100", "-100",
         &typeid(char)},
        {"unsigned char", Value(static_cast<unsigned char>(255)), C::Integer, false, 1, "wxUIntProperty", "long",
         "255", "200", "200", &typeid(unsigned char)},
        {"GLboolean", Value(static_cast<unsigned char>(1)), C::Integer, false, 1, "wxUIntProperty", "long", "1", "0",
         "0", &typeid(unsigned char)},
        {"GLubyte", Value(static_cast<unsigned char>(128)), C::Integer, false, 1, "wxUIntProperty", "long", "128",
         "255", "255", &typeid(unsigned char)},
        {"short", Value(static_cast<short>(-32768)), C::Integer, true, 2, "wxIntProperty", "long", "-32768", "32767",
         "32767", &typeid(short)},
        {"short int", Value(static_cast<short>(-300)), C::Integer, true, 2, "wxIntProperty", "long", "-300", "-32768",
         "-32768", &typeid(short)},
        {"GLshort", Value(static_cast<short>(7)), C::Integer, true, 2, "wxIntProperty", "long", "7", "-7", "-7",
         &typeid(short)},
        {"GLushort", Value(static_cast<unsigned short>(65535)), C::Integer, false, 2, "wxUIntProperty", "long",
         "65535", "40000", "40000", &typeid(unsigned short)},
        {"unsigned short", Value(static_cast<unsigned short>(40000)), C::Integer, false, 2, "wxUIntProperty", "long",
         "40000", "65535", "65535", &typeid(unsigned short)},
        {"int", Value(-2147483647 - 1), C::Integer, true, 4, "wxIntProperty", "long", "-2147483648", "2147483647",
         "2147483647", &typeid(int)},
        {"GLint", Value(-1), C::Integer, true, 4, "wxIntProperty", "long", "-1", "-2147483648", "-2147483648",
         &typeid(int)},
        {"GLsizei", Value(64), C::Integer, true, 4, "wxIntProperty", "long", "64", "128", "128", &typeid(int)},
        {"unsigned int", Value(4294967295u), C::Integer, false, 4, "wxUIntProperty", "long", "4294967295",
         "2147483648", "2147483648", &typeid(unsigned int)},
        {"GLenum", Value(0x8B31u), C::Integer, false, 4, "wxUIntProperty", "long", "35633", "4294967295",
         "4294967295", &typeid(unsigned int)},
        {"GLbitfield", Value(0x4100u), C::Integer, false, 4, "wxUIntProperty", "long", "16640", "256", "256",
         &typeid(unsigned int)},
        {"GLuint", Value(4000000000u), C::Integer, false, 4, "wxUIntProperty", "long", "4000000000", "3", "3",
         &typeid(unsigned int)},
        {"osg::UByte4", Value(0xFF00FF00u), C::Integer, false, 4, "wxUIntProperty", "long", "4278255360", "255",
         "255", &typeid(unsigned int)},
        {"long int", Value(-9223372036854775807L - 1), C::Integer, true, 8, "wxIntProperty", "long",
         "-9223372036854775808", "9223372036854775807", "9223372036854775807", &typeid(long)},
        {"unsigned long int", Value(18446744073709551615UL), C::Integer, false, 8, "wxUIntProperty", "ulonglong",
         "18446744073709551615", "9223372036854775808", "9223372036854775808", &typeid(unsigned long)},
        {"long long int", Value(9223372036854775807LL), C::Integer, true, 8, "wxIntProperty", "long",
         "9223372036854775807", "-9223372036854775808", "-9223372036854775808", &typeid(long long)},
        {"unsigned long long int", Value(18446744073709551615ULL), C::Integer, false, 8, "wxUIntProperty",
         "ulonglong", "18446744073709551615", "12345678901234567890", "12345678901234567890",
         &typeid(unsigned long long)},
        {"float", Value(0.1f), C::Floating, true, 4, "wxFloatProperty", "double", "0.1", "-2.5", "-2.5",
         &typeid(float)},
        {"GLfloat", Value(3.25f), C::Floating, true, 4, "wxFloatProperty", "double", "3.25", "0.3", "0.3",
         &typeid(float)},
        {"GLclampf", Value(0.5f), C::Floating, true, 4, "wxFloatProperty", "double", "0.5", "1", "1", &typeid(float)},
        {"double", Value(0.1), C::Floating, true, 8, "wxFloatProperty", "double", "0.1", "1e+300", "1e+300",
         &typeid(double)},
        {"GLdouble", Value(-7.5), C::Floating, true, 8, "wxFloatProperty", "double", "-7.5", "0.3", "0.3",
         &typeid(double)},
        {"GLclampd", Value(0.25), C::Floating, true, 8, "wxFloatProperty", "double", "0.25", "0", "0",
         &typeid(double)},
        {"long double", Value(static_cast<long double>(2.5)), C::Floating, true, 16, "wxFloatProperty", "double",
         "2.5", "-1.5", "-1.5", &typeid(long double)},
        {"std::string", Value(std::string("a scene")), C::Text, false, 0, "wxStringProperty", "string", "a scene",
         "another", "another", &typeid(std::string)},
        {"osg::Vec2", Value(osg::Vec2f(1.5f, -2)), C::OsgValue, false, 0, "wxOsgVec2Property", "OsgVec2", "1.5; -2",
         "3; 4", "3; 4", &typeid(osg::Vec2f)},
        {"osg::Vec2b", Value(osg::Vec2b(-128, 127)), C::OsgValue, false, 0, "wxOsgVec2bProperty", "OsgVec2b",
         "-128; 127", "1; -1", "1; -1", &typeid(osg::Vec2b)},
        {"osg::Vec2d", Value(osg::Vec2d(0.1, 2)), C::OsgValue, false, 0, "wxOsgVec2dProperty", "OsgVec2d", "0.1; 2",
         "5; 6", "5; 6", &typeid(osg::Vec2d)},
        {"osg::Vec2f", Value(osg::Vec2f(0.1f, 2)), C::OsgValue, false, 0, "wxOsgVec2fProperty", "OsgVec2f", "0.1; 2",
         "7; 8", "7; 8", &typeid(osg::Vec2f)},
        {"osg::Vec2s", Value(osg::Vec2s(-32768, 32767)), C::OsgValue, false, 0, "wxOsgVec2sProperty", "OsgVec2s",
         "-32768; 32767", "9; 10", "9; 10", &typeid(osg::Vec2s)},
        {"osg::Vec3", Value(osg::Vec3f(1.5f, 2, 3)), C::OsgValue, false, 0, "wxOsgVec3Property", "OsgVec3",
         "1.5; 2; 3", "4; 5; 6", "4; 5; 6", &typeid(osg::Vec3d)},
        {"osg::Vec3b", Value(osg::Vec3b(1, -2, 3)), C::OsgValue, false, 0, "wxOsgVec3bProperty", "OsgVec3b",
         "1; -2; 3", "4; -5; 6", "4; -5; 6", &typeid(osg::Vec3d)},
        {"osg::Vec3d", Value(osg::Vec3d(0.1, 2, 3)), C::OsgValue, false, 0, "wxOsgVec3dProperty", "OsgVec3d",
         "0.1; 2; 3", "7; 8; 9", "7; 8; 9", &typeid(osg::Vec3d)},
        {"osg::Vec3f", Value(osg::Vec3f(0.1f, 2, 3)), C::OsgValue, false, 0, "wxOsgVec3fProperty", "OsgVec3f",
         "0.1; 2; 3", "1; 1; 1", "1; 1; 1", &typeid(osg::Vec3f)},
        {"osg::Vec3s", Value(osg::Vec3s(-1, 0, 1)), C::OsgValue, false, 0, "wxOsgVec3sProperty", "OsgVec3s",
         "-1; 0; 1", "2; 2; 2", "2; 2; 2", &typeid(osg::Vec3s)},
        {"osg::Vec4", Value(osg::Vec4f(1, 0.5f, 0.25f, 1)), C::OsgValue, false, 0, "wxOsgVec4Property", "OsgVec4",
         "1; 0.5; 0.25; 1", "0; 0; 0; 1", "0; 0; 0; 1", &typeid(osg::Vec4f)},
        {"osg::Vec4b", Value(osg::Vec4b(1, 2, 3, -4)), C::OsgValue, false, 0, "wxOsgVec4bProperty", "OsgVec4b",
         "1; 2; 3; -4", "5; 6; 7; 8", "5; 6; 7; 8", &typeid(osg::Vec4b)},
        {"osg::Vec4d", Value(osg::Vec4d(0.1, 2, 3, 4)), C::OsgValue, false, 0, "wxOsgVec4dProperty", "OsgVec4d",
         "0.1; 2; 3; 4", "4; 3; 2; 1", "4; 3; 2; 1", &typeid(osg::Vec4d)},
        {"osg::Vec4f", Value(osg::Vec4f(0.1f, 2, 3, 4)), C::OsgValue, false, 0, "wxOsgVec4fProperty", "OsgVec4f",
         "0.1; 2; 3; 4", "1; 2; 3; 5", "1; 2; 3; 5", &typeid(osg::Vec4f)},
        {"osg::Vec4s", Value(osg::Vec4s(-1, 2, -3, 4)), C::OsgValue, false, 0, "wxOsgVec4sProperty", "OsgVec4s",
         "-1; 2; -3; 4", "1; 1; 1; 1", "1; 1; 1; 1", &typeid(osg::Vec4s)},
        {"osg::Vec4ub", Value(osg::Vec4ub(255, 0, 128, 1)), C::OsgValue, false, 0, "wxOsgVec4ubProperty",
         "OsgVec4ub", "255; 0; 128; 1", "1; 2; 3; 4", "1; 2; 3; 4", &typeid(osg::Vec4ub)},
        {"osg::Quat", Value(osg::Quat(0, 0, 0, 1)), C::OsgValue, false, 0, "wxOsgQuatProperty", "OsgQuat",
         "0; 0; 0; 1", "0; 0; 1; 0", "0; 0; 1; 0", &typeid(osg::Quat)},
        {"osg::Matrix", Value(osg::Matrixd::translate(1, 2, 3)), C::OsgValue, false, 0, "wxOsgMatrixProperty",
         "OsgMatrix", matrix, typedMatrix, typedMatrix, &typeid(osg::Matrixd)},
        {"osg::Matrixd", Value(osg::Matrixd::translate(1, 2, 3)), C::OsgValue, false, 0, "wxOsgMatrixdProperty",
         "OsgMatrixd", matrix, typedMatrix, typedMatrix, &typeid(osg::Matrixd)},
        {"osg::Matrixf", Value(osg::Matrixf::translate(1, 2, 3)), C::OsgValue, false, 0, "wxOsgMatrixfProperty",
         "OsgMatrixf", matrix, typedMatrix, typedMatrix, &typeid(osg::Matrixd)},
        {"osg::BoundingSphere", Value(osg::BoundingSphere(osg::Vec3f(1, 2, 3), 4)), C::OsgValue, false, 0,
         "wxOsgBoundingSphereProperty", "OsgBoundingSphere", "1; 2; 3; 4", "0; 0; 0; 1", "0; 0; 0; 1",
         &typeid(osg::BoundingSphere)},
        {"osg::BoundingBox", Value(osg::BoundingBox(0, 1, 2, 3, 4, 5)), C::OsgValue, false, 0,
         "wxOsgBoundingBoxProperty", "OsgBoundingBox", "0; 1; 2; 3; 4; 5", "-1; -1; -1; 1; 1; 1",
         "-1; -1; -1; 1; 1; 1", &typeid(osg::BoundingBox)},
        {"osg::Plane", Value(osg::Plane(0, 0, 1, -2)), C::OsgValue, false, 0, "wxOsgPlaneProperty", "OsgPlane",
         "0; 0; 1; -2", "1; 0; 0; 5", "1; 0; 0; 5", &typeid(osg::Plane)},
        {"osgParticle::range< float >", Value(osgParticle::range<float>(1, 2)), C::OsgValue, false, 0,
         "wxOsgParticleRangefProperty", "OsgParticleRangef", "1; 2", "0.5; 3", "0.5; 3",
         &typeid(osgParticle::range<float>)},
        {"osgParticle::range< osg::Vec2 >",
         Value(osgParticle::range<osg::Vec2f>(osg::Vec2f(1, 2), osg::Vec2f(3, 4))), C::OsgValue, false, 0,
         "wxOsgParticleRangev2Property", "OsgParticleRangev2", "1; 2; 3; 4", "4; 3; 2; 1", "4; 3; 2; 1",
         &typeid(osgParticle::range<osg::Vec2f>)},
        {"osgParticle::range< osg::Vec3 >",
         Value(osgParticle::range<osg::Vec3f>(osg::Vec3f(1, 2, 3), osg::Vec3f(4, 5, 6))), C::OsgValue, false, 0,
         "wxOsgParticleRangev3Property", "OsgParticleRangev3", "1; 2; 3; 4; 5; 6", "0; 0; 0; 1; 1; 1",
         "0; 0; 0; 1; 1; 1", &typeid(osgParticle::range<osg::Vec3f>)},
        {"osgParticle::range< osg::Vec4 >",
         Value(osgParticle::range<osg::Vec4f>(osg::Vec4f(1, 2, 3, 4), osg::Vec4f(5, 6, 7, 8))), C::OsgValue, false,
         0, "wxOsgParticleRangev4Property", "OsgParticleRangev4", "1; 2; 3; 4; 5; 6; 7; 8",
         "0; 0; 0; 0; 1; 1; 1; 1", "0; 0; 0; 0; 1; 1; 1; 1", &typeid(osgParticle::range<osg::Vec4f>)},
        {"osgText::String", Value(osgText::String("Hi")), C::OsgValue, false, 0, "wxOsgTextStringProperty",
         "OsgTextString", "Hi", "Hello", "Hello", &typeid(osgText::String)},
    };
}

} // namespace

using ValueKindTableTest = GridFixture;

// Takes each type through a full round: value to row, typed text to row, row to written value, and
// written value to a second row. Comparing the second row's text with `again` shows that nothing
// is lost on the way back.
TEST_F(ValueKindTableTest, EveryTypeNameMakesItsRowAndWritesBackWhatTheRowHolds)
{
    // Collects the names that have a case, to be held against the table's own list at the end.
    std::set<std::string> tested;
    for (const TypeCase& c : typeCases())
    {
        // Puts the type's name into each failure message of this round; without it, a failing
        // check would not say which type it was about.
        SCOPED_TRACE(c.type);
        tested.insert(c.type);
        const valueprops::ValueKind* kind = valueprops::findValueKind(c.type);
        // Fatal because `kind` is dereferenced from here on. A name missing from the table
        // therefore ends the whole test, and the types after it are not tried.
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->typeName, c.type);
        EXPECT_EQ(kind->valueClass, c.valueClass);
        if (c.valueClass == ValueClass::Integer)
        {
            EXPECT_EQ(kind->isSigned, c.isSigned);
        }
        EXPECT_EQ(kind->width, c.width);
        // Only OSG types have such a name. For the others, such as int or std::string, the answer
        // must be an empty string rather than the name of their plain variant.
        EXPECT_EQ(osgValueKindOfType(c.type), c.valueClass == ValueClass::OsgValue ? wxString(c.variant) : wxString());

        wxPGProperty* row = append(kind->makeRow(c.type, c.value));
        EXPECT_EQ(osgPropertyClassName(row), wxString(c.className));
        // Checked before anything is typed, so it is the variant makeRow() chose for the value and
        // not one that came out of parsing text.
        EXPECT_EQ(row->GetValue().GetType(), wxString(c.variant));
        EXPECT_EQ(shownText(row), wxString::FromUTF8(c.shown));

        // Without a typed text the row still holds the value it was made from, and that is what
        // gets written back below.
        if (c.typed)
        {
            enterText(row, c.typed);
            EXPECT_EQ(shownText(row), wxString::FromUTF8(c.typed));
        }
        // Not each kind can be written back, as the pointer test below shows, so the function has
        // to be checked before it is called.
        ASSERT_NE(kind->writeBack, nullptr);
        // Works on the row's variant as it is after typing. For "unsigned char" the row starts at
        // 255, 200 is typed, the variant holds 200 as a long, and the result must be an unsigned
        // char of 200 again.
        Value written = kind->writeBack(row->GetValue());
        // Compares the type_info objects with ==, not their addresses, as one type may have
        // several such objects across shared libraries. Its name is printed by hand because a
        // type_info has no output operator.
        EXPECT_TRUE(written.getStoredTypeInfo() == *c.stored) << written.getStoredTypeInfo().name();
        // The same kind must accept what it wrote, even where that is another type than it was
        // first given, as with the Matrixd written for a Matrixf. The suffix keeps this row's
        // label apart from that of the first row, which is still in the grid.
        wxPGProperty* again = append(kind->makeRow(wxString(c.type) + " again", written));
        EXPECT_EQ(shownText(again), wxString::FromUTF8(c.again));
    }

    std::set<std::string> listed;
    for (const valueprops::ValueKind& kind : valueprops::valueKinds())
    {
        // Kinds without a type name, such as the one for pointers, cannot be found by name and so
        // have no case above.
        if (!kind.typeName.empty())
        {
            // insert() says false in `second` when the name is already there, which is how a
            // doubled entry is caught; the set alone would hide it.
            EXPECT_TRUE(listed.insert(kind.typeName).second) << kind.typeName << " is listed twice";
        }
    }
    // Fails when a type is added to the table without a case in typeCases(), so the two have to be
    // extended together.
    EXPECT_EQ(listed, tested) << "every type name of the table has its case here";
}

TEST_F(ValueKindTableTest, PointersHaveAKindButNoTypeNameAndAreNotWritten)
{
    // Looks the kind up by the name of its variant instead of a reflected type name, which is the
    // only key a pointer has.
    const valueprops::ValueKind* kind = valueprops::findOsgKind("OsgPointer");
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->typeName.empty());
    // Callers must expect a null here: a pointer row can be shown and followed, but there is no
    // value to write back from it.
    EXPECT_EQ(kind->writeBack, nullptr);
    EXPECT_EQ(valueprops::findValueKind(""), nullptr);
    // "bool" is both a type name in the table and the variant of its row, so it would be found if
    // this lookup did not keep to OSG kinds.
    EXPECT_EQ(valueprops::findOsgKind("bool"), nullptr) << "the grid's own rows are no OSG kind";
    // The table lists "unsigned long int". The shorter spelling means the same type in C++ but is
    // not matched, neither as a synonym nor as the beginning of the longer name.
    EXPECT_EQ(valueprops::findValueKind("unsigned long"), nullptr) << "reflection's names only, compared whole";
}
