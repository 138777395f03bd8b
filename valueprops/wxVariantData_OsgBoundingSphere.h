#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgBoundingSphere" values: its own copy of an osg::BoundingSphere. */
class wxVariantData_OsgBoundingSphere : public wxOsgKindVariantData<valueprops::OsgBoundingSphereKind, wxVariantData_OsgBoundingSphere>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
