#pragma once

#include "COMMON/Network/Session/NetEvent.h"
#include "COMMON/Network/Transport/SocketUser.h"

#include <algorithm>
#include <deque>
#include <list>

namespace Network
{
/// What server and client both know of a member of their session.
struct cClientRoot
{
    cClientNumber m_Number = 0;
    tRef<cKp5ClientInfo> m_Record; ///< Null until the member has sent one.
};

enum class eTransport
{
    Stream = 0,
    Datagram = 1,
};

/// The base of the session objects: a lock, the events for the main thread, and a roster of peers,
/// each of which has an m_Number.
template <class TUser, class TClient> class cGameNetBase : public tMutexedClass<TUser>
{
public:
    /// The oldest event. No lock is kept, so whoever handles it may even destroy the session object.
    std::optional<cNetEvent> PopEvent()
    {
        const auto lock = this->Lock();
        if (m_Events.empty())
            return std::nullopt;
        std::optional<cNetEvent> event = std::move(m_Events.front());
        m_Events.pop_front();
        return event;
    }

protected:
    // All of these need the lock.

    void Raise(cNetEvent event) { m_Events.push_back(std::move(event)); }

    TClient* FindClient(cPeerNumber number) { return Find(m_Roster, number); }
    const TClient* FindClient(cPeerNumber number) const { return Find(m_Roster, number); }

    void EraseClient(cPeerNumber number)
    {
        m_Roster.remove_if([number](const TClient& client) { return client.m_Number == number; });
    }

    std::list<TClient> m_Roster; ///< In the order added.

private:
    static auto* Find(auto& roster, cPeerNumber number)
    {
        const auto found = std::ranges::find(roster, number, &TClient::m_Number);
        return found != roster.end() ? &*found : nullptr;
    }

    std::deque<cNetEvent> m_Events;
};
} // namespace Network
