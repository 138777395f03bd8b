#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgMatrix.h"

class wxOsgMatrixPropertyClass;

/** The descriptor of the "OsgMatrix" kind, registered by the first
 *  wxOsgMatrixPropertyClass constructed. */
class wxPGValueTypeOsgMatrixClass : public wxOsgKindValueType<valueprops::OsgMatrixKind, wxVariantData_OsgMatrix, wxOsgMatrixPropertyClass>
{
};
