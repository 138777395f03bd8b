#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgPointer" values: one object address; equal
 *  when the addresses are. */
class wxVariantData_OsgPointer : public wxOsgKindVariantData<valueprops::OsgPointerKind, wxVariantData_OsgPointer>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
