#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec2s.h"

class wxOsgVec2sPropertyClass;

/** The descriptor of the "OsgVec2s" kind, registered by the first
 *  wxOsgVec2sPropertyClass constructed. */
class wxPGValueTypeOsgVec2sClass : public wxOsgKindValueType<valueprops::OsgVec2sKind, wxVariantData_OsgVec2s, wxOsgVec2sPropertyClass>
{
};
