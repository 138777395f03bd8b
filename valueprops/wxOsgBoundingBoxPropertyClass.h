#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgBoundingBoxClass.h"

/** The row of an "osg::BoundingBox" value: minimum and maximum corners (default all zero); children
 *  "Min.X", "Min.Y", "Min.Z", "Max.X", "Max.Y", "Max.Z". Reports the class name "wxOsgBoundingBoxProperty". */
class wxOsgBoundingBoxPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgBoundingBoxKind, wxVariantData_OsgBoundingBox, wxPGValueTypeOsgBoundingBoxClass, wxOsgBoundingBoxPropertyClass>
{
public:
    explicit wxOsgBoundingBoxPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                           const osg::BoundingBox& value = valueprops::OsgBoundingBoxKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
