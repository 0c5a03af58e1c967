// Fills a lobby service with players and rooms, as a crowd of copies of the game would, so that its pages can be
// seen full:
//
//     LobbyCrowd --service ADDRESS:PORT [--players N] [--rooms N] [--join NAME] [--seconds N]
//
// Every player goes online under a nick of its own (some in UTF-8, one of 30 bytes; beyond the 26th "Guest 27" and so
// on, up to 40) and enters the lobby, whose chat gets a few lines, one of them too long for a line of the list. The
// first --rooms players (12) each open a room: the first has a name of the longest length a room may have, one a UTF-8
// name, and "Full house" takes the next seven players, so that it holds all the members it may. Some of them are
// ready. With --join, the players left over enter the room of that name as soon as it is listed, and are ready. It
// prints "ready" once all stand, then answers the service, and says one of the chat lines again every 4 s, until
// --seconds (600) have passed or it is terminated; it prints "lost <nick>" for a player whose connection goes.

#include "COMMON/Network/Lobby/LobbyClient.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "COMMON/Platform/Os/TerminationRequest.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace Network;
using namespace Network::Lobby;

constexpr const char* NICKS[] = {
    "Ann",    "Bram",
    "Cyd",    "Dora",
    "Eskil",  "Fenna",
    "Gideon", "Hedda",
    "Ivo",    "Jorun",
    "Zoë",    "Åsa",
    "Łucja",  "Mælle",
    "Noé",    "Ödön",
    "Pía",    "Rúna",
    "Søren",  "Tove",
    "Ugo",    "Vesna",
    "Wim",    "Xenia",
    "Yrsa",   "Bartholomew of the Far Reaches",
};
/// Beyond the nicks above, guests: as many as the service takes from one address, and more to see it refuse them.
constexpr int MAX_PLAYERS = 40;
constexpr const char* FULL_ROOM = "Full house";
constexpr const char* ROOMS[] = {
    "The Long Night of the Seven Reaches and the Last Jump Node Run!",
    "Zoë's Café für alle",
    FULL_ROOM,
    "Tarrow duel",
    "Four Reaches, no rush",
    "Beginners welcome",
    "Late night skirmish",
    "Two against two",
    "Quick match",
    "Campaign veterans",
    "Three empires",
    "Ann's Room! 00:31",
    "Slow build",
    "No rush 20 min",
};
constexpr auto CHAT_PAUSE = std::chrono::seconds(4);
constexpr int FULL_ROOM_JOINERS = static_cast<int>(MAX_ROOM_MEMBERS) - 1;
constexpr const char* CHAT[][2] = {
    {"Ann", "Anyone for Tarrow?"},
    {"Zoë", "Später gern, erst Kaffee."},
    {"Bram", "Full house is full, make another room"},
    {"Søren", "This line is long on purpose, so that it has to wrap in the list: it goes on and on about the "
              "jump nodes of the far reaches"},
    {"Cyd", "gg"},
    {"Łucja", "Cześć wszystkim!"},
    {"Dora", "Who hosts the four reaches game?"},
    {"Ödön", "Me, in a minute"},
};

struct sOptions
{
    cSocketAddress m_Service;
    int m_Players = static_cast<int>(std::size(NICKS));
    int m_Rooms = 12;
    int m_Seconds = 600;
    CString m_Join; ///< A room that the players who have none enter once it is listed.
};

int ParseNumber(std::string_view text, int least, int most, const char* option)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < least || number > most)
        throw std::invalid_argument(std::string(option) + " takes a number from " + std::to_string(least) + " to " +
                                    std::to_string(most));
    return number;
}

cSocketAddress ParseAddress(std::string_view text)
{
    const size_t colon = text.rfind(':');
    const std::optional<cHostAddress> host =
        colon == std::string_view::npos ? std::nullopt : TextToAddress(text.substr(0, colon));
    if (!host)
        throw std::invalid_argument("--service takes ADDRESS:PORT, not '" + std::string(text) + "'");
    return {*host, static_cast<uint16_t>(ParseNumber(text.substr(colon + 1), 1, UINT16_MAX, "--service's port"))};
}

