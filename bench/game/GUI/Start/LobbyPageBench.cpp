#include "COMMON/Network/Lobby/LobbyClient.h"
#include "COMMON/Network/Lobby/LobbyServer.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "bench/Support/Figure.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/Start/StartScreen.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

using namespace Network;
using namespace Network::Lobby;

namespace
{
constexpr size_t FEW_PLAYERS = 8;
constexpr size_t MANY_PLAYERS = 200;
constexpr int TURNS_A_SECOND = 100;
constexpr int RUNS = 7;
constexpr size_t ARRIVING_TOGETHER = 10;
constexpr const char* GAME = "brellomontxp";

constexpr const char* SCREENS = R"(
    [GameViewport] { }
    [Start]
    {
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [lstLobbyGames] { type = "ListBox" TwoDArea = 30, 90, 470, 100 }
        [lstLobbyPlayers] { type = "ListBox" TwoDArea = 30, 200, 470, 100 }
        [lstLobbyChat] { type = "ListBox" TwoDArea = 30, 310, 470, 100 }
    }
    [Credits] { [Window] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [MPSetupScreen] { }
    [Message] { [Text] { type = "Text" TwoDArea = 164, 250, 472, 90 } })";

/// The lobby service on the loopback address with its title room full of players on real connections. The first
/// player's client is the one that the lobby page uses.
class cTitleRoom
{
public:
    /// Every player calls from this machine's one address.
    explicit cTitleRoom(size_t players)
        : m_Server(cRealSocketSystem::Get(), {LOOPBACK_HOST, 0}, ServerLog, cLobbyServer::MAX_CONNECTIONS)
    {
        const cSocketAddress service{LOOPBACK_HOST, m_Server.GetAddress().m_Port};
        size_t connected = 0;
        // A few at a time, as players come, so that the service's backlog of new connections never overflows.
        for (size_t player = 0; player < players; ++player)
        {
            m_Players.push_back(std::make_unique<cLobbyClient>(cRealSocketSystem::Get(), service));
            m_Players.back()->SetTitle(GAME);
            m_Players.back()->Connect(CStringFormat("Player%03d", static_cast<int>(player)), nullptr,
                                      [&connected](bool succeeded) { connected += succeeded ? 1 : 0; });
            if (m_Players.size() % ARRIVING_TOGETHER == 0 || m_Players.size() == players)
                RunUntil([&] { return connected == m_Players.size(); });
        }
        size_t joined = 0;
        for (const auto& player : m_Players)
            player->JoinTitleRoom([&joined](bool succeeded, int) { joined += succeeded ? 1 : 0; });
        RunUntil([&] { return joined == players && HasEveryMember(); });
    }

    /// The lobby page's client.
    std::unique_ptr<cOnlineService> TakePage() { return std::move(m_Players.front()); }

    /// Another player says something, and the service passes it on to all; the page's client has it waiting.
    void Chat()
    {
        m_Players.back()->MessageRoom(ROOM_TITLE, "Who plays?");
        Turn();
        Turn();
    }

    /// The service and every player but the page's take a turn.
    void Turn()
    {
        m_Server.Step();
        for (const auto& player : m_Players)
            if (player)
                player->Think();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    void RunUntil(const std::function<bool()>& done)
    {
        for (int turn = 0; turn < 20000; ++turn)
        {
            if (done())
                return;
            Turn();
        }
        throw std::runtime_error("The title room did not fill");
    }

    bool HasEveryMember() const
    {
        return std::ranges::all_of(m_Players, [&](const auto& player) {
            int members = 0;
            player->EnumPlayers(ROOM_TITLE, [&](bool, int, int index, const CString&, int) { members += index >= 0; });
            return static_cast<size_t>(members) == m_Players.size();
        });
    }

    cLobbyServer m_Server;
    std::vector<std::unique_ptr<cLobbyClient>> m_Players;
};

/// The page's chat list takes the lines of the service, as the start screen has it do when it goes online.
void ShowChatOnPage(cOnlineService& service)
{
    service.SetNotices({
        .m_Disconnected = {},
        .m_RoomMessage = [](int kind, const CString& nick,
                            const CString& text) { cStartScreen::Get().AddChatLine(kind, nick, text); },
        .m_GameStarted = {},
    });
}

/// The start screen on its lobby page, on one of two title rooms at a time.
class cLobbyPage
{
public:
    cLobbyPage(cTitleRoom& shown, cTitleRoom& other) : m_Shown(&shown), m_Other(&other), m_Parked(other.TakePage())
    {
        SetGameUI(&m_UI);
        Testing::LoadInterface(SCREENS);
        for (const char* screen : {"Start", "Credits", "MPSetupScreen", "Message"})
            cVellocDriver::Screen(screen).Activate();
        cStartScreen& start = cStartScreen::Get();
        start.m_nPage = cStartScreen::StartPage_Lobby;
        start.m_nPhase = cStartScreen::StartPhase_Active;
        start.m_strOnlineNick = "Player000";
        start.m_hOnline = shown.TakePage();
        ShowChatOnPage(*start.m_hOnline);
        ShowChatOnPage(*m_Parked);
        start.RefreshOnline(0);
    }
    ~cLobbyPage()
    {
        cStartScreen::Destroy();
        cVelloc::Destroy();
        SetGameUI(nullptr);
    }

    /// Puts the page on the other room, and lets it fill its list once.
    void Switch()
    {
        std::swap(cStartScreen::Get().m_hOnline, m_Parked);
        std::swap(m_Shown, m_Other);
        cStartScreen::Get().RefreshOnline(0);
    }

    /// The seconds that a second of the page takes: the service's turns, each of which looks at the room's players,
    /// and a line of chat that has come.
    double RunSecond() const
    {
        m_Shown->Chat();
        return BestSeconds(
            [] {
                cStartScreen& start = cStartScreen::Get();
                for (int turn = 0; turn < TURNS_A_SECOND; ++turn)
                    start.RefreshOnline(0);
            },
            1);
    }

private:
    const cNullGraphics m_Graphics;
    cScreensGameUI m_UI;
    cTitleRoom* m_Shown;
    cTitleRoom* m_Other;
    std::unique_ptr<cOnlineService> m_Parked;
};
} // namespace

// On the null device; the page's drawing is left out, so that it cannot hide the lists' work. The service runs in the
// same process, outside the time taken.
FIGURE(LobbyPageScales, "The lobby page's second with 200 players in the title room and with 8: time ratio", AtMost(2))
{
    cTitleRoom many(MANY_PLAYERS);
    cTitleRoom few(FEW_PLAYERS);
    cLobbyPage page(many, few);
    double manySeconds = std::numeric_limits<double>::infinity();
    double fewSeconds = manySeconds;
    // They take turns, so that both meet the same load; the switch refills the list, outside the time taken.
    for (int run = 0; run < RUNS; ++run)
    {
        manySeconds = std::min(manySeconds, page.RunSecond());
        page.Switch();
        fewSeconds = std::min(fewSeconds, page.RunSecond());
        page.Switch();
    }
    return manySeconds / fewSeconds;
}
