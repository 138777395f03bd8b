#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgParticleRangev3.h"

class wxOsgParticleRangev3PropertyClass;

/** The descriptor of the "OsgParticleRangev3" kind, registered by the first
 *  wxOsgParticleRangev3PropertyClass constructed. */
class wxPGValueTypeOsgParticleRangev3Class : public wxOsgKindValueType<valueprops::OsgParticleRangev3Kind, wxVariantData_OsgParticleRangev3, wxOsgParticleRangev3PropertyClass>
{
};
