#include "tests/game/GameLogic/Support/HeadlessSession.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Version.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Ships/Group.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SyncChecker.h"
#include "game/GameLogic/Simulation.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/MultiPlayer/HostNews.h"
#include "game/MultiPlayer/LevelHandOver.h"
#include "game/MultiPlayer/Players.h"
#include "game/MultiPlayer/SeatTable.h"
#include "game/MultiPlayer/SessionStart.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using cClock = std::chrono::steady_clock;

/// The setup screen's byte that tells the clients to fetch the level.
constexpr char START_BYTE = 1;
/// A machine's word to the host that it has played to its end.
constexpr char END_BYTE = 2;
/// The join page's defaults for one attempt and the number of attempts.
constexpr int JOIN_TIME_MS = 5000;
constexpr int JOIN_ATTEMPTS = 10;
/// How long the host serves, once it has played to the end, the clients that are a few frames behind, until each
/// has said that it has played to its end too.
constexpr auto HOST_LINGER = 20s;
/// How long a client that has played to the end waits for the host to end the session. Longer than the host's wait,
/// since a client that leaves first would be reported gone while the host may still be a frame short of its end.
constexpr auto CLIENT_LINGER = HOST_LINGER + 15s;
/// How long a client in play waits, once it has reported its host silent, before it takes the host for gone: longer
/// than the cuts of a network that comes back.
constexpr auto HOST_GONE_SILENCE = 20s;
/// How far from the group's centre an order sends it, in world units.
constexpr float ORDER_REACH = 3000.0F;
/// The game second of a --propose.
constexpr float PROPOSE_AT = 10.0F;
/// A text of the host's box about a silent client, whether it names him or not.
constexpr const char* SILENT_CLIENT_TEXT = "C_GAME_04";

std::string HashText(uint64_t hash)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

CString Winner()
{
    for (const cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsRealEmpire() && empire.GetStatistics().m_Winner)
            return empire.GetStringID();
    return "none";
}

CString Cut(const CString& text)
{
    constexpr int MOST = static_cast<int>(cKp5ClientInfo::MAX_NAME_LENGTH);
    return text.GetLength() > MOST ? text.Left(MOST) : text;
}

const char* DepartureName(Network::Events::eDeparture departure)
{
    using enum Network::Events::eDeparture;
    switch (departure)
    {
    case Lost:
        return "lost";
    case Left:
        return "left";
    case Removed:
        return "removed";
    case Unknown:
        break;
    }
    return "unknown";
}

int GameSecond()
{
    return GameTimerServer().m_Time / 1000;
}

/// The null interface, but a message box stays open until the game closes it or the session answers it.
class cSessionUI : public cNullGameUI
{
public:
    void ShowMessageBox(const CString& text, const std::vector<CString>&, cGameUIAnswerCallback callback) override
    {
        m_Box = {text, std::move(callback), cClock::now()};
    }

    void CloseMessageBox() override { Answer(GAME_UI_CLOSED); }

    /// What the player would read above the star map, such as why a player's empire went to the computer.
    void AddSystemMessage(const CString& text, uint32_t, const CString&) override
    {
        std::printf("t=%d line=%s\n", GameSecond(), text.c_str());
    }

    /// Presses Ok on the host's box about a silent client once it has stood that long.
    void AnswerSilentClientBox(std::chrono::seconds after)
    {
        if (m_Box.m_Callback && m_Box.m_Text.Find(SILENT_CLIENT_TEXT) >= 0 && cClock::now() - m_Box.m_Shown >= after)
            Answer(GAME_UI_OK);
    }

private:
    void Answer(int answer)
    {
        if (cGameUIAnswerCallback callback = std::exchange(m_Box.m_Callback, nullptr))
            callback(answer);
    }

    struct cBox
    {
        CString m_Text;
        cGameUIAnswerCallback m_Callback;
        cClock::time_point m_Shown;
    };
    cBox m_Box;
};

class cHeadlessSession : public cRoot
{
public:
    cHeadlessSession(const sSessionOptions& options, const sSessionPlay& play)
        : m_Options(options), m_Play(play), m_NextReport(play.m_Every)
    {
    }

