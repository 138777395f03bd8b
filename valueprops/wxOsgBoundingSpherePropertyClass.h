#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgBoundingSphereClass.h"

/** The row of an "osg::BoundingSphere" value: centre and radius (default all zero); children
 *  "Center.X", "Center.Y", "Center.Z", "Radius". Reports the class name "wxOsgBoundingSphereProperty". */
class wxOsgBoundingSpherePropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgBoundingSphereKind, wxVariantData_OsgBoundingSphere, wxPGValueTypeOsgBoundingSphereClass, wxOsgBoundingSpherePropertyClass>
{
public:
    explicit wxOsgBoundingSpherePropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                              const osg::BoundingSphere& value = valueprops::OsgBoundingSphereKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
