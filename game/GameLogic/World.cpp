#include "game/GameLogic/World.h"
#include "game/GameLogic/ViewModes.h"

#include "game/AI/AIManager.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/EffectSystem.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/InventionAreaCache.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/WorldScriptHost.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Players.h"
#include "game/Script/Script.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <array>

namespace
{
cWorld* currentWorld = nullptr;

constexpr const char* PROFILE_GROUP = "WorldGame";
constexpr const char* START_PROFILE_GROUP = "Start2";
constexpr const char* DEMO_LEVEL = "game_inf/levels/level demo/level.inf";

/// Draws the loading screen when its value changes within one phase of the level's creation.
class cProgress
{
public:
    void Show(int percent)
    {
        if (percent == m_Last)
            return;
        m_Last = percent;
        GameUI().DrawLoadingScreen(percent);
    }

    /// base + span * index / count, truncated.
    void Show(int base, int span, size_t index, size_t count)
    {
        Show(base + FloatToInt(static_cast<float>(span) * static_cast<float>(index) / static_cast<float>(count)));
    }

private:
    int m_Last = -1;
};

const cIASection& RequireLevelSection(const cIASection& root, std::string_view name)
{
    return root.RequireSection(name);
}

/// A flag of a level description: the number truncated, not 0.
bool ReadFlag(const cIAItem& item)
{
    return FloatToInt(item.GetFloat()) != 0;
}

/// Groups and ships paint nothing into the ambient grid.
bool IsGroupOrShip(const cSpaceEntity& entity)
{
    return KindCast<cGroup>(&entity) || KindCast<cShip>(&entity);
}

template <class T> T& CreateObject(const cIASection& section)
{
    tProductPtr<> product = cFactory::Get().CreateFromSection(section);
    T* object = KindCast<T>(product.get());
    if (!object)
        throw cFileException(section.GetFileName(),
                             CStringFormat("The type of '%s' is of the wrong class for its place", section.GetName()));
    product.release();
    return *object;
}
} // namespace

cWorld::cWorld()
{
    cGame::Get();
    currentWorld = this;
    // The effects look entities, the shown scene and its camera up here: a 3D sound is heard from that camera.
    cEffectSystem::Get().m_World = this;
    cEmpire::ResetOwnerlessEmpire();
    m_ScriptHost = std::make_unique<cWorldScriptHost>(*this);
    m_Script = std::make_unique<CScript>(*m_ScriptHost);
    AssignNewID();
    GameUI().ResetStarmapLevelFlags();
}

cWorld::~cWorld()
{
    m_Destroying = true;
    cGameUI& ui = GameUI();
    ui.StopCameraFlight();
    if (cGame* game = cGame::GetIfExists())
    {
        game->ResumeFromMenu();
        if (cGame::IsSinglePlayer())
            game->Freeze();
    }
    ui.DeactivateScreen(GAME_SCREEN_VIEWPORT);
    ui.DeactivateScreen(GAME_SCREEN_STARMAP);
    GameTimerServer().RemoveAll(this);
    AnimTimerServer().RemoveAll(this);
    DestroyEntities();
    DestroyLeftProductionItems();
    m_Script.reset();
    if (cHeroSkillServer* skills = cHeroSkillServer::GetIfExists())
        skills->Clear();
    cProductHolder::Get().Pack();
    ui.SendEventToScreens(WORLD_DESTROYED_SCREEN_EVENT);
    cMessages::Get().Reset();
    ui.SetMusicLevelOverride(-1);
    ui.ShowMouseCursor(true);
    if (currentWorld == this)
        currentWorld = nullptr;
    if (cEffectSystem::Get().m_World == this)
        cEffectSystem::Get().m_World = nullptr;
    m_Destroying = false;
}

void cWorld::DestroyEntities()
{
    // Heroes go first, and let go of the planets and groups that they lead. What stands in space goes next: a group,
    // a ship or a planet that goes still books its experience, statistics and inventions with its empire, which goes
    // after it. Solar systems go last: the entities in them still reach their scenes while they go.
    std::array<std::vector<int>, 4> waves;
    for (const cEntity& entity : AllProducts<cEntity>())
    {
        const size_t wave = KindCast<cHero>(&entity)          ? 0
                            : KindCast<cSolarSystem>(&entity) ? 3
                            : KindCast<cSpaceEntity>(&entity) ? 1
                                                              : 2;
        waves[wave].push_back(entity.GetID());
    }
    const size_t count = waves[0].size() + waves[1].size() + waves[2].size() + waves[3].size();
    size_t destroyed = 0;
    cProgress progress;
    for (const std::vector<int>& wave : waves)
        for (const int id : wave)
        {
            // An entity may take others with it, so each is looked up again by its identifier before it goes.
            if (cEntity* entity = KindCast<cEntity>(cProductHolder::Get().Search(id)))
                entity->DeleteSelf();
            progress.Show(0, 40, ++destroyed, count);
        }
    m_SolarSystems.clear();
    m_Empires.clear();
    m_Races.clear();
    m_PlanetTypes.clear();
}

