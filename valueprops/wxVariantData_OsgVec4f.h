#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec4f" values: its own copy of an osg::Vec4f. */
class wxVariantData_OsgVec4f : public wxOsgKindVariantData<valueprops::OsgVec4fKind, wxVariantData_OsgVec4f>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
