#include "COMMON/Network/MPApi.h"

#include "COMMON/Network/DDEOptionsLink.h"
#include "COMMON/Network/Discovery/GameFinder.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/NetworkException.h"
#include "tests/COMMON/Network/Support/RawPeer.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

using namespace Network;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
TEST(MPSettings, ComeFromTheFile)
{
    EXPECT_THAT(cMPSettings::Load,
                testing::ThrowsMessage<cException>(testing::StrEq("mplayer.inf file is not accessible!")));

    Testing::WriteFile("game_inf/mplayer.inf",
                       "SERVERPORT = 6000\nFINDERPORT = 6000\nMAXPLAYERNUM = 8\nTRANSTYPE = 0\n");
    const cMPSettings settings = cMPSettings::Load();

    EXPECT_EQ(settings.m_ServerPort, 6000);
    EXPECT_EQ(settings.m_FinderPort, 6256);
    EXPECT_EQ(settings.m_PlayerLimit, 8);
}

TEST(MPSettings, NumbersBeyondTheNetworkAreRefusedAtTheirLine)
{
    const struct
    {
        const char* m_Server;
        const char* m_Finder;
        const char* m_Players;
        const char* m_Transfer;
        const char* m_Fault;
    } cases[] = {
        {"99999999", "6001", "8", "6002", "line 1: SERVERPORT must be a port, a whole number from 1 to 65535"},
        {"-1", "6001", "8", "6002", "line 1: SERVERPORT"},
        {"65536", "6001", "8", "6002", "line 1: SERVERPORT"},
        {"27015.7", "6001", "8", "6002", "line 1: SERVERPORT must be a port, a whole number from 1 to 65535"},
        {"6000", "6001", "24.5", "6002", "line 3: MAXPLAYERNUM"},
        {"\"6000\"", "6001", "8", "6002", "line 1: SERVERPORT"},
        {"6000", "0", "8", "6002", "line 2: FINDERPORT"},
        {"6000", "6001", "8", "70000", "line 4: TRANSFERPORT"},
        {"6000", "6001", "0", "6002",
         "line 3: MAXPLAYERNUM must be the number of machines in a game, a whole number from 1 to 24"},
        {"6000", "6001", "-1", "6002", "line 3: MAXPLAYERNUM"},
        {"6000", "6001", "65536", "6002", "line 3: MAXPLAYERNUM"},
        {"65300", "65300", "8", "6002", "line 2: FINDERPORT, the same as SERVERPORT, would be moved"},
        {"6000", "6001", "8", "6002\nJOINTIME = -1",
         "line 5: JOINTIME must be the milliseconds of one attempt to join, a whole number from 1 to 60000"},
        {"6000", "6001", "8", "6002\nJOINTIME = 0", "line 5: JOINTIME"},
        {"6000", "6001", "8", "6002\nJOINTIME = 60001", "line 5: JOINTIME"},
        {"6000", "6001", "8", "6002\nJOINTIME = 5000\nJOINNUMBER = 0",
         "line 6: JOINNUMBER must be the number of attempts to join, a whole number from 1 to 100"},
        {"6000", "6001", "8", "6002\nJOINTIME = 5000\nJOINNUMBER = 101", "line 6: JOINNUMBER"},
    };
    for (const auto& c : cases)
    {
        Testing::WriteFile("game_inf/mplayer.inf",
                           fmt::format("SERVERPORT = {}\nFINDERPORT = {}\nMAXPLAYERNUM = {}\nTRANSFERPORT = {}\n",
                                       c.m_Server, c.m_Finder, c.m_Players, c.m_Transfer));
        EXPECT_THAT(cMPSettings::Load, testing::ThrowsMessage<cException>(testing::AllOf(
                                           testing::HasSubstr("game_inf/mplayer.inf"), testing::HasSubstr(c.m_Fault))))
            << c.m_Fault;
    }

    Testing::WriteFile("game_inf/mplayer.inf", "SERVERPORT = 65535\nFINDERPORT = 1\nMAXPLAYERNUM = 24\n"
                                               "JOINTIME = 60000\nJOINNUMBER = 1\n");
    const cMPSettings ends = cMPSettings::Load();
    EXPECT_EQ(ends.m_PlayerLimit, 24) << "the ends of the ranges are taken";
    EXPECT_EQ(ends.m_JoinTime, 60000);
    EXPECT_EQ(ends.m_JoinAttempts, 1);
}

