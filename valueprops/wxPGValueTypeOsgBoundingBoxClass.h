#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgBoundingBox.h"

class wxOsgBoundingBoxPropertyClass;

/** The descriptor of the "OsgBoundingBox" kind, registered by the first
 *  wxOsgBoundingBoxPropertyClass constructed. */
class wxPGValueTypeOsgBoundingBoxClass : public wxOsgKindValueType<valueprops::OsgBoundingBoxKind, wxVariantData_OsgBoundingBox, wxOsgBoundingBoxPropertyClass>
{
};
