// Stands between a session's server and its clients on this machine and treats their datagrams as a bad network
// would: it loses some, holds each back for a while (so that later ones overtake it), sends some twice, and cuts one
// client off for a time. Every client gets a port of its own, and talks to the server from a port of its own:
//
//     LossyRelay --to 127.0.0.1:PORT [--clients N] [--loss PERCENT] [--delay LEAST-MOST] [--duplicate PERCENT]
//                [--outage CLIENT:SECOND:SECONDS] [--seed S] [--seconds N]
//
// It prints "client=<n> port=<port>" for each client from 1 to N, then "ready", and ends after --seconds. The
// percentages hold for each way; the delay is in milliseconds, drawn anew for every datagram and its copy. The
// outage drops everything both ways between the client and the server from the given second after the first frame
// packet that anybody sent, for the given seconds, and prints "outage client=<n> begins" and "... ends".

#include "COMMON/Network/Session/SessionPacket.h"
#include "COMMON/Network/Transport/PacketBuffer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <queue>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using cClock = std::chrono::steady_clock;

struct sOptions
{
    Network::cSocketAddress m_Server;
    int m_Clients = 1;
    int m_LossPercent = 0;
    int m_LeastDelayMs = 0;
    int m_MostDelayMs = 0;
    int m_DuplicatePercent = 0;
    int m_OutageClient = 0; ///< 0 for none.
    int m_OutageStart = 0;
    int m_OutageSeconds = 0;
    unsigned m_Seed = 1;
    int m_Seconds = 600;
};

int ParseNumber(std::string_view option, std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw std::invalid_argument(std::string(option) + " takes whole numbers, not '" + std::string(text) + "'");
    return value;
}

/// "a<separator>b<separator>c..." cut into its numbers; exactly `count` of them.
std::vector<int> ParseNumbers(std::string_view option, std::string_view text, char separator, size_t count)
{
    std::vector<int> numbers;
    while (true)
    {
        const size_t cut = text.find(separator);
        numbers.push_back(ParseNumber(option, text.substr(0, cut)));
        if (cut == std::string_view::npos)
            break;
        text.remove_prefix(cut + 1);
    }
    if (numbers.size() != count)
        throw std::invalid_argument(std::string(option) + " takes " + std::to_string(count) + " numbers");
    return numbers;
}

Network::cSocketAddress ParseAddress(std::string_view text)
{
    const size_t colon = text.rfind(':');
    const std::optional<Network::cHostAddress> host = Network::TextToAddress(text.substr(0, colon));
    if (!host || colon == std::string_view::npos)
        throw std::invalid_argument("--to takes ADDRESS:PORT, not '" + std::string(text) + "'");
    const int port = ParseNumber("--to", text.substr(colon + 1));
    if (port == 0 || port > UINT16_MAX)
        throw std::invalid_argument("--to needs a port from 1 to 65535");
    return {*host, static_cast<uint16_t>(port)};
}

sOptions ParseOptions(int argc, char** argv)
{
    sOptions options;
    bool hasServer = false;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string_view option = argv[i];
        const std::string_view value = argv[i + 1];
        if (option == "--to")
        {
            options.m_Server = ParseAddress(value);
            hasServer = true;
        }
        else if (option == "--clients")
            options.m_Clients = ParseNumber(option, value);
        else if (option == "--loss")
            options.m_LossPercent = ParseNumber(option, value);
        else if (option == "--duplicate")
            options.m_DuplicatePercent = ParseNumber(option, value);
        else if (option == "--seed")
            options.m_Seed = static_cast<unsigned>(ParseNumber(option, value));
        else if (option == "--seconds")
            options.m_Seconds = ParseNumber(option, value);
        else if (option == "--delay")
        {
            const std::vector<int> range = ParseNumbers(option, value, '-', 2);
            options.m_LeastDelayMs = range[0];
            options.m_MostDelayMs = range[1];
        }
        else if (option == "--outage")
        {
            const std::vector<int> outage = ParseNumbers(option, value, ':', 3);
            options.m_OutageClient = outage[0];
            options.m_OutageStart = outage[1];
            options.m_OutageSeconds = outage[2];
        }
        else
            throw std::invalid_argument("Unknown option " + std::string(option));
    }
    if (argc % 2 == 0 || !hasServer || options.m_Clients < 1 || options.m_LeastDelayMs > options.m_MostDelayMs ||
        options.m_LossPercent > 100 || options.m_DuplicatePercent > 100)
        throw std::invalid_argument("Usage: LossyRelay --to ADDRESS:PORT [--clients N] [--loss PERCENT] "
                                    "[--delay LEAST-MOST] [--duplicate PERCENT] [--outage CLIENT:SECOND:SECONDS] "
                                    "[--seed S] [--seconds N]");
    return options;
}

/// A client's two sockets: the one that it sends to, and the one through which the server sees it.
struct cLane
{
    std::unique_ptr<Network::cSocket> m_Front;
    std::unique_ptr<Network::cSocket> m_Back;
    std::optional<Network::cSocketAddress> m_Client; ///< Where the client last spoke from.
};

/// A datagram held back until its moment.
struct cHeld
{
    cClock::time_point m_Due;
    uint64_t m_Order = 0; ///< Keeps the queue's choice between equal moments fixed.
    size_t m_Lane = 0;
    bool m_ToServer = false;
    std::vector<std::byte> m_Bytes;

