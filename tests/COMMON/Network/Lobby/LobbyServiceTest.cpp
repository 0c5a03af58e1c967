#include "COMMON/Network/Lobby/LobbyClient.h"
#include "COMMON/Network/Lobby/LobbyConnection.h"
#include "COMMON/Network/Lobby/LobbyServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "tests/COMMON/System/Support/LogCapture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using namespace Network;
using namespace Network::Lobby;
using testing::ElementsAre;
using testing::Pair;

namespace
{
/// What a client has heard through its notices and its listing.
struct cHeard
{
    std::vector<std::string> m_Lines;                ///< "kind nick: text"
    std::vector<std::pair<int, uint32_t>> m_Listing; ///< Message and room.
    std::vector<cListedGame> m_Games;
    std::optional<std::pair<uint32_t, CString>> m_Started;
};

/// The service on the loopback address with clients on real sockets, under a clock that moves 10 ms a turn.
class LobbyService : public testing::Test
{
protected:
    static constexpr auto TURN = 10ms;

    cLobbyClient& AddClient()
    {
        m_Clients.push_back(std::make_unique<cLobbyClient>(m_Sockets, ServiceAddress()));
        m_Heard.push_back(std::make_unique<cHeard>());
        cHeard& heard = *m_Heard.back();
        m_Clients.back()->SetNotices({
            .m_Disconnected = {},
            .m_RoomMessage =
                [&heard](int kind, const CString& nick, const CString& text) {
                    heard.m_Lines.push_back(std::to_string(kind) + " " + nick.Str() + ": " + text.Str());
                },
            .m_GameStarted = [&heard](uint32_t host, const CString& text) { heard.m_Started.emplace(host, text); },
        });
        return *m_Clients.back();
    }

    cHeard& HeardBy(size_t client) { return *m_Heard[client]; }

    cSocketAddress ServiceAddress() const { return {LOOPBACK_HOST, m_Server.GetAddress().m_Port}; }

    void Turn()
    {
        m_Server.Step();
        for (size_t client = 0; client < m_Clients.size(); ++client)
            if (client != m_Stalled)
                m_Clients[client]->Think();
        std::this_thread::sleep_for(1ms);
        m_Clock.Advance(TURN);
    }

    bool RunUntil(const std::function<bool()>& done, int turns = 2000)
    {
        for (int turn = 0; turn < turns && !done(); ++turn)
            Turn();
        return done();
    }

    void Run(std::chrono::milliseconds time)
    {
        for (auto passed = 0ms; passed < time; passed += TURN)
            Turn();
    }

    cLobbyClient& Online(const CString& nick)
    {
        cLobbyClient& client = AddClient();
        std::optional<bool> connected;
        client.Connect(nick, nullptr, [&connected](bool succeeded) { connected = succeeded; });
        EXPECT_TRUE(RunUntil([&] { return connected.has_value(); }));
        EXPECT_TRUE(connected.value_or(false)) << nick.Str();
        return client;
    }

    static void Join(cLobbyClient& client, std::optional<bool>& joined)
    {
        client.JoinTitleRoom([&joined](bool succeeded, int kind) { joined = succeeded && kind == ROOM_TITLE; });
    }

    void EnterTitle(cLobbyClient& client)
    {
        std::optional<bool> joined;
        Join(client, joined);
        ASSERT_TRUE(RunUntil([&] { return joined.has_value(); }) && *joined);
    }

    /// "nick flags" of each member, as the client's enumeration gives them.
    static std::vector<std::string> Members(cLobbyClient& client, int kind)
    {
        std::vector<std::string> members;
        client.EnumPlayers(kind, [&](bool succeeded, int, int index, const CString& nick, int flags) {
            if (succeeded && index >= 0)
                members.push_back(std::string(nick.Str()) + " " + std::to_string(flags));
        });
        return members;
    }

    void StartListing(size_t client)
    {
        cHeard& heard = HeardBy(client);
        m_Clients[client]->StartListingGames([&heard](bool, const cListedGame& game, int message) {
            heard.m_Listing.emplace_back(message, game.m_Room);
            if (message != LISTING_CLEAR)
                heard.m_Games.push_back(game);
        });
    }

