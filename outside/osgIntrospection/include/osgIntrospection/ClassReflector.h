#pragma once

#include <osgIntrospection/ArrayProperty.h>
#include <osgIntrospection/IndexedProperty.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/SimpleProperty.h>

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

namespace osgIntrospection {

namespace detail {

template<class C, class = void>
struct CanCreate : std::false_type
{
};
template<class C>
struct CanCreate<C, std::void_t<decltype(new C)>> : std::true_type
{
};

/** Property values of C++ type Raw are reflected as this type: a C string is a std::string. */
template<class Raw>
using PropertyValue = std::conditional_t<std::is_same_v<Raw, const char*> || std::is_same_v<Raw, char*>, std::string, Raw>;

/** The reflected type a property is declared with: the named one, or the one
 *  of its C++ type. Null (and a notice) when that type is not reflected. */
const Type* resolvePropertyType(const Type& owner, const std::string& property, const std::type_info& cppType,
                                const std::string& typeName);

} // namespace detail

/** Declares (or extends) the reflected class for C++ class C:
 *
 *      ClassReflector<zel::SelectionDecorator>("zel::SelectionDecorator")
 *          .base("osg::Group")
 *          .property("LineWidth", &zel::SelectionDecorator::getLineWidth,
 *                    &zel::SelectionDecorator::setLineWidth);
 *
 *  Getters and setters are member functions or callables taking the object
 *  (and, for arrays and indexed properties, the position or index). A type
 *  name given with a property reports it under that type instead of the one
 *  of its C++ type (an unsigned int shown as an enumeration, say). Properties
 *  whose type is not reflected are left out with a notice. */
template<class C>
class ClassReflector
{
public:
    explicit ClassReflector(const std::string& qualifiedName)
        : _type(&Reflection::declareClass(qualifiedName, &typeid(C)))
    {
        Reflection::setAbstract(*_type, std::is_abstract_v<C>);
        if constexpr (std::is_base_of_v<osg::Referenced, C> && !std::is_abstract_v<C> && detail::CanCreate<C>::value)
        {
            const Type* type = _type;
            Reflection::setFactory(*_type, [type] {
                return Value::owning(new C, Reflection::getPointerType(*type));
            });
        }
    }

    Type& getType() const { return *_type; }

    ClassReflector& base(const std::string& baseName)
    {
        Reflection::addBaseType(*_type, Reflection::declareClass(baseName));
        return *this;
    }

    template<class G, class S = std::nullptr_t>
    ClassReflector& property(const std::string& name, G getter, S setter = nullptr,
                             const std::string& typeName = std::string())
    {
        using T = detail::PropertyValue<std::decay_t<std::invoke_result_t<G, const C&>>>;
        const Type* type = detail::resolvePropertyType(*_type, name, typeid(T), typeName);
        if (!type)
            return *this;
        typename SimpleProperty<C, T>::Getter get = [getter](const C& object) -> T {
            return std::invoke(getter, object);
        };
        typename SimpleProperty<C, T>::Setter set;
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            set = [setter](C& object, const T& value) { std::invoke(setter, object, value); };
        Reflection::addProperty(*_type, new SimpleProperty<C, T>(name, *type, get, set));
        return *this;
    }

    template<class N, class G, class S = std::nullptr_t>
    ClassReflector& arrayProperty(const std::string& name, N counter, G getter, S setter = nullptr,
                                  const std::string& typeName = std::string())
    {
        using T = detail::PropertyValue<std::decay_t<std::invoke_result_t<G, const C&, unsigned int>>>;
        const Type* type = detail::resolvePropertyType(*_type, name, typeid(T), typeName);
        if (!type)
            return *this;
        typename ArrayProperty<C, T>::Counter count = [counter](const C& object) {
            return static_cast<unsigned int>(std::invoke(counter, object));
        };
        typename ArrayProperty<C, T>::Getter get = [getter](const C& object, unsigned int index) -> T {
            return std::invoke(getter, object, index);
        };
        typename ArrayProperty<C, T>::Setter set;
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            set = [setter](C& object, unsigned int index, const T& value) { std::invoke(setter, object, index, value); };
        Reflection::addProperty(*_type, new ArrayProperty<C, T>(name, *type, count, get, set));
        return *this;
    }

    /** An indexed property; I is the C++ type of the index. */
    template<class I, class G, class S = std::nullptr_t>
    ClassReflector& indexedProperty(const std::string& name, const std::string& indexName, G getter,
                                    S setter = nullptr, const std::string& typeName = std::string(),
                                    const std::string& indexTypeName = std::string())
    {
        using T = detail::PropertyValue<std::decay_t<std::invoke_result_t<G, const C&, I>>>;
        const Type* type = detail::resolvePropertyType(*_type, name, typeid(T), typeName);
        const Type* indexType = detail::resolvePropertyType(*_type, name, typeid(I), indexTypeName);
        if (!type || !indexType)
            return *this;
        typename IndexedProperty<C, T, I>::Getter get = [getter](const C& object, I index) -> T {
            return std::invoke(getter, object, index);
        };
        typename IndexedProperty<C, T, I>::Setter set;
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            set = [setter](C& object, I index, const T& value) { std::invoke(setter, object, index, value); };
        Reflection::addProperty(*_type, new IndexedProperty<C, T, I>(name, *type, indexName, *indexType, get, set));
        return *this;
    }

private:
    Type* _type;
};

} // namespace osgIntrospection
