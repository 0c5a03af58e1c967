#include "COMMON/Network/Session/GameClient_Frame.h"

#include "tests/COMMON/Network/Support/RawPeer.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"

#include <gmock/gmock.h>

using namespace Network;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
cPayload MakeCommand(uint8_t target, uint8_t value)
{
    return {target, 10, value, 0, 0, 0, 0};
}

cPayload MakeRecordPacket(uint8_t sequence, uint8_t client, int32_t team)
{
    cKp5ClientInfo record;
    record.m_nTeam = team;
    cByteWriter writer;
    WriteNetworkMessage(writer, record);
    return cPayload{0, sequence, 6, client} + ToPayload(writer.GetBytes());
}

std::vector<int32_t> GetValues(const cFrame& frame)
{
    std::vector<int32_t> values;
    for (const cGamePacket& packet : frame.m_Packets)
    {
        for (const tRef<cGameMessage>& message : packet.m_Messages)
            values.push_back(message->As<cProbeCommand>()->m_Value);
    }
    return values;
}

/// A client whose server the test plays byte for byte.
class GameClient : public testing::Test
{
protected:
    GameClient()
    {
        m_Client.Connect("10.0.0.1", cSimulatedGame::SERVER.m_Port, eTransport::Datagram);
        m_Network.Run(1);
        EXPECT_THAT(m_Server->Receive(), ElementsAre(IsEmpty()));
    }

    /// Returns what the client has sent by a millisecond later.
    std::vector<cPayload> Tell(const cPayload& packet)
    {
        m_Server->Send(packet);
        m_Network.Run(1);
        return m_Server->Receive();
    }

    /// As number 2, beside 1 and 3.
    void Play()
    {
        Tell({0, 0, 1, 2, 2, 3, 0, 1, 0});
        Tell({0, 1, 5});
        TakeEventCodes();
    }

    cPayload Tick()
    {
        m_Client.Tick();
        m_Network.Run(1);
        return m_Server->Receive().at(0);
    }

    std::vector<size_t> TakeEventCodes()
    {
        std::vector<size_t> codes;
        while (const std::optional<cNetEvent> event = m_Client.PopEvent())
            codes.push_back(event->index());
        return codes;
    }

    cSimulatedNetwork m_Network;
    cSocketSystem& m_ServerMachine = m_Network.AddMachine();
    /// Gone, its machine refuses what the client sends.
    std::optional<cRawPeer> m_Server{std::in_place, m_ServerMachine, cSocketAddress{}, cSimulatedGame::SERVER.m_Port};
    cGameClient_Frame m_Client{m_Network.AddMachine(), MakeProbeCatalogue()};
};

TEST_F(GameClient, SaysNothingUntilItsOwnServerHasGivenItANumber)
{
    m_Client.SendSysChat("");
    cRawPeer(m_ServerMachine, m_Server->GetPartner()).Send({0, 0, 1, 9, 0});
    m_Network.Run(200);
    EXPECT_THAT(m_Server->Receive(), IsEmpty());
    EXPECT_EQ(m_Client.GetOwnID(), -2);
    EXPECT_EQ(m_Client.Tick(), -1);

    EXPECT_THAT(Tell({0, 0, 1, 2, 0}), ElementsAre(cPayload{0, 0, 8}));
    m_Network.Run(50);
    EXPECT_THAT(m_Server->Receive(), ElementsAre(cPayload{0, 0, 11, 0xFE, 0, 0, 0, 0}));
    EXPECT_EQ(m_Client.GetOwnID(), 2);
}

TEST_F(GameClient, RaisesEventsInOrderAndOnceOnly)
{
    Play();
    const cPayload packets[] = {{0, 2, 2, 4},
                                {0, 2, 2, 4},
                                {0, 3, 4, 1, 0, 0, 0},
                                {0, 4, 11, 1, 0, 0, 0, 0},
                                {0, 5, 15, 100, 0, 0, 0},
                                {0, 6, 14},
                                {0, 7, 5},
                                {0, 8, 3, 0xFF},
                                {0, 9, 3, 1}};
    for (const cPayload& packet : packets)
        EXPECT_THAT(Tell(packet), ElementsAre(cPayload{0, packet[1], 8}));

    EXPECT_THAT(TakeEventCodes(), ElementsAre(0, 4, 8, 10));
    EXPECT_EQ(m_Client.GetClientCount(), 4);
}

