#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgQuatClass.h"

/** The row of an "osg::Quat" value: the raw quaternion x, y, z, w (default 0, 0, 0, 1); children
 *  "X", "Y", "Z", "W". Reports the class name "wxOsgQuatProperty". */
class wxOsgQuatPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgQuatKind, wxVariantData_OsgQuat, wxPGValueTypeOsgQuatClass, wxOsgQuatPropertyClass>
{
public:
    explicit wxOsgQuatPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                    const osg::Quat& value = valueprops::OsgQuatKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