    /// A bare connection, by which a test speaks the protocol byte for byte; from another loopback address if asked.
    std::unique_ptr<cSocket> Raw(cHostAddress from = ANY_HOST)
    {
        std::unique_ptr<cSocket> socket = m_Sockets.Create(eSocketType::Stream);
        if (from != ANY_HOST)
            socket->Bind({from, 0});
        socket->Connect(ServiceAddress());
        RunUntil([&] { return socket->EnumEvents().m_Write; }, 100);
        return socket;
    }

    static bool IsClosedByPeer(cSocket& socket)
    {
        std::array<std::byte, 256> buffer;
        while (socket.Recv(buffer) > 0)
        {
        }
        return socket.EnumEvents().m_Close;
    }

    cManualClock m_Clock{std::chrono::hours(1)};
    cSocketSystem& m_Sockets = cRealSocketSystem::Get();
    cLobbyServer m_Server{m_Sockets, {LOOPBACK_HOST, 0}};
    std::vector<std::unique_ptr<cLobbyClient>> m_Clients;
    std::vector<std::unique_ptr<cHeard>> m_Heard;
    size_t m_Stalled = SIZE_MAX; ///< A client that does not think, and so answers no ping.
};
} // namespace

TEST_F(LobbyService, ThreePlayersMeetInTheTitleRoomWithTheirAddressesAndChat)
{
    cLobbyClient& ada = Online("Ada");
    cLobbyClient& bo = Online("Bo");
    cLobbyClient& cy = Online("Cy");
    EXPECT_EQ(ada.GetOwnAddress(), LOOPBACK_HOST);
    for (cLobbyClient* client : {&ada, &bo, &cy})
        EnterTitle(*client);
    ASSERT_TRUE(RunUntil([&] { return Members(cy, ROOM_TITLE).size() == 3 && Members(ada, ROOM_TITLE).size() == 3; }));
    EXPECT_THAT(Members(ada, ROOM_TITLE), ElementsAre("Ada 0", "Bo 0", "Cy 0"));
    EXPECT_TRUE(Members(ada, ROOM_STAGING).empty());

    bo.MessageRoom(ROOM_TITLE, "hello all");
    ASSERT_TRUE(RunUntil([&] { return HeardBy(0).m_Lines.size() == 1 && HeardBy(2).m_Lines.size() == 1; }));
    // The sender hears its own line from the service, too.
    ASSERT_TRUE(RunUntil([&] { return HeardBy(1).m_Lines.size() == 1; }));
    EXPECT_EQ(HeardBy(1).m_Lines.front(), "0 Bo: hello all");

    // A line too long for the service loses its end before a letter, not inside one.
    std::string umlauts;
    for (int letter = 0; letter < 130; ++letter)
        umlauts += "\xC3\xAB";
    bo.MessageRoom(ROOM_TITLE, umlauts);
    ASSERT_TRUE(RunUntil([&] { return HeardBy(0).m_Lines.size() == 2; }));
    EXPECT_EQ(HeardBy(0).m_Lines.back(), "0 Bo: " + umlauts.substr(0, 254));

    cy.LeaveRoom(ROOM_TITLE);
    ASSERT_TRUE(RunUntil([&] { return Members(ada, ROOM_TITLE).size() == 2; }));
    cy.Disconnect();
    bo.Disconnect();
    EXPECT_TRUE(RunUntil([&] { return m_Server.GetConnectionCount() == 1; }));
}

TEST_F(LobbyService, NicksThatAreTakenOrCannotBeOneAreRefused)
{
    Online("Ada");
    const struct
    {
        const char* m_Nick;
        int m_Refusal;
    } cases[] = {
        {"ada", NICK_TAKEN},       {"ADA", NICK_TAKEN},         {"", NICK_INVALID},
        {"del\x7F", NICK_INVALID}, {"tab\there", NICK_INVALID}, {"abcdefghijklmnopqrstuvwxyzabcdef", NICK_INVALID},
    };
    for (const auto& test : cases)
    {
        cLobbyClient& client = AddClient();
        std::optional<int> refusal;
        std::optional<bool> connected;
        client.Connect(
            test.m_Nick, [&](int type, const CString&) { refusal = type; },
            [&](bool succeeded) { connected = succeeded; });
        ASSERT_TRUE(RunUntil([&] { return refusal.has_value(); })) << test.m_Nick;
        EXPECT_EQ(*refusal, test.m_Refusal) << test.m_Nick;
        EXPECT_FALSE(client.IsConnected());
        client.GiveUpNick();
        EXPECT_EQ(connected, false);
    }
    Online("abcdefghijklmnopqrstuvwxyzabcde");
    // A name shows as typed, its marks too, so "#" is a character like another.
    Online("Bruno#2");
}

