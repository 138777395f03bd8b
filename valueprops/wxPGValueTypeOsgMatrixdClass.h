#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgMatrixd.h"

class wxOsgMatrixdPropertyClass;

/** The descriptor of the "OsgMatrixd" kind, registered by the first
 *  wxOsgMatrixdPropertyClass constructed. */
class wxPGValueTypeOsgMatrixdClass : public wxOsgKindValueType<valueprops::OsgMatrixdKind, wxVariantData_OsgMatrixd, wxOsgMatrixdPropertyClass>
{
};