    ~cHeadlessSession() override
    {
        GameTimerServer().RemoveAll(this);
        cMPApi& api = cMPApi::Get();
        api.ClearCallback<MP_SLOT_CHAT>();
        api.ClearCallback<MP_SLOT_GAME_STARTED>();
        api.ClearCallback<MP_SLOT_JOIN_RESULT>();
        api.ClearCallback<MP_SLOT_KICKED>();
        api.ClearCallback<MP_SLOT_SERVER_SILENT>();
        api.SetCallback<MP_SLOT_FRAME_EXECUTED>([](int frame) { cSyncChecker::Get().SyncCB(frame); });
        api.SetAcceptRecord(nullptr);
        api.CloseSession();
    }

    int Run(cSessionUI& ui)
    {
        m_UI = &ui;
        cMPApi& api = cMPApi::Get();
        cMPSettings settings = cMPSettings::Load();
        if (m_Options.m_TransferPort)
            settings.m_TransferPort = *m_Options.m_TransferPort;
        api.SetCallback<MP_SLOT_CHAT>([this](const Network::Events::cSysChatArrived& chat) { OnChat(chat); });
        api.SetCallback<MP_SLOT_GAME_STARTED>([this] { OnStarted(); });
        api.SetCallback<MP_SLOT_FRAME_EXECUTED>([this](int frame) { OnFrame(frame); });
        api.SetCallback<MP_SLOT_KICKED>(
            [this](int reason) { m_SessionOver = reason == Network::KICK_SESSION_CLOSED ? "closed" : "removed"; });
        const bool gathered = m_Options.m_HostPlayers ? Host(settings) : Join(settings);
        if (!gathered || !RunUntil([this] { return m_Started || !m_Failure.empty(); }, 120s))
            return Fail(m_Failure.empty() ? "the game did not start" : m_Failure);
        if (!m_Failure.empty())
            return Fail(m_Failure);
        // Game time runs at most four times real time; the rest is for waits on the network.
        const auto playTime = std::chrono::seconds(m_Play.m_Seconds) + 300s;
        if (!RunUntil([this] { return m_Ended || !m_Failure.empty() || HasHostGone(); }, playTime))
            return Fail("the game did not reach its end");
        if (!m_Failure.empty())
            return Fail(m_Failure);
        if (!m_Ended)
        {
            std::printf("over why=%s t=%d\n", m_SessionOver, GameSecond());
            return Fail(CStringFormat("the session was over before the game's end: %s", m_SessionOver).Str());
        }
        if (api.IsServer())
        {
            RunUntil([this] { return HaveAllEnded(); }, HOST_LINGER);
            std::printf("closed players=%d\n", api.GetNetPlayerCount());
            std::fflush(stdout);
        }
        else
        {
            // How the wait ended tells whether this machine was still in the session when the host ended it.
            if (!RunUntil([this] { return m_SessionOver != nullptr; }, CLIENT_LINGER))
                m_SessionOver = "timeout";
            std::printf("over why=%s\n", m_SessionOver);
            std::fflush(stdout);
        }
        return EXIT_SUCCESS;
    }

private:
    int Fail(const std::string& cause)
    {
        std::fflush(stdout);
        std::fprintf(stderr, "HeadlessGame: %s\n", cause.c_str());
        return EXIT_FAILURE;
    }

    bool Host(cMPSettings settings)
    {
        cMPApi& api = cMPApi::Get();
        if (m_Options.m_Port)
            settings.m_ServerPort = *m_Options.m_Port;
        api.Configure(settings);
        m_Level = cLevelCatalogue::ReadLevel(cInfAnalyzer(m_Play.m_Level).GetRootSection(), m_Play.m_Level);
        api.SetAcceptRecord([seats = m_Seats](cKp5ClientInfo& record, Network::cClientNumber client) {
            return seats->AcceptRecord(record, client);
        });
        const int players = *m_Options.m_HostPlayers;
        api.HostGame(false, players, m_Options.m_Port ? cMPApi::eReach::Network : cMPApi::eReach::ThisMachine);
        api.SetOwnClientInfo(MakeHostRecord());
        // The host's own record is seated first: until the seats are set, it keeps the level's first empire.
        cKp5ClientInfo own;
        if (!RunUntil([&] { return api.GetOwnClientInfo(own) && own.GetClientNumber() >= 0; }, 10s))
        {
            m_Failure = "the host did not join its own session";
            return false;
        }
        m_Seats->SetHostClient(own.GetClientNumber());
        std::vector<bool> taken(m_Level.m_Empires.size());
        if (!taken.empty())
            taken[0] = true;
        std::vector<cPlayerInfo::tPair> seats;
        for (const cMPEmpireSlot& slot : m_Level.m_Empires)
            seats.push_back({slot.m_Team, slot.m_Race});
        m_Seats->SetSeats(seats, taken);
        std::printf("listening port=%u transfer=%u\n", api.GetServerPort(), api.GetTransferPort());
        std::fflush(stdout);

        const auto everyoneReady = [&] {
            cKp5ClientInfo record;
            int ready = 0;
            for (int index = 0; index < api.GetNetPlayerCount(); ++index)
                ready += api.GetClientInfoByIndex(index, record) && record.m_bReady ? 1 : 0;
            return ready >= players;
        };
        RunUntil(everyoneReady, std::chrono::seconds(m_Options.m_GatherSeconds));
        std::printf("gathered players=%d\n", api.GetNetPlayerCount());
        std::fflush(stdout);
        m_Seats->Lock();
        try
        {
            m_Offer = std::make_unique<cLevelOffer>(m_Level.GetDirectory(), FileName(), api.GetTransferPort(),
                                                    api.GetMembers(), std::max(api.GetNetPlayerCount() - 1, 0));
        }
        catch (const std::exception& error)
        {
            m_Failure = std::string("the level cannot be offered: ") + error.what();
            return false;
        }
        api.SendChat(std::string_view(&START_BYTE, 1));
        return true;
    }