TEST(MPSettings, AFileThatDoesNotParseIsToldInTheParsersWords)
{
    Testing::WriteFile("game_inf/mplayer.inf", "SERVERPORT = 6000\nFINDERPORT = = 6001\nMAXPLAYERNUM = 8\n");

    EXPECT_THAT(cMPSettings::Load,
                testing::ThrowsMessage<cException>(testing::AllOf(testing::HasSubstr("mplayer.inf, line 2"),
                                                                  testing::Not(testing::HasSubstr("not accessible")))));
}

TEST(MPApi, WithoutASessionACommandIsExecutedAtOnce)
{
    cSimulatedGame game(1);
    game[0].Command(5);

    EXPECT_THAT(game[0].GetExecutedValues(), ElementsAre(5));
    EXPECT_THAT(game[0].m_Senders, ElementsAre(std::pair<int32_t, cClientNumber>(5, LOCAL_SENDER)));
    EXPECT_EQ(cMPApi::Get().GetNetPlayerCount(), -1);
}

TEST(MPApi, EveryMachineLearnsWhoSentEachCommand)
{
    cSimulatedGame game(3);
    game.Gather();
    game.Start();
    for (int32_t player = 0; player < 3; ++player)
        game[player].Command(player);
    ASSERT_TRUE(game.RunUntil([&] { return game[2].m_Senders.size() == 3 && game[0].m_Senders.size() == 3; }));

    std::vector<std::pair<int32_t, cClientNumber>> expected;
    for (int32_t player = 0; player < 3; ++player)
        expected.emplace_back(player, static_cast<cClientNumber>(game[player].m_Api.GetClientState()));
    for (int32_t player = 0; player < 3; ++player)
        EXPECT_THAT(game[player].m_Senders, testing::UnorderedElementsAreArray(expected));
}

TEST(MPApi, LobbySharesRecordsAndChat)
{
    cSimulatedGame game(3);
    game.Gather();
    game[2].m_Api.SendChat("Hello");
    game.Run(500);
    game[1].m_Api.CloseClient();
    game.Run(500);

    EXPECT_THAT(game[0].m_Diary,
                ElementsAre("record of 0", "record of 1", "record of 2", "2 says Hello", "Player 1 left"));
    EXPECT_THAT(game[2].m_Diary, testing::IsSupersetOf({"joined 10.0.0.1", "2 says Hello", "Player 1 went"}))
        << "only the host knows why";

    const cMPApi& api = game[2].m_Api;
    cKp5ClientInfo record;
    EXPECT_EQ(api.GetNetPlayerCount(), 2);
    EXPECT_EQ(api.GetServerAddressText(), "10.0.0.1:6000");
    EXPECT_TRUE(api.GetClientInfoByIndex(0, record) && record.GetClientNumber() == 2);
    EXPECT_TRUE(api.GetClientInfoByIndex(1, record) && record.m_bHost);
    EXPECT_TRUE(api.GetClientInfoByID(2, record) && record.GetName() == "Player 2");
    EXPECT_FALSE(api.GetClientInfoByIndex(2, record) || api.GetClientInfoByID(1, record));
}

