/*
 * Builds on wxStringProperty with hand-written class information, so the name reported at run time
 * differs from the C++ class name. Typed text reaches the base class only when the row has
 * children.
 */
#include "valueprops/wxOsgParentPropertyClass.h"

#include <wx/propgrid/propgrid.h>

wxClassInfo wxOsgParentPropertyClass::ms_classInfo(wxT("wxParentProperty"), &wxStringProperty::ms_classInfo, nullptr,
                                                   static_cast<int>(sizeof(wxOsgParentPropertyClass)),
                                                   &wxOsgParentPropertyClass::createObject);

wxClassInfo* wxOsgParentPropertyClass::GetClassInfo() const
{
    return &ms_classInfo;
}

wxObject* wxOsgParentPropertyClass::createObject()
{
    return new wxOsgParentPropertyClass;
}

wxOsgParentPropertyClass::wxOsgParentPropertyClass(const wxString& label, const wxString& name)
    // "<composed>" is how wxPropertyGrid 3.2 makes a string row a parent
    : wxStringProperty(label, name, wxS("<composed>"))
{
}

bool wxOsgParentPropertyClass::StringToValue(wxVariant& variant, const wxString& text, int argFlags) const
{
    // False tells the grid that nothing changed, so the text is dropped and `variant` stays as it
    // was.
    if (!GetChildCount())
        return false;
    return wxStringProperty::StringToValue(variant, text, argFlags);
}
