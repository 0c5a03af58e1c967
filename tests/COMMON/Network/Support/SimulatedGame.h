#pragma once

#include "tests/COMMON/Network/Support/SimulatedNetwork.h"
#include "tests/COMMON/Network/Support/TestPlayer.h"

/// Players on a simulated network, each on a machine of its own. Player 0 is the one to host.
class cSimulatedGame
{
public:
    static constexpr cMPSettings SETTINGS{.m_ServerPort = 6000, .m_FinderPort = 6001, .m_PlayerLimit = 8};
    static constexpr Network::cSocketAddress SERVER{cSimulatedNetwork::GetHost(0), SETTINGS.m_ServerPort};

    /// How often the main loops turn.
    static constexpr Network::cTicks LOOP_PERIOD = 5;

    explicit cSimulatedGame(size_t playerCount);

    cTestPlayer& operator[](size_t player) { return *m_Players[player]; }

    /// Hosts, and lets the others join in turn as "Player 1" and so on, until all know each other.
    /// These two throw if they cannot get there.
    void Gather();
    void Start();
    /// Each player takes the seat of its number, and the records go round.
    void SeatInOrder();

    void Run(Network::cTicks duration);

    /// False if the condition has not come to hold within the limit.
    bool RunUntil(const std::function<bool()>& condition, Network::cTicks limit = 60000);

    /// The least that any player has executed.
    size_t GetFrameCount() const;

    /// Whether the frames that all have executed were the same, with the same commands, at the same game times.
    bool IsInStep() const;

    cSimulatedNetwork m_Network;
    std::vector<std::unique_ptr<cTestPlayer>> m_Players;
};
