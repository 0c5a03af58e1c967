#include "COMMON/Platform/Os/Sockets/SocketAddress.h"

#include <arpa/inet.h>

#include <array>

namespace Network
{
std::string AddressToText(cHostAddress host)
{
    const in_addr address{htonl(host)};
    std::array<char, INET_ADDRSTRLEN> text{};
    inet_ntop(AF_INET, &address, text.data(), text.size());
    return text.data();
}

std::string AddressToText(const cSocketAddress& address)
{
    return AddressToText(address.m_Host);
}

std::optional<cHostAddress> TextToAddress(std::string_view text)
{
    const std::string host(text.substr(0, text.find(':')));
    in_addr address{};
    if (inet_aton(host.c_str(), &address) == 0)
        return std::nullopt;
    return ntohl(address.s_addr);
}
} // namespace Network
