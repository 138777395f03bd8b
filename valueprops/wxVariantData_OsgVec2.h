#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec2" values: its own copy of an osg::Vec2f. */
class wxVariantData_OsgVec2 : public wxOsgKindVariantData<valueprops::OsgVec2Kind, wxVariantData_OsgVec2>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
