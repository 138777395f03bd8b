#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgQuat.h"

class wxOsgQuatPropertyClass;

/** The descriptor of the "OsgQuat" kind, registered by the first
 *  wxOsgQuatPropertyClass constructed. */
class wxPGValueTypeOsgQuatClass : public wxOsgKindValueType<valueprops::OsgQuatKind, wxVariantData_OsgQuat, wxOsgQuatPropertyClass>
{
};
