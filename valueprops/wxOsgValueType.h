#pragma once

#include <wx/string.h>
#include <wx/variant.h>

class wxPGProperty;

/** A value kind's descriptor: what the grid needs to know of a kind without
 *  knowing its C++ type. wxPropertyGrid 3.2 has no value-type descriptors of
 *  its own, so the kinds keep theirs in wxOsgValueTypeRegistry. */
class wxOsgValueType
{
public:
    virtual ~wxOsgValueType() = default;

    /** The kind name, also the type name of the kind's variants ("OsgVec3f"). */
    virtual wxString GetTypeName() const = 0;
    /** A variant carrying a new payload with the kind's default value. */
    virtual wxVariant GetDefaultValue() const = 0;
    /** A new property of the kind holding the default value; the caller
     *  (normally the grid it is appended to) owns it. */
    virtual wxPGProperty* GenerateProperty(const wxString& label, const wxString& name) const = 0;
    /** Copies the value carried by `value` into `property`; false, with a
     *  notice, when either is not of this kind. */
    virtual bool SetValueFromVariant(wxPGProperty* property, const wxVariant& value) const = 0;
};
