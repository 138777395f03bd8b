#pragma once

#include "valueprops/wxOsgValueType.h"
#include "valueprops/wxOsgValueVariantData.h"

#include <osg/Notify>

class wxPGProperty;

/** The descriptor of one kind, given its kind traits, its payload class and
 *  its property class (which must offer a (label, name) constructor and
 *  setOsgValue). The named descriptor classes derive from this. */
template <class Kind, class Payload, class Property>
class wxOsgKindValueType : public wxOsgValueType
{
public:
    using Value = typename Kind::Value;

    wxString GetTypeName() const override { return Kind::kindName(); }

    wxVariant GetDefaultValue() const override { return GenerateVariant(Kind::defaultValue()); }

    /** A variant named `name` carrying a new payload with `value`. */
    wxVariant GenerateVariant(const Value& value, const wxString& name = wxEmptyString) const
    {
        return wxVariant(new Payload(value), name);
    }

    wxPGProperty* GenerateProperty(const wxString& label, const wxString& name) const override
    {
        return new Property(label, name);
    }

    /** Takes any payload storing the kind's type, so an "OsgVec3b" variant
     *  sets an "OsgVec3" row. */
    bool SetValueFromVariant(wxPGProperty* property, const wxVariant& value) const override
    {
        Property* target = dynamic_cast<Property*>(property);
        Value stored = Kind::defaultValue();
        if (!target || !getOsgValue(value, stored))
        {
            OSG_WARN << "Scenewright: a " << GetTypeName().utf8_str().data()
                     << " value was given to a property of another kind; nothing was set" << std::endl;
            return false;
        }
        target->setOsgValue(stored);
        return true;
    }
};
