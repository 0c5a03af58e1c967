#include "game/GameLogic/GameDataHolder.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Trader.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Campaign/InventionHolder.h"
#include "game/GameLogic/Campaign/SystemSlot.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Pod.h"

#include <algorithm>
#include <utility>

namespace
{
/// How far around the start position a carried group looks for room.
constexpr float CARRIED_GROUP_ROOM = 400.0F;
constexpr uint32_t WHITE = 0xFFFFFFFF;

/// What a level end takes along: groups that can travel. Bases, deployed groups and traders stay, and so does a group
/// that its level holds in place, as a world's orbital defence: it would arrive free to move, since the record keeps
/// no stranding, and under the identifier of the next level's own defence, whose stranding would then hold it. A group
/// that is only frozen for a scene of the star map goes along.
bool IsCarriedAtLevelEnd(const cGroup& group)
{
    const cShip* first = group.GetFirstShip();
    const bool heldInPlace = group.m_Stranded && !group.m_Freezed;
    return first && !group.m_MineBase && !group.m_MilitaryBase && !group.m_Deployed && !heldInPlace &&
           !first->IsKindOf<cTrader>();
}

bool IsKnownInvention(const cInvention& invention)
{
    return invention.m_State == INVENTION_RESEARCHED || invention.m_State == INVENTION_UNDER_RESEARCH;
}
} // namespace

cGameDataHolder::cGameDataHolder()
{
    // A holder made to try a section out leaves the settings with the program's.
    if (cOptions& options = cOptions::Get(); !options.m_Campaign)
        options.m_Campaign = this;
}

cGameDataHolder::~cGameDataHolder()
{
    if (cOptions* options = cOptions::GetIfExists(); options && options->m_Campaign == this)
        options->m_Campaign = nullptr;
}

cCampaignOptions cGameDataHolder::GetOptions() const
{
    return {.Difficulty = m_Difficulty, .RandomEventProbability = m_RandomEvents};
}

void cGameDataHolder::SetOptions(const cCampaignOptions& options)
{
    if (!cGame::IsSinglePlayer())
        return;
    SetDifficulty(options.Difficulty);
    m_RandomEvents = options.RandomEventProbability;
}

void cGameDataHolder::Reset()
{
    m_SelectedCampaign = CAMPAIGN_EARTH;
    m_Difficulty = 0;
    m_LevelName.Empty();
    m_NextLevelName.Empty();
    m_WinAutomaticly = false;
    m_LoseAutomaticly = true;
    m_TransferNeededToSave = false;
    m_TransferNeededToSelect = false;
    m_TransferSquadsNr = 0;
    m_TransferHeroesNr = 0;
    m_AIControllOff = false;
    m_CarriedResearchPoints = 0;
    m_ResearchLimit = 0;
    m_PlayerSolarSystem.Empty();
    m_PlayerStartPos = {0, 0, 0};
    ClearCarriedUnits();
    m_SavedVariables.clear();
    m_ReservedTexts.clear();
    m_GameMode = 2;
    m_CarriedInventions.clear();
    m_Slots.clear();
    m_PauseMode = 0;
    m_CampaignTime = 0;
    m_HelpChapters[HELP_SPYING] = false;
    m_HelpChapters[HELP_PRODUCTION] = m_HelpChapters[HELP_RESEARCH] = true;
}

void cGameDataHolder::ClearCarriedUnits()
{
    m_CarriedGroups.clear();
    m_CarriedHeroes.clear();
}

void cGameDataHolder::SetDifficulty(int difficulty)
{
    if (m_Difficulty == difficulty)
        return;
    m_Difficulty = difficulty;
    if (!cWorld::GetIfExists())
        return;
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsAlive())
            empire.ApplyDifficulty();
    for (cShip& ship : AllProducts<cShip>())
        if (ship.IsAlive())
            for (const tProductPtr<cPod>& pod : ship.GetPods())
                if (pod)
                    pod->UpdateFromInvention();
}

void cGameDataHolder::StoreLevelEnd()
{
    ClearCarriedUnits();
    const cWorld& world = cWorld::Get();
    // Without an own empire nothing is the player's to carry, and the research points stay as they were.
    if (const cEmpire* own = world.GetOwnEmpire())
    {
        for (const cGroup& group : AllProducts<cGroup>())
            if (group.GetOwner() == own && group.IsAlive() && IsCarriedAtLevelEnd(group))
                m_CarriedGroups.push_back(SaveGroup(group));
        for (const cHero& hero : AllProducts<cHero>())
            if (hero.GetOwner() == own && hero.IsAlive() && hero.m_AssignMode != HERO_POOL)
                m_CarriedHeroes.push_back(std::make_unique<cHeroHolder>(hero));
        m_CarriedResearchPoints = FloatToInt(own->m_ResearchPoints);
    }
    StoreCarriedInventions();
    m_GameMode = world.m_GameMode;
}

