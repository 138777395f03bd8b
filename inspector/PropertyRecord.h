#pragma once

#include <osgIntrospection/Value.h>

#include <wx/propgrid/property.h>

#include <vector>

namespace osgIntrospection {
class PropertyInfo;
}

/** Ties a row of the inspector to the reflected property it shows: the
 *  property, the item of an array, or the index values of an indexed one. */
struct PropertyRecord
{
    wxPGProperty* id = nullptr;
    const osgIntrospection::PropertyInfo* info = nullptr;
    int arrayIndex = 0;
    std::vector<osgIntrospection::Value> indices;
};
