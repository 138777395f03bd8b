#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgVec4ubClass.h"

/** The row of an "osg::Vec4ub" value: four unsigned bytes; children
 *  "X", "Y", "Z", "W". Reports the class name "wxOsgVec4ubProperty". */
class wxOsgVec4ubPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgVec4ubKind, wxVariantData_OsgVec4ub, wxPGValueTypeOsgVec4ubClass, wxOsgVec4ubPropertyClass>
{
public:
    explicit wxOsgVec4ubPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                      const osg::Vec4ub& value = valueprops::OsgVec4ubKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