TEST(MPApi, KickedPlayerGetsTheNoticeBeforeItIsDroppedAndMayNotComeBack)
{
    const struct
    {
        const char* m_Case;
        bool m_IsDeaf; ///< Nothing from the kicked machine reaches the host.
        cTicks m_LeastTime;
        cTicks m_MostTime;
    } CASES[] = {
        {"a slow network", false, 0, 1000},
        {"a kicked machine that never answers", true, 5500, 7000},
    };
    for (const auto& test : CASES)
    {
        cSimulatedGame game(3);
        game.Gather();
        const cSocketAddress kickedMachine{cSimulatedNetwork::GetHost(2), 0};
        // Slow enough that a notice sent as the client goes would be lost with it.
        game.m_Network.SetLink([&](const cSimulatedNetwork::cFlight& flight) {
            if (test.m_IsDeaf && flight.m_From.m_Host == kickedMachine.m_Host)
                return std::vector<cTicks>{};
            return std::vector<cTicks>{40};
        });
        const std::string notice = "\x02"
                                   "2";
        game[0].m_Api.KickClientAfterNotice(2, notice);
        cTicks waited = 0;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                waited += cSimulatedGame::LOOP_PERIOD;
                return game[0].HasReported("Player 2 was removed");
            },
            10000))
            << test.m_Case;
        EXPECT_GE(waited, test.m_LeastTime) << test.m_Case;
        EXPECT_LE(waited, test.m_MostTime) << test.m_Case;
        EXPECT_TRUE(game[2].HasReported("0 says " + notice)) << test.m_Case;
        EXPECT_TRUE(game[1].HasReported("0 says " + notice)) << test.m_Case;

        game.m_Network.SetLink({});
        game[2].m_Api.CloseClient();
        game[2].m_Diary.clear();
        game[2].m_Api.JoinGame("10.0.0.1", 300, 2);
        ASSERT_TRUE(game.RunUntil([&] { return game[2].HasReported("kicked for 2"); }, 200))
            << test.m_Case << ": he is told at once";
        game.Run(1000);
        EXPECT_TRUE(game[2].HasReported("gave up")) << test.m_Case;
        EXPECT_EQ(game[0].m_Api.GetNetPlayerCount(), 2) << test.m_Case << ": the host and the other player stay";
    }
}

TEST(MPApi, AKickedPlayerWhoLeavesBeforeTheKickIsNamedRemovedAndStaysOut)
{
    cSimulatedGame game(3);
    game.Gather();
    // The kicked machine goes at once, as one that reads the notice quickly does, before the host's kick follows.
    game[0].m_Api.KickClientAfterNotice(2, "\x02"
                                           "2");
    game[2].m_Api.CloseClient();
    ASSERT_TRUE(game.RunUntil(
        [&] { return game[0].HasReported("Player 2 was removed") || game[0].HasReported("Player 2 left"); }));
    EXPECT_TRUE(game[0].HasReported("Player 2 was removed")) << "the host reads why he went";

    game[2].m_Diary.clear();
    game[2].m_Api.JoinGame("10.0.0.1", 300, 2);
    EXPECT_TRUE(game.RunUntil([&] { return game[2].HasReported("kicked for 2"); }, 3000)) << "and he stays out";
    EXPECT_EQ(game[0].m_Api.GetNetPlayerCount(), 2);
}

TEST(MPApi, AKickedPlayerWhoComesBackByAnotherAddressIsToldAndKeptOut)
{
    cSimulatedGame game(3);
    game.Gather();
    game[0].m_Api.KickClientAfterNotice(2, "\x02"
                                           "2");
    ASSERT_TRUE(game.RunUntil([&] { return game[0].HasReported("Player 2 was removed"); }));

    // The other machine's player leaves, and the kicked one comes back on it.
    game[1].m_Api.CloseClient();
    ASSERT_TRUE(game.RunUntil([&] { return game[0].HasReported("Player 1 left"); }));
    game[0].m_Diary.clear();
    game[1].m_Diary.clear();
    game[1].m_Api.JoinGame("10.0.0.1", 1000, 2);
    game[1].Introduce("player 2");
    ASSERT_TRUE(game.RunUntil([&] { return game[1].HasReported("kicked for 2"); }, 3000));
    game.Run(3000);
    EXPECT_EQ(game[0].m_Api.GetNetPlayerCount(), 1) << "only the host stays";
    EXPECT_FALSE(std::ranges::any_of(game[0].m_Diary, [](const std::string& line) {
        return line.starts_with("record");
    })) << "his record goes to nobody";

    // The address he came back from is his now, under whatever name.
    game[1].m_Api.CloseClient();
    game[1].m_Diary.clear();
    game[1].m_Api.JoinGame("10.0.0.1", 1000, 2);
    game[1].Introduce("Someone else");
    EXPECT_TRUE(game.RunUntil([&] { return game[1].HasReported("kicked for 2"); }, 3000));
    EXPECT_EQ(game[0].m_Api.GetNetPlayerCount(), 1);
}

