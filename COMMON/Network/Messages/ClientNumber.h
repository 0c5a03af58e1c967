#pragma once

#include <cstdint>

namespace Network
{
/// The number by which a session knows one of its machines.
using cClientNumber = uint8_t;

/// As the target of a message: every player. Elsewhere: nobody in particular.
constexpr cClientNumber EVERYBODY = 0xFF;

/// A machine's own number until the server has given it one.
constexpr cClientNumber UNASSIGNED = 0xFE;

/// As the sender of a command: this machine, playing without a session.
constexpr cClientNumber LOCAL_SENDER = 0xFD;

/// Whether a server could have given the number out. Higher bytes are markers.
constexpr bool IsMemberNumber(uint32_t number)
{
    return number <= INT8_MAX;
}
} // namespace Network
