#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec2f.h"

class wxOsgVec2fPropertyClass;

/** The descriptor of the "OsgVec2f" kind, registered by the first
 *  wxOsgVec2fPropertyClass constructed. */
class wxPGValueTypeOsgVec2fClass : public wxOsgKindValueType<valueprops::OsgVec2fKind, wxVariantData_OsgVec2f, wxOsgVec2fPropertyClass>
{
};
