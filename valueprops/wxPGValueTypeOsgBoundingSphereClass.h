#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgBoundingSphere.h"

class wxOsgBoundingSpherePropertyClass;

/** The descriptor of the "OsgBoundingSphere" kind, registered by the first
 *  wxOsgBoundingSpherePropertyClass constructed. */
class wxPGValueTypeOsgBoundingSphereClass : public wxOsgKindValueType<valueprops::OsgBoundingSphereKind, wxVariantData_OsgBoundingSphere, wxOsgBoundingSpherePropertyClass>
{
};
