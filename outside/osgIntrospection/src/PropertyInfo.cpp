/*
 * Runs every read and write of one reflected property, be it a single value, an array or a value
 * found by indices. Each public operation first checks the kind of property, then the permission
 * to read or write, and converts incoming values to the declared types before a virtual hook does
 * the real access. The hooks run inside guarded, so a standard error reaches the caller as an
 * Exception with the property's name in front. The hooks defined here just throw, so a kind of
 * property must override those that its kind and flags let through.
 */
#include <osgIntrospection/PropertyInfo.h>

#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

namespace osgIntrospection {

namespace {

/** Runs one access, turning any other error that escapes it into the layer's. */
template<class F>
auto guarded(const std::string& where, F access) -> decltype(access())
{
    try
    {
        return access();
    }
    catch (const Exception&)
    {
        // Passes the layer's own errors on unchanged, such as the bad index reported inside
        // getArrayItem, which already starts with describe().
        throw;
    }
    catch (const std::exception& error)
    {
        throw Exception(where + ": " + error.what());
    }
}

} // namespace

// Keeps only the address of propertyType, so that type must outlive the property. The declaring
// type is not set here; Reflection::addProperty does that.
PropertyInfo::PropertyInfo(const std::string& name, const Type& propertyType, Kind kind, bool canGet, bool canSet)
    : _name(name), _propertyType(&propertyType), _kind(kind), _canGet(canGet), _canSet(canSet)
{
}

PropertyInfo::~PropertyInfo() = default;

std::unique_ptr<PropertyAccessor> PropertyInfo::access(osg::Referenced*, int) const
{
    return nullptr;
}

const Type& PropertyInfo::getDeclaringType() const
{
    // A property not yet given to Reflection::addProperty gets the undefined type here rather than
    // an error.
    return _declaringType ? *_declaringType : Reflection::getType(std::string());
}

std::string PropertyInfo::describe() const
{
    // A property "Name" declared in osg::Node gives "osg::Node::Name"; without a declaring type it
    // is just "Name".
    return (_declaringType ? _declaringType->getQualifiedName() + "::" : std::string()) + _name;
}

void PropertyInfo::addIndexParameter(const std::string& name, const Type& type)
{
    // _parameters owns the object and _parameterList holds a plain pointer to it. The pointer
    // stays good when the vector grows, because only the unique_ptr moves. Both lists must keep
    // the same order.
    _parameters.push_back(std::make_unique<ParameterInfo>(name, type));
    _parameterList.push_back(_parameters.back().get());
}

void PropertyInfo::requireKind(Kind kind, const char* operation) const
{
    if (_kind != kind)
    {
        // Indexed by Kind, so the order here must follow the values of the enumerators.
        static const char* const names[] = {"simple", "array", "indexed"};
        throw Exception(describe() + ": " + operation + " needs a property that is " + names[kind] + ", not " +
                        names[_kind]);
    }
}

void PropertyInfo::requireGet() const
{
    if (!_canGet)
        throw Exception(describe() + " cannot be read");
}

void PropertyInfo::requireSet() const
{
    if (!_canSet)
        throw Exception(describe() + " cannot be written");
}

ValueList PropertyInfo::convertIndices(const ValueList& indices) const
{
    // The count must match exactly: one index for a property with two parameters fails with "takes
    // 2 index values, not 1". The conversions then go into a new list, so the caller's indices
    // stay as they were.
    if (indices.size() != _parameters.size())
        throw Exception(describe() + " takes " + std::to_string(_parameters.size()) + " index values, not " +
                        std::to_string(indices.size()));
    ValueList converted;
    converted.reserve(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        converted.push_back(guarded(describe(), [&] { return indices[i].convertTo(_parameters[i]->getParameterType()); }));
    return converted;
}

Value PropertyInfo::getValue(const Value& instance) const
{
    requireKind(SIMPLE, "getValue");
    requireGet();
    return guarded(describe(), [&] { return get(instance); });
}

void PropertyInfo::setValue(Value& instance, const Value& value) const
{
    requireKind(SIMPLE, "setValue");
    requireSet();
    // The conversion comes before the hook, so a value that does not fit leaves the instance
    // untouched.
    guarded(describe(), [&] { set(instance, value.convertTo(getPropertyType())); });
}

int PropertyInfo::getNumArrayItems(const Value& instance) const
{
    requireKind(ARRAY, "getNumArrayItems");
    requireGet();
    return guarded(describe(), [&] { return count(instance); });
}

Value PropertyInfo::getArrayItem(const Value& instance, int index) const
{
    requireKind(ARRAY, "getArrayItem");
    requireGet();
    return guarded(describe(), [&] {
        // The count is asked for anew on each call, as the array may have changed size. With 3
        // items, 0 to 2 pass and both -1 and 3 are refused.
        if (index < 0 || index >= count(instance))
            throw Exception(describe() + " has no item " + std::to_string(index));
        return getItem(instance, index);
    });
}

void PropertyInfo::setArrayItem(Value& instance, int index, const Value& value) const
{
    requireKind(ARRAY, "setArrayItem");
    // Only write permission is required, although the range check below relies on count too.
    requireSet();
    guarded(describe(), [&] {
        if (index < 0 || index >= count(instance))
            throw Exception(describe() + " has no item " + std::to_string(index));
        setItem(instance, index, value.convertTo(getPropertyType()));
    });
}

Value PropertyInfo::getIndexedValue(Value& instance, ValueList& indices) const
{
    requireKind(INDEXED, "getIndexedValue");
    requireGet();
    const ValueList converted = convertIndices(indices);
    return guarded(describe(), [&] { return getIndexed(instance, converted); });
}

void PropertyInfo::setIndexedValue(Value& instance, ValueList& indices, const Value& value) const
{
    requireKind(INDEXED, "setIndexedValue");
    requireSet();
    const ValueList converted = convertIndices(indices);
    guarded(describe(), [&] { setIndexed(instance, converted, value.convertTo(getPropertyType())); });
}

// Kinds of property override the hooks that fit them; the public operations
// have already refused every call that does not fit the kind.

Value PropertyInfo::get(const Value&) const
{
    throw Exception(describe() + " cannot be read");
}

void PropertyInfo::set(const Value&, const Value&) const
{
    throw Exception(describe() + " cannot be written");
}

// Array properties need their own count even if they are only written: getArrayItem and
// setArrayItem both call it for the range check, and would fail here.
int PropertyInfo::count(const Value&) const
{
    throw Exception(describe() + " cannot be counted");
}

Value PropertyInfo::getItem(const Value&, int) const
{
    throw Exception(describe() + " cannot be read");
}

void PropertyInfo::setItem(const Value&, int, const Value&) const
{
    throw Exception(describe() + " cannot be written");
}

Value PropertyInfo::getIndexed(const Value&, const ValueList&) const
{
    throw Exception(describe() + " cannot be read");
}

void PropertyInfo::setIndexed(const Value&, const ValueList&, const Value&) const
{
    throw Exception(describe() + " cannot be written");
}

} // namespace osgIntrospection