void cWorld::DestroyLeftProductionItems()
{
    // Planets and empires free the items of their queues; one that is still filed belongs to nobody now.
    std::vector<int> ids;
    for (const cProductionItem& item : AllProducts<cProductionItem>())
        ids.push_back(item.GetID());
    for (const int id : ids)
        if (cProductionItem* item = FindProductByID<cProductionItem>(id))
            item->DeleteSelf();
}

cWorld& cWorld::Get()
{
    if (!currentWorld)
        throw cException("No level is running");
    return *currentWorld;
}

cWorld* cWorld::GetIfExists()
{
    return currentWorld;
}

cEmpire* cWorld::GetOwnEmpire() const
{
    if (m_OwnEmpireID < 0 || static_cast<size_t>(m_OwnEmpireID) >= m_Empires.size())
        return nullptr;
    return m_Empires[static_cast<size_t>(m_OwnEmpireID)];
}

cSolarSystem* cWorld::GetActiveSolarSystem() const
{
    if (m_ActSolarSystemID < 0 || static_cast<size_t>(m_ActSolarSystemID) >= m_SolarSystems.size())
        return nullptr;
    return m_SolarSystems[static_cast<size_t>(m_ActSolarSystemID)];
}

void cWorld::Start()
{
    GameTimerServer().m_Speed = 1;
    cGame::Get().Unfreeze();
    GameTimerServer().Reset();
    cGame::Get().Freeze();
}

void cWorld::StartTimers()
{
    GameTimerServer().m_Speed = 1;
    cGame::Get().Unfreeze();
    RegisterTimers();
}

void cWorld::RegisterTimers()
{
    GameTimerServer().Add(MakeCallback<&cWorld::Refresh>(this), CHANNEL_GAME_1HZ);
    AnimTimerServer().Add(MakeCallback<&cWorld::RefreshGfx>(this), CHANNEL_GAME_1HZ);
}

int cWorld::Refresh()
{
    PROFILE_SCOPE(PROFILE_GROUP, "Refresh", false);
    const float step = GameTimerServer().GetFrameTime();
    ++m_TimeFrame;
    if (m_GameMode != GAME_MODE_DEMO)
    {
        m_TimePassed += step;
        cGameDataHolder::Get().m_CampaignTime += step;
        if (m_TimeFrame == 2)
            GameUI().RefreshStarmapPanels();
    }
    switch (CheckWinLose())
    {
    case WIN_LOSE_WON:
        OnWin("ING_11");
        break;
    case WIN_LOSE_LOST:
        OnLose("ING_10");
        break;
    default:
        break;
    }
    return TIMER_KEEP;
}

int cWorld::RefreshGfx()
{
    ++m_TimeFrameGfx;
    m_TimePassedGfx += AnimTimerServer().GetFrameTime();
    return TIMER_KEEP;
}

cEffectTarget* cWorld::FindLiveEntity(const CString& name)
{
    for (cSpaceEntity& entity : ProductsNamed<cSpaceEntity>(name))
        if (entity.IsAlive())
            return &entity;
    return nullptr;
}

cScene* cWorld::ActiveScene()
{
    const cSolarSystem* system = GetActiveSolarSystem();
    return system ? system->GetScene() : nullptr;
}

cCamera* cWorld::ActiveCamera()
{
    const cScene* scene = ActiveScene();
    return scene ? scene->GetCamera() : nullptr;
}

bool cWorld::HasMissionScript() const
{
    // Without a "Script" key the name is the level's directory alone.
    return m_Script && !m_ScriptFileName.IsEmpty() && !m_ScriptFileName.EndsWith("\\") &&
           !m_ScriptFileName.EndsWith("/");
}

CString cWorld::GetGridFileName(const CString& scenarioFileName, const CString& solarSystemID)
{
    if (!IsPlainFileName(solarSystemID.View()))
        return {};
    const int slash = static_cast<int>(scenarioFileName.View().find_last_of("/\\"));
    const CString directory = slash < 0 ? CString() : scenarioFileName.Left(slash);
    return directory + "/" + solarSystemID + ".grd";
}

