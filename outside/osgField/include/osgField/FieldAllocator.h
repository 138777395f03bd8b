#pragma once

#include <osgField/FieldMemory.h>

#include <cstddef>

namespace osgField {

/** An allocator for what a field keeps beside itself and reads on every
 *  update (an interpolator's keys): taken from FieldMemory, it lies next
 *  to the field made just before it. */
template<class T>
class FieldAllocator
{
public:
    typedef T value_type;

    FieldAllocator() = default;
    template<class U>
    FieldAllocator(const FieldAllocator<U>&)
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(FieldMemory::allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) { FieldMemory::release(memory, count * sizeof(T)); }

    template<class U>
    bool operator==(const FieldAllocator<U>&) const
    {
        return true;
    }
    template<class U>
    bool operator!=(const FieldAllocator<U>&) const
    {
        return false;
    }
};

} // namespace osgField
