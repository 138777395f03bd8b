#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgVec4" values: its own copy of an osg::Vec4f. */
class wxVariantData_OsgVec4 : public wxOsgKindVariantData<valueprops::OsgVec4Kind, wxVariantData_OsgVec4>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
