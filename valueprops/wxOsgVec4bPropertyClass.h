#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec4bClass.h"

/** The row of an "osg::Vec4b" value: four signed bytes; children
 *  "X", "Y", "Z", "W". Reports the class name "wxOsgVec4bProperty". */
class wxOsgVec4bPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec4bKind, wxVariantData_OsgVec4b, wxPGValueTypeOsgVec4bClass, wxOsgVec4bPropertyClass>
{
public:
    explicit wxOsgVec4bPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Vec4b& value = valueprops::OsgVec4bKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
