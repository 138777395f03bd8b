#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec3d" values: its own copy of an osg::Vec3d. */
class wxVariantData_OsgVec3d : public wxOsgKindVariantData<valueprops::OsgVec3dKind, wxVariantData_OsgVec3d>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
