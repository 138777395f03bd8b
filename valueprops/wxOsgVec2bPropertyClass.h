#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec2bClass.h"

/** The row of an "osg::Vec2b" value: two signed bytes; children
 *  "X", "Y". Reports the class name "wxOsgVec2bProperty". */
class wxOsgVec2bPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec2bKind, wxVariantData_OsgVec2b, wxPGValueTypeOsgVec2bClass, wxOsgVec2bPropertyClass>
{
public:
    explicit wxOsgVec2bPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec2b& value = valueprops::OsgVec2bKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