    CString FileName() const
    {
        const std::string path = m_Play.m_Level.Str();
        return CString(path.substr(path.find_last_of("/\\") + 1).c_str());
    }

    cKp5ClientInfo MakeHostRecord() const
    {
        cKp5ClientInfo record;
        record.m_szName = Cut(CString(m_Options.m_Name.empty() ? "Host" : m_Options.m_Name.c_str()));
        record.m_bReady = true;
        record.m_bHost = true;
        record.m_szVersion = Cut(cVersion::GetFileVersion());
        record.m_nSeed = m_Play.m_Seed;
        record.m_nSetupMode = 1;
        cPlayers::SetLevelFromCatalogue(record, m_Level.GetChoice());
        record.m_Level.m_FileName = FileName();
        record.m_szLevelName = Cut(m_Level.m_MultiPlayerName);
        record.m_nEmpire = 0;
        if (!m_Level.m_Empires.empty())
        {
            record.m_nTeam = std::max(m_Level.m_Empires[0].m_Team, 0);
            record.m_nRace = std::max(m_Level.m_Empires[0].m_Race, 0);
        }
        record.m_nAIPlayerCount = 0;
        return record;
    }

    bool Join(cMPSettings settings)
    {
        cMPApi& api = cMPApi::Get();
        const std::string& address = m_Options.m_Join;
        const size_t colon = address.rfind(':');
        if (colon != std::string::npos)
            settings.m_ServerPort = static_cast<uint16_t>(std::stoi(address.substr(colon + 1)));
        api.Configure(settings);
        std::optional<bool> joined;
        api.SetCallback<MP_SLOT_JOIN_RESULT>([&joined](const CString&, bool succeeded) { joined = succeeded; });
        api.JoinGame(CString(address.substr(0, colon).c_str()), JOIN_TIME_MS, JOIN_ATTEMPTS);
        cKp5ClientInfo record;
        record.m_szName = Cut(CString(m_Options.m_Name.empty() ? "Client" : m_Options.m_Name.c_str()));
        record.m_bReady = true;
        record.m_szVersion = Cut(cVersion::GetFileVersion());
        api.SetOwnClientInfo(record);
        RunUntil([&] { return joined.has_value(); }, std::chrono::milliseconds(JOIN_TIME_MS * JOIN_ATTEMPTS + 1000));
        api.ClearCallback<MP_SLOT_JOIN_RESULT>();
        if (!joined.value_or(false))
        {
            m_Failure = "the join failed";
            return false;
        }
        std::printf("joined client=%d\n", api.GetClientState());
        std::fflush(stdout);
        return true;
    }

    /// The client number of the record that carries the settings, or -1.
    static int HostClient()
    {
        cKp5ClientInfo host;
        return GetHostInfo(cMPApi::Get(), host) && host.m_bHost ? host.m_nClientID : -1;
    }

    /// On the host: whether every member of the session, the host too, has played to its end.
    bool HaveAllEnded() const
    {
        cMPApi& api = cMPApi::Get();
        cKp5ClientInfo record;
        for (int index = 1; index < api.GetNetPlayerCount(); ++index)
            if (api.GetClientInfoByIndex(index, record) && !m_EndedClients.contains(record.GetClientNumber()))
                return false;
        return m_Ended;
    }

