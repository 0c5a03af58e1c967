#include "COMMON/Network/Discovery/GameFinder.h"
#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/NetworkException.h"
#include "COMMON/Network/Session/GameClient_Frame.h"
#include "COMMON/Network/Session/GameServer.h"
#include "COMMON/Network/Transfer/TransferReceiver.h"
#include "COMMON/Network/Transfer/TransferSender.h"
#include "COMMON/Network/Transport/Interface_UDP_Server.h"
#include "COMMON/Network/Transport/LocalAddresses.h"
#include "tests/COMMON/Network/Support/RawPeer.h"
#include "tests/COMMON/Network/Support/TestPlayer.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <chrono>
#include <random>
#include <thread>

using namespace Network;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Testing::WaitUntil;

namespace
{
/// Passes the loopback adapter off as a network, so that broadcasts never leave the machine.
class cLoopbackSockets : public cRealSocketSystem
{
    std::vector<cNetworkAdapter> GetAdapters() override { return {{LOOPBACK_HOST, 0xFF000000, true}}; }
};

template <class TEvent> std::optional<TEvent> WaitForEvent(auto& session)
{
    std::optional<cNetEvent> event;
    const bool hasCome = WaitUntil([&] {
        event = session.PopEvent();
        return event && std::holds_alternative<TEvent>(*event);
    });
    return hasCome ? std::optional(std::get<TEvent>(*event)) : std::nullopt;
}

TEST(RealSockets, ErrorsAreNamed)
{
    EXPECT_THAT([] { ReportSocketError(10054); },
                ThrowsMessage<cNetworkException>("The following error occured: WSAECONNRESET"));
    EXPECT_THAT([] { ReportSocketError(10000); }, ThrowsMessage<cNetworkException>(HasSubstr("Unknown error!!!")));

    cRealSocketSystem sockets;
    const auto notListening = sockets.Create(eSocketType::Stream);
    notListening->Bind({LOOPBACK_HOST});
    cGameClient_Frame client(sockets, {});
    client.Connect("127.0.0.1", notListening->GetSockName().m_Port, eTransport::Stream);
    EXPECT_THAT(WaitForEvent<Events::cFatalError>(client).value().m_Text.Str(), HasSubstr("WSAECONNREFUSED"));
}

TEST(RealSockets, PortInUseIsReported)
{
    const cRawPeer squatter(cRealSocketSystem::Get());
    cMPApi& api = cMPApi::Get();
    api.Configure({.m_ServerPort = squatter.GetPort(), .m_FinderPort = squatter.GetPort()});

    EXPECT_THAT([&] { api.HostGame(false, 8); }, ThrowsMessage<cNetworkError>(HasSubstr("WSAEADDRINUSE")));
    EXPECT_FALSE(api.IsServer());
    EXPECT_FALSE(api.FindGames(true));
}

TEST(RealSockets, SessionsForThisMachineAloneNeedNoConfiguredPortAndRunSideBySide)
{
    const cRawPeer squatter(cRealSocketSystem::Get());
    const cMPSettings settings{.m_ServerPort = squatter.GetPort(), .m_FinderPort = squatter.GetPort()};
    cTestPlayer first(cRealSocketSystem::Get(), settings);
    cTestPlayer second(cRealSocketSystem::Get(), settings);

    for (cTestPlayer* player : {&first, &second})
    {
        player->m_Api.HostGame(true, 8, cMPApi::eReach::ThisMachine);
        player->Introduce("Solo");
        EXPECT_NE(player->m_Api.GetServerPort(), squatter.GetPort());
    }
    EXPECT_NE(first.m_Api.GetServerPort(), second.m_Api.GetServerPort());
    EXPECT_TRUE(WaitUntil([&] {
        first.Refresh();
        second.Refresh();
        return first.m_Api.GetNetPlayerCount() == 1 && second.m_Api.GetNetPlayerCount() == 1;
    }));
    EXPECT_THAT(first.m_Api.GetServerAddressText().Str(), testing::StartsWith("127.0.0.1:"));
}

TEST(RealSockets, EveryCopyOnTheMachineListsTheAnnouncedGames)
{
    cGameFinder first(cRealSocketSystem::Get());
    first.Start(0);
    cGameFinder second(cRealSocketSystem::Get());
    ASSERT_NO_THROW(second.Start(first.GetPort())) << "the port is shared";

    // A broadcast on the loopback network, as the announcements of a game on this machine are heard.
    constexpr cHostAddress LOOPBACK_BROADCAST = 0x7FFFFFFF;
    const auto beacon = cRealSocketSystem::Get().Create(eSocketType::Datagram);
    beacon->EnableBroadcast();
    const std::string announcement("Alpha\0", 6);
    const auto heardBy = [](const cGameFinder& finder) {
        const std::vector<cFoundGame> games = finder.GetGames();
        return games.size() == 1 && games.front().m_Name == "Alpha";
    };
    EXPECT_TRUE(WaitUntil([&] {
        beacon->SendTo(AsBytes(announcement), {.m_Peer = {LOOPBACK_BROADCAST, first.GetPort()}});
        return heardBy(first) && heardBy(second);
    }));
}

TEST(RealSockets, OnlyAdaptersOnANetworkGetBroadcasts)
{
    struct : cRealSocketSystem
    {
        std::vector<cNetworkAdapter> GetAdapters() override
        {
            return {{LOOPBACK_HOST, 0xFF000000, true, true},
                    {0xC0A80005, 0xFFFFFF00, true},
                    {0xC0A80105, 0xFFFFFF00, false},
                    {0x0A000001, 0xFFFFFFFF, true, false, true}};
        }
    } sockets;

    const cLocalAddresses addresses = cLocalAddresses::Collect(sockets);

    EXPECT_THAT(addresses.m_Broadcast, testing::ElementsAre(TextToAddress("192.168.0.255")));
    EXPECT_THAT(addresses.m_PointToPoint, testing::ElementsAre(0x0A000001));
    EXPECT_GE(GetNumberOfInterfaces(), 1);
}

TEST(RealSockets, DatagramServerSplitsRecordsAndOneClosedPortCostsNobodyElseAPacket)
{
    struct : cSocketUser_Server
    {
        void OnReceive(cPeerNumber, cBytes payload) override { m_Received += AsText(payload).size() + 10; }
        void OnClientDisconnected(cPeerNumber client) override { m_Gone = client + 1; }

        std::atomic<size_t> m_Received = 0;
        std::atomic<cPeerNumber> m_Gone = 0;
    } owner;
    cRealSocketSystem sockets;
    cInterface_UDP_Server server(owner, sockets);
    server.Start(0);

    cRawPeer staying(sockets, {LOOPBACK_HOST, server.GetPort()});
    staying.Send({1, 2, 3, 4});
    staying.SendDatagram({1, 0, 'a', 2, 0, 'b', 'c', 9, 0, 'd'});
    cRawPeer(sockets, staying.GetPartner()).Send({});
    EXPECT_TRUE(WaitUntil([&] { return server.GetClientAddress(1).has_value(); }));
    EXPECT_EQ(owner.m_Received, 23u);

    // On the worker, which therefore cannot collect the refusal between the two sends.
    const auto sendBoth = [&, caller = std::this_thread::get_id()] {
        server.Send(1, AsBytes("x"));
        server.Send(0, AsBytes("y"));
        return std::this_thread::get_id() != caller ? 7 : 0;
    };
    EXPECT_EQ(server.RunInWorker(sendBoth), 7);
    EXPECT_TRUE(WaitUntil([&] { return owner.m_Gone == 2 && staying.Receive() == std::vector<cPayload>{{'y'}}; }));

    server.Stop();
    EXPECT_EQ(server.RunInWorker(sendBoth), 0);
}

/// A game hosted on the loopback address, and the players who join it, each a front of its own.
class cLoopbackGame
{
public:
    explicit cLoopbackGame(int playerLimit) : m_Settings{.m_PlayerLimit = playerLimit}
    {
        m_Host.m_Api.HostGame(false, playerLimit, cMPApi::eReach::ThisMachine);
        m_Host.Introduce("Host");
        m_Settings.m_ServerPort = m_Host.m_Api.GetServerPort();
    }

