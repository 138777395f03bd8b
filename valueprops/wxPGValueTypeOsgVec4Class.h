#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec4.h"

class wxOsgVec4PropertyClass;

/** The descriptor of the "OsgVec4" kind, registered by the first
 *  wxOsgVec4PropertyClass constructed. */
class wxPGValueTypeOsgVec4Class : public wxOsgKindValueType<valueprops::OsgVec4Kind, wxVariantData_OsgVec4, wxOsgVec4PropertyClass>
{
};