sOptions ParseOptions(int argc, char** argv)
{
    sOptions options;
    bool hasService = false;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string_view option = argv[i], value = argv[i + 1];
        if (option == "--service")
            options.m_Service = ParseAddress(value), hasService = true;
        else if (option == "--players")
            options.m_Players = ParseNumber(value, 1, MAX_PLAYERS, "--players");
        else if (option == "--rooms")
            options.m_Rooms = ParseNumber(value, 0, static_cast<int>(std::size(ROOMS)), "--rooms");
        else if (option == "--join")
            options.m_Join = CString(std::string(value));
        else if (option == "--seconds")
            options.m_Seconds = ParseNumber(value, 1, 24 * 3600, "--seconds");
        else
            throw std::invalid_argument("unknown option " + std::string(option));
    }
    if (!hasService || argc % 2 == 0)
        throw std::invalid_argument(
            "Usage: LobbyCrowd --service ADDRESS:PORT [--players N] [--rooms N] [--join NAME] [--seconds N]");
    if (options.m_Rooms > 2 && options.m_Players < options.m_Rooms + FULL_ROOM_JOINERS)
        throw std::invalid_argument("the full room needs " + std::to_string(FULL_ROOM_JOINERS) +
                                    " players beside the rooms' hosts");
    return options;
}

/// One member of the crowd and what the service has told it so far.
struct cPlayer
{
    std::unique_ptr<cLobbyClient> m_Client;
    CString m_Nick;
    std::optional<bool> m_Connected;
    std::optional<bool> m_InTitle;
    std::optional<bool> m_InRoom;
    std::optional<uint32_t> m_FullRoom; ///< Found by the listing.
    std::optional<uint32_t> m_Joining;  ///< The room of --join, once listed.
    bool m_JoinAsked = false;
    bool m_Lost = false;
};

class cCrowd
{
public:
    explicit cCrowd(const sOptions& options) : m_Options(options)
    {
        for (int index = 0; index < options.m_Players; ++index)
        {
            auto player = std::make_unique<cPlayer>();
            player->m_Nick = index < std::ssize(NICKS) ? CString(NICKS[index]) : CStringFormat("Guest %d", index + 1);
            player->m_Client = std::make_unique<cLobbyClient>(cRealSocketSystem::Get(), options.m_Service);
            cPlayer& self = *player;
            player->m_Client->SetNotices({
                .m_Disconnected =
                    [&self] {
                        self.m_Lost = true;
                        std::printf("lost %s\n", self.m_Nick.c_str());
                        std::fflush(stdout);
                    },
                .m_RoomMessage = {},
                .m_GameStarted = {},
            });
            m_Players.push_back(std::move(player));
        }
    }

    void Gather()
    {
        for (const auto& player : m_Players)
            player->m_Client->Connect(player->m_Nick, nullptr,
                                      [&self = *player](bool connected) { self.m_Connected = connected; });
        Await("every player online", [](const cPlayer& player) { return player.m_Connected.has_value(); });
        Require("online", [](const cPlayer& player) { return *player.m_Connected; });

        for (const auto& player : m_Players)
            player->m_Client->JoinTitleRoom([&self = *player](bool joined, int) { self.m_InTitle = joined; });
        Await("the lobby entered", [](const cPlayer& player) { return player.m_InTitle.has_value(); });
        Require("in the lobby", [](const cPlayer& player) { return *player.m_InTitle; });

        OpenRooms();
        FillFullRoom();
        Chat();
        if (!m_Options.m_Join.IsEmpty())
            for (cPlayer* player : Free())
                player->m_Client->StartListingGames([player, this](bool, const cListedGame& game, int message) {
                    if (message == LISTING_ADD && game.m_Name == m_Options.m_Join)
                        player->m_Joining = game.m_Room;
                });
    }

    /// Answers the service until the time is up or the program is asked to end, and says one of the lines again now
    /// and then, so that a player who comes later finds the chat going.
    void Stay()
    {
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::seconds(m_Options.m_Seconds);
        auto nextLine = start + CHAT_PAUSE;
        size_t line = 0;
        while (std::chrono::steady_clock::now() < end && !Os::TakeTerminationRequest())
        {
            JoinListedRoom();
            if (std::chrono::steady_clock::now() >= nextLine)
            {
                Say(CHAT[line][0], CHAT[line][1]);
                line = (line + 1) % std::size(CHAT);
                nextLine += CHAT_PAUSE;
            }
            Turn();
        }
    }

private:
    void Turn()
    {
        for (const auto& player : m_Players)
            player->m_Client->Think();
        std::this_thread::sleep_for(10ms);
    }

    void Await(const char* what, const std::function<bool(const cPlayer&)>& done, int first = 0, int last = -1)
    {
        const int end = last < 0 ? static_cast<int>(m_Players.size()) : last;
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        const auto allDone = [&] {
            for (int index = first; index < end; ++index)
                if (!done(*m_Players[static_cast<size_t>(index)]))
                    return false;
            return true;
        };
        while (!allDone())
        {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(std::string("the service did not answer in time: ") + what);
            Turn();
        }
    }