TEST(MPApi, AClientThatTheHostDropsGoesForTheReasonThatTheHostGives)
{
    // The host drops a player who has left the game, and one who no longer answers, as he removes one from the setup;
    // only the last did anything to be removed for.
    const struct
    {
        Events::eDeparture m_Departure;
        const char* m_Read;
    } cases[] = {
        {Events::eDeparture::Removed, "Player 2 was removed"},
        {Events::eDeparture::Left, "Player 2 left"},
        {Events::eDeparture::Lost, "Player 2 was lost"},
    };
    for (const auto& test : cases)
    {
        cSimulatedGame game(3);
        game.Gather();
        game[0].m_Api.KickClient(2, KICK_REMOVED, test.m_Departure);
        EXPECT_TRUE(game.RunUntil([&] { return game[0].HasReported(test.m_Read); })) << test.m_Read;
    }
}

TEST(MPApi, APlayerLeftBehindIsToldSoWithinASecondOfGoingOnAndTheHostHearsNoMoreOfHim)
{
    const struct
    {
        const char* m_Case;
        bool m_KeepsWhatCame; ///< What reaches the stopped machine waits for it, as in its socket's buffer.
    } CASES[] = {{"the host's notice waits for him", true}, {"the host's notice is lost", false}};
    for (const auto& test : CASES)
    {
        SCOPED_TRACE(test.m_Case);
        cSimulatedGame game(3);
        game.Gather();
        game.Start();
        game.Run(1000);

        // His machine stands still for twenty seconds: it sends nothing, and what comes for it waits until then.
        const cTicks resumeAt = Now() + 20000;
        game.m_Network.SetLink([&](const cSimulatedNetwork::cFlight& flight) {
            if (flight.m_From.m_Host == cSimulatedNetwork::GetHost(2))
                return std::vector<cTicks>{};
            if (flight.m_To.m_Host != cSimulatedNetwork::GetHost(2))
                return std::vector<cTicks>{0};
            if (!test.m_KeepsWhatCame)
                return std::vector<cTicks>{};
            return std::vector<cTicks>{static_cast<cTicks>(resumeAt - Now())};
        });
        game[2].m_IsStopped = true;
        ASSERT_TRUE(game.RunUntil([&] { return game[0].HasReported("2 silent"); }, 12000));
        // As the host's Ok does.
        game[0].m_Api.KickClient(2, KICK_LEFT_BEHIND, Events::eDeparture::Lost);
        ASSERT_TRUE(game.RunUntil([&] { return game[0].HasReported("Player 2 was lost"); }, 1000));
        const size_t framesOfTheOthers = game[1].m_Frames.size();
        game.Run(static_cast<cTicks>(resumeAt - Now()));
        EXPECT_GT(game[1].m_Frames.size(), framesOfTheOthers) << "the others play on";

        game.m_Network.SetLink(nullptr);
        game[2].m_IsStopped = false;
        cTicks waited = 0;
        EXPECT_TRUE(game.RunUntil(
            [&] {
                waited += cSimulatedGame::LOOP_PERIOD;
                return game[2].HasReported("kicked for 3");
            },
            3000));
        EXPECT_LE(waited, 1500);
        game.Run(1000);
        const cLogCapture serverLog(ServerLog);
        game.Run(5000);
        EXPECT_EQ(std::ranges::count(game[2].m_Diary, "kicked for 3"), 1) << "he is told once";
        if (test.m_KeepsWhatCame)
        {
            EXPECT_FALSE(game[2].HasReported("server silent")) << "the notice comes first";
        }
        EXPECT_THAT(serverLog.GetLines(), IsEmpty()) << "he has stopped talking to the host";
        EXPECT_EQ(std::ranges::count(game[1].m_Diary, "Player 2 went"), 1);
    }
}

