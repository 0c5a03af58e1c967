#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Network
{
/// An IPv4 address in the machine's byte order: 127.0.0.1 is 0x7F000001.
using cHostAddress = uint32_t;

constexpr cHostAddress ANY_HOST = 0;
constexpr cHostAddress LOOPBACK_HOST = 0x7F000001;

/// One end of a connection. The default stands for every local address and any free port.
struct cSocketAddress
{
    cHostAddress m_Host = ANY_HOST;
    uint16_t m_Port = 0;

    bool operator==(const cSocketAddress&) const = default;
};

/// The dotted form, such as "192.168.0.5".
std::string AddressToText(cHostAddress host);

/// The dotted form of the host alone.
std::string AddressToText(const cSocketAddress& address);

/// Reads a dotted address. A colon and a port number may follow it, and are ignored.
std::optional<cHostAddress> TextToAddress(std::string_view text);
} // namespace Network
