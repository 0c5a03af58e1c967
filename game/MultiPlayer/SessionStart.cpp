#include "game/MultiPlayer/SessionStart.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Save/SyncChecker.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Players.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace
{
constexpr int EMPIRE_NUMBERS = 8;
constexpr int RESEARCH_LIST_CHANNEL = 16;
constexpr float UNLIMITED_RESEARCH = -1.0F;
constexpr int ATTACK_MODE_KAMIKAZE = 2;

using tOccupied = std::array<bool, EMPIRE_NUMBERS>;

bool IsEmpireNumber(int number)
{
    return number >= 0 && number < EMPIRE_NUMBERS;
}

/// Network players by client number, then the computer players by slot, so that every machine walks them alike.
std::vector<cKp5ClientInfo> SortedPlayers(std::vector<cKp5ClientInfo> players)
{
    const auto key = [](const cKp5ClientInfo& player) {
        const int number = player.GetClientNumber();
        return number >= 0 ? number : INT32_MAX + number;
    };
    std::ranges::stable_sort(players, {}, key);
    return players;
}

int AIPlayerCount(const cKp5ClientInfo& host)
{
    return std::clamp(host.m_nAIPlayerCount, 0, static_cast<int>(cKp5ClientInfo::MAX_AI_PLAYERS));
}

/// The entry at the index, or the last for an index beyond the list; empty for an empty list.
CString Entry(const std::vector<CString>& texts, int index)
{
    if (texts.empty())
        return {};
    return texts[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(texts.size()) - 1))];
}