void cWorld::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("ScenarioFileName", &cWorld::m_ScenarioFileName);
    members.AddMember("ScriptFileName", &cWorld::m_ScriptFileName);
    members.AddMember("LevelNr", &cWorld::m_LevelNr);
    members.AddMember("MainHeroRank", &cWorld::m_MainHeroRank);
    members.AddMember("GameMode", &cWorld::m_GameMode);
    members.AddMember("OwnEmpireID", &cWorld::m_OwnEmpireID);
    members.AddMember("OwnEmpireName", &cWorld::m_OwnEmpireName);
    members.AddMember("ScenarioInfName", &cWorld::m_ScenarioInfName);
    members.AddMember("ForceGameStatus", &cWorld::m_ForceGameStatus);
    members.AddMember("FirstWinLoose", &cWorld::m_FirstWinLoose);
    members.AddMember("SolarSystems", &cWorld::m_SolarSystems);
    members.AddMember("Empires", &cWorld::m_Empires);
    members.AddMember("Races", &cWorld::m_Races);
    members.AddMember("PlanetTypes", &cWorld::m_PlanetTypes);
    members.AddMember("ActSolarSystemID", &cWorld::m_ActSolarSystemID);
    members.AddMember("TimeFrame", &cWorld::m_TimeFrame);
    members.AddMember("TimePassed", &cWorld::m_TimePassed);
    members.AddMember("TimeFrameGfx", &cWorld::m_TimeFrameGfx);
    members.AddMember("TimePassedGfx", &cWorld::m_TimePassedGfx);
    members.AddMember("TechnicalLevel", &cWorld::m_TechnicalLevel);
    members.AddMember("FMV", &cWorld::m_FMV);
    members.AddMember("AnimMode", &cWorld::m_AnimMode);
}

void cWorld::SetOwnEmpire(const cEmpire* empire)
{
    m_OwnEmpireID = empire ? static_cast<int>(std::ranges::find(m_Empires, empire) - m_Empires.begin()) : -1;
    if (static_cast<size_t>(m_OwnEmpireID) >= m_Empires.size())
        m_OwnEmpireID = -1;
}

void cWorld::SetActiveSolarSystem(int index)
{
    m_ActSolarSystemID = index;
    const cSolarSystem* system = GetActiveSolarSystem();
    m_ActiveCamera = system ? system->GetCameraEntity() : nullptr;
    GameUI().SetViewportScene(ActiveScene());
}

void cWorld::Startup()
{
    cProduct::Startup();
    if (m_GameMode == GAME_MODE_MULTI)
        m_GameMode = GAME_MODE_CAMPAIGN;
    SetActiveSolarSystem(m_ActSolarSystemID);
    // The simulation's half of the mode came with the save; the star map only shows it.
    if (m_AnimMode)
        GameUI().SetStarmapAnimMode(1, 0);
}

cCameraEntity* cWorld::GetActiveCamera() const
{
    return KindCast<cCameraEntity>(m_ActiveCamera);
}

bool cWorld::IsAnyInAnimMode()
{
    const cWorld* world = GetIfExists();
    return world && world->m_AnimMode;
}

void cWorld::SetAnimMode(bool on, bool keepZoomOut)
{
    if (on == m_AnimMode)
        return;
    m_AnimMode = on;
    if (on)
    {
        GameTimerServer().m_Speed = 1;
        GameUI().OnGameSpeedChanged(1);
        cMessages::Get().OnAnimModeStart();
    }
    else
    {
        cMessages::Get().OnAnimModeEnd();
        for (cGroup& group : AllProducts<cGroup>())
            if (group.IsAlive())
                group.m_ForceVisible = false;
    }
    GameUI().SetStarmapAnimMode(on ? 1 : 0, keepZoomOut ? 1 : 0);
}

void cWorld::AnalyseLevel(const CString& levelFile, const CString& ownEmpireName, int gameMode)
{
    m_OwnEmpireName = ownEmpireName;
    m_ScenarioFileName = levelFile;
    m_GameMode = gameMode;
    cGameDataHolder& holder = cGameDataHolder::Get();
    const bool editorShown = ViewModes().m_EditorShown;
    m_SingleLevel = m_GameMode != GAME_MODE_CAMPAIGN || editorShown;
    if (m_SingleLevel && m_GameMode != GAME_MODE_DEMO)
    {
        const int selected = cGameParameters::Get().SelectedCampaign;
        if (selected >= 0 && selected <= 2)
            holder.m_SelectedCampaign = selected;
    }
    if (m_GameMode == GAME_MODE_MULTI && holder.m_SelectedCampaign != cGameDataHolder::CAMPAIGN_NONE &&
        cGame::IsSinglePlayer())
    {
        m_GameMode = GAME_MODE_CAMPAIGN;
        m_SingleLevel = true;
    }

    cInfAnalyzer level;
    {
        PROFILE_SCOPE(START_PROFILE_GROUP, "S_GW_LvAnalyzer", false);
        level.Load(levelFile);
    }
    m_ScenarioInfName = level.GetFileName();
    const cIASection& root = level.GetRootSection();
    if (const cIAItem* item = root.GetItem("MainHeroRank"); item && item->HasValue(0))
        m_MainHeroRank = static_cast<float>(FloatToInt(item->GetFloat()));
    if (const cIAItem* item = root.GetItem("LevelNr"); item && item->HasValue(0))
        m_LevelNr = static_cast<float>(FloatToInt(item->GetFloat()));
    {
        PROFILE_SCOPE(START_PROFILE_GROUP, "S_GW_Create_Ent", false);
        CreateLevel(root);
    }
    SetActiveSolarSystem(0);
    ApplyLevelSettings(root);
    GameUI().ActivateScreen(GAME_SCREEN_VIEWPORT);
}

