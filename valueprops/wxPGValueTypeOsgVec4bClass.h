#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec4b.h"

class wxOsgVec4bPropertyClass;

/** The descriptor of the "OsgVec4b" kind, registered by the first
 *  wxOsgVec4bPropertyClass constructed. */
class wxPGValueTypeOsgVec4bClass : public wxOsgKindValueType<valueprops::OsgVec4bKind, wxVariantData_OsgVec4b, wxOsgVec4bPropertyClass>
{
};
