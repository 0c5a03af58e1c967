#pragma once

#include <cstddef>

/// Has the processor fetch an object into its cache while other work goes on. It changes nothing but the time.
template <class T> void Prefetch(const T* object)
{
    constexpr size_t CACHE_LINE = 64;

    const auto* bytes = reinterpret_cast<const std::byte*>(object);
    for (size_t offset = 0; offset < sizeof(T); offset += CACHE_LINE)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(T) - 1);
}
