#pragma once

#include "COMMON/Network/Transport/Interface_TSP_Client.h"
#include "COMMON/Network/Transport/RecordParser.h"

#include <atomic>

namespace Network
{
/// Talks to the server over a stream connection.
class cInterface_TCP_Client final : public cInterface_TSP_Client
{
public:
    using cInterface_TSP_Client::cInterface_TSP_Client;

    void Send(cBytes payload) override;

private:
    eSocketType GetSocketType() const override { return eSocketType::Stream; }
    void CallServer() override;
    void OnRead(cSocket& socket) override;
    void OnClose(cSocket& socket) override;

    cRecordParser m_Parser;
    std::atomic<bool> m_IsClosed = false;
};
} // namespace Network
