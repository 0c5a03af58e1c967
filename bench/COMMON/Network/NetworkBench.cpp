#include "bench/Support/Figure.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"

#include <numeric>

using namespace Network;

// These run in virtual time, so they are the same on every machine.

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