TEST_F(GameClient, FrameIsItsOwnCommandsAndTheOthersInDescendingOrderOfPlayers)
{
    Play();
    m_Client.Send(MakeRef<cProbeCommand>(9), 3);
    m_Client.Send(MakeRef<cProbeCommand>(8), 77);
    m_Client.Send(MakeRef<cProbeCommand>(20), EVERYBODY);
    EXPECT_EQ(Tick(), (cPayload{1, 0, 0, 0, 2, 2, 0} + MakeCommand(0xFF, 20) + MakeCommand(3, 9)));

    const cPayload frame = cPayload{1, 0, 3, 1, 0} + MakeCommand(0xFF, 30) + cPayload{1, 2, 0} + MakeCommand(3, 7) +
                           MakeCommand(2, 10) + cPayload{3, 1, 0} + MakeCommand(0xFF, 31);
    Tell(frame + cPayload{1, 1, 0});
    EXPECT_FALSE(m_Client.HasNextFrame());
    Tell(frame);
    Tell(frame);
    Tell({1, 1});

    EXPECT_THAT(GetValues(m_Client.TakeNextFrame().value()), ElementsAre(30, 31, 20, 10));
    EXPECT_FALSE(m_Client.TakeNextFrame());
    EXPECT_EQ(Tick(), (cPayload{1, 1, 7, 0, 2, 0, 0, 16, 0, 16, 1}));
}

TEST_F(GameClient, FirstPossibleChangeOfPaceTakesEffectWithItsFrame)
{
    const auto change = [](int8_t delay, uint16_t rate) {
        const auto delayByte = static_cast<uint8_t>(delay);
        const uint8_t delaySign = delay < 0 ? 0xFF : 0;
        return cPayload{13,
                        0,
                        0,
                        0,
                        0,
                        delayByte,
                        delaySign,
                        delaySign,
                        delaySign,
                        static_cast<uint8_t>(rate),
                        static_cast<uint8_t>(rate >> 8),
                        0,
                        0};
    };
    Play();
    Tick();
    Tick();
    // No rate, a rate too fast for the timers, delays that the session cannot hold, then the first good one.
    const cPayload refused =
        change(4, 0) + change(4, 2048) + change(0, 9) + change(-1, 9) + change(16, 9) + change(32, 9) + change(127, 9);
    Tell(cPayload{1, 1, 0x80, 9, 0} + refused + change(15, 6) + change(4, 7));
    Tell({1, 0});

    m_Client.TakeNextFrame();
    EXPECT_FALSE(m_Client.PopEvent());
    m_Client.TakeNextFrame();
    EXPECT_EQ(std::get<Events::cNewFrq>(m_Client.PopEvent().value()).m_FrameRate, 6);
    EXPECT_FALSE(m_Client.PopEvent());

    // A machine 15 frames ahead must execute before it sends again.
    for (int frame = 0; frame < 14; ++frame)
        Tick();
    EXPECT_FALSE(m_Client.NeedsFrame());
    Tick();
    EXPECT_TRUE(m_Client.NeedsFrame());
}

TEST_F(GameClient, InitDuringTheGameLeavesTheDisconnectingToTheMainThread)
{
    Play();
    EXPECT_THAT(Tell({0, 2, 1, 0, 0}), IsEmpty());
    ASSERT_TRUE(m_Client.MustDisconnect());

    m_Client.Disconnect();

    EXPECT_THAT(Tell({0, 3, 14}), ElementsAre(cPayload{0, 0, 9}));
    EXPECT_FALSE(m_Client.IsConnected());
    EXPECT_EQ(m_Client.Tick(), -1);
}
TEST_F(GameClient, AServerIsGoneOnceItsMachineHasRefusedItForASecondNotForAStrayRefusal)
{
    // Joined on the setup screen, where the server's pings come every few seconds and the client says nothing back
    // but their acknowledgements.
    Tell({0, 0, 1, 2, 2, 3, 0, 1, 0});
    const cSocketAddress client = m_Server->GetPartner();
    const auto serverBack = [&] { m_Server.emplace(m_ServerMachine, client, cSimulatedGame::SERVER.m_Port); };

    m_Server.reset();
    m_Network.Run(4900);
    EXPECT_FALSE(m_Client.IsServerGone()) << "nothing sent, nothing refused";
    m_Network.Run(200);
    EXPECT_FALSE(m_Client.IsServerGone()) << "its knock is refused; it may be a stray";
    m_Network.Run(1000);
    EXPECT_TRUE(m_Client.IsServerGone()) << "refused, and unheard since";

    serverBack();
    EXPECT_THAT(Tell({0, 1, 14}), ElementsAre(cPayload{0, 1, 8}));
    EXPECT_FALSE(m_Client.IsServerGone()) << "heard again";

    // One refusal, and the server is heard within the second: no news.
    m_Server.reset();
    m_Client.SendSysChat("a");
    m_Network.Run(100);
    serverBack();
    m_Network.Run(300);
    Tell({0, 2, 14});
    m_Network.Run(2000);
    EXPECT_FALSE(m_Client.IsServerGone());
}