TEST_F(LobbyService, ARoomNameIsTakenOrRefusedWithItsReason)
{
    const auto create = [&](cLobbyClient& client, const std::string& name) {
        std::optional<bool> created;
        client.CreateStagingRoom(name.c_str(), 8, [&](bool succeeded, int) { created = succeeded; });
        EXPECT_TRUE(RunUntil([&] { return created.has_value(); })) << name;
        return created.value_or(false);
    };
    cLobbyClient& host = Online("Hosta");
    ASSERT_TRUE(create(host, "Hosta #room"));
    const struct
    {
        std::string m_Name;
        int m_Refusal;
    } cases[] = {
        {"HOSTA #ROOM", ROOM_NAME_TAKEN},
        {"", ROOM_NAME_INVALID},
        {"tab\there", ROOM_NAME_INVALID},
        {std::string(MAX_ROOM_NAME_LENGTH + 1, 'r'), ROOM_NAME_INVALID},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        cLobbyClient& client = Online(("P" + std::to_string(i)).c_str());
        EXPECT_FALSE(create(client, cases[i].m_Name)) << cases[i].m_Name;
        EXPECT_EQ(client.GetRoomRefusal(), cases[i].m_Refusal) << cases[i].m_Name;
    }
    EXPECT_FALSE(create(host, "A second room"));
    EXPECT_EQ(host.GetRoomRefusal(), ROOM_REFUSED) << "one room at a time";
}

TEST_F(LobbyService, AStagingRoomIsListedJoinedReadiedAndStarted)
{
    cLobbyClient& ada = Online("Ada");
    cLobbyClient& bo = Online("Bo");
    cLobbyClient& cy = Online("Cy");
    for (cLobbyClient* client : {&ada, &bo, &cy})
        EnterTitle(*client);
    StartListing(2);
    std::optional<bool> created;
    ada.CreateStagingRoom("Ada's Room", 8, [&](bool succeeded, int kind) { created = succeeded && kind == 2; });
    ASSERT_TRUE(RunUntil([&] { return created.has_value(); }) && *created);
    StartListing(1);
    ASSERT_TRUE(RunUntil([&] { return !HeardBy(1).m_Games.empty(); }));
    const cListedGame game = HeardBy(1).m_Games.front();
    EXPECT_EQ(game.m_Name, "Ada's Room");
    EXPECT_EQ(game.m_HostAddress, LOOPBACK_HOST);
    EXPECT_THAT(HeardBy(1).m_Listing, ElementsAre(Pair(LISTING_CLEAR, 0), Pair(LISTING_ADD, game.m_Room)));
    // Its ping follows the round trips of the host and the asker: a host that answers late makes it longer.
    m_Stalled = 0;
    Run(2500ms);
    m_Stalled = SIZE_MAX;
    EXPECT_TRUE(RunUntil([&] { return HeardBy(1).m_Listing.back().first == LISTING_UPDATE; }, 600));
    EXPECT_GT(HeardBy(1).m_Games.back().m_Ping, game.m_Ping);

    std::optional<bool> taken;
    cy.CreateStagingRoom("ADA'S ROOM", 8, [&](bool succeeded, int) { taken = succeeded; });
    std::optional<bool> joined;
    bo.JoinStagingRoom(game.m_Room, [&](bool succeeded, int kind) { joined = succeeded && kind == 2; });
    ASSERT_TRUE(RunUntil([&] { return joined.has_value() && taken.has_value(); }));
    EXPECT_TRUE(*joined);
    EXPECT_FALSE(*taken);
    ASSERT_TRUE(RunUntil([&] { return Members(ada, ROOM_STAGING).size() == 2; }));
    EXPECT_THAT(Members(ada, ROOM_STAGING), ElementsAre("Ada 17", "Bo 1"));
    EXPECT_THAT(Members(bo, ROOM_TITLE), testing::Contains("Bo 1"));

    bo.MessageRoom(ROOM_STAGING, "ready soon");
    bo.SetReady(true);
    ASSERT_TRUE(RunUntil([&] { return Members(ada, ROOM_STAGING) == std::vector<std::string>{"Ada 17", "Bo 3"}; }));
    ASSERT_TRUE(RunUntil([&] { return HeardBy(0).m_Lines.size() == 1 && HeardBy(1).m_Lines.size() == 1; }));
    EXPECT_EQ(HeardBy(0).m_Lines.front(), "2 Bo: ready soon");
    EXPECT_TRUE(HeardBy(2).m_Lines.empty());

    ada.StartGame("127.0.0.1 /client /ip=127.0.0.1");
    ASSERT_TRUE(RunUntil([&] { return HeardBy(1).m_Started.has_value(); }));
    EXPECT_EQ(HeardBy(1).m_Started->first, LOOPBACK_HOST);
    EXPECT_EQ(HeardBy(1).m_Started->second, "127.0.0.1 /client /ip=127.0.0.1");
    EXPECT_FALSE(HeardBy(0).m_Started);
    ASSERT_TRUE(RunUntil([&] { return HeardBy(2).m_Listing.back().first == LISTING_REMOVE; }));
    EXPECT_EQ(HeardBy(2).m_Listing.back().second, game.m_Room);
    EXPECT_TRUE(RunUntil([&] { return Members(bo, ROOM_STAGING).back() == "Bo 7"; }));

    // The room goes with its last member.
    ada.LeaveRoom(ROOM_STAGING);
    bo.LeaveRoom(ROOM_STAGING);
    EXPECT_TRUE(RunUntil([&] { return m_Server.GetStagingRoomCount() == 0; }));
}

