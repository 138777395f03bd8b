/*
 * Keeps the one table that says, for each type name, how a row is made from a reflected value and
 * how the row's variant becomes a value again. Small function templates do the two conversions,
 * and the builder functions boolean, text, integer, floating, osg and pointer put their addresses
 * into table entries. The table is built on first use and not changed afterwards, so the lookups
 * can hand out plain pointers into it. A variant of an unexpected type gives a fallback value such
 * as 0, false or an empty string rather than an error.
 */
#include "valueprops/ValueKindTable.h"

#include "valueprops/NumberPrecision.h"
#include "valueprops/OsgValueProperties.h"
#include "valueprops/wxOsgComponentProperty.h"
#include "valueprops/wxOsgIntegerPropertyClass.h"

#include <wx/propgrid/props.h>

#include <type_traits>
#include <unordered_map>

using osgIntrospection::Value;
using osgIntrospection::variant_cast;

namespace valueprops {

namespace {

double floatingOf(const wxVariant& variant)
{
    // Doubles are taken directly, because the integer path would cut off the fraction. Types
    // integerOfVariant does not know, such as text, end as 0.
    if (variant.GetType() == "double")
        return variant.GetDouble();
    return static_cast<double>(integerOfVariant(variant));
}

wxPGProperty* boolRow(const wxString& label, const Value& value)
{
    return new wxBoolProperty(label, label, variant_cast<bool>(value));
}

Value boolValue(const wxVariant& variant)
{
    // Only a real bool counts: the string "true" gives false, although wxVariant could convert it.
    return Value(variant.GetType() == "bool" ? variant.GetBool() : false);
}

wxPGProperty* textRow(const wxString& label, const Value& value)
{
    // std::string is taken as UTF-8 here and written as UTF-8 by textValue, so the two have to
    // change together.
    return new wxStringProperty(label, label, wxString::FromUTF8(variant_cast<std::string>(value).c_str()));
}

Value textValue(const wxVariant& variant)
{
    return Value(variant.GetType() == "string" ? std::string(variant.GetString().utf8_str()) : std::string());
}

/** Holds the value whole, with the type's signedness. */
template <class Integer>
wxPGProperty* integerRow(const wxString& label, const Value& value)
{
    return new wxOsgIntegerPropertyClass<Integer>(label, label, variant_cast<Integer>(value));
}

/** Exact over the whole range of the type, 64 bits and unsigned included;
 *  other values are cut to the type. */
template <class Integer>
Value integerValue(const wxVariant& variant)
{
    // The order of the three steps matters. The row class's own valueOf is asked first, as it can
    // give the number exactly. An unsigned 64-bit number is then cast from its own type, and
    // everything else goes through the signed integerOfVariant. A cut keeps the low bits: 300 cast
    // to unsigned char is 44.
    Integer stored = 0;
    if (wxOsgIntegerPropertyClass<Integer>::valueOf(variant, stored))
        return Value(stored);
    if (variant.GetType() == "ulonglong")
        return Value(static_cast<Integer>(variant.GetULongLong().GetValue()));
    return Value(static_cast<Integer>(integerOfVariant(variant)));
}

template <class Floating>
wxPGProperty* floatingRow(const wxString& label, const Value& value)
{
    // The row works in double for each floating type, so the precision is passed along to tell it
    // how finely the original type holds its number.
    return new wxOsgComponentProperty(label, label, static_cast<double>(variant_cast<Floating>(value)),
                                      precisionOf<Floating>());
}

template <class Floating>
Value floatingValue(const wxVariant& variant)
{
    // The double from the row is converted back to the listed type, so a "float" entry yields a
    // Value holding a float and not a double.
    return Value(static_cast<Floating>(floatingOf(variant)));
}

template <class Kind, class Row>
wxPGProperty* osgRow(const wxString& label, const Value& value)
{
    // Row's constructor must accept Kind::Value, the type the reflected value is cast to; the
    // label also serves as the row's name.
    return new Row(label, label, variant_cast<typename Kind::Value>(value));
}

template <class Row>
wxPGProperty* osgDefaultRow(const wxString& label)
{
    return new Row(label, label);
}

template <class Kind>
Value osgValue(const wxVariant& variant)
{
    // Initialised explicitly, since the result of getOsgValue is not checked and `stored` is
    // returned either way. This starting value is the type's own, not Kind::defaultValue().
    typename Kind::Value stored = typename Kind::Value();
    getOsgValue(variant, stored);
    return Value(stored);
}

wxPGProperty* pointerRow(const wxString& label, const Value& value)
{
    // Takes the bare address, so pointers to different classes share this one row without a cast
    // for each class.
    return new wxOsgPointerPropertyClass(label, label, value.getAddress());
}

// The entries are filled by position, so the order here has to follow the fields of ValueKind. The
// null is the place of the default row maker: only osg() and pointer() supply one, so check it
// before calling it for other entries.
ValueKind boolean(const char* name)
{
    return {name, ValueClass::Boolean, false, 0, "bool", &boolRow, nullptr, &boolValue};
}

ValueKind text(const char* name)
{
    return {name, ValueClass::Text, false, 0, "string", &textRow, nullptr, &textValue};
}

// Signedness and size come from the compiler for the present platform: "long int" may have 4 or 8
// bytes, and plain char may be signed or not. The variant type is given as "long" for every width,
// so it does not tell how large the number can be.
template <class Integer>
ValueKind integer(const char* name)
{
    return {name,   ValueClass::Integer,    std::is_signed_v<Integer>, sizeof(Integer),
            "long", &integerRow<Integer>, nullptr,                     &integerValue<Integer>};
}

template <class Floating>
ValueKind floating(const char* name)
{
    return {name,     ValueClass::Floating,   true,   sizeof(Floating),
            "double", &floatingRow<Floating>, nullptr, &floatingValue<Floating>};
}

// Kind and Row have to belong together, as nothing but the constructor call in osgRow ties them.
// The kind name becomes the variant type, which is the key findOsgKind compares.
template <class Kind, class Row>
ValueKind osg(const char* name)
{
    return {name,           ValueClass::OsgValue,    false,      0, Kind::kindName(),
            &osgRow<Kind, Row>, &osgDefaultRow<Row>, &osgValue<Kind>};
}

// The type name is empty because the entry stands for no single type; findValueKind leaves it out
// and only findOsgKind reaches it. The last place is null: an address from a row is not turned
// back into a value, so callers must check for that.
ValueKind pointer()
{
    return {std::string(),           ValueClass::OsgValue,           false,  0, OsgPointerKind::kindName(),
            &pointerRow, &osgDefaultRow<wxOsgPointerPropertyClass>, nullptr};
}

} // namespace

// Type names must be spelled as the lookup will receive them, blanks included:
// "osgParticle::range< float >" is found, "osgParticle::range<float>" is not. Aliases such as
// "GLint" and "int" need an entry each.
const std::vector<ValueKind>& valueKinds()
{
    // OpenGL's names are those of the C types they stand for on this system
    static const std::vector<ValueKind> kinds = {
        boolean("bool"),
        integer<char>("char"),
        integer<signed char>("signed char"),
        integer<char>("GLbyte"),
        integer<unsigned char>("unsigned char"),
        integer<unsigned char>("GLboolean"),
        integer<unsigned char>("GLubyte"),
        integer<short>("short"),
        integer<short>("short int"),
        integer<short>("GLshort"),
        integer<unsigned short>("GLushort"),
        integer<unsigned short>("unsigned short"),
        integer<int>("int"),
        integer<int>("GLint"),
        integer<int>("GLsizei"),
        integer<unsigned int>("unsigned int"),
        integer<unsigned int>("GLenum"),
        integer<unsigned int>("GLbitfield"),
        integer<unsigned int>("GLuint"),
        integer<unsigned int>("osg::UByte4"),
        integer<long>("long int"),
        integer<unsigned long>("unsigned long int"),
        integer<long long>("long long int"),
        integer<unsigned long long>("unsigned long long int"),
        floating<float>("float"),
        floating<float>("GLfloat"),
        floating<float>("GLclampf"),
        floating<double>("double"),
        floating<double>("GLdouble"),
        floating<double>("GLclampd"),
        floating<long double>("long double"),
        text("std::string"),
        osg<OsgVec2Kind, wxOsgVec2PropertyClass>("osg::Vec2"),
        osg<OsgVec2bKind, wxOsgVec2bPropertyClass>("osg::Vec2b"),
        osg<OsgVec2dKind, wxOsgVec2dPropertyClass>("osg::Vec2d"),
        osg<OsgVec2fKind, wxOsgVec2fPropertyClass>("osg::Vec2f"),
        osg<OsgVec2sKind, wxOsgVec2sPropertyClass>("osg::Vec2s"),
        osg<OsgVec3Kind, wxOsgVec3PropertyClass>("osg::Vec3"),
        osg<OsgVec3bKind, wxOsgVec3bPropertyClass>("osg::Vec3b"),
        osg<OsgVec3dKind, wxOsgVec3dPropertyClass>("osg::Vec3d"),
        osg<OsgVec3fKind, wxOsgVec3fPropertyClass>("osg::Vec3f"),
        osg<OsgVec3sKind, wxOsgVec3sPropertyClass>("osg::Vec3s"),
        osg<OsgVec4Kind, wxOsgVec4PropertyClass>("osg::Vec4"),
        osg<OsgVec4bKind, wxOsgVec4bPropertyClass>("osg::Vec4b"),
        osg<OsgVec4dKind, wxOsgVec4dPropertyClass>("osg::Vec4d"),
        osg<OsgVec4fKind, wxOsgVec4fPropertyClass>("osg::Vec4f"),
        osg<OsgVec4sKind, wxOsgVec4sPropertyClass>("osg::Vec4s"),
        osg<OsgVec4ubKind, wxOsgVec4ubPropertyClass>("osg::Vec4ub"),
        osg<OsgQuatKind, wxOsgQuatPropertyClass>("osg::Quat"),
        osg<OsgMatrixKind, wxOsgMatrixPropertyClass>("osg::Matrix"),
        osg<OsgMatrixdKind, wxOsgMatrixdPropertyClass>("osg::Matrixd"),
        osg<OsgMatrixfKind, wxOsgMatrixfPropertyClass>("osg::Matrixf"),
        osg<OsgBoundingSphereKind, wxOsgBoundingSpherePropertyClass>("osg::BoundingSphere"),
        osg<OsgBoundingBoxKind, wxOsgBoundingBoxPropertyClass>("osg::BoundingBox"),
        osg<OsgPlaneKind, wxOsgPlanePropertyClass>("osg::Plane"),
        osg<OsgParticleRangefKind, wxOsgParticleRangefPropertyClass>("osgParticle::range< float >"),
        osg<OsgParticleRangev2Kind, wxOsgParticleRangev2PropertyClass>("osgParticle::range< osg::Vec2 >"),
        osg<OsgParticleRangev3Kind, wxOsgParticleRangev3PropertyClass>("osgParticle::range< osg::Vec3 >"),
        osg<OsgParticleRangev4Kind, wxOsgParticleRangev4PropertyClass>("osgParticle::range< osg::Vec4 >"),
        osg<OsgTextStringKind, wxOsgTextStringPropertyClass>("osgText::String"),
        pointer(),
    };
    return kinds;
}

const ValueKind* findValueKind(const std::string& typeName)
{
    // Filled once by the lambda, which is called on the spot. The index stores pointers to the
    // entries, which is sound because the vector behind them is never resized. Should a type name
    // be listed twice, emplace keeps the first.
    static const std::unordered_map<std::string, const ValueKind*> byName = [] {
        std::unordered_map<std::string, const ValueKind*> index;
        for (const ValueKind& kind : valueKinds())
            if (!kind.typeName.empty())
                index.emplace(kind.typeName, &kind);
        return index;
    }();
    auto found = byName.find(typeName);
    return found != byName.end() ? found->second : nullptr;
}

// The check for an OSG kind comes before the name, so "bool" or "long", which are variant types of
// plain entries, give null.
const ValueKind* findOsgKind(const wxString& kindName)
{
    for (const ValueKind& kind : valueKinds())
        if (kind.isOsgKind() && kind.variantType == kindName)
            return &kind;
    return nullptr;
}

// Shared by the integer and floating conversions and by the uniform rows. An unsigned number above
// the signed range wraps: 18446744073709551615 becomes -1, and casting that back to an unsigned
// 64-bit type restores it. A double loses its fraction towards zero, so 2.9 gives 2 and -2.9 gives
// -2. Text, a null variant and other types give 0, which cannot be told from a real zero.
long long integerOfVariant(const wxVariant& variant)
{
    const wxString type = variant.GetType();
    if (type == "long")
        return variant.GetLong();
    if (type == "longlong")
        return variant.GetLongLong().GetValue();
    if (type == "ulonglong")
        return static_cast<long long>(variant.GetULongLong().GetValue());
    if (type == "bool")
        return variant.GetBool() ? 1 : 0;
    if (type == "double")
        return static_cast<long long>(variant.GetDouble());
    return 0;
}

} // namespace valueprops
