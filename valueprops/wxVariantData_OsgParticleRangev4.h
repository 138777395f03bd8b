#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgParticleRangev4" values: its own copy of an osgParticle::range<osg::Vec4f>. */
class wxVariantData_OsgParticleRangev4 : public wxOsgKindVariantData<valueprops::OsgParticleRangev4Kind, wxVariantData_OsgParticleRangev4>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
