#include "tests/COMMON/Network/Support/SimulatedGame.h"

#include <algorithm>
#include <stdexcept>

using namespace Network;

cSimulatedGame::cSimulatedGame(size_t playerCount)
{
    while (m_Players.size() < playerCount)
        m_Players.push_back(std::make_unique<cTestPlayer>(m_Network.AddMachine(), SETTINGS));
}

void cSimulatedGame::Gather()
{
    for (size_t index = 0; index < m_Players.size(); ++index)
    {
        cTestPlayer& player = *m_Players[index];
        if (index == 0)
            player.m_Api.HostGame(false, SETTINGS.m_PlayerLimit);
        else
            player.m_Api.JoinGame(AddressToText(SERVER), 1000, 10);
        player.Introduce(CStringFormat("Player %d", index));

        const std::string arrival = CStringFormat("record of %d", index).Str();
        const auto knowsHim = [&](const auto& other) { return other->HasReported(arrival); };
        if (!RunUntil([&] { return std::ranges::all_of(std::span(m_Players).first(index + 1), knowsHim); }))
            throw std::runtime_error("A player could not join");
    }
}

void cSimulatedGame::SeatInOrder()
{
    for (size_t index = 0; index < m_Players.size(); ++index)
    {
        cKp5ClientInfo record;
        m_Players[index]->m_Api.GetOwnClientInfo(record);
        record.m_nEmpire = static_cast<int>(index);
        m_Players[index]->m_Api.SetOwnClientInfo(record);
    }
    Run(500);
}

void cSimulatedGame::Start()
{
    m_Players.front()->m_Api.StartGame();
    if (!RunUntil([this] { return GetFrameCount() > 0; }))
        throw std::runtime_error("The game did not start");
}

void cSimulatedGame::Run(cTicks duration)
{
    RunUntil([] { return false; }, duration);
}

bool cSimulatedGame::RunUntil(const std::function<bool()>& condition, cTicks limit)
{
    for (cTicks passed = 0; passed < limit; passed += LOOP_PERIOD)
    {
        if (condition())
            return true;
        m_Network.Run(LOOP_PERIOD);
        for (const auto& player : m_Players)
            if (!player->m_IsStopped)
                player->Refresh();
    }
    return false;
}

size_t cSimulatedGame::GetFrameCount() const
{
    size_t count = SIZE_MAX;
    for (const auto& player : m_Players)
        count = std::min(count, player->m_Frames.size());
    return count;
}

bool cSimulatedGame::IsInStep() const
{
    const auto getFrames = [count = GetFrameCount()](const auto& player) {
        return std::span(player->m_Frames).first(count);
    };
    return std::ranges::all_of(m_Players, [&](const auto& player) {
        return std::ranges::equal(getFrames(player), getFrames(m_Players.front()));
    });
}
