#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec2f" values: its own copy of an osg::Vec2f. */
class wxVariantData_OsgVec2f : public wxOsgKindVariantData<valueprops::OsgVec2fKind, wxVariantData_OsgVec2f>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
