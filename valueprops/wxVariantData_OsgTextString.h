#pragma once

#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgValueVariantData.h"

/** The variant payload of "OsgTextString" values: a copy of an
 *  osgText::String; equal when both hold the same codes in the same order. */
class wxVariantData_OsgTextString
    : public wxOsgKindVariantData<valueprops::OsgTextStringKind, wxVariantData_OsgTextString>
{
public:
    using wxOsgKindVariantData::wxOsgKindVariantData;
};
