#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec3b.h"

class wxOsgVec3bPropertyClass;

/** The descriptor of the "OsgVec3b" kind, registered by the first
 *  wxOsgVec3bPropertyClass constructed. */
class wxPGValueTypeOsgVec3bClass : public wxOsgKindValueType<valueprops::OsgVec3bKind, wxVariantData_OsgVec3b, wxOsgVec3bPropertyClass>
{
};
