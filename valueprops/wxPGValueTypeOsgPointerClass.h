#pragma once

#include "valueprops/wxOsgKindValueType.h"
#include "valueprops/wxVariantData_OsgPointer.h"

class wxOsgPointerPropertyClass;

/** The descriptor of the "OsgPointer" kind, registered by the first
 *  wxOsgPointerPropertyClass constructed. */
class wxPGValueTypeOsgPointerClass
    : public wxOsgKindValueType<valueprops::OsgPointerKind, wxVariantData_OsgPointer, wxOsgPointerPropertyClass>
{
};