void cGameDataHolder::StoreCarriedInventions()
{
    // The empires of this level give their research anew; those that it lacks keep what an earlier level stored.
    std::erase_if(m_CarriedInventions, [](const std::unique_ptr<cInventionHolder>& record) {
        return FindProductByStringID<cEmpire>(record->m_OwnerStringID) != nullptr;
    });
    for (const cInvention& invention : AllProducts<cInvention>())
        if (invention.IsAlive() && IsKnownInvention(invention))
            m_CarriedInventions.push_back(std::make_unique<cInventionHolder>(invention));
}

CString cGameDataHolder::LevelFileOf(const CString& name)
{
    return "game_inf/Levels/" + name + "/level.inf";
}

bool cGameDataHolder::IsPlayableLevelName(const CString& name)
{
    const std::string_view text = name.View();
    const bool plain = !text.empty() && text.front() != '.' && std::ranges::none_of(text, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':';
    });
    return plain && FileExists(LevelFileOf(name));
}

int cGameDataHolder::CountTransferEntries(int kind) const
{
    if (kind == TRANSFER_SQUAD)
        return static_cast<int>(m_CarriedGroups.size());
    if (kind == TRANSFER_HERO)
        return static_cast<int>(std::ranges::count(m_CarriedHeroes, false, &cHeroHolder::m_MainHero));
    return 0;
}

int cGameDataHolder::CountSelected(int kind) const
{
    if (kind == TRANSFER_SQUAD)
        return static_cast<int>(std::ranges::count(m_CarriedGroups, true, &cGroupHolder::m_Selected));
    if (kind == TRANSFER_HERO)
        return static_cast<int>(std::ranges::count_if(
            m_CarriedHeroes, [](const auto& hero) { return hero->m_Selected && !hero->m_MainHero; }));
    return 0;
}

bool cGameDataHolder::ToggleTransferEntry(int kind, int index)
{
    if (!m_TransferShown || index < 0 || index >= CountTransferEntries(kind))
        return false;
    bool* selected = nullptr;
    if (kind == TRANSFER_SQUAD)
        selected = &m_CarriedGroups[static_cast<size_t>(index)]->m_Selected;
    else
        for (const std::unique_ptr<cHeroHolder>& hero : m_CarriedHeroes)
            if (!hero->m_MainHero && index-- == 0)
                selected = &hero->m_Selected;
    const int limit = kind == TRANSFER_SQUAD ? m_TransferSquadsNr : m_TransferHeroesNr;
    if (!*selected && CountSelected(kind) >= limit)
        return false;
    *selected = !*selected;
    return true;
}

bool cGameDataHolder::MayEndTransfer() const
{
    const auto met = [&](int kind, int limit) {
        const int selected = CountSelected(kind);
        return selected == limit || selected == CountTransferEntries(kind);
    };
    return met(TRANSFER_SQUAD, m_TransferSquadsNr) && met(TRANSFER_HERO, m_TransferHeroesNr);
}

void cGameDataHolder::ScheduleTransferEnd()
{
    if (!m_TransferShown || std::exchange(m_TransferEndScheduled, true))
        return;
    cGame& game = cGame::Get();
    // Without a room level under the transfer nothing ticks, and the end comes at once. With one, a game of one
    // player ends it at the game's exit check, outside any object's tick. A network session waits for the game clock:
    // the exit check also runs on the real-time clock, at a moment of each machine's own, and a machine that started
    // the next level a frame before the others would use their next commands at another moment of its game.
    if (!cWorld::GetIfExists())
        game.FinishTransfer();
    else if (game.IsNetworkSession())
        game.ScheduleTransferEndTick();
    else
        game.SetExitGameNeed(cGame::EXIT_TRANSFER_END, false);
}

void cGameDataHolder::StartNextLevel()
{
    cGame& game = cGame::Get();
    m_TransferShown = false;
    m_TransferEndScheduled = false;
    game.StartLevel(LevelFileOf(m_NextLevelName), m_GameMode, game.m_SinglePlayer, m_Difficulty, "");
    game.StartWorld();
    game.m_LevelInPlay = true;
    RestoreCarriedUnits();
    game.StartPlay();
    RestoreCarriedInventions();
}

