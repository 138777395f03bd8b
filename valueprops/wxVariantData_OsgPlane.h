#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgPlane" values: its own copy of an osg::Plane. */
class wxVariantData_OsgPlane : public wxOsgKindVariantData<valueprops::OsgPlaneKind, wxVariantData_OsgPlane>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
