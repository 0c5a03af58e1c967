#include "COMMON/Network/Session/GameServer.h"

#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/NetworkException.h"
#include "tests/COMMON/Network/Support/RawPeer.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"
#include "tests/COMMON/System/Support/LogCapture.h"

#include <gmock/gmock.h>

using namespace Network;
using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
const cPayload ACK{0, 0, 8};

cPayload Ack(uint8_t sequence)
{
    return {0, sequence, 8};
}

cPayload MakeContribution(uint8_t player, uint8_t value, size_t padding = 0)
{
    return cPayload{player, 1, 0, 0xFF, 10, value, 0, 0, 0} + cPayload(padding, 'x') + cPayload{0};
}

cPayload MakeRecordPacket(uint8_t sequence, uint8_t client, const cKp5ClientInfo& record)
{
    cByteWriter writer;
    WriteNetworkMessage(writer, record);
    return cPayload{0, sequence, 6, client} + ToPayload(writer.GetBytes());
}

/// A server whose clients the test plays byte for byte.
class GameServer : public testing::Test
{
protected:
    GameServer()
    {
        m_Server.SetFrameParams(4, 5, 20);
        m_Server.Start(cSimulatedGame::SERVER.m_Port, eTransport::Datagram);
    }

    cRawPeer& Call(cSocketSystem* machine = nullptr)
    {
        cRawPeer& peer = m_Peers.emplace_back(machine ? *machine : m_Network.AddMachine(), cSimulatedGame::SERVER);
        peer.Send({});
        m_Network.Run(1);
        peer.AnswerJoinOffer();
        m_Network.Run(1);
        return peer;
    }

    /// What the peer gets in a while, if it acknowledges every system message.
    std::vector<cPayload> Listen(cRawPeer& peer)
    {
        std::vector<cPayload> all;
        for (int step = 0; step < 4; ++step)
        {
            m_Network.Run(50);
            for (const cPayload& packet : peer.Receive())
            {
                all.push_back(packet);
                if (packet[0] == 0 && packet[2] != 8 && packet[2] != 16)
                    peer.Send(Ack(packet[1]));
            }
        }
        return all;
    }

    void Seat(size_t count, bool start)
    {
        while (m_Peers.size() < count)
            Call();
        if (start)
            m_Server.StartSession();
        for (cRawPeer& peer : m_Peers)
            Listen(peer);
    }

    void Contribute(size_t peer, uint8_t frame, const cPayload& contribution)
    {
        m_Peers[peer].Send(cPayload{1, frame, 0, 0} + contribution);
        m_Network.Run(1);
    }

    cSimulatedNetwork m_Network;
    cGameServer m_Server{m_Network.AddMachine(), MakeProbeCatalogue(), true};
    std::deque<cRawPeer> m_Peers;
};

TEST_F(GameServer, AdmitsUpToTheLimitAndNeverAgain)
{
    m_Server.SetClientLimit(3);
    for (int count = 0; count < 4; ++count)
        Call();

    EXPECT_THAT(Listen(m_Peers[0]), ElementsAre(cPayload{0, 0, 1, 0, 0}, cPayload{0, 1, 2, 1}, cPayload{0, 2, 2, 2}));
    EXPECT_THAT(Listen(m_Peers[2]), ElementsAre(cPayload{0, 0, 1, 2, 2, 1, 0, 0, 0}));

    m_Peers[1].Send({0, 0, 9});
    EXPECT_THAT(Listen(m_Peers[2]), ElementsAre(cPayload{0, 1, 3, 1}));
    EXPECT_THAT(m_Peers[1].Receive(), testing::Not(Contains(ACK)));
    EXPECT_THAT(Listen(Call()), IsEmpty());
    EXPECT_EQ(m_Server.GetClientCount(), 2);
}