TEST_F(LobbyService, AFullRoomRefusesAnotherMemberAndSaysThatItIsFull)
{
    cLobbyClient& ada = Online("Ada");
    cLobbyClient& bo = Online("Bo");
    EnterTitle(ada);
    EnterTitle(bo);
    StartListing(1);
    std::optional<bool> created;
    ada.CreateStagingRoom("Ada alone", 1, [&](bool succeeded, int) { created = succeeded; });
    ASSERT_TRUE(RunUntil([&] { return created.has_value() && !HeardBy(1).m_Games.empty(); }) && *created);

    const struct
    {
        uint32_t m_Room;
        int m_Refusal;
    } TRIES[] = {{HeardBy(1).m_Games.front().m_Room, ROOM_FULL},
                 {HeardBy(1).m_Games.front().m_Room + 100, ROOM_REFUSED}};
    for (const auto& test : TRIES)
    {
        std::optional<bool> joined;
        bo.JoinStagingRoom(test.m_Room, [&](bool succeeded, int) { joined = succeeded; });
        ASSERT_TRUE(RunUntil([&] { return joined.has_value(); }));
        EXPECT_FALSE(*joined) << test.m_Room;
        EXPECT_EQ(bo.GetRoomRefusal(), test.m_Refusal) << test.m_Room;
    }
}

TEST_F(LobbyService, AFloodOfChatIsCutAtTenLinesInTenSeconds)
{
    cLobbyClient& ada = Online("Ada");
    EnterTitle(ada);
    for (int line = 0; line < 12; ++line)
        ada.MessageRoom(ROOM_TITLE, ("line " + std::to_string(line)).c_str());
    Run(500ms);
    EXPECT_EQ(HeardBy(0).m_Lines.size(), 10u);
    Run(10s);
    ada.MessageRoom(ROOM_TITLE, "later");
    EXPECT_TRUE(RunUntil([&] { return HeardBy(0).m_Lines.size() == 11; }));
}

