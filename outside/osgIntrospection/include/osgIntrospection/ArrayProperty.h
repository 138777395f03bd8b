/*
 * Reflects a property made of numbered items through three callables: a counter, a getter and a
 * setter. The protected hooks serve the boxed calls of PropertyInfo, finding the C object inside a
 * Value and passing the position straight on. For repeated typed use, access() binds one object
 * and one position into an accessor that asks the counter again on every call.
 */
#pragma once

#include <osgIntrospection/InstanceOf.h>
#include <osgIntrospection/PropertyInfo.h>

#include <functional>

namespace osgIntrospection {

/** A property of items by position (a group's children, a texture's images). */
template<class C, class T>
class ArrayProperty : public PropertyInfo
{
public:
    typedef std::function<unsigned int(const C&)> Counter;
    typedef std::function<T(const C&, unsigned int)> Getter;
    typedef std::function<void(C&, unsigned int, const T&)> Setter;

    // The base is initialized before the members, so the callables are tested for presence before
    // they are moved from.
    ArrayProperty(const std::string& name, const Type& type, Counter counter, Getter getter, Setter setter)
        : PropertyInfo(name, type, ARRAY, static_cast<bool>(getter), static_cast<bool>(setter)),
          _counter(std::move(counter)), _getter(std::move(getter)), _setter(std::move(setter))
    {
    }

    /** The item at position `index`; the position is checked on every get and set. */
    std::unique_ptr<PropertyAccessor> access(osg::Referenced* object, int index) const override
    {
        C* instance = detail::referencedAs<C>(object);
        // A negative index must stop here, since the cast below would turn -1 into the largest
        // unsigned position.
        if (!instance || index < 0)
            return nullptr;
        const unsigned int position = static_cast<unsigned int>(index);
        typename detail::BoundAccess<C, T>::Getter get;
        typename detail::BoundAccess<C, T>::Setter set;
        // Without a getter, get stays empty and the accessor's canGet() answers false; set follows
        // the same rule.
        if (_getter)
            get = [getter = _getter, counter = _counter, position](const C& c) {
                // With 3 items, position 3 reads as a default T, and a write to it is dropped
                // without an error.
                return position < counter(c) ? getter(c, position) : T();
            };
        if (_setter)
            set = [setter = _setter, counter = _counter, position](C& c, const T& value) {
                if (position < counter(c))
                    setter(c, position, value);
            };
        return std::make_unique<detail::BoundAccess<C, T>>(*instance, get, set);
    }

protected:
    int count(const Value& instance) const override { return static_cast<int>(_counter(object(instance))); }

    Value getItem(const Value& instance, int index) const override
    {
        // The boxed value takes the declared property type, which may differ from the one T maps
        // to.
        return detail::boxAs(Value(_getter(object(instance), static_cast<unsigned int>(index))), getPropertyType());
    }

    void setItem(const Value& instance, int index, const Value& value) const override
    {
        _setter(object(instance), static_cast<unsigned int>(index), variant_cast<T>(value));
    }

private:
    C& object(const Value& instance) const
    {
        if (C* result = detail::instanceOf<C>(instance))
            return *result;
        throw Exception(describe() + ": the instance is not of the declaring type");
    }

    Counter _counter;
    Getter _getter;
    Setter _setter;
};

} // namespace osgIntrospection