TEST(MPApi, ThePlayersAreToldAtOnceWhenTheHostEndsTheSession)
{
    cSimulatedGame game(3);
    game.Gather();
    game[0].m_Api.CloseSession();
    EXPECT_TRUE(
        game.RunUntil([&] { return game[1].HasReported("kicked for 1") && game[2].HasReported("kicked for 1"); }, 500));
    EXPECT_FALSE(game[1].HasReported("server silent"));
}

TEST(MPApi, AHostWhoEndsTheSessionInPlayFallsSilentForThePlayersWhoseFramesStopped)
{
    // In play the game tells no more than the host's silence, whose box lets the player leave; the end of the
    // session must not hide it.
    cSimulatedGame game(3);
    game.Gather();
    game.Start();
    game.Run(1000);
    game[0].m_Api.CloseSession();
    EXPECT_TRUE(game.RunUntil([&] { return game[1].HasReported("server silent"); }, 12000));
    EXPECT_TRUE(game[1].HasReported("kicked for 1"));
}

// A killed host's machine refuses what the players send it, and they read at once that he is gone: on the setup
// screen they knock while unheard, in play their frames are refused. A machine cut off refuses nothing, and its host's
// silence is told at ten seconds.
TEST(MPApi, AHostKilledOnTheSetupScreenOrInPlayIsToldGoneWithinSecondsAndACutOffOneAtHisSilence)
{
    const struct
    {
        const char* m_Case;
        bool m_InPlay;
        bool m_MachineRefuses;
        cTicks m_Limit; ///< From the host's end to the player's news.
    } CASES[] = {{"killed on the setup screen", false, true, 7000},
                 {"killed in play", true, true, 3000},
                 {"cut off on the setup screen", false, false, 10200},
                 {"cut off in play", true, false, 10200}};
    for (const auto& test : CASES)
    {
        SCOPED_TRACE(test.m_Case);
        cSimulatedGame game(2);
        game.Gather();
        if (test.m_InPlay)
            game.Start();
        game.Run(2000);

        // Nothing more gets out of the host's machine, and a killed program's sockets are closed with it.
        game.m_Network.SetLink([&](const cSimulatedNetwork::cFlight& flight) {
            const bool isCut = flight.m_From.m_Host == cSimulatedGame::SERVER.m_Host ||
                               (!test.m_MachineRefuses && flight.m_To.m_Host == cSimulatedGame::SERVER.m_Host);
            return isCut ? std::vector<cTicks>{} : std::vector<cTicks>{0};
        });
        if (test.m_MachineRefuses)
            game.m_Players.erase(game.m_Players.begin());
        else
            game[0].m_IsStopped = true;
        cTestPlayer& player = *game.m_Players.back();

        cTicks waited = 0;
        EXPECT_TRUE(game.RunUntil(
            [&] {
                waited += cSimulatedGame::LOOP_PERIOD;
                return player.HasReported("server silent");
            },
            15000));
        EXPECT_LE(waited, test.m_Limit);
        EXPECT_GE(waited, test.m_MachineRefuses ? 1000u : 7000u) << "not at a first refusal, nor before the silence";
        EXPECT_EQ(player.m_Api.IsServerGone(), test.m_MachineRefuses) << "which the box tells";
    }
}

