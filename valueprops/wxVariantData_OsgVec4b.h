#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec4b" values: its own copy of an osg::Vec4b. */
class wxVariantData_OsgVec4b : public wxOsgKindVariantData<valueprops::OsgVec4bKind, wxVariantData_OsgVec4b>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
