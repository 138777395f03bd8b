#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec3f.h"

class wxOsgVec3fPropertyClass;

/** The descriptor of the "OsgVec3f" kind, registered by the first
 *  wxOsgVec3fPropertyClass constructed. */
class wxPGValueTypeOsgVec3fClass : public wxOsgKindValueType<valueprops::OsgVec3fKind, wxVariantData_OsgVec3f, wxOsgVec3fPropertyClass>
{
};
