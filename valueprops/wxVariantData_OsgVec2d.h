#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec2d" values: its own copy of an osg::Vec2d. */
class wxVariantData_OsgVec2d : public wxOsgKindVariantData<valueprops::OsgVec2dKind, wxVariantData_OsgVec2d>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
