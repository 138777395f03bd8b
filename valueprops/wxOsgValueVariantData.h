#pragma once

#include <wx/variant.h>

/** The payload of a variant that carries an OSG value of type T. Kinds that
 *  store the same type ("OsgVec3", "OsgVec3b" and "OsgVec3d" all keep an
 *  osg::Vec3d) share this base, so a value can be read back by its type
 *  whatever the kind; the named payload classes add the kind. */
template <class T>
class wxOsgValueVariantData : public wxVariantData
{
public:
    explicit wxOsgValueVariantData(const T& value) : _value(value) {}

    const T& GetValue() const { return _value; }

private:
    T _value;
};

/** Payload of one kind: its type name is the kind name, and two payloads are
 *  equal only when they are of the same kind and every component is exactly
 *  equal. */
template <class Kind, class Self>
class wxOsgKindVariantData : public wxOsgValueVariantData<typename Kind::Value>
{
public:
    using Value = typename Kind::Value;

    explicit wxOsgKindVariantData(const Value& value = Kind::defaultValue())
        : wxOsgValueVariantData<Value>(value)
    {
    }

    wxString GetType() const override { return Kind::kindName(); }

    bool Eq(wxVariantData& other) const override
    {
        const Self* same = dynamic_cast<const Self*>(&other);
        return same && Kind::equal(this->GetValue(), same->GetValue());
    }

    wxVariantData* Clone() const override { return new Self(this->GetValue()); }
};

/** Copies the OSG value carried by `variant` into `value`. False, and `value`
 *  left alone, when the variant carries no payload storing a T: ask with the
 *  stored type of the kind (osg::Vec3d for "OsgVec3", osg::Matrixd for every
 *  matrix kind, const void* for "OsgPointer", osgText::String for
 *  "OsgTextString"). */
template <class T>
bool getOsgValue(const wxVariant& variant, T& value)
{
    const auto* data = dynamic_cast<const wxOsgValueVariantData<T>*>(variant.GetData());
    if (!data)
        return false;
    value = data->GetValue();
    return true;
}
