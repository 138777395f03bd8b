#pragma once

#include "valueprops/wxOsgCompositeProperty.h"
#include "valueprops/wxPGValueTypeOsgParticleRangev2Class.h"

/** The row of an "osgParticle::range< osg::Vec2 >" value: a minimum and a maximum two-vector; children
 *  "Min.X", "Min.Y", "Max.X", "Max.Y". Reports the class name "wxOsgParticleRangev2Property". */
class wxOsgParticleRangev2PropertyClass
    : public wxOsgCompositeProperty<valueprops::OsgParticleRangev2Kind, wxVariantData_OsgParticleRangev2, wxPGValueTypeOsgParticleRangev2Class, wxOsgParticleRangev2PropertyClass>
{
public:
    explicit wxOsgParticleRangev2PropertyClass(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                               const osgParticle::range<osg::Vec2f>& value = valueprops::OsgParticleRangev2Kind::defaultValue())
        : wxOsgCompositeProperty(label, name, value)
    {
    }
};
