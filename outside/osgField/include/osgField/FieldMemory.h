#pragma once

#include <cstddef>

namespace osgField {

/** The memory fields live in: blocks of their own, handed out one after the
 *  other and on cache-line boundaries, so the fields of chains made one
 *  after the other lie close together, a field takes as few cache lines as
 *  its size allows, and what its update reads starts a line (see Field). Freed memory is
 *  kept for the next field of the same size; the blocks stay for the life
 *  of the process. Safe to use from any thread. */
class FieldMemory
{
public:
    static void* allocate(std::size_t size);
    /** `size` is the size `memory` was allocated with. */
    static void release(void* memory, std::size_t size);
};

} // namespace osgField
