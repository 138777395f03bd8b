#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgTextString.h"

class wxOsgTextStringPropertyClass;

/** The descriptor of the "OsgTextString" kind, registered by the first
 *  wxOsgTextStringPropertyClass constructed. */
class wxPGValueTypeOsgTextStringClass
    : public wxOsgKindValueType<valueprops::OsgTextStringKind, wxVariantData_OsgTextString,
                                wxOsgTextStringPropertyClass>
{
};
