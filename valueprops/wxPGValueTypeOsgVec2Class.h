#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgVec2.h"

class wxOsgVec2PropertyClass;

/** The descriptor of the "OsgVec2" kind, registered by the first
 *  wxOsgVec2PropertyClass constructed. */
class wxPGValueTypeOsgVec2Class : public wxOsgKindValueType<valueprops::OsgVec2Kind, wxVariantData_OsgVec2, wxOsgVec2PropertyClass>
{
};
