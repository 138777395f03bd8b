#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec3Class.h"

/** The row of an "osg::Vec3" value: three doubles; children
 *  "X", "Y", "Z". Reports the class name "wxOsgVec3Property". */
class wxOsgVec3PropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec3Kind, wxVariantData_OsgVec3, wxPGValueTypeOsgVec3Class, wxOsgVec3PropertyClass>
{
public:
    explicit wxOsgVec3PropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                    const osg::Vec3d& value = valueprops::OsgVec3Kind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
