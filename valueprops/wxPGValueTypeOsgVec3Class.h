#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec3.h"

class wxOsgVec3PropertyClass;

/** The descriptor of the "OsgVec3" kind, registered by the first
 *  wxOsgVec3PropertyClass constructed. */
class wxPGValueTypeOsgVec3Class : public wxOsgKindValueType<valueprops::OsgVec3Kind, wxVariantData_OsgVec3, wxOsgVec3PropertyClass>
{
};
