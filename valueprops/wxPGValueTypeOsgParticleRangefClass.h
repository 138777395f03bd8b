#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgParticleRangef.h"

class wxOsgParticleRangefPropertyClass;

/** The descriptor of the "OsgParticleRangef" kind, registered by the first
 *  wxOsgParticleRangefPropertyClass constructed. */
class wxPGValueTypeOsgParticleRangefClass : public wxOsgKindValueType<valueprops::OsgParticleRangefKind, wxVariantData_OsgParticleRangef, wxOsgParticleRangefPropertyClass>
{
};