TEST(MPApi, TheLogsTellOfEachJoinDepartureKickAndOutage)
{
    const cLogCapture server(ServerLog);
    const cLogCapture client(ClientLog);
    GetServerNetLog().Reset();
    cSimulatedGame game(4);
    game.Gather();

    // Player 3's machine hears nothing and is heard by nobody for longer than the silence that is told.
    const cHostAddress cutOff = cSimulatedNetwork::GetHost(3);
    game.m_Network.SetLink([&](const cSimulatedNetwork::cFlight& flight) {
        const bool isCut = flight.m_From.m_Host == cutOff || flight.m_To.m_Host == cutOff;
        return isCut ? std::vector<cTicks>{} : std::vector<cTicks>{1};
    });
    game.Run(11000);
    game.m_Network.SetLink({});
    game.Run(1000);
    game[2].m_Api.CloseClient();
    game.Run(1000);
    game[0].m_Api.KickClientAfterNotice(1, "\x02"
                                           "1");
    game.Run(3000);
    game[0].m_Api.CloseSession();

    EXPECT_THAT(server.GetLines(), testing::IsSupersetOf({
                                       "Client 1 joined from 10.0.0.2:40001",
                                       "Client 3 joined from 10.0.0.4:40003",
                                       "Client 3 has not been heard for 10 s",
                                       "Client 3 is heard again",
                                       "Client 2 says it leaves",
                                       "Client 2 (Player 2) dropped: left",
                                       "Client 1 (Player 1) kicked, reason 0",
                                       "Client 1 (Player 1) dropped: removed",
                                       "The session ends; 2 clients were told",
                                   }))
        << server.GetText();
    EXPECT_THAT(client.GetLines(), testing::IsSupersetOf({
                                       "Joined the session at 10.0.0.1 as client 3",
                                       "Client 3 has joined",
                                       "The server has not been heard for 10 s",
                                       "The server is heard again",
                                       "Left the session",
                                       "Client 2 (Player 2) has gone",
                                       "The server has put this machine out of the session, reason 0",
                                   }))
        << client.GetText();
}

TEST(MPApi, JoinIsTriedAsOftenAsAskedAndThenGivenUp)
{
    cSimulatedGame game(1);
    cRawPeer deafServer(game.m_Network.AddMachine(), {}, cSimulatedGame::SETTINGS.m_ServerPort);
    game[0].m_Api.JoinGame("10.0.0.2", 500, 3);
    game[0].m_Api.JoinGame("10.0.0.2", 500, 9);
    game.Run(1500);
    EXPECT_THAT(game[0].m_Diary, IsEmpty());
    game.Run(500);
    // Each attempt calls again every quarter of a second, and the last takes its leave.
    std::vector<cPayload> sent = deafServer.Receive();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (cPayload{0, 0, MESSAGE_CLIENT_CLOSE}));
    sent.pop_back();
    EXPECT_THAT(sent, testing::AllOf(testing::Each(IsEmpty()),
                                     testing::SizeIs(testing::AllOf(testing::Ge(3u), testing::Le(12u)))));
    EXPECT_EQ(game[0].m_Api.GetNetPlayerCount(), -1);

    game[0].m_Api.JoinGame("no address", 500, 9);
    game.Run(700);
    EXPECT_THAT(game[0].m_Diary, ElementsAre("gave up", "gave up"));
}

TEST(MPApi, JoinFindsAHostThatOpensLate)
{
    cSimulatedGame game(2);
    game[1].m_Api.JoinGame("10.0.0.1", 500, 3);
    game[1].Introduce("Early");
    game.Run(300);
    game[0].m_Api.HostGame(false, 8);
    game.Run(1000);

    cKp5ClientInfo record;
    EXPECT_TRUE(game[1].HasReported("joined 10.0.0.1"));
    EXPECT_TRUE(game[0].m_Api.GetClientInfoByID(1, record) && record.GetName() == "Early");
}