TEST_F(GameServer, AStrangerTakesASeatOnlyByAnsweringItsOfferInTime)
{
    const cLogCapture log(ServerLog);
    GetServerNetLog().Reset();
    cSocketSystem& machine = m_Network.AddMachine();
    std::deque<cRawPeer> strangers;
    for (int count = 0; count < 20; ++count)
        strangers.emplace_back(machine, cSimulatedGame::SERVER).Send({});
    cRawPeer(m_Network.AddMachine(), cSimulatedGame::SERVER).Send({});
    m_Network.Run(1);
    EXPECT_EQ(m_Server.GetPendingJoinCount(), cGameServer::MAX_PENDING_JOINS_PER_HOST + 1u)
        << "the oldest of one machine give way";
    EXPECT_NE(strangers[0].AnswerJoinOffer(), 0u) << "every one is offered a key, but this offer has given way";
    const uint32_t key = strangers.back().AnswerJoinOffer();
    EXPECT_NE(key, 0u);
    strangers[17].Send({0, 0, MESSAGE_JOIN_REQUEST, 1, 2, 3, 4});
    strangers[16].Send({0, 0, MESSAGE_SET_AUXILIARY_CLIENT_INFO});
    m_Network.Run(1);
    EXPECT_EQ(m_Server.GetClientCount(), 1);
    EXPECT_EQ(m_Server.GetMembers().at(0).m_SessionKey, key);

    m_Network.Run(cGameServer::JOIN_OFFER_TIME + 100);
    EXPECT_EQ(m_Server.GetPendingJoinCount(), 0u) << "offers expire";
    strangers[18].AnswerJoinOffer();
    m_Network.Run(1);
    EXPECT_EQ(m_Server.GetClientCount(), 1);

    EXPECT_THAT(log.GetText(),
                testing::HasSubstr("Gave up a join from " + AddressToText(cSimulatedNetwork::GetHost(1))));
    for (const char* refusal : {"its key is not the one it was offered", "Refused a packet of 3 bytes",
                                "it was offered no join, or too long ago", "did not answer its offer in time"})
        EXPECT_THAT(log.GetText(), testing::HasSubstr(refusal));
}

TEST_F(GameServer, SendsBoundedOffersEachSecondAndTheMachineThatAsksAgainIsSeated)
{
    const auto announce = [&](std::deque<cRawPeer>& peers, cSocketSystem& machine, size_t count) {
        for (size_t index = 0; index < count; ++index)
            peers.emplace_back(machine, cSimulatedGame::SERVER).Send({});
    };
    const auto countOffers = [](std::deque<cRawPeer>& peers) {
        size_t offers = 0;
        for (cRawPeer& peer : peers)
            offers += std::ranges::count_if(peer.Receive(), [](const cPayload& payload) {
                return payload.size() == 7 && payload[2] == MESSAGE_JOIN_OFFER;
            });
        return offers;
    };

    std::deque<cRawPeer> flood;
    cSocketSystem& floodedMachine = m_Network.AddMachine();
    announce(flood, floodedMachine, 3 * cGameServer::MAX_ANSWERS_TO_STRANGERS_PER_HOST);
    m_Network.Run(1);
    EXPECT_EQ(countOffers(flood), cGameServer::MAX_ANSWERS_TO_STRANGERS_PER_HOST) << "one machine";
    std::deque<cRawPeer> late;
    announce(late, floodedMachine, 1);
    m_Network.Run(1);
    EXPECT_EQ(countOffers(late), 0u) << "its offers for this second are spent";

    std::deque<cRawPeer> crowd;
    for (size_t machine = 0; machine < 9; ++machine)
        announce(crowd, m_Network.AddMachine(), cGameServer::MAX_ANSWERS_TO_STRANGERS_PER_HOST);
    m_Network.Run(1);
    EXPECT_EQ(countOffers(crowd),
              cGameServer::MAX_ANSWERS_TO_STRANGERS - cGameServer::MAX_ANSWERS_TO_STRANGERS_PER_HOST)
        << "in all";

    m_Network.Run(1001);
    late.front().Send({});
    m_Network.Run(1);
    late.front().AnswerJoinOffer();
    m_Network.Run(1);
    EXPECT_EQ(m_Server.GetClientCount(), 1);
}

TEST_F(GameServer, RefusesMoreClientsThanAFrameHolds)
{
    for (int count = 0; count < 30; ++count)
        Call();
    EXPECT_EQ(m_Server.GetClientCount(), 24);
}

TEST_F(GameServer, RefusesNumbersThatWouldBeMarkers)
{
    for (int number = 0; number < 128; ++number)
    {
        Call();
        ASSERT_EQ(m_Server.GetClientCount(), 1);
        m_Server.KickClient(static_cast<cClientNumber>(number), 0);
    }
    Call();
    EXPECT_EQ(m_Server.GetClientCount(), 0);
}

TEST_F(GameServer, RelaysChatOnceAndUnderTheTrueSender)
{
    Seat(2, false);
    const cPayload forged{0, 0, 11, 0, 1, 0, 0, 0, '!'};
    m_Peers[1].Send(forged);
    m_Peers[1].Send(forged);

    EXPECT_THAT(Listen(m_Peers[1]), ElementsAre(ACK, ACK, cPayload{0, 1, 11, 1, 1, 0, 0, 0, '!'}));
}

