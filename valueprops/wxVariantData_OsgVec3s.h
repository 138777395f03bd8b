#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec3s" values: its own copy of an osg::Vec3s. */
class wxVariantData_OsgVec3s : public wxOsgKindVariantData<valueprops::OsgVec3sKind, wxVariantData_OsgVec3s>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