/// The decimal number at the start of the text; 0 without one.
double LeadingNumber(const CString& text)
{
    double value = 0;
    const std::string& digits = text.Str();
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

bool IsPlayedEmpire(const cEmpire& empire)
{
    return empire.IsRealEmpire() && !empire.m_RandomEmpire;
}

tOccupied MarkOccupied(const std::vector<cKp5ClientInfo>& players, const cKp5ClientInfo& host)
{
    tOccupied occupied{};
    MultiLog.Write("PlayerNum: %d", static_cast<int>(players.size()));
    const auto mark = [&occupied](int empire) {
        if (!IsEmpireNumber(empire))
            return;
        occupied[static_cast<size_t>(empire)] = true;
        MultiLog.Write("Empire: %d", empire);
    };
    for (const cKp5ClientInfo& player : players)
        mark(player.m_nEmpire);
    for (int k = 0; k < AIPlayerCount(host); ++k)
        mark(host.m_anAIEmpire[static_cast<size_t>(k)]);
    return occupied;
}

bool IsOccupied(const tOccupied& occupied, int number)
{
    return IsEmpireNumber(number) && occupied[static_cast<size_t>(number)];
}

CString DrawResearchList()
{
    const std::vector<CString>& lists = cGame::Get().GetWorld()->m_AIResearchList;
    if (lists.empty())
        return "standard";
    return lists[static_cast<size_t>(Random(RESEARCH_LIST_CHANNEL, 0, static_cast<int>(lists.size()) - 1))];
}

/// Planets pass to the ownerless empire; groups and inventions stay; everything else that it owns goes.
void LeaveGame(cEmpire& empire)
{
    empire.SetEmpireState(EMPIRE_STATE_NONE);
    empire.m_OldPlayer = true;
    std::vector<int> owned;
    for (const cOwnedEntity& entity : AllProducts<cOwnedEntity>())
        if (entity.GetOwner() == &empire)
            owned.push_back(entity.GetID());
    for (const int id : owned)
    {
        // An earlier one may have taken this one with it.
        cOwnedEntity* entity = FindProductByID<cOwnedEntity>(id);
        if (!entity || entity->GetOwner() != &empire || KindCast<cGroup>(entity) || KindCast<cInvention>(entity))
            continue;
        if (KindCast<cPlanet>(entity))
            entity->SetOwner(cEmpire::GetOwnerlessEmpire());
        else
            entity->DeleteSelf();
    }
}

void ScaleMinerals(int abundance)
{
    MultiLog.Write("Mineral Abundance %d", abundance);
    const float factor = abundance == 0 ? 0.5F : abundance == 2 ? 2.0F : 1.0F;
    for (cMineableAsteroid& asteroid : AllProducts<cMineableAsteroid>())
        asteroid.m_Capacity *= factor;
}

void SetResearchLimit(cEmpire& empire, const CString& limit)
{
    cGameDataHolder& holder = cGameDataHolder::Get();
    if (!limit.IsEmpty() && limit.Str().front() >= '0' && limit.Str().front() <= '9')
    {
        const double points = LeadingNumber(limit);
        empire.m_ResearchPoints = static_cast<float>(points);
        int whole = 0;
        std::from_chars(limit.Str().data(), limit.Str().data() + limit.Str().size(), whole);
        holder.m_ResearchLimit = whole;
        MultiLog.Write("RP limit %f", points);
        return;
    }
    empire.m_ResearchPoints = UNLIMITED_RESEARCH;
    holder.m_ResearchLimit = -1;
    MultiLog.Write("RP limit Infinite");
}

void EquipPlayedEmpire(cEmpire& empire, const cSessionSettings& settings)
{
    const cKp5ClientInfo& host = settings.m_Host;
    const CString money = Entry(settings.m_StartingMoneyTexts, host.m_nStartingMoney);
    if (!money.IsEmpty())
    {
        empire.m_Money = static_cast<float>(LeadingNumber(money));
        empire.GetStatistics().AddIncome(cEmpireStatistics::INCOME_OTHER, empire.m_Money);
        MultiLog.Write("Money %f", static_cast<double>(empire.m_Money));
    }
    // A setup that offers no list of limits sets none: the empires research as far as their money takes them.
    SetResearchLimit(empire, settings.m_ResearchLimitTexts.empty()
                                 ? CString()
                                 : Entry(settings.m_ResearchLimitTexts, host.m_nResearchPointLimit));
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.m_ResearchSpeed = host.m_nResearchTime;
    holder.m_RandomHeroes = host.m_nRandomHeroes == 0;
    ScaleMinerals(host.m_nMineralAbundance);
    if (cAIEmpire* ai = empire.GetAIEmpire())
        ai->m_CompletedResearchPoints = cGameParameters::Get().TechnicalLevels[host.m_nTechnicalLevel];
    MultiLog.Write("Technical Level %d", host.m_nTechnicalLevel);
}

void SetUpEmpires(const cSessionSettings& settings, const tOccupied& occupied)
{
    for (cEmpire* empire : AllProducts<cEmpire>().Collect())
    {
        if (empire->m_RandomEmpire)
        {
            empire->SetEmpireState(EMPIRE_STATE_COMPUTER);
            continue;
        }
        if (!empire->IsRealEmpire())
            continue;
        const int number = SessionEmpireNumber(empire->GetStringID());
        MultiLog.Write("%s %d", empire->GetStringID(), number);
        const CString list = DrawResearchList();
        MultiLog.Write("AI List: %s", list);
        const cRace* race = empire->GetRace();
        if (cAIEmpire* ai = empire->GetAIEmpire(); ai && race)
            ai->m_ResearchList = cAIEmpire::ResearchListFile(race->GetStringID(), list);
        if (IsOccupied(occupied, number))
            EquipPlayedEmpire(*empire, settings);
        else
            LeaveGame(*empire);
    }
}

const cKp5ClientInfo* FindPlayerByEmpire(const std::vector<cKp5ClientInfo>& players, int number)
{
    const auto found = std::ranges::find(players, number, &cKp5ClientInfo::m_nEmpire);
    return found == players.end() ? nullptr : &*found;
}

/// The players of a team are allies, and at war with everybody else.
void SetRelations(const std::vector<cKp5ClientInfo>& players, const tOccupied& occupied)
{
    const std::vector<cEmpire*> empires = AllProducts<cEmpire>().Collect();
    for (cEmpire* a : empires)
    {
        const int numberA = SessionEmpireNumber(a->GetStringID());
        if (!IsPlayedEmpire(*a) || !IsOccupied(occupied, numberA))
            continue;
        const cKp5ClientInfo* playerA = FindPlayerByEmpire(players, numberA);
        if (!playerA)
            continue;
        // The empire's pages, heads and messages show a person's name as he typed it.
        a->GetStatistics().m_PlayerName = cPlayers::ShownName(*playerA);
        for (cEmpire* b : empires)
        {
            const cKp5ClientInfo* playerB =
                IsPlayedEmpire(*b) ? FindPlayerByEmpire(players, SessionEmpireNumber(b->GetStringID())) : nullptr;
            if (!playerB)
                continue;
            const int relation = playerA->m_nTeam == playerB->m_nTeam ? RELATION_ALLIANCE : RELATION_WAR;
            a->SetRelation(*b, relation, false);
            a->SetWantedRelation(*b, relation, false);
            b->SetWantedRelation(*a, relation, false);
        }
    }
}

void HandToComputer(const cKp5ClientInfo& host)
{
    for (cEmpire& empire : AllProducts<cEmpire>())
    {
        if (!IsPlayedEmpire(empire))
            continue;
        const int number = SessionEmpireNumber(empire.GetStringID());
        for (int k = 0; k < AIPlayerCount(host); ++k)
        {
            if (host.m_anAIEmpire[static_cast<size_t>(k)] != number)
                continue;
            empire.SetEmpireState(EMPIRE_STATE_COMPUTER);
            MultiLog.Write("AI Diff Level %d", host.m_nDifficulty);
            if (cAIEmpire* ai = empire.GetAIEmpire())
                ai->SetAttackMode(ATTACK_MODE_KAMIKAZE);
        }
    }
}

void ApplyDifficultyToResearch()
{
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (empire.m_ResearchPoints != UNLIMITED_RESEARCH)
            empire.m_ResearchPoints *= empire.m_DifficultyRP;
}

void WriteStartBanner()
{
    const CString rule(std::string(75, '-'));
    MultiLog.WriteLine(rule);
    MultiLog.WriteLine("----------------------------- Session Started -----------------------------");
    MultiLog.WriteLine(rule);
}
} // namespace