TEST_F(GameServer, FloodOfChatFillsEachQueueOnlyToItsCapAndHonestChatStillArrives)
{
    Seat(2, false);
    const cLogCapture log(ProgLog);
    for (int line = 0; line < 100; ++line)
        m_Peers[1].Send({0, static_cast<uint8_t>(line), 11, 1, 1, 0, 0, 0, '!'});
    m_Peers[0].Send({0, 0, 11, 0, 2, 0, 0, 0, 'h', 'i'});
    m_Network.Run(1);

    size_t chats[2][2] = {}; // By receiver and sender.
    for (int step = 0; step < 200; ++step)
    {
        m_Network.Run(50);
        for (size_t peer = 0; peer < m_Peers.size(); ++peer)
        {
            for (const cPayload& packet : m_Peers[peer].Receive())
            {
                if (packet[0] == 0 && packet[2] == 11)
                    ++chats[peer][packet[3]];
                if (packet[0] == 0 && packet[2] != 8)
                    m_Peers[peer].Send(Ack(packet[1]));
            }
        }
    }

    for (const auto& received : chats)
        EXPECT_THAT(received, ElementsAre(1, cGameServer::MAX_RELAYED_PER_SENDER));
    EXPECT_THAT(log.GetLines(), ElementsAre("Client 1 says more than the others can take in; the rest is dropped"));
}

TEST_F(GameServer, RecordPassesTheHookAndGetsItsSendersNumber)
{
    Seat(2, false);
    m_Server.SetAcceptRecord([](cKp5ClientInfo& record, cClientNumber client) {
        record.m_nEmpire = client + 10;
        return record.m_nTeam == 0;
    });
    cKp5ClientInfo record;
    record.m_nTeam = 1;
    m_Peers[1].Send(MakeRecordPacket(0, 0, record));
    record.m_nTeam = 0;
    m_Peers[1].Send(MakeRecordPacket(1, 0, record));

    record.m_nEmpire = 11;
    record.m_nClientID = 1;
    EXPECT_THAT(Listen(m_Peers[1]), ElementsAre(ACK, Ack(1), MakeRecordPacket(1, 1, record)));
}

TEST_F(GameServer, SendsEachClientTheOthersContributionsUnderTheirTrueNumbers)
{
    Seat(3, true);
    Contribute(2, 7, MakeContribution(0xFF, 22));
    Contribute(2, 7, MakeContribution(2, 99));
    Contribute(0, 7, MakeContribution(1, 20));
    EXPECT_THAT(m_Peers[0].Receive(), IsEmpty());
    Contribute(1, 7, MakeContribution(1, 21));

    const cPayload fack{0xFF, 1, 0, 16, 7};
    EXPECT_THAT(m_Peers[0].Receive(),
                ElementsAre(cPayload{1, 7} + MakeContribution(2, 22) + MakeContribution(1, 21) + fack));
    EXPECT_THAT(m_Peers[1].Receive(),
                ElementsAre(cPayload{1, 7} + MakeContribution(2, 22) + MakeContribution(0, 20) + fack));
}

TEST_F(GameServer, SilentClientHoldsTheFramesUntilItIsKicked)
{
    Seat(2, true);
    Contribute(0, 0, MakeContribution(0, 1));
    m_Network.Run(30000);
    EXPECT_THAT(m_Peers[0].Receive(),
                testing::Each(testing::ResultOf([](const cPayload& packet) { return packet[0]; }, 0)));
    EXPECT_EQ(m_Server.GetClientCount(), 2);

    m_Server.KickClient(1, 0);
    m_Network.Run(1);

    EXPECT_THAT(m_Peers[0].Receive(), Contains(testing::Truly([](const cPayload& packet) { return packet[0] == 1; })));
    EXPECT_EQ(m_Server.GetClientCount(), 1);
}

TEST_F(GameServer, LateRepeatsDoNotSweepAwayAFrameInProgress)
{
    Seat(2, true);
    for (uint8_t frame = 0; frame < 20; ++frame)
    {
        Contribute(0, frame, {0, 0, 0});
        Contribute(1, frame, {1, 0, 0});
    }
    Contribute(0, 20, {0, 0, 0});
    Contribute(0, 0, {0, 0, 0});
    Contribute(1, 0, {1, 0, 0});
    m_Peers[1].Receive();

    Contribute(1, 20, {1, 0, 0});

    EXPECT_THAT(m_Peers[1].Receive(), ElementsAre(cPayload{1, 20, 0, 0, 0, 0xFF, 2, 0, 16, 0, 16, 20}));
}

TEST_F(GameServer, DropsWhoeverSentMostWhenAFrameWouldNotFit)
{
    Seat(3, true);
    Contribute(0, 0, MakeContribution(0, 1, 30000));
    Contribute(1, 0, MakeContribution(1, 2, 40000));
    Contribute(2, 0, MakeContribution(2, 3));

    const cPayload frame = cPayload{1, 0} + MakeContribution(0, 1, 30000) + cPayload{0xFF, 1, 0, 16, 0};
    EXPECT_THAT(Listen(m_Peers[2]), ElementsAre(frame, cPayload{0, 2, 3, 1}));
}

