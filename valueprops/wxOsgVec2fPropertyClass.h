#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec2fClass.h"

/** The row of an "osg::Vec2f" value: two floats; children
 *  "X", "Y". Reports the class name "wxOsgVec2fProperty". */
class wxOsgVec2fPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec2fKind, wxVariantData_OsgVec2f, wxPGValueTypeOsgVec2fClass, wxOsgVec2fPropertyClass>
{
public:
    explicit wxOsgVec2fPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec2f& value = valueprops::OsgVec2fKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
