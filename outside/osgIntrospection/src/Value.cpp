/*
 * Implements a copyable box around one held object. The holder carries the C++ value and an
 * optional type tag that overrides the type deduced from it, and a null holder is the empty value.
 * Copies clone the holder, so two values do not share one. Conversions are handed to
 * Reflection::convert, and the detail functions wrap that for typed access and error reporting.
 */
#include <osgIntrospection/Value.h>

#include <osgIntrospection/InstanceOf.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/ReferencedHolder.h>

#include "TypeNames.h"

namespace osgIntrospection {

// Text is stored as a std::string, and null becomes an empty one, because building a std::string
// from null is undefined.
Value::Value(const char* text) : _holder(detail::makeHolder(std::string(text ? text : ""))) {}

Value::Value(const Value& other) : _holder(other._holder ? other._holder->clone() : nullptr) {}

Value& Value::operator=(const Value& other)
{
    if (this != &other)
        _holder = other._holder ? other._holder->clone() : nullptr;
    return *this;
}

Value::~Value() = default;

Value Value::owning(osg::Referenced* object, const Type& pointerType)
{
    Value value;
    // The flag is the only difference from pointer(), which passes false.
    value._holder = std::make_unique<detail::ReferencedHolder>(object, true);
    value._holder->type = &pointerType;
    return value;
}

Value Value::pointer(osg::Referenced* object, const Type& pointerType)
{
    Value value;
    value._holder = std::make_unique<detail::ReferencedHolder>(object, false);
    value._holder->type = &pointerType;
    return value;
}

Value Value::withType(const Value& value, const Type& type)
{
    // The tag is set on a copy, so the argument keeps its own type. An empty value has no holder
    // to tag and stays empty.
    Value result(value);
    if (result._holder)
        result._holder->type = &type;
    return result;
}

const Type& Value::getType() const
{
    if (!_holder)
        return Reflection::getType(std::string());
    // The tag must win: a GLenum value is stored as an unsigned int and could not be told apart by
    // its stored type.
    if (_holder->type)
        return *_holder->type;
    return Reflection::getType(_holder->storedType());
}

const Type& Value::getInstanceType() const
{
    if (osg::Referenced* object = getReferenced())
    {
        // The object's dynamic class is used only if it is defined; otherwise the declared type
        // answers.
        const Type& dynamicType = Reflection::getObjectType(object);
        if (dynamicType.isDefined())
            return dynamicType;
    }
    return getType();
}

const std::type_info& Value::getStoredTypeInfo() const
{
    return _holder ? _holder->storedType() : typeid(void);
}

Value Value::convertTo(const Type& type) const
{
    return Reflection::convert(*this, type);
}

Value Value::tryConvertTo(const Type& type) const
{
    // Only Exception is turned into an empty value; other exceptions still reach the caller.
    try
    {
        return convertTo(type);
    }
    catch (const Exception&)
    {
        return Value();
    }
}

namespace detail {

Value convertToStdType(const Value& value, const std::type_info& target)
{
    return Reflection::convert(value, Reflection::getType(target));
}

void throwBadCast(const Value& value, const std::type_info& target)
{
    const Type& targetType = Reflection::getType(target);
    const std::string targetName =
        targetType.isDefined() ? targetType.getQualifiedName() : TypeNames::normalize(TypeNames::demangle(target));
    throw Exception("cannot convert " +
                    (value.isEmpty() ? std::string("an empty value") : value.getType().getQualifiedName()) + " to " +
                    targetName);
}

Value boxAs(Value value, const Type& type)
{
    // Compares addresses, so a value that already has this exact type is returned without a
    // conversion.
    if (&value.getType() == &type)
        return value;
    return value.convertTo(type);
}

} // namespace detail

} // namespace osgIntrospection
