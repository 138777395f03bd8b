#pragma once

#include <osgIntrospection/Exception.h>
#include <osgIntrospection/PointerHolder.h>
#include <osgIntrospection/ValueHolderT.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace osgIntrospection {

class Type;

namespace detail {

template<class T>
struct IsRefPtr : std::false_type
{
};
template<class T>
struct IsRefPtr<osg::ref_ptr<T>> : std::true_type
{
};

/** Pointers (and reference pointers, and null) are kept as pointers, anything
 *  else as a copy. */
template<class T>
std::unique_ptr<ValueHolder> makeHolder(const T& value)
{
    if constexpr (std::is_null_pointer_v<T>)
    {
        return std::make_unique<PointerHolder<osg::Referenced>>(nullptr);
    }
    else if constexpr (IsRefPtr<T>::value)
    {
        return makeHolder(value.get());
    }
    else if constexpr (std::is_pointer_v<T>)
    {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        return std::make_unique<PointerHolder<Pointee>>(const_cast<Pointee*>(value));
    }
    else
    {
        return std::make_unique<ValueHolderT<T>>(value);
    }
}

} // namespace detail

/** Any value boxed for the reflection layer: a copy of a value type, or a
 *  pointer. A pointer to a reference-counted object keeps answering for the
 *  object's dynamic type, so a Value made from an osg::Referenced* that points
 *  to a matrix transform serves as the instance for the properties of
 *  osg::MatrixTransform, osg::Transform, osg::Node and osg::Object alike. */
class Value
{
public:
    Value() = default;
    Value(const char* text);
    template<class T>
    Value(const T& value) : _holder(detail::makeHolder(value))
    {
    }

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value();

    /** A pointer value that keeps `object` alive for as long as it (or a copy) exists. */
    static Value owning(osg::Referenced* object, const Type& pointerType);
    /** A reference-counted object as a value of a reflected pointer type. */
    static Value pointer(osg::Referenced* object, const Type& pointerType);
    /** The same stored object, standing for another reflected type of the same
     *  storage (an enumeration kept as int, "GLenum" kept as unsigned int). */
    static Value withType(const Value& value, const Type& type);

    bool isEmpty() const { return !_holder; }
    bool isPointer() const { return _holder && _holder->isPointer(); }
    bool isNullPointer() const { return isPointer() && _holder->address() == nullptr; }
    /** A pointer that keeps its object alive (see owning()). */
    bool isOwningPointer() const { return _holder && _holder->isOwning(); }

    /** The reflected type of the value; for pointers the static pointer type. */
    const Type& getType() const;
    /** For a pointer to a reference-counted object, the reflected class of the
     *  object it points to (its dynamic type); otherwise getType(). */
    const Type& getInstanceType() const;

    /** The C++ type of what is stored (typeid(void) when empty). */
    const std::type_info& getStoredTypeInfo() const;

    /** For pointer values, the address held (for reference-counted objects the
     *  address of their osg::Referenced part); null otherwise. */
    const void* getAddress() const { return _holder ? _holder->address() : nullptr; }
    /** For pointers to reference-counted classes, the object; null otherwise,
     *  so raw data pointers can be told apart and refused. */
    osg::Referenced* getReferenced() const { return _holder ? _holder->referenced() : nullptr; }

    /** This value as `type`, converted through the layer when it differs;
     *  throws Exception when no conversion exists. */
    Value convertTo(const Type& type) const;
    /** As convertTo, but an empty value instead of an exception. */
    Value tryConvertTo(const Type& type) const;

    bool toInteger(long long& out) const { return _holder && _holder->toInteger(out); }
    bool toFloating(double& out) const { return _holder && _holder->toFloating(out); }

    /** The stored object when it is exactly a T, else null. */
    template<class T>
    const T* getIf() const
    {
        if (_holder && _holder->storedType() == typeid(T))
            return static_cast<const T*>(_holder->data());
        return nullptr;
    }

private:
    std::unique_ptr<detail::ValueHolder> _holder;
};

typedef std::vector<Value> ValueList;

namespace detail {
/** `value` converted to the reflected type registered for `target`. */
Value convertToStdType(const Value& value, const std::type_info& target);
[[noreturn]] void throwBadCast(const Value& value, const std::type_info& target);
} // namespace detail

/** The stored T, converted through the layer when the value holds another
 *  type: integer widths, bool and enumerations among each other, integers to
 *  floating point, pointers by the dynamic type of the object, and every
 *  conversion registered between value types (vectors, matrices, ...).
 *  Throws Exception when no conversion exists. */
template<class T>
T variant_cast(const Value& value)
{
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if (const U* exact = value.template getIf<U>())
        return *exact;
    if (value.isEmpty())
        detail::throwBadCast(value, typeid(U));

    if constexpr (std::is_pointer_v<U>)
    {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<U>>;
        if (value.isPointer())
        {
            if (value.isNullPointer())
                return nullptr;
            if constexpr (std::is_void_v<Pointee>)
                return const_cast<void*>(value.getAddress());
            else if constexpr (std::is_base_of_v<osg::Referenced, Pointee>)
            {
                if (Pointee* object = dynamic_cast<Pointee*>(value.getReferenced()))
                    return object;
            }
        }
        detail::throwBadCast(value, typeid(U));
    }
    else if constexpr (std::is_same_v<U, bool>)
    {
        long long integer = 0;
        if (value.toInteger(integer))
            return integer != 0;
        detail::throwBadCast(value, typeid(U));
    }
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
    {
        long long integer = 0;
        if (value.toInteger(integer))
            return static_cast<U>(integer);
        detail::throwBadCast(value, typeid(U));
    }
    else if constexpr (std::is_floating_point_v<U>)
    {
        double floating = 0.0;
        if (value.toFloating(floating))
            return static_cast<U>(floating);
        detail::throwBadCast(value, typeid(U));
    }
    else
    {
        Value converted = detail::convertToStdType(value, typeid(U));
        if (const U* result = converted.template getIf<U>())
            return *result;
        detail::throwBadCast(value, typeid(U));
    }
}

} // namespace osgIntrospection
