#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec2Class.h"

/** The row of an "osg::Vec2" value: two floats; children
 *  "X", "Y". Reports the class name "wxOsgVec2Property". */
class wxOsgVec2PropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec2Kind, wxVariantData_OsgVec2, wxPGValueTypeOsgVec2Class, wxOsgVec2PropertyClass>
{
public:
    explicit wxOsgVec2PropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                    const osg::Vec2f& value = valueprops::OsgVec2Kind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
