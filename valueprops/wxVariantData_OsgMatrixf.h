#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgMatrixf" values: its own copy of an osg::Matrixd. */
class wxVariantData_OsgMatrixf : public wxOsgKindVariantData<valueprops::OsgMatrixfKind, wxVariantData_OsgMatrixf>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
