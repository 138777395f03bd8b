#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec4d.h"

class wxOsgVec4dPropertyClass;

/** The descriptor of the "OsgVec4d" kind, registered by the first
 *  wxOsgVec4dPropertyClass constructed. */
class wxPGValueTypeOsgVec4dClass : public wxOsgKindValueType<valueprops::OsgVec4dKind, wxVariantData_OsgVec4d, wxOsgVec4dPropertyClass>
{
};