TEST_F(LobbyService, OversizedRecordsLateHellosSilentPeersAndExtraConnectionsAreClosed)
{
    cLobbyClient& ada = Online("Ada");
    std::unique_ptr<cSocket> oversized = Raw();
    const std::vector<std::byte> tooLong{std::byte{0x01}, std::byte{0x20}};
    oversized->Send(tooLong);
    std::unique_ptr<cSocket> late = Raw();
    std::unique_ptr<cSocket> deaf = Raw();
    deaf->Send(EncodeRecord(sHello{.m_Version = PROTOCOL_VERSION, .m_Game = GAME_IDENTIFIER, .m_Nick = "Deaf"}));
    EXPECT_TRUE(RunUntil([&] { return IsClosedByPeer(*oversized); }, 100));

    // The clients answer the pings; the peer that says hello and never answers is closed after three.
    Run(9s);
    EXPECT_FALSE(IsClosedByPeer(*late));
    Run(2s);
    EXPECT_TRUE(IsClosedByPeer(*late));
    EXPECT_TRUE(RunUntil([&] { return IsClosedByPeer(*deaf); }, 100));
    EXPECT_TRUE(ada.IsConnected());

    std::vector<std::unique_ptr<cSocket>> crowd;
    while (m_Server.GetConnectionCount() < cLobbyServer::MAX_CONNECTIONS)
    {
        crowd.push_back(Raw(LOOPBACK_HOST + 1 + static_cast<cHostAddress>(crowd.size() / 16)));
        Turn();
    }
    std::unique_ptr<cSocket> extra = Raw(LOOPBACK_HOST + 100);
    EXPECT_TRUE(RunUntil([&] { return IsClosedByPeer(*extra); }, 100));
    EXPECT_EQ(m_Server.GetConnectionCount(), cLobbyServer::MAX_CONNECTIONS);
    EXPECT_FALSE(IsClosedByPeer(*crowd.back()));
}

TEST_F(LobbyService, OneAddressHoldsOnlyItsShareAnotherStillGetsInAndEveryRefusalIsLogged)
{
    const cLogCapture log(ServerLog);
    std::vector<std::unique_ptr<cSocket>> fromOne;
    for (size_t count = 0; count < cLobbyServer::MAX_CONNECTIONS_PER_HOST + 8; ++count)
    {
        fromOne.push_back(Raw());
        Turn();
    }
    EXPECT_EQ(m_Server.GetConnectionCount(), cLobbyServer::MAX_CONNECTIONS_PER_HOST);
    EXPECT_TRUE(RunUntil([&] { return IsClosedByPeer(*fromOne.back()); }, 100));
    EXPECT_FALSE(IsClosedByPeer(*fromOne.front()));

    // A player of that address is told that the service is full, not left to think it missing.
    cLobbyClient& late = AddClient();
    std::optional<int> refusal;
    late.Connect(
        "Late", [&](int reason, const CString&) { refusal = reason; }, nullptr);
    EXPECT_TRUE(RunUntil([&] { return refusal.has_value(); }, 100));
    EXPECT_EQ(refusal, std::optional<int>(NICK_SERVICE_FULL));

    std::unique_ptr<cSocket> other = Raw(LOOPBACK_HOST + 1);
    other->Send(EncodeRecord(sHello{.m_Version = PROTOCOL_VERSION, .m_Game = GAME_IDENTIFIER, .m_Nick = "Other"}));
    Run(1100ms);
    EXPECT_EQ(m_Server.GetConnectionCount(), cLobbyServer::MAX_CONNECTIONS_PER_HOST + 1);
    EXPECT_FALSE(IsClosedByPeer(*other));

    // One line, and the count of those held back within its second.
    int refusals = 0;
    for (const std::string& line : log.GetLines())
    {
        int heldBack = 0;
        if (line.starts_with("Refused a connection from 127.0.0.1:"))
            ++refusals;
        else if (std::sscanf(line.c_str(), "Refused a connection: its address holds its share of the connections: %d",
                             &heldBack) == 1)
            refusals += heldBack;
    }
    EXPECT_EQ(refusals, 9) << "eight, and the late player" << log.GetText();

    fromOne.front().reset();
    Run(100ms);
    EXPECT_THAT(log.GetText(), testing::HasSubstr("Closed the connection from 127.0.0.1:"));
    EXPECT_THAT(log.GetText(), testing::HasSubstr(": it closed"));
}