struct cLateCopyCase
{
    const char* m_Name;
    std::vector<cPayload> m_Packets; ///< After the welcome (0) and the start (1); the last one is late.
    std::function<void(cGameClient& client, const std::vector<size_t>& eventCodes)> m_Check;
};

size_t CountChats(const std::vector<size_t>& eventCodes)
{
    return static_cast<size_t>(std::ranges::count(eventCodes, cNetEvent(Events::cSysChatArrived{}).index()));
}

const cPayload CHAT_A{0, 2, 11, 1, 1, 0, 0, 0, 'a'};
const cPayload CHAT_B{0, 3, 11, 1, 1, 0, 0, 0, 'b'};

const cLateCopyCase LATE_COPY_CASES[] = {
    {"ChatShowsOnce",
     {CHAT_A, CHAT_B, CHAT_A},
     [](cGameClient&, const auto& codes) { EXPECT_EQ(CountChats(codes), 2); }},
    {"OlderRecordDoesNotReplaceANewerOne",
     {MakeRecordPacket(2, 1, 5), MakeRecordPacket(3, 1, 6), MakeRecordPacket(2, 1, 5)},
     [](cGameClient& client, const auto&) {
         cKp5ClientInfo record;
         ASSERT_TRUE(client.GetClientInfoByID(1, record));
         EXPECT_EQ(record.m_nTeam, 6);
     }},
    {"AddedAfterDroppedLeavesNoGhost",
     {{0, 2, 2, 4}, {0, 3, 3, 4}, {0, 2, 2, 4}},
     [](cGameClient& client, const auto&) { EXPECT_EQ(client.GetClientCount(), 4); }},
    {"WelcomeAfterTheStartDoesNotMakeTheClientLeave",
     {{0, 0, 1, 2, 2, 3, 0, 1, 0}},
     [](cGameClient& client, const auto&) {
         EXPECT_FALSE(client.MustDisconnect());
         EXPECT_TRUE(client.IsGameStarted());
     }},
    {"CopyFromHalfTheCircleBackIsOld",
     {{0, 2, 14}, {0, 130, 11, 1, 1, 0, 0, 0, 'x'}},
     [](cGameClient&, const auto& codes) { EXPECT_EQ(CountChats(codes), 0); }},
};

class LateCopy : public GameClient, public testing::WithParamInterface<cLateCopyCase>
{
};

TEST_P(LateCopy, IsAcknowledgedAgainButNotHandledAgain)
{
    Play();
    for (const cPayload& packet : GetParam().m_Packets)
        EXPECT_THAT(Tell(packet), ElementsAre(cPayload{0, packet[1], 8}));
    GetParam().m_Check(m_Client, TakeEventCodes());
}

INSTANTIATE_TEST_SUITE_P(GameClient, LateCopy, testing::ValuesIn(LATE_COPY_CASES),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(GameClient, LateAcknowledgementDoesNotCountForTheNextMessageWhichStillArrives)
{
    Play();
    m_Client.SendSysChat("a");
    m_Network.Run(50);
    ASSERT_THAT(m_Server->Receive(), ElementsAre(cPayload{0, 0, 11, 2, 1, 0, 0, 0, 'a'}));
    Tell({0, 0, 8});
    m_Client.SendSysChat("b");
    m_Network.Run(50);
    ASSERT_THAT(m_Server->Receive(), ElementsAre(cPayload{0, 1, 11, 2, 1, 0, 0, 0, 'b'})); // And lost.

    Tell({0, 0, 8});
    m_Network.Run(1100);

    EXPECT_THAT(m_Server->Receive(), ElementsAre(cPayload{0, 1, 11, 2, 1, 0, 0, 0, 'b'}));
}
} // namespace
