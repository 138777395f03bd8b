#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec4Class.h"

/** The row of an "osg::Vec4" value: four floats; children
 *  "X", "Y", "Z", "W". Reports the class name "wxOsgVec4Property". */
class wxOsgVec4PropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec4Kind, wxVariantData_OsgVec4, wxPGValueTypeOsgVec4Class, wxOsgVec4PropertyClass>
{
public:
    explicit wxOsgVec4PropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                    const osg::Vec4f& value = valueprops::OsgVec4Kind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
