#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgMatrixd" values: its own copy of an osg::Matrixd. */
class wxVariantData_OsgMatrixd : public wxOsgKindVariantData<valueprops::OsgMatrixdKind, wxVariantData_OsgMatrixd>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
