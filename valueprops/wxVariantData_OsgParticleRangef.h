#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgParticleRangef" values: its own copy of an osgParticle::range<float>. */
class wxVariantData_OsgParticleRangef : public wxOsgKindVariantData<valueprops::OsgParticleRangefKind, wxVariantData_OsgParticleRangef>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