void cWorld::ApplyLevelSettings(const cIASection& root)
{
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.m_AIControllOff = false;
    holder.m_LevelName = root.GetString("LevelName");
    CString nextLevel = holder.m_NextLevelName;
    root.Read("NextLevelName", nextLevel);
    holder.SetNextLevelName(nextLevel, "the level");
    const auto readFlag = [&root](std::string_view key, bool& target) {
        if (const cIAItem* item = root.GetItem(key); item && item->HasValue(0))
            target = ReadFlag(*item);
    };
    const auto readInt = [&root](std::string_view key, int& target) {
        if (const cIAItem* item = root.GetItem(key); item && item->HasValue(0))
            target = FloatToInt(item->GetFloat());
    };
    readFlag("WinAutomaticly", holder.m_WinAutomaticly);
    readFlag("LoseAutomaticly", holder.m_LoseAutomaticly);
    readFlag("TransferNeededToSave", holder.m_TransferNeededToSave);
    readFlag("TransferNeededToSelect", holder.m_TransferNeededToSelect);
    readInt("TransferSquadsNr", holder.m_TransferSquadsNr);
    readInt("TransferHeroesNr", holder.m_TransferHeroesNr);
    readFlag("AIControllOff", holder.m_AIControllOff);
    root.Read("PlayerSolarSystem", holder.m_PlayerSolarSystem);
    if (const cIAItem* item = root.GetItem("PlayerStartPos"); item && item->HasValue(2))
        holder.m_PlayerStartPos = {item->GetFloat(0), item->GetFloat(1), item->GetFloat(2)};
    m_DiplomacyDisabled = false;
    readFlag("DiplomacyDisabled", m_DiplomacyDisabled);
    if (const cIAItem* item = root.GetItem("AIResearchList"))
        for (const cIAValue& value : *item)
            m_AIResearchList.push_back(value.GetString());
    if (const cIAItem* item = root.GetItem("BriefMessage"))
    {
        std::vector<CString> briefing;
        for (const cIAValue& value : *item)
            briefing.push_back(value.GetString());
        cMessages::Get().m_Objectives = std::move(briefing);
        cMessages::Get().m_ObjectivesShown = false;
    }

    m_ScriptFileName = cFileName(m_ScenarioFileName).GetDirectory();
    if (const cIAItem* item = root.GetItem("Script"); item && item->HasValue(0))
        m_ScriptFileName += item->GetString();
    m_FMV = root.GetString("FMV");
}

void cWorld::CreateLevel(const cIASection& root)
{
    // Every required section is checked first, so that a faulty level builds nothing.
    for (const char* name : {"Races", "Empires", "Planet types", "Solar systems"})
        RequireLevelSection(root, name);
    for (const cIASection& system : root.GetSection("Solar systems")->GetSections())
        system.RequireSection("Entities");

    CreateRaces(root);
    if (m_OwnEmpireName.IsEmpty())
        m_OwnEmpireName = root.GetString("PlayerEmpireName");
    CreateEmpires(root);
    m_OwnEmpireID = -1;
    for (cEmpire* empire : m_Empires)
        if (StringEqualsNoCase(empire->GetStringID(), m_OwnEmpireName))
        {
            m_OwnEmpireID = empire->m_EmpireID;
            break;
        }
    if (m_OwnEmpireID < 0)
        throw cFileException(root.GetFileName(),
                             CStringFormat("The player's empire '%s' is none of the level's empires", m_OwnEmpireName));
    SetEmpireControl();
    CreateResearchData(root);
    CreatePlanetTypes(root);
    CreateSolarSystems(root);
    // The computer player lists what the solar systems hold, and again once the groups have their ships.
    cAIManager::Get().Rebuild();
    CreateHeroes(root);
    if (!ViewModes().m_EditorShown)
        FillScenarioGroups();
    cAIManager::Get().Rebuild();
}