    cTestPlayer& Join(const CString& name)
    {
        cTestPlayer& player = *m_Players.emplace_back(std::make_unique<cTestPlayer>(m_Sockets, m_Settings));
        player.m_Api.JoinGame("127.0.0.1", 1000, 5);
        player.Introduce(name);
        return player;
    }

    void Leave(cTestPlayer& player)
    {
        std::erase_if(m_Players, [&](const auto& other) { return other.get() == &player; });
    }

    /// 60 sockets send one datagram each: two zero bytes, which is how a machine announces itself, from 40 of
    /// them, and 1 to 40 random bytes from 20.
    void SendJunk()
    {
        std::minstd_rand random(7);
        for (int sender = 0; sender < 60; ++sender)
        {
            cPayload junk(2, 0);
            if (sender >= 40)
            {
                junk.resize(1 + random() % 40);
                std::ranges::generate(junk, [&] { return static_cast<uint8_t>(random()); });
            }
            cRawPeer(m_Sockets, {LOOPBACK_HOST, m_Settings.m_ServerPort}).SendDatagram(junk);
        }
    }

    /// Every machine counts that many players.
    bool AllCount(int count)
    {
        return WaitUntil([&] {
            bool counted = RefreshAll() && m_Host.m_Api.GetNetPlayerCount() == count;
            for (const auto& player : m_Players)
                counted = counted && player->m_Api.GetNetPlayerCount() == count;
            return counted;
        });
    }