TEST(MPApi, GameListFollowsTheAnnouncements)
{
    cSimulatedGame game(2);
    cRawPeer unterminated(game.m_Network.AddMachine(),
                          {cSimulatedNetwork::GetHost(1), cSimulatedGame::SETTINGS.m_FinderPort});
    ASSERT_TRUE(game[1].m_Api.FindGames(true));
    game[0].m_Api.SetGameName("Alpha");
    game[0].m_Api.HostGame(true, 8);
    game.Run(300);
    EXPECT_THAT(game[1].m_Games, ElementsAre("10.0.0.1 Alpha"));

    game[0].m_Api.SetGameName("Beta (late)");
    unterminated.SendDatagram(cPayload(200, 'x'));
    game.Run(1900);
    EXPECT_THAT(game[1].m_Games, ElementsAre("10.0.0.1 Beta ", "10.0.0.3 " + std::string(118, 'x')));

    // Names travel in UTF-8: one too long for the list keeps its last letter whole.
    std::string umlauts = "x";
    for (int letter = 0; letter < 60; ++letter)
        umlauts += "\xC3\xAB";
    game[0].m_Api.SetGameName(umlauts);
    game.Run(1900);
    EXPECT_THAT(game[1].m_Games, Contains("10.0.0.1 " + umlauts.substr(0, 117)));

    game[0].m_Api.StartGame();
    game.Run(2300);
    EXPECT_THAT(game[1].m_Games, IsEmpty());

    // Sender numbers do not run out.
    for (int visit = 0; visit < 260; ++visit)
    {
        game.Run(2200);
        unterminated.SendDatagram({'y'});
    }
    game.Run(200);
    EXPECT_THAT(game[1].m_Games, ElementsAre("10.0.0.3 y"));
}

TEST(MPApi, AnnouncersBeyondWhatTheGameListHoldsAreTurnedAwayAndTheListIsShownOnceATurn)
{
    const cLogCapture log(ClientLog);
    GetClientNetLog().Reset();
    cSimulatedGame game(1);
    cMPApi& searcher = game[0].m_Api;
    ASSERT_TRUE(searcher.FindGames(true));
    std::vector<std::string> games;
    int listings = 0;
    searcher.SetCallback<MP_SLOT_GAME_LIST>([&](const CString& text, int index) {
        listings += index < 0 ? 1 : 0;
        games.resize(static_cast<size_t>(index + 1));
        if (index >= 0)
            games.back() = text.Str();
    });

    std::deque<cRawPeer> announcers;
    for (size_t machine = 0; machine < cGameFinder::MAX_GAMES + 36; ++machine)
        announcers.emplace_back(game.m_Network.AddMachine(),
                                cSocketAddress{cSimulatedNetwork::GetHost(0), cSimulatedGame::SETTINGS.m_FinderPort});
    const auto announceAll = [&] {
        for (size_t machine = 0; machine < announcers.size(); ++machine)
            announcers[machine].SendDatagram(ToPayload(AsBytes("Game " + std::to_string(machine) + '\0')));
    };
    announceAll();
    game.Run(300);
    EXPECT_EQ(games.size(), cGameFinder::MAX_GAMES);
    EXPECT_EQ(listings, 1) << "a change of the list is shown once in the turn that hears it, not once for each";
    // The first turned away, then how many more in that second.
    const std::string firstRefused = AddressToText(cSimulatedNetwork::GetHost(cGameFinder::MAX_GAMES + 1));
    game.Run(1000);
    EXPECT_THAT(log.GetLines(), Contains(testing::StartsWith("Refused an announcement from " + firstRefused + ":")));
    EXPECT_THAT(log.GetLines(), Contains(testing::HasSubstr("the list of games is full: 35 more"))) << log.GetText();

    // Once the others have gone quiet, one that was turned away is heard.
    game.Run(1500);
    EXPECT_THAT(games, IsEmpty());
    announcers.back().SendDatagram(ToPayload(AsBytes(std::string("Late\0", 5))));
    game.Run(300);
    EXPECT_THAT(games, ElementsAre(AddressToText(cSimulatedNetwork::GetHost(announcers.size())) + " Late"));
}

