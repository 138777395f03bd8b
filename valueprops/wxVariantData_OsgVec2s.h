#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec2s" values: its own copy of an osg::Vec2s. */
class wxVariantData_OsgVec2s : public wxOsgKindVariantData<valueprops::OsgVec2sKind, wxVariantData_OsgVec2s>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
