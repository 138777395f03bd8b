#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec4f.h"

class wxOsgVec4fPropertyClass;

/** The descriptor of the "OsgVec4f" kind, registered by the first
 *  wxOsgVec4fPropertyClass constructed. */
class wxPGValueTypeOsgVec4fClass : public wxOsgKindValueType<valueprops::OsgVec4fKind, wxVariantData_OsgVec4f, wxOsgVec4fPropertyClass>
{
};
