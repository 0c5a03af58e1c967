#pragma once

#include "COMMON/Network/Transport/Interface_TSP_Server.h"
#include "COMMON/Network/Transport/RecordParser.h"

#include <map>

namespace Network
{
/// Serves each client over a stream connection of its own.
class cInterface_TCP_Server final : public cInterface_TSP_Server
{
public:
    using cInterface_TSP_Server::cInterface_TSP_Server;

    void Send(cPeerNumber client, cBytes payload) override;

    /// Closes the connection. The owner hears of it later, from the worker.
    void DropClient(cPeerNumber client) override;

private:
    eSocketType GetSocketType() const override { return eSocketType::Stream; }
    void Open() override;
    void OnAccept(cSocket& listener) override;
    void OnRead(cSocket& socket) override;
    void OnClose(cSocket& socket) override;
    bool OnError(const cNetworkException& error) override;

    std::optional<cPeerNumber> FindClient(const cSocket* connection) const;

    std::map<cPeerNumber, cRecordParser> m_Parsers; ///< The worker's alone.
};
} // namespace Network
