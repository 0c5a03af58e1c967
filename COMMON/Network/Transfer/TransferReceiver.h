#pragma once

#include "COMMON/Network/Transfer/SimpleTransfer_Client.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"

/// A client's end of the level transfer: takes one block from the host and acknowledges it with the key by which its
/// machine joined the session (cMPApi::GetSessionKey).
class cTransferReceiver
{
public:
    /// A block beyond the capacity is neither taken nor acknowledged.
    cTransferReceiver(std::string_view serverAddress, uint16_t port, uint32_t sessionKey,
                      size_t capacity = MAX_TRANSFER_SIZE,
                      Network::cSocketSystem& sockets = Network::cRealSocketSystem::Get());

    /// Call it on every update.
    void Step();

    /// 0 until the whole block is in.
    size_t GetReceivedSize() const { return m_ReceivedSize; }
    Network::cBytes GetData() const { return std::span(m_Buffer).first(m_ReceivedSize); }

private:
    std::vector<std::byte> m_Buffer;
    size_t m_ReceivedSize = 0;
    std::vector<std::byte> m_Answer;
    cSimpleTransfer_Client m_Client;
};
