#pragma once

#include "COMMON/Network/Transport/Interface.h"

#include <map>

namespace Network
{
/// Listens for plain datagrams, and numbers the machines that it hears from 1, whatever their ports. A machine that
/// the owner turns away gets no number, and its next datagram asks again.
class cInterface_UDP_Beholder final : public cInterface
{
public:
    cInterface_UDP_Beholder(cSocketUser_Server& owner, cSocketSystem& sockets);

    /// Port 0 takes any free one. Throws cNetworkError.
    void Start(uint16_t port);

    uint16_t GetPort() const;

    /// The machine's next datagram makes it a new sender. Only for the worker, that is from the owner's calls.
    void Forget(cPeerNumber sender);

private:
    eSocketType GetSocketType() const override { return eSocketType::Datagram; }
    void Open() override;
    void OnRead(cSocket& socket) override;

    cSocketUser_Server& m_Listener;
    uint16_t m_Port = 0;
    std::map<cHostAddress, cPeerNumber> m_Senders;
    cPeerNumber m_LastNumber = 0;
};
} // namespace Network
