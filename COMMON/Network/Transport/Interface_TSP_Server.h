#pragma once

#include "COMMON/Network/Transport/Interface_Simple.h"

#include <algorithm>
#include <atomic>

namespace Network
{
/// The server's end of a session's transport: numbers its clients from 0, never using a number twice,
/// and exchanges packets with them.
class cInterface_TSP_Server : public cInterface_Simple
{
public:
    cInterface_TSP_Server(cSocketUser_Server& owner, cSocketSystem& sockets);

    /// Listens on the given local address, every one by default; port 0 takes any free one. Throws cNetworkError.
    void Start(uint16_t port, cHostAddress host = ANY_HOST);

    uint16_t GetPort() const;

    void CloseToNewClients() { m_IsClosed = true; }
    void OpenToNewClients() { m_IsClosed = false; }

    std::optional<cSocketAddress> GetClientAddress(cPeerNumber client) const;

    /// These two do nothing for a number that no client has.
    virtual void Send(cPeerNumber client, cBytes payload) = 0;
    virtual void DropClient(cPeerNumber client) = 0;

protected:
    struct cEntry
    {
        cPeerNumber m_Number = 0;
        cRoute m_Route;
        std::shared_ptr<cSocket> m_Connection; ///< None for datagrams.
    };

    void Open() override;

    bool IsClosed() const { return m_IsClosed; }

    /// Offers the owner a new client, and returns its number if the owner takes it.
    std::optional<cPeerNumber> Admit(const cRoute& route, std::shared_ptr<cSocket> connection = nullptr);

    /// Tells the owner that the client is gone, then forgets it.
    void Dismiss(cPeerNumber client);

    void OnRecord(cBytes payload, cPeerNumber client);

    /// A copy, since the table may change as soon as its lock is released.
    template <class TPredicate> std::optional<cEntry> FindEntryIf(TPredicate matches) const
    {
        const std::scoped_lock lock(m_TableMutex);
        const auto entry = std::ranges::find_if(m_Entries, matches);
        return entry != m_Entries.end() ? std::optional(*entry) : std::nullopt;
    }

    std::optional<cEntry> FindEntry(cPeerNumber client) const;

    cSocketUser_Server& m_Server;
    std::shared_ptr<cSocket> m_Listener;

private:
    void EraseEntry(cPeerNumber client);

    uint16_t m_WantedPort = 0;
    cHostAddress m_WantedHost = ANY_HOST;
    std::atomic<bool> m_IsClosed = false;
    cPeerNumber m_NextNumber = 0;

    mutable std::mutex m_TableMutex;
    std::vector<cEntry> m_Entries;
};
} // namespace Network
