#include <osgField/Registry.h>

#include <algorithm>

namespace osgField {

Registry* Registry::instance()
{
    static osg::ref_ptr<Registry> registry = new Registry;
    return registry.get();
}

Registry::Registry() = default;
Registry::~Registry() = default;

FieldWrapper* Registry::getFieldWrapper(unsigned int index) const
{
    return index < _wrappers.size() ? _wrappers[index].get() : nullptr;
}

FieldWrapper* Registry::findFieldWrapper(const std::string& name) const
{
    for (const auto& wrapper : _wrappers)
        if (wrapper->getName() == name)
            return wrapper.get();
    return nullptr;
}

void Registry::addFieldWrapper(FieldWrapper* wrapper)
{
    if (wrapper)
        _wrappers.push_back(wrapper);
}

std::vector<std::string> Registry::getTypeNames() const
{
    std::vector<std::string> names;
    for (const auto& wrapper : _wrappers)
        if (wrapper->getProtoType())
            names.push_back(wrapper->getProtoType()->getTypeName());
    return names;
}

std::vector<std::string> Registry::getInputTypeNames(const Field* field) const
{
    if (!field)
        return {};
    return {field->getTypeName()};
}

std::vector<std::string> Registry::getOutputTypeNames(const Field* field) const
{
    if (!field)
        return {};
    return {field->getTypeName()};
}

bool Registry::isPropertyType(const std::string& typeName) const
{
    std::vector<std::string> names = getTypeNames();
    return std::find(names.begin(), names.end(), typeName) != names.end();
}

} // namespace osgField
