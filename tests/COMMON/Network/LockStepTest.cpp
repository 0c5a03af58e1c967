#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/Session/GameClient_Frame.h"
#include "COMMON/Network/Session/GameServer.h"
#include "COMMON/Network/Session/SessionPacket.h"
#include "tests/COMMON/Network/Support/PacketTargets.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>

using namespace Network;

namespace
{
/// Loses a tenth of all datagrams and delays the rest by 20 to 150 ms, so that they overtake each other; one in
/// twenty also arrives twice.
class cBadLink
{
public:
    explicit cBadLink(unsigned seed) : m_Random(seed) {}

    std::vector<cTicks> operator()(const cSimulatedNetwork::cFlight&)
    {
        if (m_IsDown || Draw(100) < 10)
            return {};
        return Draw(100) < 5 ? std::vector{DrawDelay(), DrawDelay()} : std::vector{DrawDelay()};
    }

    unsigned Draw(unsigned count) { return m_Random() % count; }

    bool m_IsDown = false;

private:
    cTicks DrawDelay() { return 20 + Draw(131); }

    std::mt19937 m_Random;
};

std::vector<cTicks> LoseAll(const cSimulatedNetwork::cFlight&)
{
    return {};
}

/// Plays on with commands from random players, numbered on from `nextValue`.
bool PlayUntilFrame(cSimulatedGame& game, size_t frame, int32_t& nextValue, std::mt19937& random)
{
    const auto play = [&] {
        if (random() % 20 == 0)
            game[random() % game.m_Players.size()].Command(nextValue++);
        return game.GetFrameCount() >= frame;
    };
    return game.RunUntil(play, 300000);
}

void ExpectEveryCommandOnceAndInStep(cSimulatedGame& game, int32_t commandCount)
{
    ASSERT_TRUE(game.RunUntil([&, end = game.GetFrameCount() + 16] { return game.GetFrameCount() >= end; }));
    EXPECT_TRUE(game.IsInStep());

    std::vector<int32_t> sent(commandCount);
    std::iota(sent.begin(), sent.end(), 0);
    std::vector<int32_t> executed = game[0].GetExecutedValues();
    std::ranges::sort(executed);
    EXPECT_EQ(executed, sent);
    for (size_t index = 0; index < game.GetFrameCount(); ++index)
        ASSERT_EQ(game[0].m_Frames[index].m_Number, static_cast<int>(index % 256));
}

#ifdef __SANITIZE_THREAD__
// The simulated network runs every machine on one thread, so further seeds show the race checker nothing new,
// and under it each takes twenty-five times as long.
constexpr unsigned SEED_COUNT = 2;
#else
constexpr unsigned SEED_COUNT = 20;
#endif

class BadLink : public testing::TestWithParam<size_t>
{
};

TEST_P(BadLink, EveryMachineExecutesTheSameCommandsInTheSameFrames)
{
    for (unsigned seed = 1; seed <= SEED_COUNT && !HasFailure(); ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        cBadLink link(seed);
        cSimulatedGame game(GetParam());
        game.m_Network.SetLink(std::ref(link));
        game.Gather();
        game.Start();

        int32_t commandCount = 0;
        ASSERT_TRUE(PlayUntilFrame(game, 1 + random() % 500, commandCount, random));
        link.m_IsDown = true;
        game.Run(1000);
        link.m_IsDown = false;
        ASSERT_TRUE(PlayUntilFrame(game, 600, commandCount, random));

        ExpectEveryCommandOnceAndInStep(game, commandCount);
    }
}

INSTANTIATE_TEST_SUITE_P(LockStep, BadLink, testing::Values(2, 4, 8), testing::PrintToStringParamName());

TEST(LockStep, APlayerWhoLeavesIsCountedOutAtTheSameFrameEverywhere)
{
    for (unsigned seed = 0; seed < 5; ++seed)
    {
        cSimulatedGame game(4);
        game.Gather();
        game.m_Network.SetLink(cBadLink(seed));
        game.Start();
        int32_t nextValue = 0;
        std::mt19937 random(seed);
        ASSERT_TRUE(PlayUntilFrame(game, 40, nextValue, random));
        game[3].m_Api.CloseClient();
        game.m_Players.pop_back();
        ASSERT_TRUE(PlayUntilFrame(game, 120, nextValue, random));

        EXPECT_TRUE(game.IsInStep()) << "seed " << seed;
        EXPECT_EQ(game[0].m_Frames.front().m_PlayerCount, 4) << "seed " << seed;
        EXPECT_EQ(game[0].m_Frames.back().m_PlayerCount, 3) << "seed " << seed;
    }
}

TEST(LockStep, LongOutageIsReportedAndThenPlayResumesInStep)
{
    for (unsigned seed = 1; seed <= SEED_COUNT && !HasFailure(); ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        cSimulatedGame game(3);
        game.Gather();
        game.Start();
        int32_t commandCount = 0;
        ASSERT_TRUE(PlayUntilFrame(game, 1 + random() % 600, commandCount, random));

        game.m_Network.SetLink(LoseAll);
        game.Run(4000);
        EXPECT_FALSE(game[1].m_Api.IsFrameOverdue());
        game.Run(8000);
        EXPECT_TRUE(game[1].m_Api.IsFrameOverdue());
        EXPECT_TRUE(game[1].HasReported("server silent"));
        EXPECT_TRUE(game[0].HasReported("1 silent") && game[0].HasReported("2 silent"));
        EXPECT_FALSE(game[0].HasReported("0 silent") || game[0].HasReported("server silent"));

        game.m_Network.SetLink(nullptr);
        ASSERT_TRUE(PlayUntilFrame(game, game.GetFrameCount() + 50, commandCount, random));
        EXPECT_TRUE(game[1].HasReported("server back") && game[0].HasReported("1 back"));
        ExpectEveryCommandOnceAndInStep(game, commandCount);
    }
}

/// The front swallows this event, so the session objects are used bare.
TEST(LockStep, LongOutageRaisesAckFailedOnceOnEachSide)
{
    cSimulatedNetwork network;
    cGameServer server(network.AddMachine(), {}, true);
    cGameClient_Frame client(network.AddMachine(), {});
    server.Start(cSimulatedGame::SERVER.m_Port, eTransport::Datagram);
    client.Connect("10.0.0.1", server.GetPort(), eTransport::Datagram);
    network.Run(200);
    server.StartSession();
    network.Run(200);
    const auto countFailures = [](auto& side) {
        int count = 0;
        while (const std::optional<cNetEvent> event = side.PopEvent())
        {
            const auto* failure = std::get_if<Events::cAckFailed>(&*event);
            count += failure && failure->m_Client == EVERYBODY ? 1 : 0;
        }
        return count;
    };

    client.Tick();
    network.SetLink(LoseAll);
    network.Run(12000);
    EXPECT_EQ(countFailures(server), 1);
    EXPECT_EQ(countFailures(client), 1);

    network.SetLink(nullptr);
    network.Run(1000);
    EXPECT_TRUE(client.HasNextFrame());
}

TEST(LockStep, PaceRisesToTwentyFramesASecondOnAGoodLink)
{
    cSimulatedGame game(2);
    game.Gather();
    game.Start();
    game.Run(60000);

    const auto& frames = game[1].m_Frames;
    EXPECT_EQ(frames[1].m_GameTime, 200);
    EXPECT_EQ(frames.back().m_GameTime - frames[frames.size() - 2].m_GameTime, 50);
    EXPECT_TRUE(game.IsInStep());
}

TEST(LockStep, CommandsBeyondTheBudgetWaitInOrderAndAHugeOneRunsNowhere)
{
    cSimulatedGame game(8);
    game.Gather();
    game.Start();
    for (int32_t player = 0; player < 8; ++player)
    {
        game[player].Command(player * 10 + 1, 9200);
        game[player].Command(-1, 9300);
        game[player].Command(player * 10 + 2, 9200);
        game[player].Command(player * 10 + 3);
    }
    game.Run(3000);

    EXPECT_TRUE(game.IsInStep());
    std::vector<int32_t> values = game[3].GetExecutedValues();
    std::ranges::stable_sort(values, {}, [](int32_t value) { return value / 10; });
    ASSERT_EQ(values.size(), 24u);
    for (int32_t index = 0; index < 24; ++index)
        EXPECT_EQ(values[index], index / 3 * 10 + index % 3 + 1);
}

TEST(LockStep, StrangersCannotDisturbARunningGame)
{
    cSimulatedGame game(2);
    game.Gather();
    game.Start();
    cSocketSystem& machine = game.m_Network.AddMachine();
    cRawPeer atServer(machine, cSimulatedGame::SERVER);
    cRawPeer atClient(machine, game[0].m_Api.GetClientAddresses()[1]);
    const std::vector<std::string> diary = game[1].m_Diary;

    for (const cPayload& packet : MakeSamplePackets())
    {
        atServer.Send(packet);
        atClient.Send(packet);
        game.Run(100);
    }

    // The server tells a stranger no more than that the game has begun, so that a late joiner need not wait; the
    // client answers nothing.
    const cPayload begun = {PACKET_SYSTEM, 0, MESSAGE_KICKED, KICK_GAME_STARTED, 0, 0, 0};
    for (const cPayload& answer : atServer.Receive())
        EXPECT_EQ(answer, begun);
    EXPECT_TRUE(atClient.Receive().empty());
    EXPECT_EQ(game[1].m_Diary, diary);
    ExpectEveryCommandOnceAndInStep(game, 0);
}

TEST(LockStep, RandomTruncatedAndForgedPacketsCrashAndHangNothing)
{
    std::mt19937 random(1);
    const std::vector<cPayload> samples = MakeSamplePackets();
    for (int round = 0; round < 200; ++round)
    {
        std::vector<cPayload> packets;
        for (cPayload packet : samples)
        {
            if (random() % 4 == 0)
                packet.resize(1 + random() % (packet.size() + 4));
            for (unsigned changes = round % 4 == 0 ? random() % 50 : random() % 3; changes > 0; --changes)
                packet[random() % packet.size()] = static_cast<uint8_t>(random() % 2 ? random() : random() % 18);
            packets.push_back(packet);
        }
        ASSERT_NO_THROW(AttackEveryPort(packets)) << round;
    }
}
} // namespace
