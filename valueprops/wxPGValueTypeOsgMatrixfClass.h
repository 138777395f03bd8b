#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgMatrixf.h"

class wxOsgMatrixfPropertyClass;

/** The descriptor of the "OsgMatrixf" kind, registered by the first
 *  wxOsgMatrixfPropertyClass constructed. */
class wxPGValueTypeOsgMatrixfClass : public wxOsgKindValueType<valueprops::OsgMatrixfKind, wxVariantData_OsgMatrixf, wxOsgMatrixfPropertyClass>
{
};
