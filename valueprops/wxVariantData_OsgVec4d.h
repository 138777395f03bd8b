#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec4d" values: its own copy of an osg::Vec4d. */
class wxVariantData_OsgVec4d : public wxOsgKindVariantData<valueprops::OsgVec4dKind, wxVariantData_OsgVec4d>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
