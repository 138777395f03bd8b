#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgParticleRangev2.h"

class wxOsgParticleRangev2PropertyClass;

/** The descriptor of the "OsgParticleRangev2" kind, registered by the first
 *  wxOsgParticleRangev2PropertyClass constructed. */
class wxPGValueTypeOsgParticleRangev2Class : public wxOsgKindValueType<valueprops::OsgParticleRangev2Kind, wxVariantData_OsgParticleRangev2, wxOsgParticleRangev2PropertyClass>
{
};
