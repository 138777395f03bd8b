#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec4s.h"

class wxOsgVec4sPropertyClass;

/** The descriptor of the "OsgVec4s" kind, registered by the first
 *  wxOsgVec4sPropertyClass constructed. */
class wxPGValueTypeOsgVec4sClass : public wxOsgKindValueType<valueprops::OsgVec4sKind, wxVariantData_OsgVec4s, wxOsgVec4sPropertyClass>
{
};
