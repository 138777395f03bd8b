/*
 * Implements a property as two functions, a getter and a setter, reached by two routes: boxed
 * Values through get and set, or an accessor that access binds to one object. Both routes first
 * resolve what the caller hands in to a C, but the boxed route throws when that fails, while
 * access returns null.
 */
#pragma once

#include <osgIntrospection/InstanceOf.h>
#include <osgIntrospection/PropertyInfo.h>

#include <functional>

namespace osgIntrospection {

/** A property of one value, read and written through functions of class C. */
template<class C, class T>
class SimpleProperty : public PropertyInfo
{
public:
    typedef std::function<T(const C&)> Getter;
    typedef std::function<void(C&, const T&)> Setter;

    // The base is built before the members, so both functions are tested for being set while still
    // intact, and only then moved from.
    SimpleProperty(const std::string& name, const Type& type, Getter getter, Setter setter)
        : PropertyInfo(name, type, SIMPLE, static_cast<bool>(getter), static_cast<bool>(setter)),
          _getter(std::move(getter)), _setter(std::move(setter))
    {
    }

    std::unique_ptr<PropertyAccessor> access(osg::Referenced* object, int index) const override
    {
        C* instance = detail::referencedAs<C>(object);
        // An index of -1 stands for no index, the one value a property without an index accepts.
        if (!instance || index != -1)
            return nullptr;
        return std::make_unique<detail::BoundAccess<C, T>>(*instance, _getter, _setter);
    }

protected:
    Value get(const Value& instance) const override
    {
        return detail::boxAs(Value(_getter(object(instance))), getPropertyType());
    }

    void set(const Value& instance, const Value& value) const override
    {
        _setter(object(instance), variant_cast<T>(value));
    }

private:
    C& object(const Value& instance) const
    {
        if (C* result = detail::instanceOf<C>(instance))
            return *result;
        throw Exception(describe() + ": the instance is not of the declaring type");
    }

    Getter _getter;
    Setter _setter;
};

} // namespace osgIntrospection
