#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec4sClass.h"

/** The row of an "osg::Vec4s" value: four signed 16-bit integers; children
 *  "X", "Y", "Z", "W". Reports the class name "wxOsgVec4sProperty". */
class wxOsgVec4sPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec4sKind, wxVariantData_OsgVec4s, wxPGValueTypeOsgVec4sClass, wxOsgVec4sPropertyClass>
{
public:
    explicit wxOsgVec4sPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec4s& value = valueprops::OsgVec4sKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
