#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgParticleRangev3" values: its own copy of an osgParticle::range<osg::Vec3f>. */
class wxVariantData_OsgParticleRangev3 : public wxOsgKindVariantData<valueprops::OsgParticleRangev3Kind, wxVariantData_OsgParticleRangev3>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
