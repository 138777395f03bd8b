#include <osgField/ComposeField.h>
#include <osgField/ModuloField.h>
#include <osgField/OffsetField.h>
#include <osgField/Registry.h>
#include <osgField/RotationField.h>
#include <osgField/RotationMatrixField.h>
#include <osgField/ScaleField.h>
#include <osgField/SineField.h>
#include <osgField/TextField.h>
#include <osgField/TranslationMatrixField.h>
#include <osgField/ValueConversion.h>
#include <osgField/ValueField.h>

#include <osgIntrospection/Reflection.h>

#include <algorithm>

using osgIntrospection::Reflection;

namespace osgField {

namespace {

template<class T>
FieldWrapper* valueKind()
{
    osg::ref_ptr<Field> prototype = new ValueField<T>;
    prototype->setName(ValueTraits<T>::kindName());
    return new FieldWrapper(ValueTraits<T>::kindName(), prototype.get());
}

FieldWrapper* kind(const char* name, Field* prototype)
{
    osg::ref_ptr<Field> keep = prototype;
    prototype->setName(name);
    return new FieldWrapper(name, prototype);
}

void appendOnce(std::vector<std::string>& names, const std::string& name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

} // namespace

Registry* Registry::instance()
{
    static osg::ref_ptr<Registry> registry = new Registry;
    return registry.get();
}

Registry::Registry()
{
    addBuiltInKinds();
}

Registry::~Registry() = default;

void Registry::addBuiltInKinds()
{
    addFieldWrapper(valueKind<bool>());
    addFieldWrapper(valueKind<int>());
    addFieldWrapper(valueKind<float>());
    addFieldWrapper(valueKind<double>());
    addFieldWrapper(valueKind<osg::Vec2f>());
    addFieldWrapper(valueKind<osg::Vec3f>());
    addFieldWrapper(valueKind<osg::Vec4f>());
    addFieldWrapper(valueKind<osg::Quat>());
    addFieldWrapper(valueKind<osg::Matrixd>());
    addFieldWrapper(valueKind<std::string>());

    addFieldWrapper(kind("Sine", new SineField));
    addFieldWrapper(kind("Scale", new ScaleField));
    addFieldWrapper(kind("Offset", new OffsetField));
    addFieldWrapper(kind("Modulo", new ModuloField));
    addFieldWrapper(kind("ComposeVec2", new ComposeVec2Field));
    addFieldWrapper(kind("ComposeVec3", new ComposeVec3Field));
    addFieldWrapper(kind("ComposeVec4", new ComposeVec4Field));
    addFieldWrapper(kind("Rotation", new RotationField));
    addFieldWrapper(kind("RotationMatrix", new RotationMatrixField));
    addFieldWrapper(kind("TranslationMatrix", new TranslationMatrixField));
    addFieldWrapper(kind("Text", new TextField));
}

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
    if (!wrapper)
        return;
    osg::ref_ptr<FieldWrapper> keep = wrapper;
    for (auto& existing : _wrappers)
        if (existing->getName() == wrapper->getName())
        {
            existing = wrapper;
            return;
        }
    _wrappers.push_back(wrapper);
}

std::vector<std::string> Registry::getTypeNames() const
{
    std::vector<std::string> names;
    for (const auto& wrapper : _wrappers)
        if (wrapper->getProtoType() && !wrapper->getProtoType()->getTypeName().empty())
            names.push_back(wrapper->getProtoType()->getTypeName());
    return names;
}

std::vector<std::string> Registry::getDistinctTypeNames() const
{
    std::vector<std::string> names;
    for (const std::string& name : getTypeNames())
        appendOnce(names, name);
    return names;
}

std::string Registry::getStandInTypeName(const std::string& typeName) const
{
    const std::vector<std::string> kinds = getDistinctTypeNames();
    if (std::find(kinds.begin(), kinds.end(), typeName) != kinds.end())
        return typeName;
    // a number of another width is best fed by the kinds' number of its sort
    osgIntrospection::Value sample = sampleValue(Reflection::getType(typeName));
    long long integer = 0;
    double floating = 0.0;
    const char* preferred = sample.toInteger(integer) ? "int" : sample.toFloating(floating) ? "double" : nullptr;
    if (preferred && std::find(kinds.begin(), kinds.end(), preferred) != kinds.end() &&
        canConvert(preferred, typeName))
        return preferred;
    for (const std::string& kindType : kinds)
        if (canConvert(kindType, typeName))
            return kindType;
    return std::string();
}

std::vector<std::string> Registry::getInputTypeNames(const Field* field) const
{
    std::vector<std::string> names;
    if (!field || field->getInputTypeName().empty())
        return names;
    const std::string input = field->getInputTypeName();
    appendOnce(names, getStandInTypeName(input));
    for (const std::string& kindType : getDistinctTypeNames())
        if (canConvert(kindType, input))
            appendOnce(names, kindType);
    return names;
}

std::vector<std::string> Registry::getOutputTypeNames(const Field* field) const
{
    std::vector<std::string> names;
    if (!field || field->getTypeName().empty())
        return names;
    const std::string output = field->getTypeName();
    appendOnce(names, output);
    for (const std::string& kindType : getDistinctTypeNames())
        if (canConvert(output, kindType))
            appendOnce(names, kindType);
    return names;
}

bool Registry::isPropertyType(const std::string& typeName) const
{
    const osgIntrospection::Type& type = Reflection::getType(typeName);
    if (type.isEnum())
        return true;
    return type.isAtomic() && !getStandInTypeName(typeName).empty();
}

} // namespace osgField
