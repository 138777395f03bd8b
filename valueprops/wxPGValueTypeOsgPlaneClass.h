#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgPlane.h"

class wxOsgPlanePropertyClass;

/** The descriptor of the "OsgPlane" kind, registered by the first
 *  wxOsgPlanePropertyClass constructed. */
class wxPGValueTypeOsgPlaneClass : public wxOsgKindValueType<valueprops::OsgPlaneKind, wxVariantData_OsgPlane, wxOsgPlanePropertyClass>
{
};
