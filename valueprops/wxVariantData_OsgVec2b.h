#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec2b" values: its own copy of an osg::Vec2b. */
class wxVariantData_OsgVec2b : public wxOsgKindVariantData<valueprops::OsgVec2bKind, wxVariantData_OsgVec2b>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
