#include "game/MultiPlayer/Commands/GameControlMessages.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/SyncChecker.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/CommandLookup.h"
#include "game/MultiPlayer/HostNews.h"
#include "game/Script/Script.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr int STATISTICS_OF_THE_LEAVER = 1;
/// The computer's attack modes are watchful, normal and kamikaze.
constexpr int COMPUTER_ATTACKS_NORMALLY = 1;

enum eChatKind
{
    CHAT_OWN_EMPIRE = 0,
    CHAT_ALLIES = 1,
    CHAT_EVERYONE = 2,
    CHAT_PRIVATE = 3,
};

cEmpire* FindEmpireByStringID(const CString& stringID)
{
    for (cEmpire& empire : ProductsNamed<cEmpire>(stringID))
        return &empire;
    return nullptr;
}

/// The computer plays the empire of a player who has left, and occupies what it can.
void HandToComputer(cEmpire& empire)
{
    cAIEmpire* ai = empire.GetAIEmpire();
    if (!ai)
        return;
    const cRace* race = empire.GetRace();
    if (race && IsPlainFileName(race->GetStringID().View()))
        ai->m_ResearchList = cAIEmpire::ResearchListFile(race->GetStringID(), "occupancy");
    ai->m_CompletedResearchPoints = 0;
    ai->SetAttackMode(COMPUTER_ATTACKS_NORMALLY);
    ai->SetMode(cAIEmpire::MODE_OCCUPANCY);
    ai->ReadSuggestions();
    // Nobody watched the production of a person's planets; the computer must hear of it to refill its groups.
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() == &empire)
            ai->WatchPlanetProduction(planet, &empire);
}

cEmpire* GetOwnEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetOwnEmpire() : nullptr;
}
} // namespace

void cTestMessage::Use(Network::cClientNumber)
{
    ProgLog.Write("%d %d", m_Value, AnimTimerServer().m_Time);
}

void cSyncCheck::Read(cMessageReader& reader)
{
    m_Client = reader.Read<int32_t>();
    const std::span<const std::byte> state = reader.ReadBytes(reader.ReadCount(1));
    m_State.assign(state.begin(), state.end());
}

void cSyncCheck::Write(cByteWriter& writer) const
{
    writer.Write(m_Client);
    writer.Write(static_cast<int32_t>(m_State.size()));
    writer.WriteBytes(m_State);
}

void cSyncCheck::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cSyncCheck::Use");
    const cCommandSender from(sender);
    if (!from.Allows(from.IsClient(m_Client), "cSyncCheck"))
        return;
    const cGameSection state(0, m_State);
    cSyncChecker::Get().AddGameInfo(m_State.empty() ? nullptr : &state, m_Client);
}

void cExitGame::Read(cMessageReader& reader)
{
    cFieldReader archive(reader);
    Fields(*this, archive);
    m_Client = static_cast<int8_t>(m_Client & 0xFF);
}

void cExitGame::Use(Network::cClientNumber sender)
{
    const cCommandSender from(sender);
    if (!from.Allows(from.IsClient(m_Client), "cExitGame"))
        return;
    cMPApi& api = cMPApi::Get();
    if (m_Client == api.GetClientState())
        GameUI().OpenStatistics(STATISTICS_OF_THE_LEAVER);
    else if (api.IsServer())
        api.KickClient(static_cast<Network::cClientNumber>(m_Client), Network::KICK_REMOVED,
                       Network::Events::eDeparture::Left);
    else if (m_IsHost)
        HostNews::TellHostHasLeft();
}

void cSetAIControlled::Use(Network::cClientNumber sender)
{
    const CString stringID = CString(m_Empire).MakeUpper();
    cEmpire* empire = FindEmpireByStringID(stringID);
    MultiLog.Write("cSetAIControlled::Use 1");
    const cCommandSender from(sender);
    if (!empire || !from.Allows(from.IsHost(), "cSetAIControlled"))
        return;
    MultiLog.Write("cSetAIControlled::Use");
    empire->SetEmpireState(EMPIRE_STATE_COMPUTER);
    HandToComputer(*empire);
    // By the departure's number; a number of no departure reads as one whose reason is not known.
    static constexpr const char* REASONS[] = {"#iMP_EXIT_LOST#", "#iMP_EXIT2#", "#iMP_EXIT_REMOVED#",
                                              "#iMP_EXIT_GONE#"};
    const size_t reason = std::min(static_cast<size_t>(static_cast<uint32_t>(m_Departure)), std::size(REASONS) - 1);
    GameUI().AddSystemMessage("#iMP_EXIT1# " + empire->GetName() + REASONS[reason], WHITE, "");
    MultiLog.Write("cSetAIControlled::Use 2");
}

void cRemoveMessageInMulti::Use(Network::cClientNumber)
{
    MultiLog.Write("cRemoveMessageInMulti::Use");
    cMessages::Get().OnRemoveMessageInMulti(m_Message);
}

