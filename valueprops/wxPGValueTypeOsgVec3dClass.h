#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec3d.h"

class wxOsgVec3dPropertyClass;

/** The descriptor of the "OsgVec3d" kind, registered by the first
 *  wxOsgVec3dPropertyClass constructed. */
class wxPGValueTypeOsgVec3dClass : public wxOsgKindValueType<valueprops::OsgVec3dKind, wxVariantData_OsgVec3d, wxOsgVec3dPropertyClass>
{
};
