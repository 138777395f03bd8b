#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgParticleRangev4Class.h"

/** The row of an "osgParticle::range< osg::Vec4 >" value: a minimum and a maximum four-vector; children
 *  "Min.X" ... "Max.W". Reports the class name "wxOsgParticleRangev4Property". */
class wxOsgParticleRangev4PropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgParticleRangev4Kind, wxVariantData_OsgParticleRangev4, wxPGValueTypeOsgParticleRangev4Class, wxOsgParticleRangev4PropertyClass>
{
public:
    explicit wxOsgParticleRangev4PropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                               const osgParticle::range<osg::Vec4f>& value = valueprops::OsgParticleRangev4Kind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
