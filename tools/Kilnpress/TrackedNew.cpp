#include "tools/Kilnpress/TrackedNew.h"

#include "COMMON/System/LeakDetector.h"

#include <cstdlib>
#include <new>

void* operator new(size_t size, const char* file, int line)
{
    return LeakDetectorAlloc(size, file, line);
}

void operator delete(void* pointer, const char*, int) noexcept
{
    LeakDetectorFree(pointer);
}

// The detector hands untracked blocks to std::free, so the plain forms must take theirs from std::malloc.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size > 0 ? size : 1);
}

void* operator new(size_t size)
{
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* pointer) noexcept
{
    LeakDetectorFree(pointer);
}

void operator delete(void* pointer, size_t) noexcept
{
    LeakDetectorFree(pointer);
}
