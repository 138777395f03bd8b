#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgParticleRangefClass.h"

/** The row of an "osgParticle::range< float >" value: a minimum and a maximum; children
 *  "Min", "Max". Reports the class name "wxOsgParticleRangefProperty". */
class wxOsgParticleRangefPropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgParticleRangefKind, wxVariantData_OsgParticleRangef, wxPGValueTypeOsgParticleRangefClass, wxOsgParticleRangefPropertyClass>
{
public:
    explicit wxOsgParticleRangefPropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                              const osgParticle::range<float>& value = valueprops::OsgParticleRangefKind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
