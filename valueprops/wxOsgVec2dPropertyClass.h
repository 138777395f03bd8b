#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec2dClass.h"

/** The row of an "osg::Vec2d" value: two doubles; children
 *  "X", "Y". Reports the class name "wxOsgVec2dProperty". */
class wxOsgVec2dPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec2dKind, wxVariantData_OsgVec2d, wxPGValueTypeOsgVec2dClass, wxOsgVec2dPropertyClass>
{
public:
    explicit wxOsgVec2dPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec2d& value = valueprops::OsgVec2dKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
