#pragma once

#include "COMMON/Network/Transport/Interface_Simple.h"

#include <string>
#include <string_view>

namespace Network
{
/// The client's end of a session's transport: exchanges packets with one server.
class cInterface_TSP_Client : public cInterface_Simple
{
public:
    cInterface_TSP_Client(cSocketUser_Client& owner, cSocketSystem& sockets);

    /// Starts the interface. Throws cNetworkError, also for a text that is no address.
    void Connect(std::string_view address, uint16_t port);
    void Connect(cHostAddress host, uint16_t port);

    /// The dotted address, a colon and the port.
    std::string GetServerAddressText() const;

    virtual void Send(cBytes payload) = 0;

protected:
    void Open() final;
    void OnRecord(cBytes payload);

    /// Makes the server aware of the newly created socket.
    virtual void CallServer() = 0;

    cSocketUser_Client& m_Client;
    cSocketAddress m_Server;
    std::shared_ptr<cSocket> m_Socket;
};
} // namespace Network
