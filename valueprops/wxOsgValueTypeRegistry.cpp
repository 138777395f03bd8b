#include "valueprops/wxOsgValueTypeRegistry.h"

wxOsgValueTypeRegistry& wxOsgValueTypeRegistry::instance()
{
    // never destroyed: properties may still ask for their kind while static
    // objects are torn down at exit
    static wxOsgValueTypeRegistry* registry = new wxOsgValueTypeRegistry;
    return *registry;
}

const wxOsgValueType* wxOsgValueTypeRegistry::add(std::unique_ptr<wxOsgValueType> type)
{
    if (!type)
        return nullptr;
    auto& slot = _types[type->GetTypeName()];
    if (!slot)
        slot = std::move(type);
    return slot.get();
}

const wxOsgValueType* wxOsgValueTypeRegistry::find(const wxString& typeName) const
{
    auto found = _types.find(typeName);
    return found == _types.end() ? nullptr : found->second.get();
}

std::vector<wxString> wxOsgValueTypeRegistry::typeNames() const
{
    std::vector<wxString> names;
    for (const auto& entry : _types)
        names.push_back(entry.first);
    return names;
}