TEST_F(LobbyService, AHelloOfAnotherVersionOrGameIsToldWhyLoggedAndClosed)
{
    const cLogCapture log(ServerLog);
    const sHello hellos[] = {
        {.m_Version = 1, .m_Game = GAME_IDENTIFIER, .m_Nick = "Old"},
        {.m_Version = PROTOCOL_VERSION, .m_Game = "othergame", .m_Nick = "Stranger"},
    };
    for (const sHello& hello : hellos)
    {
        SCOPED_TRACE(hello.m_Nick.Str());
        cLobbyConnection peer(Raw(), "the lobby service");
        peer.Send(hello);
        std::optional<int> refusal;
        EXPECT_TRUE(RunUntil([&] {
            peer.Flush();
            peer.Receive([&](const cRecord& record) {
                if (const auto* refused = std::get_if<sNickRefused>(&record))
                    refusal = refused->m_Refusal;
            });
            return peer.IsClosed();
        }));
        EXPECT_EQ(refusal, std::optional<int>(NICK_OTHER_VERSION));
    }
    // The game's own client hands that refusal on, so that the player reads why.
    cLobbyClient& stranger = AddClient();
    stranger.SetTitle("othergame");
    std::optional<int> refusal;
    std::optional<bool> connected;
    stranger.Connect(
        "Stranger", [&](int reason, const CString&) { refusal = reason; },
        [&](bool succeeded) { connected = succeeded; });
    EXPECT_TRUE(RunUntil([&] { return refusal.has_value(); }));
    EXPECT_EQ(refusal, std::optional<int>(NICK_OTHER_VERSION));
    stranger.GiveUpNick();
    EXPECT_EQ(connected, std::optional<bool>(false));
    Run(100ms);
    EXPECT_EQ(m_Server.GetConnectionCount(), 0u);
    // One line, and the count of those held back within its second.
    Run(1100ms);
    int logged = 0;
    for (const std::string& line : log.GetLines())
    {
        int heldBack = 0;
        if (line.starts_with("Closed the connection from 127.0.0.1:") &&
            line.ends_with(": its hello is of another game or version"))
            ++logged;
        else if (std::sscanf(line.c_str(), "Closed the connection: its hello is of another game or version: %d",
                             &heldBack) == 1)
            logged += heldBack;
    }
    EXPECT_EQ(logged, 3) << log.GetText();
}

TEST_F(LobbyService, ARefusedConnectionIsToldWhyWatchedAndClosedOnceItsPeerHasGone)
{
    cLobbyServer strict(m_Sockets, {LOOPBACK_HOST, 0}, ServerLog, 1);
    const cSocketAddress address{LOOPBACK_HOST, strict.GetAddress().m_Port};
    cSocketWait wait;
    const auto connect = [&] {
        std::unique_ptr<cSocket> socket = m_Sockets.Create(eSocketType::Stream);
        socket->Connect(address);
        for (int turn = 0; turn < 100 && !socket->EnumEvents().m_Write; ++turn)
            std::this_thread::sleep_for(1ms);
        strict.Serve(wait);
        return socket;
    };
    const std::unique_ptr<cSocket> held = connect();
    std::unique_ptr<cSocket> refused = connect();
    ASSERT_EQ(strict.GetConnectionCount(), 1u);

    // Its answer and its end have left, and the service wakes for it, not only for the held one's hello.
    EXPECT_TRUE(IsClosedByPeer(*refused));
    EXPECT_EQ(wait.m_Watches.size(), 3u);
    EXPECT_LE(wait.m_Timeout, std::chrono::milliseconds(cLobbyServer::REFUSAL_LINGER_TIME + 1));

    refused.reset();
    std::this_thread::sleep_for(10ms);
    strict.Serve(wait);
    EXPECT_EQ(wait.m_Watches.size(), 2u);
    EXPECT_GT(wait.m_Timeout, std::chrono::milliseconds(cLobbyServer::REFUSAL_LINGER_TIME + 1));
}

