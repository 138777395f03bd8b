#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec4dClass.h"

/** The row of an "osg::Vec4d" value: four doubles; children
 *  "X", "Y", "Z", "W". Reports the class name "wxOsgVec4dProperty". */
class wxOsgVec4dPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec4dKind, wxVariantData_OsgVec4d, wxPGValueTypeOsgVec4dClass, wxOsgVec4dPropertyClass>
{
public:
    explicit wxOsgVec4dPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec4d& value = valueprops::OsgVec4dKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
