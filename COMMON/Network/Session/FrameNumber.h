#pragma once

#include <cstdint>

namespace Network
{
/// Counts the frames of a game, and wraps from 255 to 0.
using cFrameNumber = uint8_t;

/// How many frames the second lies after the first, the shorter way round.
constexpr int FrameDistance(cFrameNumber from, cFrameNumber to)
{
    return static_cast<int8_t>(to - from);
}

/// In whole milliseconds, from frames a second.
constexpr uint32_t GetFramePeriod(int32_t frameRate)
{
    return static_cast<uint32_t>(1.0 / frameRate * 1000.0);
}

/// Every game begins at this pace.
constexpr int32_t START_FRAME_RATE = 5;
constexpr int32_t START_FRAME_DELAY = 4;

/// The most frames that a machine may send ahead of those it has executed. The server keeps the contributions to
/// frames no further than this from the one that it has just completed, and forgets the rest.
constexpr int32_t MAX_FRAME_DELAY = 15;
} // namespace Network
