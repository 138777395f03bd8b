/*
 * Answers by the shared kind table: a type name leads to a kind name, and a kind name to a new
 * row, which may then take its value through the kind's registered descriptor.
 */
#include "valueprops/OsgValueProperties.h"

#include "valueprops/ValueKindTable.h"
#include "valueprops/wxOsgValueTypeRegistry.h"

#include <osg/Notify>

wxString osgValueKindOfType(const wxString& qualifiedTypeName)
{
    const valueprops::ValueKind* kind = valueprops::findValueKind(std::string(qualifiedTypeName.utf8_str()));
    // The table also lists plain C++ types such as "int"; these give the empty name too.
    return kind && kind->isOsgKind() ? kind->variantType : wxString();
}

wxPGProperty* createOsgValueProperty(const wxString& kindName, const wxString& label, const wxVariant& value)
{
    const valueprops::ValueKind* kind = valueprops::findOsgKind(kindName);
    if (!kind)
    {
        OSG_WARN << "Scenewright: no property for the value kind " << kindName.utf8_str().data() << std::endl;
        return nullptr;
    }
    wxPGProperty* property = kind->makeDefaultRow(label);
    // The row has to be made before this lookup, because a kind's descriptor is in the registry
    // only once its first row exists.
    if (!value.IsNull())
        if (const wxOsgValueType* type = wxOsgValueTypeRegistry::instance().find(kindName))
            type->SetValueFromVariant(property, value);
    return property;
}

wxString osgPropertyClassName(const wxPGProperty* property)
{
    return property ? wxString(property->GetClassInfo()->GetClassName()) : wxString();
}
