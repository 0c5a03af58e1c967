#include "tests/COMMON/Network/Support/SimulatedNetwork.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <utility>

using namespace Network;
using namespace std::chrono_literals;

namespace
{
constexpr cHostAddress NETMASK = 0xFFFFFF00;

/// Small and odd, so that records are split in every way.
constexpr size_t STREAM_WINDOW = 4099;

[[noreturn]] void Throw(std::errc error)
{
    throw std::system_error(std::make_error_code(error));
}
} // namespace

class cSimulatedNetwork::cSimulatedSocket final : public cSocket
{
public:
    cSimulatedSocket(cSimulatedNetwork& network, cHostAddress machine, eSocketType type)
        : m_Network(network), m_Machine(machine), m_Type(type)
    {
    }

    ~cSimulatedSocket() override
    {
        Close();
        m_Network.m_BoundSockets.remove(this);
    }

    bool IsBoundTo(eSocketType type, cHostAddress machine, uint16_t port) const
    {
        return m_Type == type && m_Machine == machine && m_Port == port;
    }

    void Bind(const cSocketAddress& address) override
    {
        if (m_Network.FindSocket(m_Type, m_Machine, address.m_Port))
            Throw(std::errc::address_in_use);
        m_Port = address.m_Port != 0 ? address.m_Port : m_Network.m_NextFreePort++;
        m_Network.m_BoundSockets.push_back(this);
    }

    void Listen(int) override { m_IsListening = true; }

    void Connect(const cSocketAddress& address) override
    {
        m_IsConnecting = true;
        const bool isLocal = address.m_Host == LOOPBACK_HOST;
        cSimulatedSocket* listener = m_Network.FindSocket(m_Type, isLocal ? m_Machine : address.m_Host, address.m_Port);
        m_IsRefused = !listener || !listener->m_IsListening;
        if (m_IsRefused)
            return;

        auto accepted = std::make_unique<cSimulatedSocket>(m_Network, listener->m_Machine, m_Type);
        accepted->m_Peer = this;
        accepted->m_PeerName = {isLocal ? LOOPBACK_HOST : m_Machine, m_Port};
        m_Peer = accepted.get();
        m_PeerName = address;
        listener->m_Backlog.push_back(std::move(accepted));
    }

    std::unique_ptr<cSocket> Accept() override
    {
        if (m_Backlog.empty())
            return nullptr;
        std::unique_ptr<cSocket> accepted = std::move(m_Backlog.front());
        m_Backlog.pop_front();
        return accepted;
    }

    cSocketEvents PeekEvents() const
    {
        return {.m_Read = !m_Datagrams.empty() || !m_Stream.empty(),
                .m_Write = m_Type == eSocketType::Datagram || GetRoom() > 0,
                .m_Connect = m_IsConnecting,
                .m_Close = m_HasEnded && m_Stream.empty(),
                .m_Accept = !m_Backlog.empty()};
    }

    cSocketEvents EnumEvents() override
    {
        const cSocketEvents events = PeekEvents();
        m_IsConnecting = false;
        if (std::exchange(m_IsRefused, false))
            Throw(std::errc::connection_refused);
        return events;
    }

    size_t Send(cBytes bytes) override
    {
        const cBytes taken = bytes.first(std::min(bytes.size(), GetRoom()));
        if (m_Peer)
            m_Peer->m_Stream.insert(m_Peer->m_Stream.end(), taken.begin(), taken.end());
        return taken.size();
    }

    bool SendTo(cBytes bytes, const cRoute& route) override
    {
        const cHostAddress target = route.m_Peer.m_Host;
        const cSocketAddress from{target == LOOPBACK_HOST ? LOOPBACK_HOST : m_Machine, m_Port};
        const bool isBroadcast = (target | NETMASK) == ~cHostAddress();
        if (bytes.size() > MAX_DATAGRAM_SIZE || (isBroadcast && !m_MayBroadcast))
            return true;

        for (size_t machine = 0; machine < (isBroadcast ? m_Network.m_Machines.size() : 1); ++machine)
        {
            const cSocketAddress to{isBroadcast ? GetHost(machine) : target, route.m_Peer.m_Port};
            m_Network.Launch({from, to, {bytes.begin(), bytes.end()}}, m_Machine);
        }
        return true;
    }

