#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgBoundingBox" values: its own copy of an osg::BoundingBox. */
class wxVariantData_OsgBoundingBox : public wxOsgKindVariantData<valueprops::OsgBoundingBoxKind, wxVariantData_OsgBoundingBox>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
