#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <span>
#include <vector>

/// The condensed state of the simulation, which the machines of a network game exchange to find where they drifted
/// apart, and whose hash tells two runs apart. It holds a check word, the states of the random channels 1 to 23,
/// and for each product that takes part its identifier and its member checksum folded to 16 bits, in the holder's
/// order. Products that every machine rebuilds alike or that change too often to matter (bullets, pods, solar
/// systems, inventions and the like) take no part.
class cDesyncState
{
public:
    static constexpr int FIRST_CHANNEL = 1;
    static constexpr int LAST_CHANNEL = 23;
    static constexpr size_t HEADER_SIZE = sizeof(uint32_t) * (1 + LAST_CHANNEL - FIRST_CHANNEL + 1);
    static constexpr size_t RECORD_SIZE = sizeof(int32_t) + sizeof(uint16_t);

    /// The state of the running game.
    static std::vector<std::byte> Build();

    /// Whether a state from elsewhere has the shape of one.
    static bool IsWellFormed(std::span<const std::byte> state);

    /// True when the two agree. Every difference goes to the report as a line, an entity that differs with the
    /// dump of this machine's members: random channels first, then the other state's products in its order, then
    /// those that only this one has. Both states must be well formed.
    static bool Compare(std::span<const std::byte> mine, std::span<const std::byte> other, CString& report);

    /// A 64-bit hash of the bytes, the same on every machine and in every build.
    static uint64_t Hash(std::span<const std::byte> state);
};
