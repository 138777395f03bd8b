#pragma once

// The reflected value types that get rows of their own, each listed once:
// the rows the inspector makes, the values it writes back and the OSG kinds
// of the grid all come from this one table, so a type can never be shown
// with one signedness or width and stored with another.

#include <osgIntrospection/Value.h>

#include <wx/string.h>
#include <wx/variant.h>

#include <string>
#include <vector>

class wxPGProperty;

namespace valueprops {

/** The family of row a value type is shown in. */
enum class ValueClass
{
    Boolean,  ///< the grid's check row, a "bool" variant
    Integer,  ///< an integer row of the type's signedness and width
    Floating, ///< a number row at the precision of the type
    Text,     ///< the grid's text row, a "string" variant
    OsgValue  ///< a row of the OSG kind named by `kind`
};

/** One value type and everything the grid does with it. */
struct ValueKind
{
    /** The reflected type's qualified name ("unsigned long int", "GLenum",
     *  "osg::Vec3"); empty for the pointer kind, which the inspector
     *  recognises by the type being a pointer. */
    std::string typeName;
    ValueClass valueClass;
    /** Whether negative values are held (integers only). */
    bool isSigned;
    /** Bytes of the stored C++ type for integers and floating types; 0 for
     *  the others. */
    unsigned width;
    /** The type of the rows' variants: "bool", "long" (integers; "longlong"
     *  or "ulonglong" beyond a long), "double", "string", or the OSG kind name
     *  ("OsgVec3"), which also names the row class ("wxOsgVec3Property"). */
    wxString variantType;
    /** A row labelled and named `label` showing `value`, a value of this
     *  type; throws osgIntrospection::Exception when `value` is not one. */
    wxPGProperty* (*makeRow)(const wxString& label, const osgIntrospection::Value& value);
    /** A row of the OSG kind holding the kind's default value; null for the
     *  grid's own rows. */
    wxPGProperty* (*makeDefaultRow)(const wxString& label);
    /** What a row's variant stores into a property of this type; null for
     *  the pointer kind, whose rows are followed rather than written. */
    osgIntrospection::Value (*writeBack)(const wxVariant& variant);

    bool isOsgKind() const { return valueClass == ValueClass::OsgValue; }
};

/** Every value type, each qualified name once. */
const std::vector<ValueKind>& valueKinds();

/** The entry for a reflected type's qualified name, compared whole; null
 *  for any other type. */
const ValueKind* findValueKind(const std::string& typeName);

/** The entry of an OSG kind name ("OsgVec3", "OsgPointer"); null for any
 *  other name. */
const ValueKind* findOsgKind(const wxString& kindName);

/** The integer a row's variant holds, whatever integer form the grid keeps
 *  it in (a bool as 0 or 1, a double truncated); 0 when it holds none. */
long long integerOfVariant(const wxVariant& variant);

} // namespace valueprops
