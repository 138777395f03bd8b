#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec2d.h"

class wxOsgVec2dPropertyClass;

/** The descriptor of the "OsgVec2d" kind, registered by the first
 *  wxOsgVec2dPropertyClass constructed. */
class wxPGValueTypeOsgVec2dClass : public wxOsgKindValueType<valueprops::OsgVec2dKind, wxVariantData_OsgVec2d, wxOsgVec2dPropertyClass>
{
};