    size_t Recv(std::span<std::byte> buffer) override
    {
        const auto end = m_Stream.begin() + std::min(std::ssize(buffer), std::ssize(m_Stream));
        const auto count = static_cast<size_t>(std::copy(m_Stream.begin(), end, buffer.begin()) - buffer.begin());
        m_Stream.erase(m_Stream.begin(), end);
        return count;
    }

    std::optional<cDatagram> RecvFrom(std::span<std::byte> buffer) override
    {
        if (m_Datagrams.empty())
            return std::nullopt;
        auto [datagram, bytes] = std::move(m_Datagrams.front());
        m_Datagrams.pop_front();
        datagram.m_Size = std::min(bytes.size(), buffer.size());
        std::copy_n(bytes.begin(), datagram.m_Size, buffer.begin());
        return datagram;
    }

    void Close() override
    {
        m_HasEnded = true;
        m_Stream.clear();
        if (cSimulatedSocket* peer = std::exchange(m_Peer, nullptr))
        {
            peer->m_Peer = nullptr;
            peer->m_HasEnded = true;
        }
    }

    void EndSending() override
    {
        if (m_Peer)
            m_Peer->m_HasEnded = true;
    }

    cSocketAddress GetPeerName() const override { return m_PeerName; }
    cSocketAddress GetSockName() const override { return {ANY_HOST, m_Port}; }
    void EnableBroadcast() override { m_MayBroadcast = true; }

    void Put(const cDatagram& datagram, std::vector<std::byte> bytes = {})
    {
        m_Datagrams.emplace_back(datagram, std::move(bytes));
    }

private:
    size_t GetRoom() const { return m_Peer ? STREAM_WINDOW - m_Peer->m_Stream.size() : 0; }

    cSimulatedNetwork& m_Network;
    cHostAddress m_Machine;
    eSocketType m_Type;
    uint16_t m_Port = 0;

    bool m_MayBroadcast = false;
    std::deque<std::pair<cDatagram, std::vector<std::byte>>> m_Datagrams;

    bool m_IsListening = false;
    bool m_IsConnecting = false;
    bool m_IsRefused = false;
    bool m_HasEnded = false;
    std::deque<std::unique_ptr<cSimulatedSocket>> m_Backlog;
    cSimulatedSocket* m_Peer = nullptr;
    cSocketAddress m_PeerName;
    std::vector<std::byte> m_Stream;
};

class cSimulatedNetwork::cWorker final : public cSocketWorker
{
public:
    explicit cWorker(cSimulatedNetwork& network) : m_Network(network) { m_Network.m_Workers.push_back(this); }
    ~cWorker() override { m_Network.m_Workers.remove(this); }

    void Start(cPass pass) override
    {
        m_Pass = std::move(pass);
        m_Wait.emplace();
    }

    void Wake() override { m_Deadline = {}; }
    void Stop() override { m_Wait.reset(); }

    /// Runs a pass if a thread would have woken up for one.
    bool RunIfDue()
    {
        if (!m_Wait || (Os::Now() < m_Deadline && std::ranges::none_of(m_Wait->m_Watches, IsReady)))
            return false;
        if (m_Pass(*m_Wait))
            m_Deadline = Os::Now() + m_Wait->m_Timeout;
        else
            m_Wait.reset();
        return true;
    }

private:
    static bool IsReady(const cSocketWait::cWatch& watch)
    {
        const cSocketEvents events = static_cast<const cSimulatedSocket&>(*watch.m_Socket).PeekEvents();
        return events.m_Read || events.m_Connect || events.m_Close || events.m_Accept ||
               (events.m_Write && watch.m_HasDataToSend);
    }

