#pragma once

#include <osgIntrospection/ValueHolder.h>

#include <memory>
#include <type_traits>

namespace osgIntrospection {
namespace detail {

/** A pointer of its own static type; a reference-counted pointee is also
 *  reachable as osg::Referenced so that its dynamic type can be asked. */
template<class T>
class PointerHolder final : public ValueHolder
{
public:
    explicit PointerHolder(T* pointer) : _pointer(pointer) {}

    std::unique_ptr<ValueHolder> clone() const override
    {
        auto copy = std::make_unique<PointerHolder<T>>(_pointer);
        copy->type = type;
        return copy;
    }

    const std::type_info& storedType() const override { return typeid(T*); }
    const void* data() const override { return &_pointer; }
    bool isPointer() const override { return true; }

    const void* address() const override
    {
        if constexpr (std::is_base_of_v<osg::Referenced, T>)
            return static_cast<const void*>(referenced());
        else
            return static_cast<const void*>(_pointer);
    }

    osg::Referenced* referenced() const override
    {
        if constexpr (std::is_base_of_v<osg::Referenced, T>)
            return const_cast<osg::Referenced*>(static_cast<const osg::Referenced*>(_pointer));
        else
            return nullptr;
    }

private:
    T* _pointer;
};

} // namespace detail
} // namespace osgIntrospection
