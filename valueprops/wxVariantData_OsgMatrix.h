#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgMatrix" values: its own copy of an osg::Matrixd. */
class wxVariantData_OsgMatrix : public wxOsgKindVariantData<valueprops::OsgMatrixKind, wxVariantData_OsgMatrix>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