    void Require(const char* what, const std::function<bool(const cPlayer&)>& holds, int first = 0, int last = -1)
    {
        const int end = last < 0 ? static_cast<int>(m_Players.size()) : last;
        for (int index = first; index < end; ++index)
            if (!holds(*m_Players[static_cast<size_t>(index)]))
                throw std::runtime_error(std::string(m_Players[static_cast<size_t>(index)]->m_Nick.Str()) + " is not " +
                                         what);
    }

    void OpenRooms()
    {
        const int rooms = m_Options.m_Rooms;
        for (int index = 0; index < rooms; ++index)
        {
            cPlayer& host = *m_Players[static_cast<size_t>(index)];
            host.m_Client->CreateStagingRoom(ROOMS[index], static_cast<int>(MAX_ROOM_MEMBERS),
                                             [&host](bool joined, int) { host.m_InRoom = joined; });
        }
        Await(
            "the rooms opened", [](const cPlayer& player) { return player.m_InRoom.has_value(); }, 0, rooms);
        Require(
            "in a room of its own", [](const cPlayer& player) { return *player.m_InRoom; }, 0, rooms);
        // Every third host is ready, so that the word shows among the others.
        for (int index = 0; index < rooms; index += 3)
            m_Players[static_cast<size_t>(index)]->m_Client->SetReady(true);
    }

    void FillFullRoom()
    {
        const int first = m_Options.m_Rooms, last = first + FULL_ROOM_JOINERS;
        if (m_Options.m_Rooms <= 2)
            return;
        for (int index = first; index < last; ++index)
        {
            cPlayer& player = *m_Players[static_cast<size_t>(index)];
            player.m_Client->StartListingGames([&player](bool, const cListedGame& game, int message) {
                if (message == LISTING_ADD && game.m_Name == FULL_ROOM)
                    player.m_FullRoom = game.m_Room;
            });
        }
        Await(
            "the full room listed", [](const cPlayer& player) { return player.m_FullRoom.has_value(); }, first, last);
        for (int index = first; index < last; ++index)
        {
            cPlayer& player = *m_Players[static_cast<size_t>(index)];
            player.m_Client->StopListingGames();
            player.m_Client->JoinStagingRoom(*player.m_FullRoom,
                                             [&player](bool joined, int) { player.m_InRoom = joined; });
        }
        Await(
            "the full room entered", [](const cPlayer& player) { return player.m_InRoom.has_value(); }, first, last);
        Require(
            "in the full room", [](const cPlayer& player) { return *player.m_InRoom; }, first, last);
        for (int index = first; index < last; index += 2)
            m_Players[static_cast<size_t>(index)]->m_Client->SetReady(true);
    }

    /// The players that neither host a room nor fill the full one.
    std::vector<cPlayer*> Free() const
    {
        std::vector<cPlayer*> free;
        const size_t first = m_Options.m_Rooms > 2 ? static_cast<size_t>(m_Options.m_Rooms + FULL_ROOM_JOINERS)
                                                   : static_cast<size_t>(m_Options.m_Rooms);
        for (size_t index = first; index < m_Players.size(); ++index)
            free.push_back(m_Players[index].get());
        return free;
    }

    void JoinListedRoom()
    {
        for (cPlayer* player : Free())
            if (player->m_Joining && !std::exchange(player->m_JoinAsked, true))
            {
                player->m_Client->StopListingGames();
                player->m_Client->JoinStagingRoom(*player->m_Joining, [player](bool joined, int) {
                    std::printf("%s %s the room\n", player->m_Nick.c_str(), joined ? "entered" : "was refused by");
                    std::fflush(stdout);
                    if (joined)
                        player->m_Client->SetReady(true);
                });
            }
    }

    void Chat()
    {
        for (const auto& [nick, line] : CHAT)
        {
            Say(nick, line);
            // In the order written, as the service passes them on.
            for (int turn = 0; turn < 5; ++turn)
                Turn();
        }
    }

    void Say(const char* nick, const char* line)
    {
        for (const auto& player : m_Players)
            if (player->m_Nick == nick)
                player->m_Client->MessageRoom(ROOM_TITLE, line);
    }

    sOptions m_Options;
    std::vector<std::unique_ptr<cPlayer>> m_Players;
};
} // namespace

int main(int argc, char** argv)
{
    try
    {
        const sOptions options = ParseOptions(argc, argv);
        Os::InstallTerminationRequest();
        cCrowd crowd(options);
        crowd.Gather();
        std::printf("ready\n");
        std::fflush(stdout);
        crowd.Stay();
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "LobbyCrowd: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
