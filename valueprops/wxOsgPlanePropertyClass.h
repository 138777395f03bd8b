#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgPlaneClass.h"

/** The row of an "osg::Plane" value: the plane, edited by its four coefficients; children
 *  "Normal.X", "Normal.Y", "Normal.Z", "Distance". Reports the class name "wxOsgPlaneProperty". */
class wxOsgPlanePropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgPlaneKind, wxVariantData_OsgPlane, wxPGValueTypeOsgPlaneClass, wxOsgPlanePropertyClass>
{
public:
    explicit wxOsgPlanePropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                     const osg::Plane& value = valueprops::OsgPlaneKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
