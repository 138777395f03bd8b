#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgParticleRangev3Class.h"

/** The row of an "osgParticle::range< osg::Vec3 >" value: a minimum and a maximum three-vector; children
 *  "Min.X" ... "Max.Z". Reports the class name "wxOsgParticleRangev3Property". */
class wxOsgParticleRangev3PropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgParticleRangev3Kind, wxVariantData_OsgParticleRangev3, wxPGValueTypeOsgParticleRangev3Class, wxOsgParticleRangev3PropertyClass>
{
public:
    explicit wxOsgParticleRangev3PropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                               const osgParticle::range<osg::Vec3f>& value = valueprops::OsgParticleRangev3Kind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