    bool StartAll()
    {
        m_Host.m_Api.StartGame();
        return WaitUntil([&] {
            bool started = RefreshAll() && m_Host.HasReported("started");
            for (const auto& player : m_Players)
                started = started && player->HasReported("started");
            return started;
        });
    }

private:
    bool RefreshAll()
    {
        m_Host.Refresh();
        for (const auto& player : m_Players)
            player->Refresh();
        return true;
    }

    cRealSocketSystem m_Sockets;
    cMPSettings m_Settings;
    cTestPlayer m_Host{m_Sockets, m_Settings};
    std::vector<std::unique_ptr<cTestPlayer>> m_Players;
};

TEST(RealSockets, StrangersDatagramsTakeNoSeatAndThePlayersStillJoin)
{
    const cLogCapture log(ServerLog);
    GetServerNetLog().Reset();
    cLoopbackGame game(3);
    ASSERT_TRUE(game.AllCount(1));

    game.SendJunk();
    game.Join("First");
    game.Join("Second");
    EXPECT_TRUE(game.AllCount(3)) << log.GetText();
    EXPECT_TRUE(game.StartAll());
    EXPECT_THAT(log.GetText(), HasSubstr("Refused a datagram of "));
    EXPECT_THAT(log.GetText(),
                testing::MatchesRegex("(.|\n)*Refused a [a-z]+ of [0-9]+ bytes from 127\\.0\\.0\\.1:[0-9]+(.|\n)*"));
}

TEST(RealSockets, StrangersTakeNoSeatThatALeavingPlayerFrees)
{
    cLoopbackGame game(4);
    game.Join("First");
    cTestPlayer& leaving = game.Join("Leaving");
    ASSERT_TRUE(game.AllCount(3));

    game.SendJunk();
    game.Leave(leaving);
    ASSERT_TRUE(game.AllCount(2));
    game.Join("Late");
    EXPECT_TRUE(game.AllCount(3));
    EXPECT_TRUE(game.StartAll());
}

class RealSession : public testing::TestWithParam<eTransport>
{
};

TEST_P(RealSession, RunsFramesAndKicks)
{
    cRealSocketSystem sockets;
    cGameServer server(sockets, MakeProbeCatalogue(), true);
    server.Start(0, GetParam());
    cGameClient_Frame first(sockets, MakeProbeCatalogue());
    cGameClient_Frame second(sockets, MakeProbeCatalogue());

    // The client listens only to the address that it called, so the server must answer from there.
    first.Connect("127.0.0.2", server.GetPort(), GetParam());
    ASSERT_TRUE(WaitUntil([&] { return first.IsConnected(); }));
    second.Connect("127.0.0.1", server.GetPort(), GetParam());
    ASSERT_TRUE(WaitUntil([&] { return second.IsConnected(); }));
    server.StartSession();
    ASSERT_TRUE(WaitUntil([&] { return first.IsGameStarted() && second.IsGameStarted(); }));

    for (int32_t frame = 0; frame < 100; ++frame)
    {
        second.Send(MakeRef<cProbeCommand>(frame, std::string(60000, 'x')), EVERYBODY);
        first.Tick();
        second.Tick();
        ASSERT_TRUE(WaitUntil([&] { return first.HasNextFrame() && second.HasNextFrame(); }));
        EXPECT_EQ(first.TakeNextFrame()->m_Packets.at(0).m_Messages.at(0)->As<cProbeCommand>()->m_Value, frame);
        second.TakeNextFrame();
    }

    first.Tick();
    server.KickClient(1, 0);
    EXPECT_TRUE(WaitUntil([&] { return first.HasNextFrame(); }));
    EXPECT_EQ(WaitForEvent<Events::cClientDropped>(server).value().m_Client, 1);
}

INSTANTIATE_TEST_SUITE_P(RealSockets, RealSession, testing::Values(eTransport::Datagram, eTransport::Stream),
                         [](const auto& info) { return info.param == eTransport::Stream ? "Stream" : "Datagram"; });

/// A player in a process of its own. The processes and the test leave each other notes, as files in the sandbox.
class cRemotePlayer
{
public:
    static bool HasNote(const std::string& name) { return std::filesystem::exists(name); }

    static void Note(const std::string& name, const std::string& text = {})
    {
        Testing::WriteFile(name + ".part", text);
        std::filesystem::rename(name + ".part", name);
    }

    explicit cRemotePlayer(std::string name) : m_Name(std::move(name)) {}

