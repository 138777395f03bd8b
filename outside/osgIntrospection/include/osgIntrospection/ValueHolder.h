#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace osgIntrospection {

class Type;

namespace detail {

/** What a Value keeps: one stored C++ object (a copy, or a pointer) and,
 *  when the stored C++ type alone does not say it, the reflected type it
 *  stands for (an enumeration read as int, a "GLenum" read as unsigned int). */
class ValueHolder
{
public:
    virtual ~ValueHolder() = default;

    virtual std::unique_ptr<ValueHolder> clone() const = 0;

    /** The C++ type of the stored object. */
    virtual const std::type_info& storedType() const = 0;
    virtual const void* data() const = 0;

    /** The stored value as an integer, for integral, boolean and enumeration types. */
    virtual bool toInteger(long long&) const { return false; }
    /** The stored value as a double, for arithmetic types. */
    virtual bool toFloating(double&) const { return false; }

    virtual bool isPointer() const { return false; }
    /** The address a pointer holds; for reference-counted objects the
     *  address of their osg::Referenced part. */
    virtual const void* address() const { return nullptr; }
    /** The reference-counted object a pointer holds, or null. */
    virtual osg::Referenced* referenced() const { return nullptr; }
    /** True when the holder keeps the object it points to alive. */
    virtual bool isOwning() const { return false; }

    /** The reflected type the value stands for; null means the type of storedType(). */
    const Type* type = nullptr;
};

} // namespace detail
} // namespace osgIntrospection
