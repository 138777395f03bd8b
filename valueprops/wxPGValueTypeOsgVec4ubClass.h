#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec4ub.h"

class wxOsgVec4ubPropertyClass;

/** The descriptor of the "OsgVec4ub" kind, registered by the first
 *  wxOsgVec4ubPropertyClass constructed. */
class wxPGValueTypeOsgVec4ubClass : public wxOsgKindValueType<valueprops::OsgVec4ubKind, wxVariantData_OsgVec4ub, wxOsgVec4ubPropertyClass>
{
};
