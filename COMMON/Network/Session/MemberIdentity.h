#pragma once

#include "COMMON/Network/Messages/ClientNumber.h"
#include "COMMON/Platform/Os/Sockets/SocketAddress.h"

namespace Network
{
/// Who a member of a session is, as the host knows it: where it is, and the key it joined with.
struct cMemberIdentity
{
    cClientNumber m_Client = 0;
    cSocketAddress m_Address;
    uint32_t m_SessionKey = 0;

    bool operator==(const cMemberIdentity&) const = default;
};
} // namespace Network
