#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec3fClass.h"

/** The row of an "osg::Vec3f" value: three floats; children
 *  "X", "Y", "Z". Reports the class name "wxOsgVec3fProperty". */
class wxOsgVec3fPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec3fKind, wxVariantData_OsgVec3f, wxPGValueTypeOsgVec3fClass, wxOsgVec3fPropertyClass>
{
public:
    explicit wxOsgVec3fPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec3f& value = valueprops::OsgVec3fKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