void cWorld::FillScenarioGroups()
{
    const std::vector<cGroup*> groups = AllProducts<cGroup>().Collect();
    cProgress progress;
    for (size_t k = 0; k < groups.size(); ++k)
    {
        groups[k]->AddShipsFromScenario();
        progress.Show(90, 10, k, groups.size());
    }
}

void cWorld::CreateRaces(const cIASection& root)
{
    for (const cIASection& section : root.GetSection("Races")->GetSections())
    {
        AddRace(CreateObject<cRace>(section));
    }
    GameUI().DrawLoadingScreen(45);
}

void cWorld::AddRace(cRace& race)
{
    race.m_RaceID = static_cast<int>(m_Races.size());
    m_Races.push_back(&race);
}

void cWorld::AddEmpire(cEmpire& empire)
{
    m_Empires.push_back(&empire);
    empire.SetEmpireID(static_cast<int>(m_Empires.size()) - 1);
}

void cWorld::CreateEmpires(const cIASection& root)
{
    for (const cIASection& section : root.GetSection("Empires")->GetSections())
    {
        AddEmpire(CreateObject<cEmpire>(section));
    }
    // Every owned entity starts with the ownerless empire, and free planets stay its: a level needs one.
    if (!cEmpire::GetOwnerlessEmpire())
        throw cFileException(root.GetFileName(),
                             "The level has no ownerless empire, one that is neither real nor independent");
    GameUI().DrawLoadingScreen(50);
}

void cWorld::SetEmpireControl()
{
    if (!cGame::IsSinglePlayer() && m_GameMode == GAME_MODE_MULTI)
    {
        for (cEmpire* empire : m_Empires)
            if (empire->IsRealEmpire() && !empire->m_RandomEmpire)
                empire->SetEmpireState(EMPIRE_STATE_HUMAN);
        return;
    }
    if (cEmpire* own = GetOwnEmpire())
        own->SetEmpireState(EMPIRE_STATE_HUMAN);
}

void cWorld::CreateResearchData(const cIASection& root)
{
    // The demo behind the start screen has no research, unless it is the level made for showing it.
    CString levelFile = StringToLower(m_ScenarioFileName);
    levelFile.Replace('\\', '/');
    const bool demoWithResearch = levelFile == DEMO_LEVEL;
    if (m_GameMode == GAME_MODE_DEMO && !demoWithResearch)
        return;
    if (!FileExists(cInventionAreaCache::AREAS_FILE))
    {
        LogWarning(CString(cInventionAreaCache::AREAS_FILE) + " is missing: the empires have no technologies");
        return;
    }
    const tNamedList<cIASection>& sections = root.GetSection("Empires")->GetSections();
    const cInventionAreaCache cache;
    cProgress progress;
    for (size_t i = 0; i < m_Empires.size() && i < static_cast<size_t>(sections.GetCount()); ++i)
    {
        cEmpire& empire = *m_Empires[i];
        if (empire.IsRealEmpireOrIndependent())
        {
            empire.GetResearch()->ReadInventionAreas(empire, sections[static_cast<int>(i)]);
            cNeededInventions::ReadAll(empire);
        }
        progress.Show(50, 20, i, m_Empires.size());
    }
}

void cWorld::CreatePlanetTypes(const cIASection& root)
{
    const tNamedList<cIASection>& sections = root.GetSection("Planet types")->GetSections();
    cProgress progress;
    for (const cIASection& section : sections)
    {
        cPlanetType& type = CreateObject<cPlanetType>(section);
        type.m_PlanetTypeID = static_cast<int>(m_PlanetTypes.size());
        m_PlanetTypes.push_back(&type);
        progress.Show(70, 10, m_PlanetTypes.size() - 1, static_cast<size_t>(sections.GetCount()));
    }
}

void cWorld::CreateSolarSystems(const cIASection& root)
{
    const tNamedList<cIASection>& sections = root.GetSection("Solar systems")->GetSections();
    cProgress progress;
    for (const cIASection& section : sections)
    {
        cSolarSystem& system = CreateObject<cSolarSystem>(section);
        m_SolarSystems.push_back(&system);
        system.SetSolarSystemID(static_cast<int>(m_SolarSystems.size()) - 1);
        CreateSolarSystemEntities(*section.GetSection("Entities"), system);
        progress.Show(80, 10, m_SolarSystems.size() - 1, static_cast<size_t>(sections.GetCount()));
    }
}

