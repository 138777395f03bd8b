#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec3b" values: its own copy of an osg::Vec3d. */
class wxVariantData_OsgVec3b : public wxOsgKindVariantData<valueprops::OsgVec3bKind, wxVariantData_OsgVec3b>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
