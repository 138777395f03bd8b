#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgParticleRangev4.h"

class wxOsgParticleRangev4PropertyClass;

/** The descriptor of the "OsgParticleRangev4" kind, registered by the first
 *  wxOsgParticleRangev4PropertyClass constructed. */
class wxPGValueTypeOsgParticleRangev4Class : public wxOsgKindValueType<valueprops::OsgParticleRangev4Kind, wxVariantData_OsgParticleRangev4, wxOsgParticleRangev4PropertyClass>
{
};