    cSimulatedNetwork& m_Network;
    cPass m_Pass;
    std::optional<cSocketWait> m_Wait;
    std::chrono::nanoseconds m_Deadline{};
};

class cSimulatedNetwork::cMachine final : public cSocketSystem
{
public:
    cMachine(cSimulatedNetwork& network, cHostAddress host) : m_Network(network), m_Host(host) {}

    std::unique_ptr<cSocket> Create(eSocketType type) override
    {
        return std::make_unique<cSimulatedSocket>(m_Network, m_Host, type);
    }
    std::unique_ptr<cSocketWorker> CreateWorker() override { return std::make_unique<cWorker>(m_Network); }

    std::vector<cNetworkAdapter> GetAdapters() override
    {
        return {{.m_Host = LOOPBACK_HOST, .m_IsUp = true, .m_IsLoopback = true},
                {.m_Host = m_Host, .m_Netmask = NETMASK, .m_IsUp = true}};
    }

private:
    cSimulatedNetwork& m_Network;
    cHostAddress m_Host;
};

cSimulatedNetwork::cSimulatedNetwork() : m_Clock(std::chrono::milliseconds(UINT32_MAX) - 5s) {}

cSimulatedNetwork::~cSimulatedNetwork() = default;

cSocketSystem& cSimulatedNetwork::AddMachine()
{
    return *m_Machines.emplace_back(std::make_unique<cMachine>(*this, GetHost(m_Machines.size())));
}

void cSimulatedNetwork::Run(cTicks duration)
{
    Settle();
    for (cTicks passed = 0; passed < duration; ++passed)
    {
        m_Clock.Advance(1ms);
        Settle();
    }
}

void cSimulatedNetwork::Launch(const cFlight& flight, cHostAddress machine)
{
    if (flight.m_To.m_Host == LOOPBACK_HOST || flight.m_To.m_Host == machine)
        return Deliver(flight, machine);
    for (const cTicks delay : m_Link ? m_Link(flight) : std::vector<cTicks>{0})
        m_Flights.emplace(m_Clock.Now() + std::chrono::milliseconds(delay), flight);
}

void cSimulatedNetwork::Deliver(const cFlight& flight, cHostAddress machine)
{
    const cHostAddress source = flight.m_From.m_Host == LOOPBACK_HOST ? machine : flight.m_From.m_Host;
    if (cSimulatedSocket* receiver = FindSocket(eSocketType::Datagram, machine, flight.m_To.m_Port))
        receiver->Put({.m_Route = {flight.m_From, flight.m_To.m_Host}}, flight.m_Bytes);
    else if (cSimulatedSocket* sender = FindSocket(eSocketType::Datagram, source, flight.m_From.m_Port))
        sender->Put({.m_Route = {.m_Peer = flight.m_To}, .m_Refused = true});
}

cSimulatedNetwork::cSimulatedSocket* cSimulatedNetwork::FindSocket(eSocketType type, cHostAddress machine,
                                                                   uint16_t port) const
{
    const auto found = std::ranges::find_if(
        m_BoundSockets, [&](const cSimulatedSocket* socket) { return socket->IsBoundTo(type, machine, port); });
    return found != m_BoundSockets.end() ? *found : nullptr;
}

void cSimulatedNetwork::Settle()
{
    for (bool isBusy = true; isBusy;)
    {
        while (!m_Flights.empty() && m_Flights.begin()->first <= m_Clock.Now())
        {
            const auto arrival = m_Flights.extract(m_Flights.begin());
            Deliver(arrival.mapped(), arrival.mapped().m_To.m_Host);
        }

        isBusy = false;
        for (cWorker* worker : m_Workers)
            isBusy |= worker->RunIfDue();
    }
}
