#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgParticleRangev2" values: its own copy of an osgParticle::range<osg::Vec2f>. */
class wxVariantData_OsgParticleRangev2 : public wxOsgKindVariantData<valueprops::OsgParticleRangev2Kind, wxVariantData_OsgParticleRangev2>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
