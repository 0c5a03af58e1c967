#pragma once

#include "COMMON/Platform/Os/Clock.h"

#include <cstdint>

namespace Network
{
/// A reading of the clock, or a span of it, in milliseconds. Readings wrap, so compare them with HasPassed.
using cTicks = uint32_t;

inline cTicks Now()
{
    return Os::NowMilliseconds();
}

/// Whether the moment is earlier than now.
constexpr bool HasPassed(cTicks moment, cTicks now)
{
    return static_cast<int32_t>(now - moment) > 0;
}
} // namespace Network
