#pragma once

#include <bit>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

static_assert(std::endian::native == std::endian::little, "Files and packets hold values as they lie in memory");

/// What can be stored as its own bytes. Pointers and views of other memory cannot.
template <class T>
concept PlainValue = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_array_v<T> &&
                     !std::ranges::enable_borrowed_range<T>;

inline std::span<const std::byte> AsBytes(std::string_view text)
{
    return std::as_bytes(std::span(text));
}

inline std::string_view AsText(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Leaves the elements that a container adds without a value unset. For a buffer that is written whole at once, by a
/// read or by a loop over every element, filling it with zeros first would only touch all its memory once more.
template <class T> class tUnsetAllocator : public std::allocator<T>
{
public:
    using std::allocator<T>::allocator;

    template <class U> void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(place)) U;
    }

    template <class U, class... Arguments> void construct(U* place, Arguments&&... arguments)
    {
        std::construct_at(place, std::forward<Arguments>(arguments)...);
    }
};

/// Bytes that are about to be overwritten: `resize(size)` leaves the new ones unset, `resize(size, std::byte{})`
/// makes them 0.
using cByteBuffer = std::vector<std::byte, tUnsetAllocator<std::byte>>;