TEST_F(GameServer, NewPaceRidesOnEveryClientsNextFrameAndTheClientAheadIsPaused)
{
    Seat(2, true);
    const auto sendFigures = [](cRawPeer& peer, float bufferedFrames) {
        cByteWriter writer;
        WriteNetworkMessage(writer, cSysStat({bufferedFrames, 0}));
        peer.Send(cPayload{0, 0} + ToPayload(writer.GetBytes()));
    };
    sendFigures(m_Peers[0], 0.5f);
    sendFigures(m_Peers[1], 2.5f);
    m_Network.Run(3000);

    const auto isPause = [](const cPayload& packet) { return packet[0] == 0 && packet[2] == MESSAGE_PAUSE; };
    EXPECT_THAT(Listen(m_Peers[0]), Contains(cPayload{0, 3, MESSAGE_PAUSE, 100, 0, 0, 0}));
    EXPECT_THAT(Listen(m_Peers[1]), testing::Not(Contains(testing::Truly(isPause))));

    Contribute(0, 0, MakeContribution(0, 1));
    Contribute(1, 0, MakeContribution(1, 2));
    const cPayload riders{0xFF, 2, 0, MESSAGE_CHANGE_PAR, 0, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, MESSAGE_FACK, 0};
    EXPECT_THAT(m_Peers[0].Receive(), ElementsAre(cPayload{1, 0} + MakeContribution(1, 2) + riders));
    EXPECT_THAT(m_Peers[1].Receive(), ElementsAre(cPayload{1, 0} + MakeContribution(0, 1) + riders));
}

TEST_F(GameServer, DamagedPacketChangesNothingButAnUnknownMessageRemovesItsSender)
{
    Seat(1, true);
    const cTicks lastHeard = m_Server.GetLastReceiveTimes()[0].m_Time;
    m_Peers[0].Send({0, 0, 11, 0, 9, 0, 0, 0, '?'});
    m_Peers[0].Send({0, 0, 62});
    m_Peers[0].Send(cPayload{1, 0, 14, 0} + MakeContribution(0, 1) + cPayload{16});
    m_Network.Run(1000);
    EXPECT_THAT(m_Peers[0].Receive(), IsEmpty());
    EXPECT_EQ(m_Server.GetLastReceiveTimes()[0].m_Time, lastHeard);

    // Neither the sequence number nor the place in the frame has been used up.
    m_Peers[0].Send({0, 0, 11, 0, 0, 0, 0, 0});
    Contribute(0, 0, {0, 0, 0});
    EXPECT_THAT(Listen(m_Peers[0]),
                ElementsAre(ACK, cPayload{1, 0, 0xFF, 1, 0, 16, 0}, cPayload{0, 2, 11, 0, 0, 0, 0, 0}));

    m_Peers[0].Send({0, 1, 14});
    m_Network.Run(1);
    EXPECT_EQ(m_Server.GetClientCount(), 0);
}

TEST_F(GameServer, PingsAnIdleClientAndSoFindsThatItIsGone)
{
    Seat(2, false);
    m_Peers.pop_back();
    m_Network.Run(2500);
    EXPECT_EQ(m_Server.GetClientCount(), 2);

    m_Network.Run(500);
    EXPECT_EQ(m_Server.GetClientCount(), 1);
}

TEST_F(GameServer, AdmitsOnlyExpectedMachinesAndWaitsForTheirRecords)
{
    cSocketSystem& expected = m_Network.AddMachine();
    m_Server.SetExpectedClients({{cSimulatedNetwork::GetHost(1), 1}});
    Call();
    cRawPeer& peer = Call(&expected);
    Call(&expected);
    EXPECT_EQ(m_Server.GetClientCount(), 1);
    EXPECT_THROW(m_Server.WaitForExpectedClients(1ms), cTimeOut);

    peer.Send(MakeRecordPacket(0, 0, {}));
    m_Network.Run(1);
    EXPECT_NO_THROW(m_Server.WaitForExpectedClients(1ms));

    peer.Send({0, 1, 9});
    m_Network.Run(1);
    EXPECT_FALSE(m_Server.AllExpectedClientsArrived());
    Call(&expected);
    EXPECT_EQ(m_Server.GetClientCount(), 1);
}

TEST_F(GameServer, KickedMachineIsRefusedFromAnyPortButOthersStillCome)
{
    cSocketSystem& kicked = m_Network.AddMachine();
    Seat(1, false);
    Call(&kicked);
    ASSERT_EQ(m_Server.GetClientCount(), 2);

    m_Server.KickClient(1, 0);
    m_Network.Run(1);
    Call(&kicked);
    Call(&kicked);
    EXPECT_EQ(m_Server.GetClientCount(), 1);
    Call();
    EXPECT_EQ(m_Server.GetClientCount(), 2);
}
} // namespace