    int Host()
    {
        m_Player.m_Api.Configure({.m_FinderPort = AwaitPort("finder port")});
        m_Player.m_Api.SetGameName("Alpha");
        m_Player.m_Api.HostGame(true, 8);
        m_Player.Introduce(m_Name);
        Note("server port", std::to_string(m_Player.m_Api.GetServerPort()));
        Await([&] { return m_Player.HasReported("1 says Ready") && m_Player.HasReported("2 says Ready"); });

        cTransferSender sender(0, AsBytes(MakeLevel()), m_Player.m_Api.GetMembers());
        Note("transfer port", std::to_string(sender.GetPort()));
        Await([&] {
            sender.Step();
            return sender.GetAckCount() == 2;
        });
        m_Player.m_Api.StartGame();
        return Play();
    }

    int Join(bool search)
    {
        if (search)
        {
            m_Player.m_Api.FindGames(true);
            Note("finder port", std::to_string(m_Player.m_Api.GetFinderPort()));
            Await([&] { return m_Player.m_Games == std::vector<std::string>{"127.0.0.1 Alpha"}; });
        }
        m_Player.m_Api.Configure({.m_ServerPort = AwaitPort("server port")});
        m_Player.m_Api.JoinGame("127.0.0.1", 5000, 10);
        m_Player.Introduce(m_Name);
        m_Player.m_Api.SendChat("Ready");

        const uint16_t port = AwaitPort("transfer port");
        cTransferReceiver receiver(m_Player.m_Api.GetServerAddressText(), port, m_Player.m_Api.GetSessionKey());
        Await([&] {
            receiver.Step();
            return m_Player.HasReported("started");
        });
        return AsText(receiver.GetData()) == MakeLevel() ? Play() : 1;
    }

private:
    static std::string MakeLevel()
    {
        std::string level(MAX_TRANSFER_SIZE - 100, 0);
        std::ranges::generate(level, [random = std::minstd_rand(1)]() mutable { return static_cast<char>(random()); });
        return level;
    }

    /// Runs the main loop meanwhile.
    void Await(const std::function<bool()>& condition)
    {
        const auto turn = [&] {
            m_Player.Refresh();
            return condition();
        };
        if (!WaitUntil(turn))
            std::_Exit(2);
    }

    uint16_t AwaitPort(const std::string& note)
    {
        Await([&] { return HasNote(note); });
        return static_cast<uint16_t>(std::stoi(Testing::ReadFile(note)));
    }

    void PlayFrames(size_t count, const std::string& note)
    {
        for (size_t frame = 0; frame < count; ++frame)
        {
            m_Player.Command(m_Player.m_Api.GetClientState());
            Await([&, before = m_Player.m_Frames.size()] { return m_Player.m_Frames.size() > before; });
        }
        std::string text;
        for (const cTestPlayer::cExecutedFrame& frame : m_Player.m_Frames)
            text += CStringFormat("%d at %d: %s\n", frame.m_Number, frame.m_GameTime,
                                  testing::PrintToString(frame.m_Values))
                        .Str();
        Note(m_Name + note, text);
    }

    int Play()
    {
        PlayFrames(8, " has played");
        // The host finds him lost; the survivor is told only that he went.
        Await([&] { return m_Player.HasReported("Victim was lost") || m_Player.HasReported("Victim went"); });
        PlayFrames(8, " has played on");
        Await([&] { return m_Player.HasReported("server silent"); });
        return 0;
    }

    std::string m_Name;
    cLoopbackSockets m_Sockets;
    cTestPlayer m_Player{m_Sockets, {}};
};

void ExpectSameFrames(const std::string& firstNote, const std::string& secondNote)
{
    ASSERT_TRUE(WaitUntil([&] { return cRemotePlayer::HasNote(firstNote) && cRemotePlayer::HasNote(secondNote); }));
    const std::string first = Testing::ReadFile(firstNote);
    const std::string second = Testing::ReadFile(secondNote);
    EXPECT_TRUE(first.starts_with(second) || second.starts_with(first)) << first << "\n" << second;
    EXPECT_THAT(first, HasSubstr("{ 2, 1, 0 }"));
}

TEST(RealSockets, SeparateProgramsPlayAGameAndOutliveEachOther)
{
    Testing::cChildProcess host([] { return cRemotePlayer("Host").Host(); });
    Testing::cChildProcess survivor([] { return cRemotePlayer("Survivor").Join(true); });
    ASSERT_TRUE(WaitUntil([] { return cRemotePlayer::HasNote("server port"); }));
    Testing::cChildProcess victim([] { return cRemotePlayer("Victim").Join(false); });

    ASSERT_NO_FATAL_FAILURE(ExpectSameFrames("Host has played", "Victim has played"));
    victim.Kill();
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrames("Host has played on", "Survivor has played on"));
    // The survivor's next packet is refused by the host's machine, which tells it long before the host's silence.
    const auto killed = std::chrono::steady_clock::now();
    host.Kill();
    EXPECT_EQ(survivor.Wait(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(5));
}
} // namespace
