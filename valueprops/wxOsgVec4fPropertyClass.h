#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec4fClass.h"

/** The row of an "osg::Vec4f" value: four floats; children
 *  "X", "Y", "Z", "W". Reports the class name "wxOsgVec4fProperty". */
class wxOsgVec4fPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec4fKind, wxVariantData_OsgVec4f, wxPGValueTypeOsgVec4fClass, wxOsgVec4fPropertyClass>
{
public:
    explicit wxOsgVec4fPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec4f& value = valueprops::OsgVec4fKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
