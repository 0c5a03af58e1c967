#include "COMMON/Network/Discovery/GameFinder.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Network/NetLog.h"

namespace Network
{
std::vector<cFoundGame> cGameFinder::GetGames() const
{
    const auto lock = Lock();
    return {m_Roster.begin(), m_Roster.end()};
}

void cGameFinder::Step()
{
    const auto lock = Lock();
    const cTicks now = Now();
    for (auto game = m_Roster.begin(); game != m_Roster.end();)
    {
        if (!HasPassed(game->m_LastHeard + EXPIRY_TIME, now))
        {
            ++game;
            continue;
        }
        Raise(Events::cClientDropped{});
        m_Interface.Forget(game->m_Number);
        game = m_Roster.erase(game);
    }
    GetClientNetLog().Flush();
}

bool cGameFinder::OnClientConnected(cPeerNumber sender, const cSocketAddress& address)
{
    const auto lock = Lock();
    if (m_Roster.size() >= MAX_GAMES)
    {
        GetClientNetLog().WriteRefusal("Refused an announcement", address, "the list of games is full");
        return false;
    }
    m_Roster.push_back({sender, address, "", Now()});
    return true;
}

void cGameFinder::OnReceive(cPeerNumber sender, cBytes announcement)
{
    const auto lock = Lock();
    cFoundGame* game = FindClient(sender);
    if (!game)
        return;
    game->m_LastHeard = Now();

    const std::string_view text = AsText(announcement);
    const std::string_view name = text.substr(0, text.find('\0'));
    if (!game->m_Name.empty())
    {
        if (game->m_Name == name)
            return;
        Raise(Events::cClientDropped{});
    }
    game->m_Name = name;
    Raise(Events::cClientAdded{static_cast<cClientNumber>(sender)});
}
} // namespace Network
