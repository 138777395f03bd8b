#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec3s.h"

class wxOsgVec3sPropertyClass;

/** The descriptor of the "OsgVec3s" kind, registered by the first
 *  wxOsgVec3sPropertyClass constructed. */
class wxPGValueTypeOsgVec3sClass : public wxOsgKindValueType<valueprops::OsgVec3sKind, wxVariantData_OsgVec3s, wxOsgVec3sPropertyClass>
{
};
