/*
 * Holds a copy of a T and answers the ValueHolder questions about it, choosing at compile time
 * which numeric readings T offers. A refused reading returns false and leaves the output argument
 * untouched.
 */
#pragma once

#include <osgIntrospection/ValueHolder.h>

#include <memory>
#include <type_traits>

namespace osgIntrospection {
namespace detail {

template<class T>
class ValueHolderT final : public ValueHolder
{
public:
    explicit ValueHolderT(const T& value) : _value(value) {}

    std::unique_ptr<ValueHolder> clone() const override
    {
        auto copy = std::make_unique<ValueHolderT<T>>(_value);
        // The constructor leaves type null, so without this line an enumeration kept as int would
        // turn into a plain int when copied.
        copy->type = type;
        return copy;
    }

    const std::type_info& storedType() const override { return typeid(T); }
    const void* data() const override { return &_value; }

    bool toInteger(long long& out) const override
    {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        {
            out = static_cast<long long>(_value);
            return true;
        }
        else
        {
            (void)out;
            return false;
        }
    }

    bool toFloating(double& out) const override
    {
        // Enumerations are not arithmetic, so they answer toInteger only; a stored double of 2.5
        // answers here but not there.
        if constexpr (std::is_arithmetic_v<T>)
        {
            out = static_cast<double>(_value);
            return true;
        }
        else
        {
            (void)out;
            return false;
        }
    }

private:
    T _value;
};

} // namespace detail
} // namespace osgIntrospection