TEST(MPApi, LeavingExecutesNothingMoreAndTheOthersPlayOn)
{
    cSimulatedGame game(2);
    game.Gather();
    game.Start();
    game[1].m_OnUse = [&](int32_t) { game[1].m_Api.SetLeaving(1); };
    game[0].Command(1);
    game[0].Command(2);
    game.Run(3000);

    EXPECT_THAT(game[1].GetExecutedValues(), ElementsAre(1));
    EXPECT_EQ(game[1].m_Api.GetNetPlayerCount(), -1);
    EXPECT_FALSE(game[1].m_GameTimer.m_Paused);
    EXPECT_TRUE(game[0].HasReported("Player 1 left"));
    EXPECT_GT(game[0].m_Frames.size(), game[1].m_Frames.size() + 5);
}

TEST(MPApi, AnyCallbackOrCommandMayCloseTheSession)
{
    using cArm = void (*)(cTestPlayer&);
    static constexpr auto Closing = [](cTestPlayer& host) {
        return [&](const auto&...) { host.m_Api.CloseSession(); };
    };
    const cArm cases[] = {
        [](cTestPlayer& host) { host.m_Api.SetCallback<MP_SLOT_CHAT>(Closing(host)); },
        [](cTestPlayer& host) { host.m_Api.SetCallback<MP_SLOT_GAME_STARTED>(Closing(host)); },
        [](cTestPlayer& host) { host.m_Api.SetCallback<MP_SLOT_FRAME_EXECUTED>(Closing(host)); },
        [](cTestPlayer& host) { host.m_Api.SetCallback<MP_SLOT_CLIENT_SILENT>(Closing(host)); },
        [](cTestPlayer& host) { host.m_OnUse = Closing(host); },
    };
    for (const cArm arm : cases)
    {
        cSimulatedGame game(3);
        game.Gather();
        arm(game[0]);
        game[0].m_Api.SendChat("One");
        game[0].m_Api.SendChat("Two");
        game[0].Command(1);
        game[0].Command(2);
        game[0].m_Api.StartGame();
        game.Run(2000);
        game.m_Network.SetLink([](const auto&) { return std::vector<cTicks>(); });
        game.Run(11000);

        EXPECT_FALSE(game[0].m_Api.IsServer());
        EXPECT_FALSE(game[0].m_GameTimer.m_Paused);
    }
}

TEST(MPApi, ServersPauseHoldsTheClockForOneFrame)
{
    cSimulatedGame game(1);
    cRawPeer server(game.m_Network.AddMachine(), {}, cSimulatedGame::SETTINGS.m_ServerPort);
    game[0].m_Api.JoinGame("10.0.0.2", 1000, 1);
    game.Run(10);
    server.Receive();
    for (const cPayload& packet : {cPayload{0, 0, 1, 0, 0}, cPayload{0, 1, 5}, cPayload{0, 2, 15, 100, 0, 0, 0}})
        server.Send(packet);

    ASSERT_TRUE(game.RunUntil([&] { return game[0].m_GameTimer.m_Paused; }, 400));
    game.Run(195);
    EXPECT_TRUE(game[0].m_GameTimer.m_Paused);
    game.Run(25);
    EXPECT_FALSE(game[0].m_GameTimer.m_Paused);
}

TEST(OptionsLink, SecondProgramHandsItsCommandLineToTheFirst)
{
    const auto startSecond = [](const std::string& commandLine) {
        return Testing::cChildProcess([&] {
                   cDDEOptionsLink(cDDEOptionsLink::eMode::Client).SendParam(commandLine);
                   return 0;
               })
            .Wait();
    };
    cDDEOptionsLink::Create(cDDEOptionsLink::eMode::Server);
    cDDEOptionsLink& link = *cDDEOptionsLink::Get();
    EXPECT_EQ(startSecond("too early"), 0);
    link.StartServer();
    EXPECT_EQ(link.GetParam(), "");

    startSecond("/host");
    startSecond("/join " + std::string(600, 'x'));
    EXPECT_EQ(link.GetParam(), "/join " + std::string(505, 'x'));
    EXPECT_EQ(link.GetParam(), "");

    link.StopServer();
    startSecond("too late");
    EXPECT_EQ(link.GetParam(), "");
}
} // namespace
