#pragma once

#include "COMMON/Network/Transfer/InterfaceSimpleTransfer_Client.h"

#include <atomic>
#include <string>
#include <string_view>

/// Exchanges records with a transfer server. If it cannot reach one, it simply never connects. It tells ClientLog
/// when it connects and when the connection ends.
class cSimpleTransfer_Client final : public Network::cSocketUser_Client
{
public:
    /// A port at the end of the address is ignored.
    cSimpleTransfer_Client(std::string_view address, uint16_t port, Network::cSocketSystem& sockets,
                           size_t maxRecordSize = MAX_TRANSFER_SIZE);
    ~cSimpleTransfer_Client() override { m_Interface.Stop(); }

    /// False, and nothing is sent, while there is no connection.
    bool Send(Network::cBytes record);

    /// 0 when there is no record.
    size_t Receive(std::span<std::byte> buffer) { return m_Interface.Receive(buffer); }

private:
    void OnConnected() override;
    void OnDisconnected() override;

    const std::string m_Server; ///< For the log.
    std::atomic<bool> m_IsConnected = false;
    cInterfaceSimpleTransfer_Client m_Interface;
};