void cWorld::CreateSolarSystemEntities(const cIASection& entities, cSolarSystem& system)
{
    cGameDataHolder& holder = cGameDataHolder::Get();
    for (const cIASection& section : entities.GetSections())
    {
        const cIAItem* testUnit = section.GetItem("TestUnit");
        const bool isTestUnit = !m_SingleLevel && testUnit && ReadFlag(*testUnit);
        cSpaceEntity& entity = CreateObject<cSpaceEntity>(section);
        if (!isTestUnit)
        {
            entity.SetSolarSystem(system.GetSolarSystemID());
            // A squad that the level places keeps the name that the level gives it.
            if (auto* ship = KindCast<cShip>(&entity); ship && ship->GetGroup())
                ship->GetGroup()->m_Renamable = false;
            continue;
        }
        // A test unit only marks where the forces carried from the last mission arrive.
        const cEmpire* owner = entity.GetOwner();
        if (!owner)
        {
            entity.DeleteSelf();
            throw cFileException(section.GetFileName(),
                                 CStringFormat("Test unit '%s' has no owner", section.GetName()));
        }
        if (owner->IsHumanPlayer())
        {
            holder.m_PlayerStartPos = entity.GetPosition();
            holder.m_PlayerSolarSystem = system.GetStringID();
        }
        entity.DeleteSelf();
    }
}

void cWorld::CreateHeroes(const cIASection& root)
{
    const cIASection* heroes = root.GetSection("Heroes");
    if (!heroes)
        return;
    for (const cIASection& section : heroes->GetSections())
    {
        const cIAItem* testHero = section.GetItem("TestHero");
        if (!m_SingleLevel && testHero && ReadFlag(*testHero))
            continue;
        CreateObject<cEntity>(section);
    }
}

void cWorld::MainScript()
{
    StartEntities();
    for (cEmpire& empire : AllProducts<cEmpire>())
    {
        if (empire.m_EmpireID >= 0)
            empire.StoreRelation(empire.m_EmpireID, RELATION_ALLIANCE);
        empire.ApplyRelationSettings();
    }
    // Groups and ships start at full strength once every entity has started, so that a group's target is there.
    for (cGroup& group : AllProducts<cGroup>())
        group.RestoreHP();
    for (cShip& ship : AllProducts<cShip>())
        ship.RestoreHP();
    {
        PROFILE_SCOPE(PROFILE_GROUP, "MainScript", false);
        if (HasMissionScript())
            m_Script->RunScript(m_ScriptFileName);
    }
    ChooseShownSolarSystem();
    LoadOrBuildGrid();
    RegisterTimers();
    cGame::Get().Unfreeze();
    if (m_GameMode != GAME_MODE_DEMO)
        GameUI().RefreshStarmapPanels();
    m_TimeFrame = 0;
}

void cWorld::StartEntities()
{
    for (cEntity* entity : AllProducts<cEntity>().Collect())
        if (!KindCast<cSatelliteEntity>(entity) && cProductHolder::Get().Search(entity->GetID()) == entity)
            entity->StartScenario();
}

void cWorld::ChooseShownSolarSystem()
{
    // Every system counts its planets, so that no machine's view decides the counts.
    for (cSolarSystem* system : m_SolarSystems)
        system->UpdatePresence();
    const cEmpire* own = GetOwnEmpire();
    const bool seeAll = DebugAllViewMode != 0;
    for (size_t i = 0; i < m_SolarSystems.size(); ++i)
    {
        const cSolarSystem& system = *m_SolarSystems[i];
        const auto& canSee = system.m_EmpireCanSeeArray;
        const bool seen = own && own->m_EmpireID >= 0 && static_cast<size_t>(own->m_EmpireID) < canSee.size() &&
                          canSee[static_cast<size_t>(own->m_EmpireID)] != 0;
        if (system.m_Real && (seen || seeAll))
        {
            SetActiveSolarSystem(static_cast<int>(i));
            return;
        }
    }
}

void cWorld::LoadOrBuildGrid()
{
    cSolarSystem* system = GetActiveSolarSystem();
    if (!system || !system->GetScene())
        return;
    cScene& scene = *system->GetScene();
    scene.ClearGridSources();
    const CString fileName = GetGridFileName(m_ScenarioFileName, system->GetStringID());
    if (fileName.IsEmpty())
    {
        BuildGrid(*system);
        return;
    }
    if (FileExists(fileName))
    {
        scene.LoadGrid(fileName);
        return;
    }
    BuildGrid(*system);
    try
    {
        scene.SaveGrid(fileName);
    }
    catch (const cException& error)
    {
        // A level directory that cannot be written to just has no cache.
        WarningLog.Write("%s", error.what());
    }
}