    void OnChat(const Network::Events::cSysChatArrived& chat)
    {
        cMPApi& api = cMPApi::Get();
        if (api.IsServer() && chat.m_Text.GetLength() == 1 && chat.m_Text[0] == END_BYTE)
            m_EndedClients.insert(chat.m_Client);
        if (chat.m_Text.IsEmpty() || chat.m_Text[0] != START_BYTE || chat.m_Client != HostClient() || api.IsServer() ||
            m_Fetch)
            return;
        cKp5ClientInfo host;
        GetHostInfo(api, host);
        const CString directory = cLevelCatalogue::GetReceivedLevelDirectory();
        m_Fetch =
            std::make_unique<cLevelFetch>("127.0.0.1", api.GetTransferPort(), api.GetSessionKey(),
                                          std::max(api.GetNetPlayerCount() - 1, 0), host.m_Level.m_FileName, directory);
        m_LevelFile = directory + host.m_Level.m_FileName;
    }

    void StepHandOver()
    {
        if (m_Fetch && !m_Fetched)
        {
            const cLevelFetch::eState state = m_Fetch->Step();
            m_Fetched = state == cLevelFetch::eState::Done;
            if (state == cLevelFetch::eState::Failed)
                m_Failure = std::string("the level did not arrive: ") + m_Fetch->GetFailure();
        }
        if (!m_Offer)
            return;
        const cLevelOffer::eState state = m_Offer->Step();
        if (state == cLevelOffer::eState::Offering)
            return;
        m_Offer.reset();
        if (state == cLevelOffer::eState::TimedOut)
            m_Failure = "not every client fetched the level in time";
        else
            cMPApi::Get().StartGame();
    }

    void OnStarted()
    {
        cMPApi& api = cMPApi::Get();
        if (!api.IsServer() && !m_Fetched)
        {
            m_Failure = "the game started before the level arrived";
            return;
        }
        cSessionSettings settings = CollectSessionSettings(api, cPlayers::Get());
        settings.m_LevelFile = api.IsServer() ? m_Play.m_Level : m_LevelFile;
        settings.m_SinglePlayer = 0;
        m_OwnEmpire = settings.m_OwnEmpire;
        try
        {
            StartSession(settings);
        }
        catch (const std::exception& error)
        {
            m_Failure = std::string("the session did not start: ") + error.what();
            return;
        }
        std::printf("started empire=Empire%d\n", m_OwnEmpire + 1);
        std::fflush(stdout);
        m_Draws.seed(static_cast<unsigned>(m_Play.m_Seed * 1000 + api.GetClientState()));
        WatchSilence();
        if (m_Options.m_OrdersPerMinute > 0)
            GameTimerServer().Add(MakeCallback<&cHeadlessSession::GiveOrders>(this), TIMER_NEW_ID, TIMER_KIND_GAME,
                                  60.0F / static_cast<float>(m_Options.m_OrdersPerMinute));
        if (api.IsServer() && m_Options.m_Speed)
            api.Send(MakeRef<cSetGameSpeed>(*m_Options.m_Speed));
        if (m_Options.m_Propose)
            GameTimerServer().Add(MakeCallback<&cHeadlessSession::Propose>(this), TIMER_NEW_ID, TIMER_KIND_GAME,
                                  PROPOSE_AT);
        for (const cEmpire& empire : AllProducts<cEmpire>())
            if (empire.IsComputerPlayer())
                m_Computers.push_back(empire.GetID());
        m_Started = true;
    }

    static CString NameOf(int client)
    {
        cKp5ClientInfo record;
        return cMPApi::Get().GetClientInfoByID(client, record) ? record.m_szName : CString("?");
    }

    /// On a client in play: the host has ended the session or put this machine out of it, or has been silent for
    /// so long that he is taken for gone.
    bool HasHostGone()
    {
        if (!m_SessionOver && m_HostSilentSince && cClock::now() - *m_HostSilentSince >= HOST_GONE_SILENCE)
            m_SessionOver = "silent";
        return m_SessionOver != nullptr;
    }

