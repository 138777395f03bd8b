#pragma once

#include "valueprops/wxOsgValueType.h"

#include <map>
#include <memory>
#include <vector>

/** Every value kind's descriptor by kind name. A kind registers its
 *  descriptor when the first property of that kind is constructed; the
 *  descriptors then live until the program ends. GUI thread only. */
class wxOsgValueTypeRegistry
{
public:
    static wxOsgValueTypeRegistry& instance();

    /** Keeps `type` under its type name unless a descriptor of that name is
     *  already there; returns the one kept. */
    const wxOsgValueType* add(std::unique_ptr<wxOsgValueType> type);
    /** The descriptor of a kind name, or null when that kind has not been
     *  used yet (or does not exist). */
    const wxOsgValueType* find(const wxString& typeName) const;
    /** Kind names registered so far, in name order. */
    std::vector<wxString> typeNames() const;

private:
    wxOsgValueTypeRegistry() = default;

    std::map<wxString, std::unique_ptr<wxOsgValueType>> _types;
};
