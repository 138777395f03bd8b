#pragma once

#include <osgIntrospection/Exception.h>
#include <osgIntrospection/Value.h>

#include <string>
#include <type_traits>

namespace osgIntrospection {
namespace detail {

/** The C object an instance value stands for: a C held by value, a C*, or a
 *  pointer to a reference-counted object whose dynamic type derives from C. */
template<class C>
C* instanceOf(const Value& instance)
{
    if (const C* byValue = instance.template getIf<C>())
        return const_cast<C*>(byValue);
    if (C* const* exact = instance.template getIf<C*>())
        return *exact;
    if constexpr (std::is_base_of_v<osg::Referenced, C>)
    {
        if (osg::Referenced* object = instance.getReferenced())
            return dynamic_cast<C*>(object);
    }
    return nullptr;
}

/** A property value of C++ type T as a value of the property's reflected
 *  type (an int standing for an enumeration, a pointer of the declared type). */
Value boxAs(Value value, const Type& type);

} // namespace detail
} // namespace osgIntrospection