void cWorld::SaveGrid(const CString& fileName)
{
    cSolarSystem* system = GetActiveSolarSystem();
    if (!system || !system->GetScene())
        return;
    system->GetScene()->ClearGridSources();
    BuildGrid(*system);
    system->GetScene()->SaveGrid(fileName);
}

void cWorld::BuildGrid(cSolarSystem& system)
{
    cScene& scene = *system.GetScene();
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!entity.IsAlive() || entity.GetSolarSystemID() != m_ActSolarSystemID || IsGroupOrShip(entity))
            continue;
        argb color{0};
        float multiplier = 3;
        if (const cPlanet* planet = KindCast<cPlanet>(&entity))
        {
            const std::array<uint8_t, 3> bytes = planet->m_PlanetModelInfo.GetAmbientColorBytes();
            // Blue, green, red as they lie in memory: the same packed colour that other entities give.
            color = argb(uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0]);
            multiplier = planet->m_PlanetModelInfo.m_AmbientRadiusMultiplier;
        }
        else if (const cBaseSpaceEntity* base = entity.GetBase())
        {
            color = base->m_AmbientColor;
            multiplier = base->m_AmbientRadiusMultiplier;
        }
        scene.AddGridSource(entity.GetPosition(), color, entity.GetRadius() * multiplier);
    }
    scene.RebuildGrid();
}

int cWorld::CheckWinLose()
{
    if (!cGame::Get().m_LevelInPlay)
        return WIN_LOSE_NONE;
    if (m_ForceGameStatus == 2)
        return WIN_LOSE_LOST;
    if (m_ForceGameStatus == 1 && m_GameMode != GAME_MODE_MULTI)
        return WIN_LOSE_WON;
    if (m_TimePassed < 20.0f)
        return WIN_LOSE_NONE;

    // A victory is a common one: every empire that still fights is allied with every other, and with itself.
    const auto fights = [](const cEmpire& empire) {
        return !empire.m_RandomEmpire && empire.IsRealEmpire() && !empire.m_NoOwnForces;
    };
    bool allAllied = true;
    for (const cEmpire& a : AllProducts<cEmpire>())
        for (const cEmpire& b : AllProducts<cEmpire>())
            if (fights(a) && fights(b) && a.GetRelation(b) != RELATION_ALLIANCE)
                allAllied = false;

    const cEmpire* own = GetOwnEmpire();
    if (allAllied)
        for (cEmpire& empire : AllProducts<cEmpire>())
            if (empire.IsRealEmpire() && !empire.m_RandomEmpire)
                empire.GetStatistics().m_Winner = !empire.m_NoOwnForces;
    if (allAllied && own && !own->m_NoOwnForces && cGameDataHolder::Get().m_WinAutomaticly)
        return WIN_LOSE_WON;
    if (m_TimePassed < 60.0f)
        return WIN_LOSE_NONE;
    return own && own->m_NoOwnForces ? WIN_LOSE_LOST : WIN_LOSE_NONE;
}

void cWorld::OnWin(const CString& text)
{
    if (!m_FirstWinLoose || m_Destroying)
        return;
    cGameUI& ui = GameUI();
    CloseScreensForResult(1);
    if (ui.StopCameraFlight())
    {
        OnWinScreenOK(GAME_UI_OK);
        return;
    }
    if (text.IsEmpty())
    {
        OnWinScreenOK(GAME_UI_OK);
        return;
    }
    ShowResultOverStarmap();
    const auto onOk = [this](int answer) { OnWinScreenOK(answer); };
    if (cGame::IsSinglePlayer())
        ui.SetResultText(GAME_RESULT_SINGLE_VICTORY, text, GAME_SCREEN_STARMAP, onOk);
    else if (m_GameMode == GAME_MODE_MULTI)
    {
        const bool seated = StoreOwnSeat();
        ui.SetStarmapPanelless(false);
        if (seated)
            cMPApi::Get().Send(MakeRef<cEmpireWin>(m_OwnEmpireID), Network::EVERYBODY);
        ui.SetResultText(GAME_RESULT_MULTI_VICTORY, text, GAME_SCREEN_NONE, nullptr);
        m_FirstWinLoose = false;
    }
    else
        ui.SetResultText(GAME_RESULT_MULTI_VICTORY, text, GAME_SCREEN_NONE, onOk);
}

