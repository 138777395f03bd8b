/*
 * Reflects a property whose values are picked by a single key of type I. The boxed hooks convert
 * that key and the value with variant_cast before calling the getter or setter, while access()
 * fixes the object and key once for repeated typed use.
 */
#pragma once

#include <osgIntrospection/InstanceOf.h>
#include <osgIntrospection/PropertyInfo.h>

#include <functional>

namespace osgIntrospection {

/** A property of values by one index of C++ type I (a material's colours by
 *  face, a texture's wrap modes by wrap parameter, a state set's modes). */
template<class C, class T, class I>
class IndexedProperty : public PropertyInfo
{
public:
    typedef std::function<T(const C&, I)> Getter;
    typedef std::function<void(C&, I, const T&)> Setter;

    IndexedProperty(const std::string& name, const Type& type, const std::string& indexName, const Type& indexType,
                    Getter getter, Setter setter)
        : PropertyInfo(name, type, INDEXED, static_cast<bool>(getter), static_cast<bool>(setter)),
          _getter(std::move(getter)), _setter(std::move(setter))
    {
        // Registers the one index parameter, which is why the hooks below read only indices[0].
        addIndexParameter(indexName, indexType);
    }

    std::unique_ptr<PropertyAccessor> access(osg::Referenced* object, int index) const override
    {
        C* instance = detail::referencedAs<C>(object);
        if (!instance)
            return nullptr;
        return std::make_unique<detail::KeyedAccess<C, T, I>>(*instance, static_cast<I>(index), _getter, _setter);
    }

protected:
    Value getIndexed(const Value& instance, const ValueList& indices) const override
    {
        return detail::boxAs(Value(_getter(object(instance), variant_cast<I>(indices[0]))), getPropertyType());
    }

    void setIndexed(const Value& instance, const ValueList& indices, const Value& value) const override
    {
        _setter(object(instance), variant_cast<I>(indices[0]), variant_cast<T>(value));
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
