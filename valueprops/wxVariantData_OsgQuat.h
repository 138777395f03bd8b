#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgQuat" values: its own copy of an osg::Quat. */
class wxVariantData_OsgQuat : public wxOsgKindVariantData<valueprops::OsgQuatKind, wxVariantData_OsgQuat>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
