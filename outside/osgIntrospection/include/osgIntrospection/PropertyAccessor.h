#pragma once

#include <osg/Referenced>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace osgIntrospection {

/** Typed access to one value of one object's property, for callers that read
 *  or write it over and over (a data-flow chain, every frame): the value
 *  moves as the C++ type getValueType() names, with no boxing, no lookup and
 *  no conversion. Enumerations move as int.
 *
 *  The access holds the object by a plain pointer: the caller keeps it alive
 *  or stops using the access once it is gone. */
class PropertyAccessor
{
public:
    virtual ~PropertyAccessor() = default;

    virtual const std::type_info& getValueType() const = 0;
    virtual bool canGet() const = 0;
    virtual bool canSet() const = 0;
    /** Copies the value into `value`, a getValueType() object. */
    virtual void get(void* value) const = 0;
    /** Stores `value`, a getValueType() object. */
    virtual void set(const void* value) const = 0;
};

namespace detail {

/** Enumerations move as int, everything else as itself. */
template<class T>
using AccessType = std::conditional_t<std::is_enum_v<T>, int, T>;

/** An access through a getter and a setter bound to one object of class C. */
template<class C, class T>
class BoundAccess : public PropertyAccessor
{
public:
    typedef std::function<T(const C&)> Getter;
    typedef std::function<void(C&, const T&)> Setter;

    BoundAccess(C& object, Getter getter, Setter setter)
        : _object(object), _getter(std::move(getter)), _setter(std::move(setter))
    {
    }

    const std::type_info& getValueType() const override { return typeid(AccessType<T>); }
    bool canGet() const override { return static_cast<bool>(_getter); }
    bool canSet() const override { return static_cast<bool>(_setter); }
    void get(void* value) const override
    {
        *static_cast<AccessType<T>*>(value) = static_cast<AccessType<T>>(_getter(_object));
    }
    void set(const void* value) const override
    {
        _setter(_object, static_cast<T>(*static_cast<const AccessType<T>*>(value)));
    }

private:
    C& _object;
    Getter _getter;
    Setter _setter;
};

/** An access through the getter and setter of a property by one key (a
 *  material's colour for one face), bound to one object of class C and one
 *  key. It calls the property's own functions, which live as long as the
 *  program, so every access of the property shares them. */
template<class C, class T, class K>
class KeyedAccess : public PropertyAccessor
{
public:
    typedef std::function<T(const C&, K)> Getter;
    typedef std::function<void(C&, K, const T&)> Setter;

    KeyedAccess(C& object, K key, const Getter& getter, const Setter& setter)
        : _object(object), _key(key), _getter(getter ? &getter : nullptr), _setter(setter ? &setter : nullptr)
    {
    }

    const std::type_info& getValueType() const override { return typeid(AccessType<T>); }
    bool canGet() const override { return _getter != nullptr; }
    bool canSet() const override { return _setter != nullptr; }
    void get(void* value) const override
    {
        *static_cast<AccessType<T>*>(value) = static_cast<AccessType<T>>((*_getter)(_object, _key));
    }
    void set(const void* value) const override
    {
        (*_setter)(_object, _key, static_cast<T>(*static_cast<const AccessType<T>*>(value)));
    }

private:
    C& _object;
    K _key;
    const Getter* _getter;
    const Setter* _setter;
};

/** The C object a reference-counted instance is, or null. */
template<class C>
C* referencedAs(osg::Referenced* object)
{
    if constexpr (std::is_base_of_v<osg::Referenced, C>)
        return dynamic_cast<C*>(object);
    else
        return nullptr;
}

} // namespace detail

} // namespace osgIntrospection