/// The service as the program runs it: on a worker of its own, which sleeps on the sockets.
TEST(LobbyServiceOnItsWorker, FourHundredConnectsInARowAreAllAnsweredWithinFiveSeconds)
{
    cSocketSystem& sockets = cRealSocketSystem::Get();
    cLobbyServer server(sockets, {LOOPBACK_HOST, 0});
    const cSocketAddress address{LOOPBACK_HOST, server.GetAddress().m_Port};
    const std::unique_ptr<cSocketWorker> worker = sockets.CreateWorker();
    worker->Start([&](cSocketWait& wait) { return server.Serve(wait); });

    // Each waits for its answer before the next calls, from 16 addresses, so that 256 are held and the rest refused.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<cSocket>> crowd;
    int answered = 0;
    for (cHostAddress count = 0; count < 400 && std::chrono::steady_clock::now() - start < 10s; ++count)
    {
        std::unique_ptr<cSocket>& socket = crowd.emplace_back(sockets.Create(eSocketType::Stream));
        socket->Bind({LOOPBACK_HOST + count % 16, 0});
        socket->Connect(address);
        bool isAnswered = false;
        while (!isAnswered && std::chrono::steady_clock::now() - start < 10s)
        {
            const cSocketEvents events = socket->EnumEvents();
            isAnswered = events.m_Connect || events.m_Write || events.m_Close;
        }
        answered += isAnswered ? 1 : 0;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    worker->Stop();
    // The system completes a connection before the service takes it, so on a busy machine the last few may still
    // wait to be accepted when the connects are done; they are the service's at its next steps.
    for (const auto stopped = std::chrono::steady_clock::now();
         server.GetConnectionCount() < cLobbyServer::MAX_CONNECTIONS &&
         std::chrono::steady_clock::now() - stopped < 3s;)
    {
        server.Step();
        std::this_thread::sleep_for(1ms);
    }

    EXPECT_EQ(answered, 400);
    EXPECT_LT(took, 5s);
    EXPECT_EQ(server.GetConnectionCount(), cLobbyServer::MAX_CONNECTIONS);
}

TEST(LobbyClient, DropsWhatTheServiceSendsBeyondTheRulesOfNicksAndTheLimitOfMembers)
{
    const cManualClock clock;
    cSocketSystem& sockets = cRealSocketSystem::Get();
    std::unique_ptr<cSocket> listener = sockets.Create(eSocketType::Stream);
    listener->Bind({LOOPBACK_HOST, 0});
    listener->Listen();
    cLobbyClient client(sockets, {LOOPBACK_HOST, listener->GetSockName().m_Port});
    std::vector<std::string> lines;
    std::vector<uint32_t> starts;
    client.SetNotices({.m_Disconnected = {},
                       .m_RoomMessage = [&](int, const CString& nick, const CString&) { lines.push_back(nick.Str()); },
                       .m_GameStarted = [&](uint32_t host, const CString&) { starts.push_back(host); }});
    std::optional<bool> connected;
    client.Connect("Ada", nullptr, [&](bool succeeded) { connected = succeeded; });
    std::unique_ptr<cSocket> service;
    const auto turn = [&] {
        client.Think();
        if (!service)
            service = listener->Accept();
        std::this_thread::sleep_for(1ms);
    };
    for (int step = 0; step < 500 && !service; ++step)
        turn();
    ASSERT_TRUE(service);

    sMembers crowd{.m_Kind = ROOM_TITLE, .m_Members = {{"bad\tnick", 0}}};
    for (int member = 0; member < 300; ++member)
        crowd.m_Members.push_back({("P" + std::to_string(member)).c_str(), 0});
    for (const cRecord& record :
         {cRecord(sWelcome{.m_Address = LOOPBACK_HOST}), cRecord(sRoomJoined{.m_Success = true, .m_Kind = ROOM_TITLE}),
          cRecord(crowd), cRecord(sChat{.m_Kind = ROOM_TITLE, .m_Nick = "a\x01b", .m_Text = "forged"}),
          cRecord(sGameStarted{.m_HostAddress = 0x0A000002}),
          cRecord(sRoomJoined{.m_Success = true, .m_Kind = ROOM_STAGING, .m_Room = 4}),
          cRecord(sGameStarted{.m_HostAddress = 0}), cRecord(sGameStarted{.m_HostAddress = 0xFFFFFFFF}),
          cRecord(sGameStarted{.m_HostAddress = 0xE0000001}), cRecord(sGameStarted{.m_HostAddress = 0x0A000003}),
          cRecord(sChat{.m_Kind = ROOM_TITLE, .m_Nick = "Bo", .m_Text = "hi"})})
        service->Send(EncodeRecord(record));
    client.JoinTitleRoom([](bool, int) {});
    client.JoinStagingRoom(4, [](bool, int) {});
    for (int step = 0; step < 500 && lines.empty(); ++step)
        turn();
    EXPECT_EQ(connected, true);
    std::vector<CString> members;
    client.EnumPlayers(ROOM_TITLE, [&](bool, int, int index, const CString& nick, int) {
        if (index >= 0)
            members.push_back(nick);
    });
    ASSERT_EQ(members.size(), MAX_LISTED);
    EXPECT_EQ(members.front(), "P0");
    EXPECT_THAT(lines, ElementsAre("Bo"));
    // Outside a staging room, and at no address that a host can have, a start is no start.
    EXPECT_THAT(starts, ElementsAre(0x0A000003u));
}
