#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec3sClass.h"

/** The row of an "osg::Vec3s" value: three signed 16-bit integers; children
 *  "X", "Y", "Z". Reports the class name "wxOsgVec3sProperty". */
class wxOsgVec3sPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec3sKind, wxVariantData_OsgVec3s, wxPGValueTypeOsgVec3sClass, wxOsgVec3sPropertyClass>
{
public:
    explicit wxOsgVec3sPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec3s& value = valueprops::OsgVec3sKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