void cGameDataHolder::RestartLevel()
{
    cGame& game = cGame::Get();
    const cWorld& world = cWorld::Get();
    const CString levelFile = world.m_ScenarioFileName;
    const int gameMode = world.m_SingleLevel ? cWorld::GAME_MODE_MULTI : m_GameMode;
    game.StartLevel(levelFile, gameMode, game.m_SinglePlayer, m_Difficulty, "");
    game.StartWorld();
    game.m_LevelInPlay = true;
    RestoreCarriedUnits();
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsAlive())
        {
            empire.m_StartResearchPoints = 0;
            empire.m_StartResearchPointsAdd = 0;
        }
    game.StartPlay();
    RestoreCarriedInventions();
}

void cGameDataHolder::RestoreCarriedUnits()
{
    if (cSolarSystem* system = FindProductByStringID<cSolarSystem>(m_PlayerSolarSystem))
        for (const std::unique_ptr<cGroupHolder>& group : m_CarriedGroups)
            if (group->m_Selected)
            {
                const tVec3<float> place = system->SearchFreeSpace(m_PlayerStartPos, CARRIED_GROUP_ROOM, nullptr);
                group->CreateAtLevelStart(*system, place);
            }
    for (const std::unique_ptr<cHeroHolder>& hero : m_CarriedHeroes)
        if (hero->m_Selected || hero->m_MainHero)
            hero->Restore();
}

void cGameDataHolder::RestoreCarriedInventions()
{
    for (const std::unique_ptr<cInventionHolder>& invention : m_CarriedInventions)
        invention->Restore();
}

void cGameDataHolder::AddCarriedGroup(const cGroup& group)
{
    if (group.GetShipCount() > 0 && !group.m_MilitaryBase && !group.m_Deployed)
        m_CarriedGroups.push_back(SaveGroup(group));
}

void cGameDataHolder::AddCarriedHero(const cHero& hero)
{
    if (hero.m_AssignMode != HERO_POOL)
        m_CarriedHeroes.push_back(std::make_unique<cHeroHolder>(hero));
}

std::unique_ptr<cGameDataHolder::cGroupHolder> cGameDataHolder::SaveGroup(const cGroup& group)
{
    ScriptRunLog.Write("Save Group Start");
    auto record = std::make_unique<cGroupHolder>(group);
    ScriptRunLog.Write("ID %s", record->m_StringID);
    ScriptRunLog.Write("Name %s", record->m_Name);
    ScriptRunLog.Write("OwnerID %s", record->m_OwnerStringID);
    if (record->m_MineBase)
        ScriptRunLog.Write("MineBase  MineID %s", record->m_MineID);
    ScriptRunLog.Write("Save Group End");
    return record;
}

void cGameDataHolder::SetNextLevelName(const CString& name, std::string_view source)
{
    if (name.IsEmpty() || IsPlainFileName(name.View()))
    {
        m_NextLevelName = name;
        return;
    }
    ScriptLog.Write("The next level \"%s\" of %s is not a directory of game_inf/Levels; there is no next level", name,
                    CString(source));
    m_NextLevelName.Empty();
}

cGameDataHolder::cScriptVariable& cGameDataHolder::AddSavedVariable(const cScriptVariable& variable)
{
    return m_SavedVariables.emplace_back(variable);
}

int cGameDataHolder::GetNextFreeSlotNumber() const
{
    int highest = 0;
    for (const std::unique_ptr<cSystemSlot>& slot : m_Slots)
        highest = std::max(highest, slot->m_Number);
    return highest + 1;
}

cGameDataHolder::cSystemSlot* cGameDataHolder::FindSlot(int number) const
{
    const auto found = std::ranges::find(m_Slots, number, &cSystemSlot::m_Number);
    return found == m_Slots.end() ? nullptr : found->get();
}

cGameDataHolder::cSystemSlot& cGameDataHolder::TakeSlot(int number)
{
    if (cSystemSlot* slot = FindSlot(number))
        return *slot;
    return *m_Slots.emplace_back(std::make_unique<cSystemSlot>(number));
}

size_t cGameDataHolder::SaveSystemToSlot(int slot, const CString& systemName)
{
    ScriptRunLog.Write("Save to Start Slot %i System: %s ", slot, systemName);
    const size_t walked = TakeSlot(slot).Build(systemName);
    ScriptRunLog.Write("Save to End Slot %i System: %s ", slot, systemName);
    return walked;
}

void cGameDataHolder::LoadSystemFromSlot(int slot, const CString& systemName, bool start)
{
    cSystemSlot* found = FindSlot(slot);
    if (!found)
    {
        GameUI().AddSystemMessage(CStringFormat("Nem talaltam %i Slot-ot", slot), WHITE, "");
        return;
    }
    ScriptRunLog.Write("Loading Slot: %i", slot);
    found->Restore(systemName, start);
    ScriptRunLog.Write("Loading Slot: %i End", slot);
}