    bool operator>(const cHeld& other) const
    {
        return m_Due != other.m_Due ? m_Due > other.m_Due : m_Order > other.m_Order;
    }
};

class cRelay
{
public:
    explicit cRelay(const sOptions& options) : m_Options(options), m_Draws(options.m_Seed)
    {
        Network::cSocketSystem& sockets = Network::cRealSocketSystem::Get();
        for (int client = 0; client < options.m_Clients; ++client)
        {
            cLane& lane = m_Lanes.emplace_back();
            lane.m_Front = sockets.Create(Network::eSocketType::Datagram);
            lane.m_Front->Bind({Network::LOOPBACK_HOST, 0});
            lane.m_Back = sockets.Create(Network::eSocketType::Datagram);
            lane.m_Back->Bind({Network::LOOPBACK_HOST, 0});
            std::printf("client=%d port=%u\n", client + 1, lane.m_Front->GetSockName().m_Port);
        }
        std::printf("ready\n");
        std::fflush(stdout);
    }

    void Run()
    {
        const cClock::time_point end = cClock::now() + std::chrono::seconds(m_Options.m_Seconds);
        while (cClock::now() < end)
        {
            bool busy = false;
            for (size_t lane = 0; lane < m_Lanes.size(); ++lane)
            {
                const bool fromClient = Receive(lane, true);
                const bool fromServer = Receive(lane, false);
                busy = busy || fromClient || fromServer;
            }
            SendDue();
            if (!busy)
                Os::Sleep(1ms);
        }
    }

private:
    /// Takes what waits on one of a lane's sockets; whether there was anything.
    bool Receive(size_t laneIndex, bool fromClient)
    {
        cLane& lane = m_Lanes[laneIndex];
        Network::cSocket& socket = fromClient ? *lane.m_Front : *lane.m_Back;
        bool received = false;
        while (const std::optional<Network::cDatagram> datagram = socket.RecvFrom(m_Buffer))
        {
            received = true;
            if (datagram->m_Refused)
                continue;
            if (fromClient)
                lane.m_Client = datagram->m_Route.m_Peer;
            else if (datagram->m_Route.m_Peer != m_Options.m_Server)
                continue;
            const std::span<const std::byte> bytes(m_Buffer.data(), datagram->m_Size);
            NoteFramePacket(bytes);
            Pass(laneIndex, fromClient, bytes);
        }
        return received;
    }

    void NoteFramePacket(std::span<const std::byte> bytes)
    {
        constexpr size_t KIND_OFFSET = cPacketBuffer::HEADER_SIZE;
        if (!m_FirstFrame && bytes.size() > KIND_OFFSET &&
            std::to_integer<uint8_t>(bytes[KIND_OFFSET]) == Network::PACKET_FRAME)
            m_FirstFrame = cClock::now();
    }

    bool IsCutOff(size_t lane)
    {
        if (m_Options.m_OutageClient != static_cast<int>(lane) + 1 || !m_FirstFrame)
            return false;
        const cClock::time_point begin = *m_FirstFrame + std::chrono::seconds(m_Options.m_OutageStart);
        const cClock::time_point end = begin + std::chrono::seconds(m_Options.m_OutageSeconds);
        const cClock::time_point now = cClock::now();
        const bool cut = now >= begin && now < end;
        if (cut != m_IsOutage)
        {
            m_IsOutage = cut;
            std::printf("outage client=%zu %s\n", lane + 1, cut ? "begins" : "ends");
            std::fflush(stdout);
        }
        return cut;
    }

    bool Draw(int percent) { return std::uniform_int_distribution<int>(0, 99)(m_Draws) < percent; }

    void Pass(size_t lane, bool toServer, std::span<const std::byte> bytes)
    {
        if (IsCutOff(lane) || Draw(m_Options.m_LossPercent))
            return;
        const int copies = Draw(m_Options.m_DuplicatePercent) ? 2 : 1;
        std::uniform_int_distribution<int> delay(m_Options.m_LeastDelayMs, m_Options.m_MostDelayMs);
        for (int copy = 0; copy < copies; ++copy)
            m_Held.push({cClock::now() + std::chrono::milliseconds(delay(m_Draws)), m_NextOrder++, lane, toServer,
                         std::vector<std::byte>(bytes.begin(), bytes.end())});
    }

    void SendDue()
    {
        while (!m_Held.empty() && m_Held.top().m_Due <= cClock::now())
        {
            const cHeld& held = m_Held.top();
            cLane& lane = m_Lanes[held.m_Lane];
            // What was under way when the outage began is lost with it.
            if (!IsCutOff(held.m_Lane))
            {
                if (held.m_ToServer)
                    lane.m_Back->SendTo(held.m_Bytes, {m_Options.m_Server});
                else if (lane.m_Client)
                    lane.m_Front->SendTo(held.m_Bytes, {*lane.m_Client});
            }
            m_Held.pop();
        }
    }

    sOptions m_Options;
    std::mt19937 m_Draws;
    std::vector<cLane> m_Lanes;
    std::priority_queue<cHeld, std::vector<cHeld>, std::greater<>> m_Held;
    uint64_t m_NextOrder = 0;
    std::optional<cClock::time_point> m_FirstFrame;
    bool m_IsOutage = false;
    std::vector<std::byte> m_Buffer = std::vector<std::byte>(Network::MAX_DATAGRAM_SIZE);
};
} // namespace

int main(int argc, char** argv)
{
    try
    {
        cRelay relay(ParseOptions(argc, argv));
        relay.Run();
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "LossyRelay: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
