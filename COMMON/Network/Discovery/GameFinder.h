#pragma once

#include "COMMON/Network/Discovery/Interface_UDP_Beholder.h"
#include "COMMON/Network/Session/GameNetBase.h"

#include <string>
#include <vector>

namespace Network
{
/// A game that a machine on the local network announces.
struct cFoundGame
{
    /// The name and the address, such as "Alpha(192.168.0.5)".
    std::string GetGameName() const { return m_Name + '(' + AddressToText(m_Address) + ')'; }
    cHostAddress GetGameAddress() const { return m_Address.m_Host; }

    cPeerNumber m_Number = 0;
    cSocketAddress m_Address;
    std::string m_Name;
    cTicks m_LastHeard = 0;
};

/// Keeps the list of the games announced on the local network, one for each machine.
/// It raises cClientAdded and cClientDropped as the list changes. What it turns away goes to the client's network log.
class cGameFinder final : public cGameNetBase<cSocketUser_Server, cFoundGame>
{
public:
    using cClient = cFoundGame;

    /// A game that is silent for longer is forgotten.
    static constexpr cTicks EXPIRY_TIME = 2000;

    /// The most games that it lists. A machine heard beyond them is turned away until one is forgotten, so that
    /// announcements from a crowd of forged addresses cannot grow the list, nor the work of showing it, without end.
    static constexpr size_t MAX_GAMES = 64;

    explicit cGameFinder(cSocketSystem& sockets) : m_Interface(*this, sockets) {}
    ~cGameFinder() override { m_Interface.Stop(); }

    /// Throws cNetworkError.
    void Start(uint16_t port) { m_Interface.Start(port); }

    uint16_t GetPort() const { return m_Interface.GetPort(); }

    /// In the order in which they were first heard.
    std::vector<cFoundGame> GetGames() const;

private:
    void Step() override;
    bool OnClientConnected(cPeerNumber sender, const cSocketAddress& address) override;
    void OnReceive(cPeerNumber sender, cBytes announcement) override;

    cInterface_UDP_Beholder m_Interface;
};
} // namespace Network
