#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec2sClass.h"

/** The row of an "osg::Vec2s" value: two signed 16-bit integers; children
 *  "X", "Y". Reports the class name "wxOsgVec2sProperty". */
class wxOsgVec2sPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec2sKind, wxVariantData_OsgVec2s, wxPGValueTypeOsgVec2sClass, wxOsgVec2sPropertyClass>
{
public:
    explicit wxOsgVec2sPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec2s& value = valueprops::OsgVec2sKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