int SessionEmpireNumber(const CString& stringID)
{
    if (stringID.IsEmpty())
        return -1;
    const char last = stringID.Str().back();
    return last >= '1' && last <= '8' ? last - '1' : -1;
}

void StartSession(const cSessionSettings& settings)
{
    // Before anything changes, so that a bad record leaves the running level alone.
    if (!IsEmpireNumber(settings.m_OwnEmpire))
        throw cException(
            CStringFormat("This machine's empire %d is none of the eight of a session", settings.m_OwnEmpire));
    // What an earlier game of this run found of parted machines is none of this one's. A checker made later deletes
    // the logs as it starts.
    if (cSyncChecker* checker = cSyncChecker::GetIfExists())
        checker->DeleteLogs();
    const cKp5ClientInfo& host = settings.m_Host;
    const std::vector<cKp5ClientInfo> players = SortedPlayers(settings.m_Players);
    // A new game: nothing of an earlier one, its game time included, goes on. The setup's own choices stay.
    cGameDataHolder::Get().Reset();
    cGame& game = cGame::Get();
    cRandom::Get().Seed(host.m_nSeed);
    cProductHolder::Get().GetSequenceCounters().fill(0);

    const CString ownEmpire = "Empire" + ToString(settings.m_OwnEmpire + 1);
    const int aiLevel = host.m_nAILevel >= 0 && host.m_nAILevel <= 2 ? host.m_nAILevel : 0;
    MultiLog.Write("AI Level: %d", aiLevel);
    game.StartLevel(settings.m_LevelFile, cWorld::GAME_MODE_MULTI, settings.m_SinglePlayer, aiLevel, ownEmpire);
    WriteStartBanner();

    const tOccupied occupied = MarkOccupied(players, host);
    SetUpEmpires(settings, occupied);
    game.GetWorld()->m_TechnicalLevel = host.m_nTechnicalLevel;
    game.StartWorld();
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.RestoreCarriedUnits();
    game.StartPlay();
    holder.RestoreCarriedInventions();

    MultiLog.Write("AI Diff Level %d", host.m_nDifficulty);
    holder.m_RandomEvents = host.m_nRandomEvents;
    MultiLog.Write("Random Events %d", host.m_nRandomEvents);
    holder.m_PauseMode = host.m_nPauseMode;
    MultiLog.Write("Pause Mode %d", host.m_nPauseMode);
    SetRelations(players, occupied);
    HandToComputer(host);
    ApplyDifficultyToResearch();
}

bool GetHostInfo(const cMPApi& front, cKp5ClientInfo& host)
{
    // The records come in another order on every machine: of several marked ones, the lowest client number wins.
    std::optional<cKp5ClientInfo> marked;
    std::optional<cKp5ClientInfo> last;
    cKp5ClientInfo record;
    for (int index = 0; index < front.GetNetPlayerCount(); ++index)
    {
        if (!front.GetClientInfoByIndex(index, record))
            continue;
        last = record;
        if (record.m_bHost && (!marked || record.GetClientNumber() < marked->GetClientNumber()))
            marked = record;
    }
    if (marked || last)
        host = marked ? *marked : *last;
    return marked || last;
}

cSessionSettings CollectSessionSettings(const cMPApi& front, const cPlayers& players)
{
    cSessionSettings settings;
    GetHostInfo(front, settings.m_Host);
    cKp5ClientInfo own;
    if (front.GetOwnClientInfo(own))
        settings.m_OwnEmpire = own.m_nEmpire;
    cKp5ClientInfo record;
    for (int index = 0; index < players.GetPlayerCount(); ++index)
        if (players.GetPlayerInfo(index, record))
            settings.m_Players.push_back(record);
    return settings;
}
