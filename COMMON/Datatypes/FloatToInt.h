#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

/// Drops the fraction, as a cast does, but is defined for every input: a value beyond the range of `Int` gives the
/// nearest end of it, and not-a-number gives 0. A plain cast of those differs between processors and compilers.
///
/// Where only the low bits are wanted, convert to `int64_t` and narrow that.
template <std::integral Int = int32_t, std::floating_point Float> constexpr Int FloatToInt(Float value)
{
    using Limits = std::numeric_limits<Int>;
    if (value >= static_cast<Float>(Limits::max()))
        return Limits::max();
    if (value > static_cast<Float>(Limits::min()))
        return static_cast<Int>(value);
    return value <= static_cast<Float>(Limits::min()) ? Limits::min() : Int{0};
}
