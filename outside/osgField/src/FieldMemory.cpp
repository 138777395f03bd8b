#include <osgField/FieldMemory.h>

#include <cstdlib>
#include <mutex>
#include <new>

namespace osgField {

namespace {

const std::size_t lineSize = 64;
const std::size_t sizeClasses = 16;
/** Larger fields (none of the library's kinds is) come from the heap, on
 *  cache-line boundaries too. */
const std::size_t largestPooled = lineSize * sizeClasses;
const std::size_t blockSize = 64 * 1024;

/** Under AddressSanitizer every field comes from the heap, so that a field
 *  used after it was destroyed is caught there as anywhere else. */
#if defined(__SANITIZE_ADDRESS__)
const bool underSanitizer = true;
#else
const bool underSanitizer = false;
#endif

struct FreeBlock
{
    FreeBlock* next;
};

class Pool
{
public:
    void* allocate(std::size_t lines)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        FreeBlock*& free = _free[lines - 1];
        if (free)
        {
            FreeBlock* taken = free;
            free = taken->next;
            return taken;
        }
        const std::size_t size = lines * lineSize;
        if (static_cast<std::size_t>(_end - _next) < size)
        {
            // what is left of the block serves later fields that fit it
            keepRest();
            _next = static_cast<char*>(std::aligned_alloc(lineSize, blockSize));
            if (!_next)
                throw std::bad_alloc();
            _end = _next + blockSize;
        }
        void* taken = _next;
        _next += size;
        return taken;
    }

    void release(void* memory, std::size_t lines)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        push(memory, lines);
    }

private:
    void push(void* memory, std::size_t lines)
    {
        FreeBlock* block = static_cast<FreeBlock*>(memory);
        block->next = _free[lines - 1];
        _free[lines - 1] = block;
    }

    void keepRest()
    {
        while (_end - _next >= static_cast<std::ptrdiff_t>(lineSize))
        {
            std::size_t lines = static_cast<std::size_t>(_end - _next) / lineSize;
            if (lines > sizeClasses)
                lines = sizeClasses;
            push(_next, lines);
            _next += lines * lineSize;
        }
    }

    std::mutex _mutex;
    char* _next = nullptr;
    char* _end = nullptr;
    FreeBlock* _free[sizeClasses] = {};
};

/** Never destroyed: fields held by other objects of static life are
 *  released after every destructor of this file would have run. */
Pool& pool()
{
    static Pool* instance = new Pool;
    return *instance;
}

std::size_t linesOf(std::size_t size)
{
    return size == 0 ? 1 : (size + lineSize - 1) / lineSize;
}

} // namespace

void* FieldMemory::allocate(std::size_t size)
{
    if (underSanitizer)
        return ::operator new(size, std::align_val_t(lineSize));
    if (size > largestPooled)
        return ::operator new(size, std::align_val_t(lineSize));
    return pool().allocate(linesOf(size));
}

void FieldMemory::release(void* memory, std::size_t size)
{
    if (!memory)
        return;
    if (underSanitizer)
        ::operator delete(memory, std::align_val_t(lineSize));
    else if (size > largestPooled)
        ::operator delete(memory, std::align_val_t(lineSize));
    else
        pool().release(memory, linesOf(size));
}

} // namespace osgField
