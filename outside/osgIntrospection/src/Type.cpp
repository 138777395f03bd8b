/*
 * Answers questions about one reflected type from the tables it holds: bases, properties, enum
 * labels, pointee and factory. Most queries go through requireDefined first, so a type that is not
 * defined throws instead of looking like one with nothing in it; the name queries, isSubTypeOf and
 * getStdTypeInfo skip that check. Inherited lookups recurse through _bases. isAbstract and
 * createInstance share the cached answer in _abstract.
 */
#include <osgIntrospection/Type.h>

#include <osgIntrospection/Reflection.h>

#include "TypeNames.h"

namespace osgIntrospection {

Type::Type(const std::string& name, Kind kind) : _name(name), _kind(kind) {}

Type::~Type() = default;

void Type::requireDefined(const char* what) const
{
    if (!isDefined())
        throw Exception(std::string("cannot ask ") + what + " of the undefined type \"" + _name + "\"");
}

std::string Type::getName() const
{
    return detail::TypeNames::unqualified(_name);
}

std::string Type::getNamespace() const
{
    return detail::TypeNames::qualifier(_name);
}

bool Type::isAbstract() const
{
    requireDefined("whether it is abstract");
    // A negative _abstract means not yet known, 0 concrete and 1 abstract. The first call may run
    // the factory and discard the instance, so constructor side effects happen here; later calls
    // read the cache. With no factory the answer is 0, although createInstance still throws.
    if (_abstract < 0)
    {
        // Classes from osgDB's wrappers tell only by trying: an abstract
        // wrapper creates nothing.
        _abstract = 0;
        if (_factory)
        {
            try
            {
                _abstract = _factory().isEmpty() ? 1 : 0;
            }
            catch (const std::exception&)
            {
                _abstract = 1;
            }
        }
    }
    return _abstract == 1;
}

const Type& Type::getPointedType() const
{
    requireDefined("the pointed type");
    if (!_pointee)
        throw Exception(_name + " is not a pointer type");
    return *_pointee;
}

const Type& Type::getPointerType() const
{
    requireDefined("the pointer type");
    if (!isClass())
        throw Exception(_name + " is not a class");
    return Reflection::getPointerType(*this);
}

const std::map<int, std::string>& Type::getEnumLabels() const
{
    requireDefined("the enumeration labels");
    return _labels;
}

int Type::getNumBaseTypes() const
{
    requireDefined("the base types");
    return static_cast<int>(_bases.size());
}

const Type& Type::getBaseType(int index) const
{
    requireDefined("a base type");
    if (index < 0 || index >= static_cast<int>(_bases.size()))
        throw Exception(_name + " has no base type " + std::to_string(index));
    return *_bases[static_cast<std::size_t>(index)];
}

bool Type::isSubTypeOf(const Type& other) const
{
    if (this == &other)
        return true;
    // Types are compared by address, so this relies on one Type object per type. The walk is depth
    // first, and a type counts as its own subtype.
    for (const Type* base : _bases)
        if (base->isSubTypeOf(other))
            return true;
    return false;
}

const PropertyInfoList& Type::getProperties() const
{
    requireDefined("the properties");
    return _properties;
}

void Type::getAllProperties(PropertyInfoList& properties) const
{
    requireDefined("the properties");
    // Appends without clearing the caller's list: own properties first, then each base's. Nothing
    // is deduplicated, so a name redeclared in a derived class appears twice, the derived one
    // first.
    properties.insert(properties.end(), _properties.begin(), _properties.end());
    for (const Type* base : _bases)
        base->getAllProperties(properties);
}

const PropertyInfo* Type::getProperty(const std::string& name) const
{
    requireDefined("a property");
    // Own properties are searched before the bases, so a redeclared one hides the inherited one.
    for (const PropertyInfo* property : _properties)
        if (property->getName() == name)
            return property;
    for (const Type* base : _bases)
        if (const PropertyInfo* property = base->getProperty(name))
            return property;
    return nullptr;
}

Value Type::createInstance() const
{
    requireDefined("an instance");
    // Only a known abstract type is refused here. An unknown one (-1) goes on to the factory, and
    // an empty result is then remembered.
    if (!_factory || _abstract == 1)
        throw Exception("cannot create an instance of " + _name);
    Value instance = _factory();
    if (instance.isEmpty())
    {
        _abstract = 1;
        throw Exception("cannot create an instance of the abstract class " + _name);
    }
    return instance;
}

const std::type_info& Type::getStdTypeInfo() const
{
    return _typeInfo ? *_typeInfo : typeid(void);
}

} // namespace osgIntrospection