    /// The host's reports of silent and dropped clients, and a client's of its host's silence, before the game acts
    /// on them.
    void WatchSilence()
    {
        cMPApi& api = cMPApi::Get();
        if (!api.IsServer())
            api.SetCallback<MP_SLOT_SERVER_SILENT>([this](bool silent) {
                m_HostSilentSince = silent ? std::optional(cClock::now()) : std::nullopt;
                if (silent && !m_Ended)
                    std::printf("host silent t=%d text=%s\n", GameSecond(), HostNews::SilenceText().c_str());
                std::fflush(stdout);
                cGame::Get().ShowWaitingMessage(silent);
            });
        api.SetCallback<MP_SLOT_CLIENT_SILENT>([this](int client, bool silent) {
            if (!m_Ended)
                std::printf("%s client=%d name=%s t=%d\n", silent ? "silent" : "back", client, NameOf(client).c_str(),
                            GameSecond());
            std::fflush(stdout);
            cGame::Get().OnClientNotResponding(client, silent);
        });
        api.SetCallback<MP_SLOT_CLIENT_DROPPED>(
            [this](const cKp5ClientInfo& record, Network::Events::eDeparture departure) {
                if (!m_Ended)
                    std::printf("dropped client=%d name=%s empire=Empire%d why=%s t=%d\n", record.GetClientNumber(),
                                record.GetName().c_str(), record.m_nEmpire + 1, DepartureName(departure), GameSecond());
                std::fflush(stdout);
                cGame::Get().OnClientDropped(record, departure);
            });
        api.SetCallback<MP_SLOT_KICKED>([this](int reason) {
            m_SessionOver = reason == Network::KICK_SESSION_CLOSED ? "closed"
                            : reason == Network::KICK_LEFT_BEHIND  ? "left-behind"
                                                                   : "removed";
            cGame::Get().OnPutOut(reason);
        });
    }

    /// A move of one of the own empire's groups to a place near it, and with --forge one of another empire's.
    void GiveOrders()
    {
        const CString own = "Empire" + ToString(m_OwnEmpire + 1);
        std::vector<cGroup*> owned;
        std::vector<cGroup*> others;
        for (cGroup& group : AllProducts<cGroup>())
        {
            const cEmpire* owner = group.GetOwner();
            if (!group.IsAlive() || !owner || !owner->IsRealEmpire())
                continue;
            (StringEqualsNoCase(owner->GetStringID(), own) ? owned : others).push_back(&group);
        }
        Order(owned);
        if (m_Options.m_Forge)
            Order(others);
    }

    void Order(const std::vector<cGroup*>& groups)
    {
        if (groups.empty())
            return;
        cGroup& group = *groups[std::uniform_int_distribution<size_t>(0, groups.size() - 1)(m_Draws)];
        std::uniform_real_distribution<float> offset(-ORDER_REACH, ORDER_REACH);
        tVec3<float> target = group.GetCenterPosition();
        target.x += offset(m_Draws);
        target.z += offset(m_Draws);
        group.GetController().SendPosCommand(cGroupController::MOVE, target, cMoveFlags{});
    }

    /// The own empire's proposal to every other real empire, once.
    uint32_t Propose()
    {
        const CString own = "Empire" + ToString(m_OwnEmpire + 1);
        cEmpire* proposer = nullptr;
        for (cEmpire& empire : AllProducts<cEmpire>())
            if (StringEqualsNoCase(empire.GetStringID(), own))
                proposer = &empire;
        if (proposer)
            for (cEmpire& other : AllProducts<cEmpire>())
                if (&other != proposer && other.IsRealEmpire())
                    cMPApi::Get().Send(MakeRef<cDiplomacyMessage>(proposer, &other, *m_Options.m_Propose));
        return TIMER_REMOVE;
    }

    /// Each pair of real empires whose relation differs from the one last seen.
    void ReportRelations(int second)
    {
        std::vector<const cEmpire*> real;
        for (const cEmpire& empire : AllProducts<cEmpire>())
            if (empire.IsRealEmpire())
                real.push_back(&empire);
        for (size_t i = 0; i < real.size(); ++i)
            for (size_t j = i + 1; j < real.size(); ++j)
            {
                const int relation = real[i]->GetRelation(*real[j]);
                auto [seen, added] = m_Relations.try_emplace({real[i]->GetID(), real[j]->GetID()}, relation);
                if (!added && seen->second != relation)
                    std::printf("t=%d relation %s %s %d\n", second, real[i]->GetStringID().c_str(),
                                real[j]->GetStringID().c_str(), relation);
                seen->second = relation;
            }
    }

