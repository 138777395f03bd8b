#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec4s" values: its own copy of an osg::Vec4s. */
class wxVariantData_OsgVec4s : public wxOsgKindVariantData<valueprops::OsgVec4sKind, wxVariantData_OsgVec4s>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
