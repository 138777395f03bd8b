#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec3" values: its own copy of an osg::Vec3d. */
class wxVariantData_OsgVec3 : public wxOsgKindVariantData<valueprops::OsgVec3Kind, wxVariantData_OsgVec3>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