void cInGameChat::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cInGameChat::Use");
    const cCommandSender from(sender);
    const cEmpire* senderEmpire = FindEmpireByStringID(m_Empire);
    if (!from.Allows(from.IsLocal() || (senderEmpire && senderEmpire == from.GetEmpire()), "cInGameChat"))
        return;

    const cEmpire* own = GetOwnEmpire();
    switch (m_Audience)
    {
    case EVERYONE:
        return GameUI().AddChatLine(m_Text, m_Name, CHAT_EVERYONE);
    case ALLIES:
        if (own && senderEmpire && senderEmpire->GetRelation(*own) == RELATION_ALLIANCE)
            GameUI().AddChatLine(m_Text, m_Name, CHAT_ALLIES);
        return;
    case OWN_EMPIRE:
        if (own && StringEqualsNoCase(own->GetStringID(), m_Empire))
            GameUI().AddChatLine(m_Text, m_Name, CHAT_OWN_EMPIRE);
        return;
    default:
        return;
    }
}

void cNetPause::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cNetPause::Use");
    const cCommandSender from(sender);
    const cKp5ClientInfo* record = from.GetRecord();
    if (!from.Allows(from.IsHost() || (record && !record->m_bPauseDenied), "cNetPause"))
        return;
    // Every machine toggles, whatever its star map shows, so that all stop and go on together.
    cGame& game = cGame::Get();
    if (game.m_MenuPaused)
        game.ResumeFromMenu();
    else
        game.PauseForMenu();
}

void cTransferMessage::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cTransferMessage::Use");
    const cCommandSender from(sender);
    // The squads and heroes that go on are the host's choice: a client's toggle would change what every machine
    // carries into the next mission, and its leaving would end the transfer for all.
    if (!from.Allows(from.IsHost(), "cTransferMessage"))
        return;
    // The selection lives in the campaign's holder, where the next level's start reads it; the screens only redraw.
    cGameDataHolder& holder = cGameDataHolder::Get();
    if (m_Action == cGameDataHolder::TRANSFER_SQUAD || m_Action == cGameDataHolder::TRANSFER_HERO)
        holder.ToggleTransferEntry(m_Action, m_Index);
    else if (m_Action == cGameDataHolder::TRANSFER_END)
        holder.ScheduleTransferEnd();
}

void cWinMessage::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cWinMessage::Use");
    const cCommandSender from(sender);
    if (from.Allows(from.IsHost(), "cWinMessage"))
        GameUI().OpenWinScreen(0, 1);
}

void cSetGameSpeed::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cSetGameSpeed::Use");
    const cCommandSender from(sender);
    if (!from.Allows(from.IsHost() && m_Speed >= 1 && m_Speed <= 4, "cSetGameSpeed"))
        return;
    GameTimerServer().m_Speed = m_Speed;
    GameUI().OnGameSpeedChanged(m_Speed);
}

void cForceWin::Use(Network::cClientNumber sender)
{
    cWorld* world = cWorld::GetIfExists();
    // In a network game each machine would announce its own win.
    if (!world || (cGame::Get().IsNetworkSession() && world->m_GameMode == cWorld::GAME_MODE_MULTI))
        return;
    const cCommandSender from(sender);
    if (!from.Allows(from.IsHost(), "cForceWin"))
        return;
    MultiLog.Write("cForceWin::Use");
    world->OnWin("COMMON_TESTWIN");
}

void cScrMessage::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cScrMessage::Use");
    // A peer names a script of the level, never a path.
    if (!IsPlainFileName(m_Script.View()))
    {
        MultiLog.Write("cScrMessage::Use refused the script name %s", m_Script);
        return;
    }
    const cCommandSender from(sender);
    const cWorld* world = cWorld::GetIfExists();
    if (!world || !world->GetMainScript() || !from.Allows(from.IsHost(), "cScrMessage"))
        return;
    world->GetMainScript()->RunScript(m_Script);
}

void cInGameUserChat::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cInGameUserChat::Use");
    const cCommandSender from(sender);
    const cKp5ClientInfo* record = from.GetRecord();
    if (!from.Allows(from.IsLocal() || (record && record->GetName() == m_Name), "cInGameUserChat"))
        return;
    if (m_Recipient == cMPApi::Get().GetClientState())
        GameUI().AddChatLine(m_Text, m_Name, CHAT_PRIVATE);
}

void cEmpireWin::Use(Network::cClientNumber sender)
{
    const cCommandSender from(sender);
    const cEmpire* own = from.GetEmpire();
    if (!from.Allows(from.IsLocal() || (own && own->m_EmpireID == m_Empire), "cEmpireWin"))
        return;
    cWorld* world = cWorld::GetIfExists();
    if (!world)
        return;
    if (cMPApi::Get().IsServer() && world->m_Winners.empty())
        cMPApi::Get().Send(MakeRef<cNetPause>());
    world->m_Winners.push_back(m_Empire);
    GameUI().AddStatisticsWinner(m_Empire);
}
