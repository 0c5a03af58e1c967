#include "COMMON/Network/Session/GameClient_Frame.h"
#include "COMMON/Network/Session/GameServer.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"
#include "tests/Support/Process.h"

#include <numeric>
#include <stdexcept>
#include <thread>

using namespace Network;

// These run in virtual time, so they are the same on every machine, but for the last, which runs on loopback.

namespace
{
/// Long enough for the frame rate to rise as far as it will.
constexpr cTicks WARM_UP = 90000;

constexpr cTicks MEASURED_SECONDS = 30;
constexpr size_t IP_AND_UDP_HEADERS = 28;

/// On the wire, to or from one of the clients.
double MeasureIdleTraffic(cSocketAddress cSimulatedNetwork::cFlight::*end)
{
    cSimulatedGame game(8);
    game.Gather();
    game.Start();
    game.Run(WARM_UP);

    size_t bytes = 0;
    game.m_Network.SetLink([&](const cSimulatedNetwork::cFlight& flight) {
        if ((flight.*end).m_Host == cSimulatedNetwork::GetHost(1))
            bytes += flight.m_Bytes.size() + IP_AND_UDP_HEADERS;
        return std::vector<cTicks>{0};
    });
    game.Run(MEASURED_SECONDS * 1000);
    return static_cast<double>(bytes) / MEASURED_SECONDS;
}

/// The mean time from a client's command to its execution there, with that delay each way.
double MeasureLatency(cTicks delay, cTicks warmUp, int commandCount)
{
    constexpr cTicks COMMAND_INTERVAL = 35;

    cSimulatedGame game(4);
    game.m_Network.SetLink([delay](const auto&) { return std::vector{delay}; });
    game.Gather();
    game.Start();
    game.Run(warmUp);

    std::vector<cTicks> latencies;
    game[1].m_OnUse = [&](int32_t sentAt) { latencies.push_back(Now() - static_cast<cTicks>(sentAt)); };
    for (int command = 0; command < commandCount; ++command)
    {
        game[1].Command(static_cast<int32_t>(Now()));
        game.Run(COMMAND_INTERVAL);
    }
    game.RunUntil([&] { return std::ssize(latencies) == commandCount; });
    return std::accumulate(latencies.begin(), latencies.end(), 0.0) / static_cast<double>(latencies.size());
}

double MeasureSettledLatency(cTicks delay)
{
    return MeasureLatency(delay, WARM_UP, 1000);
}
} // namespace

// The bounds follow from the protocol: two datagrams a frame at most, and five frame periods for a command.

FIGURE(IdleUpload, "Network, 8 idle players: bytes a second from a client", AtMost(1600))
{
    return MeasureIdleTraffic(&cSimulatedNetwork::cFlight::m_From);
}

FIGURE(IdleDownload, "Network, 8 idle players: bytes a second to a client", AtMost(2000))
{
    return MeasureIdleTraffic(&cSimulatedNetwork::cFlight::m_To);
}

FIGURE(LatencyAtStart, "Network, first seconds of a game: ms from command to execution", AtMost(1000))
{
    return MeasureLatency(0, 0, 20);
}

FIGURE(LatencyWithoutDelay, "Network, no delay: ms from command to execution", AtMost(250))
{
    return MeasureSettledLatency(0);
}

FIGURE(LatencyAt50, "Network, 50 ms each way: ms from command to execution", AtMost(250))
{
    return MeasureSettledLatency(50);
}

FIGURE(LatencyAt150, "Network, 150 ms each way: ms from command to execution", AtMost(1000))
{
    return MeasureSettledLatency(150);
}

namespace
{
/// Machines in one program, on loopback at a steady pace, each sending its empty frame every period and taking
/// the frames that come back as the frame runner would.
class cLoopbackGame
{
public:
    static constexpr int32_t FRAME_RATE = 20;

    explicit cLoopbackGame(size_t playerCount)
    {
        m_Server.SetFrameParams(START_FRAME_DELAY, FRAME_RATE, FRAME_RATE);
        m_Server.Start(0, eTransport::Datagram);
        while (m_Clients.size() < playerCount)
        {
            cGameClient_Frame& client =
                *m_Clients.emplace_back(std::make_unique<cGameClient_Frame>(m_Sockets, MakeProbeCatalogue()));
            client.SetFrameDelay(START_FRAME_DELAY);
            client.Connect("127.0.0.1", m_Server.GetPort(), eTransport::Datagram);
            if (!Testing::WaitUntil([&] { return client.IsConnected(); }))
                throw std::runtime_error("A player could not join");
        }
        m_Server.StartSession();
        const auto hasStarted = [](const auto& client) { return client->IsGameStarted(); };
        if (!Testing::WaitUntil([&] { return std::ranges::all_of(m_Clients, hasStarted); }))
            throw std::runtime_error("The game did not start");
    }

    void Play(std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        for (auto turn = std::chrono::steady_clock::now(); turn < end; turn += FRAME_PERIOD)
        {
            for (const auto& client : m_Clients)
            {
                while (client->NeedsFrame() && client->HasNextFrame())
                    client->TakeNextFrame();
                if (!client->NeedsFrame())
                    client->Tick();
            }
            std::this_thread::sleep_until(turn + FRAME_PERIOD);
        }
    }

private:
    static constexpr std::chrono::milliseconds FRAME_PERIOD{1000 / FRAME_RATE};

    cRealSocketSystem m_Sockets;
    cGameServer m_Server{m_Sockets, MakeProbeCatalogue(), false};
    std::vector<std::unique_ptr<cGameClient_Frame>> m_Clients;
};
} // namespace

// Packets are built, sent, kept for resending and read in storage that is used again. What is left is one list for
// each frame that a client hands to the game, which owns it, and three for each statistics message that a client
// sends every tenth frame: the message, the server's reading of it, and the client's reading of its acknowledgement.
// At 20 frames a second that is 8 x 200 x 1.3 = 2,080, and a frame more or less at either end of the ten seconds.
FIGURE(SteadyAllocations, "Allocations in ten seconds of a steady game of 8 idle players", AtMost(2100))
{
    using namespace std::chrono_literals;
    cLoopbackGame game(8);
    game.Play(2s);
    return CountAllocationsOfAllThreads([&] { game.Play(10s); });
}
