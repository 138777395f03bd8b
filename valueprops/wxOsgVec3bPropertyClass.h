#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec3bClass.h"

/** The row of an "osg::Vec3b" value: three doubles; children
 *  "X", "Y", "Z". Reports the class name "wxOsgVec3bProperty". */
class wxOsgVec3bPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec3bKind, wxVariantData_OsgVec3b, wxPGValueTypeOsgVec3bClass, wxOsgVec3bPropertyClass>
{
public:
    explicit wxOsgVec3bPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec3d& value = valueprops::OsgVec3bKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
