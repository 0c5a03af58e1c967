#pragma once

#include <cstddef>

/// `new (__FILE__, __LINE__) T` takes its memory from the leak detector. The converter's ordinary
/// `delete` releases such blocks and untracked ones alike.
void* operator new(size_t size, const char* file, int line);
void operator delete(void* pointer, const char* file, int line) noexcept;