void cWorld::OnLose(const CString& text)
{
    if (!m_FirstWinLoose || m_Destroying)
        return;
    cGameUI& ui = GameUI();
    CloseScreensForResult(0);
    if (text.IsEmpty())
    {
        RequestExit(GAME_UI_EXIT);
        return;
    }
    ShowResultOverStarmap();
    const auto onAnswer = [this](int answer) { RequestExit(answer); };
    if (cGame::IsSinglePlayer())
        ui.SetResultText(GAME_RESULT_SINGLE_DEFEAT, text, GAME_SCREEN_STARMAP, onAnswer);
    else if (m_GameMode == GAME_MODE_MULTI)
    {
        StoreOwnSeat();
        ui.SetStarmapPanelless(false);
        ui.SetResultText(GAME_RESULT_MULTI_DEFEAT, text, GAME_SCREEN_NONE, nullptr);
        m_FirstWinLoose = false;
    }
    else
    {
        ui.SetResultText(GAME_RESULT_MULTI_DEFEAT, text, GAME_SCREEN_NONE, onAnswer);
        m_FirstWinLoose = false;
    }
}

void cWorld::CloseScreensForResult(int restoreView)
{
    cGameUI& ui = GameUI();
    ui.HideChat();
    // A star map that animates without the world's mode leaves it too; one that does not changes nothing.
    if (m_AnimMode)
        SetAnimMode(false, restoreView != 0);
    else
        ui.SetStarmapAnimMode(0, restoreView);
    ui.CloseStarmapWindows();
    if (m_GameMode == GAME_MODE_CAMPAIGN && m_Script)
        m_Script->Stop();
}

bool cWorld::StoreOwnSeat()
{
    // The local player's record goes back to the roster, so that the others learn of the result with it.
    cKp5ClientInfo record;
    if (!cPlayers::Get().GetOwnPlayerInfo(record))
        return false;
    cPlayers::Get().SetPlayerInfo(record);
    return true;
}

void cWorld::ShowResultOverStarmap()
{
    GameUI().RequestScreen(GAME_SCREEN_STARMAP);
    GameUI().SetStarmapPanelless(true);
}

void cWorld::OnWinScreenOK(int)
{
    const bool synchronised = !cGame::IsSinglePlayer();
    ProgLog.Write("OnWinScreenOK  ExitSyncronised: %d", static_cast<int>(synchronised));
    cGameDataHolder& holder = cGameDataHolder::Get();
    if (holder.m_TransferNeededToSave)
        holder.StoreLevelEnd();
    cGame& game = cGame::Get();
    // A next mission that cannot be had is found now, while the won level still stands; the exit check then says so.
    if (holder.HasNextLevel() && !holder.CanStartNextLevel())
        game.SetExitGameNeed(cGame::EXIT_NEXT_LEVEL, synchronised);
    else if (holder.m_TransferNeededToSelect)
        game.SetExitGameNeed(cGame::EXIT_TO_TRANSFER, synchronised);
    else if (holder.HasNextLevel())
        game.SetExitGameNeed(cGame::EXIT_NEXT_LEVEL, synchronised);
    else
        game.SetExitGameNeed(cGame::EXIT_TO_MENU, synchronised);
    if (cGame::IsSinglePlayer())
        game.Freeze();
}

void cWorld::RequestExit(int answer)
{
    cGame& game = cGame::Get();
    switch (answer)
    {
    case GAME_UI_OK:
    case GAME_UI_EXIT:
        game.SetExitGameNeed(cGame::EXIT_TO_MENU, false);
        break;
    case GAME_UI_LOAD:
        GameUI().RequestScreen(GAME_SCREEN_OPTIONS);
        return;
    case GAME_UI_RESTART:
        game.SetExitGameNeed(cGame::EXIT_RESTART, false);
        break;
    default:
        return;
    }
    if (cGame::IsSinglePlayer())
        game.Freeze();
}

int WorldEmpireCount()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? static_cast<int>(world->m_Empires.size()) : 0;
}

cEmpire* WorldEmpire(int empireID)
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world || empireID < 0 || static_cast<size_t>(empireID) >= world->m_Empires.size())
        return nullptr;
    return world->m_Empires[static_cast<size_t>(empireID)];
}

cSolarSystem* WorldSolarSystem(int solarSystemID)
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world || solarSystemID < 0 || static_cast<size_t>(solarSystemID) >= world->m_SolarSystems.size())
        return nullptr;
    return world->m_SolarSystems[static_cast<size_t>(solarSystemID)];
}

cEmpire* LocalPlayerEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetOwnEmpire() : nullptr;
}

bool IsWorldBeingDestroyed()
{
    const cWorld* world = cWorld::GetIfExists();
    return world && world->m_Destroying;
}

bool IsSaveGameLoading()
{
    const cGame* game = cGame::GetIfExists();
    return game && game->m_Loading;
}

bool IsNetworkSession()
{
    return !cGame::IsSinglePlayer();
}