    void OnFrame(int frame)
    {
        // What the frame's messages found, before this machine's next own state clears it.
        if (m_Started && !m_DesyncTold && cGame::Get().GetWorld() && !cSyncChecker::Get().ShowDesync().IsEmpty())
        {
            std::printf("t=%d desync\n", GameTimerServer().m_Time / 1000);
            m_DesyncTold = true;
        }
        cSyncChecker::Get().SyncCB(frame);
        if (!m_Started || m_Ended || !cGame::Get().GetWorld())
            return;
        const int time = GameTimerServer().m_Time;
        ReportTakeOvers(time / 1000);
        ReportRelations(time / 1000);
        for (; m_NextReport <= m_Play.m_Seconds && time >= m_NextReport * 1000; m_NextReport += m_Play.m_Every)
            std::printf("t=%d hash=%s\n", m_NextReport, HashText(cDesyncState::Hash(cDesyncState::Build())).c_str());
        if (time >= m_Play.m_Seconds * 1000)
        {
            std::printf("end t=%d winner=%s hash=%s\n", m_Play.m_Seconds, Winner().c_str(),
                        HashText(cDesyncState::Hash(cDesyncState::Build())).c_str());
            m_Ended = true;
            // The state stays as it was hashed while the host serves those still behind.
            GameTimerServer().Pause(TIMER_PAUSE_MENU);
            AwaitTheSessionsEnd();
        }
        std::fflush(stdout);
    }

    /// A client stays in the session after its end, as a player's game stays in the level until he leaves, so that
    /// the host sees nobody go before it has ended the session; the host's silence ends the wait too.
    void AwaitTheSessionsEnd()
    {
        cMPApi& api = cMPApi::Get();
        if (api.IsServer())
            return;
        api.SendChat(std::string_view(&END_BYTE, 1));
        api.SetCallback<MP_SLOT_SERVER_SILENT>([this](bool silent) {
            if (silent && !m_SessionOver)
                m_SessionOver = "silent";
        });
    }

    void ReportTakeOvers(int second)
    {
        for (const cEmpire& empire : AllProducts<cEmpire>())
        {
            if (!empire.IsComputerPlayer() || std::ranges::find(m_Computers, empire.GetID()) != m_Computers.end())
                continue;
            m_Computers.push_back(empire.GetID());
            std::printf("t=%d computer empire=%s\n", second, empire.GetStringID().c_str());
        }
    }

    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        const cClock::time_point end = cClock::now() + limit;
        while (!done())
        {
            if (cClock::now() >= end)
                return false;
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
            MPTimerServer().Refresh();
            StepHandOver();
            if (m_Options.m_DropSilent && m_UI)
                m_UI->AnswerSilentClientBox(std::chrono::seconds(*m_Options.m_DropSilent));
            Os::Sleep(2ms);
        }
        return true;
    }

    sSessionOptions m_Options;
    sSessionPlay m_Play;
    cSessionUI* m_UI = nullptr;
    std::shared_ptr<cSeatTable> m_Seats = std::make_shared<cSeatTable>();
    cMPLevelInfo m_Level;
    std::unique_ptr<cLevelOffer> m_Offer;
    std::unique_ptr<cLevelFetch> m_Fetch;
    bool m_Fetched = false;
    CString m_LevelFile; ///< A client's copy of the host's level.
    bool m_Started = false;
    bool m_Ended = false;
    bool m_DesyncTold = false;
    /// On a client: how its session ended ("closed" by the host, "removed", "left-behind" by a host who went on
    /// without it, or the host is "silent"); null while it lasts.
    const char* m_SessionOver = nullptr;
    std::optional<cClock::time_point> m_HostSilentSince; ///< On a client in play, while its host is reported silent.
    std::set<int> m_EndedClients; ///< On the host: the clients that have said that they played to their end.
    std::string m_Failure;
    int m_OwnEmpire = 0;
    int m_NextReport;
    std::vector<int> m_Computers;                   ///< The empires that the computer leads, by identifier.
    std::mt19937 m_Draws;                           ///< This machine's own: the game's channels must not see them.
    std::map<std::pair<int, int>, int> m_Relations; ///< By the two empires' identifiers: the relation last seen.
};
} // namespace

int PlaySession(const sSessionOptions& options, const sSessionPlay& play)
{
    cNullGraphics graphics;
    cSessionUI ui;
    struct cCurrentUI
    {
        explicit cCurrentUI(cGameUI& current) { SetGameUI(&current); }
        ~cCurrentUI() { SetGameUI(nullptr); }
    };
    const cCurrentUI current(ui);
    StartSimulation();
    int status = EXIT_FAILURE;
    {
        cHeadlessSession session(options, play);
        status = session.Run(ui);
    }
    cGame::Get().ExitGameStart();
    return status;
}
