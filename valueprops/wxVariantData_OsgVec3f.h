#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec3f" values: its own copy of an osg::Vec3f. */
class wxVariantData_OsgVec3f : public wxOsgKindVariantData<valueprops::OsgVec3fKind, wxVariantData_OsgVec3f>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
