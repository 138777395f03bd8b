#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec4ub" values: its own copy of an osg::Vec4ub. */
class wxVariantData_OsgVec4ub : public wxOsgKindVariantData<valueprops::OsgVec4ubKind, wxVariantData_OsgVec4ub>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
