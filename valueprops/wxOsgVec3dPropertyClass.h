#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec3dClass.h"

/** The row of an "osg::Vec3d" value: three doubles; children
 *  "X", "Y", "Z". Reports the class name "wxOsgVec3dProperty". */
class wxOsgVec3dPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec3dKind, wxVariantData_OsgVec3d, wxPGValueTypeOsgVec3dClass, wxOsgVec3dPropertyClass>
{
public:
    explicit wxOsgVec3dPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec3d& value = valueprops::OsgVec3dKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
