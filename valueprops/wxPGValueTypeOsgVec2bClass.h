#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec2b.h"

class wxOsgVec2bPropertyClass;

/** The descriptor of the "OsgVec2b" kind, registered by the first
 *  wxOsgVec2bPropertyClass constructed. */
class wxPGValueTypeOsgVec2bClass : public wxOsgKindValueType<valueprops::OsgVec2bKind, wxVariantData_OsgVec2b, wxOsgVec2bPropertyClass>
{
};
