// Building a level from its description: races, empires, research, planet types, solar systems and heroes, the
// mission script's start and the ambient grids.
#include "game/GameLogic/World.h"

#include "game/AI/AIManager.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/InventionAreaCache.h"
#include "game/GameLogic/LevelDescription.h"
#include "game/GameLogic/LevelValues.h"
#include "game/GameLogic/LoadingProgress.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Script/Script.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

#include <array>

namespace
{
constexpr const char* PROFILE_GROUP = "WorldGame";
constexpr const char* START_PROFILE_GROUP = "Start2";
constexpr const char* DEMO_LEVEL = "game_inf/levels/level demo/level.inf";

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

void cWorld::AnalyseLevel(const CString& levelFile, const CString& ownEmpireName, int gameMode)
{
    m_OwnEmpireName = ownEmpireName;
    m_ScenarioFileName = levelFile;
    m_GameMode = gameMode;
    m_StartGameMode = gameMode;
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
    // A setting that a level leaves out goes on from the level before; one that it writes as "" goes: so the last
    // mission of a campaign can say that nothing follows it. The campaign's start has followed the same chain.
    const auto isSetEmpty = [&root](std::string_view key) {
        const cIAItem* item = root.GetItem(key);
        return item && (!item->HasValue(0) || (item->GetValue(0).IsString() && item->GetString().IsEmpty()));
    };
    holder.SetNextLevelName(LevelDescription::NextLevelOf(root, holder.m_NextLevelName), "the level");
    const auto readFlag = [&](std::string_view key, bool& target) {
        if (isSetEmpty(key))
            target = false;
        else if (const cIAItem* item = root.GetItem(key); item && item->HasValue(0))
            target = ReadFlag(*item);
    };
    const auto readInt = [&](std::string_view key, int& target) {
        if (isSetEmpty(key))
            target = 0;
        else if (const cIAItem* item = root.GetItem(key); item && item->HasValue(0))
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

    m_ScriptFileName = MainScriptFileOf(m_ScenarioFileName, root);
    m_FMV = root.GetString("FMV");
}

CString cWorld::MainScriptFileOf(const CString& scenarioFileName, const cIASection& root)
{
    CString name = cFileName(scenarioFileName).GetDirectory();
    if (const cIAItem* item = root.GetItem("Script"); item && item->HasValue(0))
        name += item->GetString();
    return name;
}

void cWorld::CreateLevel(const cIASection& root)
{
    // Every required section is checked first, so that a faulty level builds nothing; then its script, and a
    // campaign reads the missions that follow, which would otherwise end the program only after the player has won
    // this one.
    LevelDescription::RequireStructure(root);
    if (m_GameMode != GAME_MODE_DEMO && m_GameMode != GAME_MODE_EDITOR)
    {
        LevelDescription::RequireMainScript(root, m_ScenarioFileName);
        LevelDescription::CheckFollowing(LevelDescription::NextLevelOf(root, cGameDataHolder::Get().m_NextLevelName),
                                         m_ScenarioFileName);
    }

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
    // The editor opens a level that is being made, whose solar systems may not be playable yet. A fault of a type
    // that the level names is told before this.
    if (m_GameMode != GAME_MODE_EDITOR)
        LevelDescription::RequirePlayableSolarSystems(root);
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
    cLoadingProgress progress;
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
    // Every owned entity starts with the ownerless empire, and free planets stay its: a level needs one. Asked
    // once the empires are made, so that an empire whose type is missing is told by its type first.
    LevelDescription::RequireOwnerlessEmpire(root);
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
        LogWarning(ShownFileName(cInventionAreaCache::AREAS_FILE) + " is missing: the empires have no technologies");
        return;
    }
    const tNamedList<cIASection>& sections = root.GetSection("Empires")->GetSections();
    const cInventionAreaCache cache;
    cLoadingProgress progress;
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
    cLoadingProgress progress;
    for (const cIASection& section : sections)
    {
        cPlanetType::RequireLookFiles(section);
        cPlanetType& type = CreateObject<cPlanetType>(section);
        type.m_LooksFile = m_ScenarioFileName;
        type.m_PlanetTypeID = static_cast<int>(m_PlanetTypes.size());
        m_PlanetTypes.push_back(&type);
        progress.Show(70, 10, m_PlanetTypes.size() - 1, static_cast<size_t>(sections.GetCount()));
    }
}

void cWorld::CreateSolarSystems(const cIASection& root)
{
    const tNamedList<cIASection>& sections = root.GetSection("Solar systems")->GetSections();
    cLoadingProgress progress;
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
        try
        {
            LevelValues::CheckPlaced(section, entity);
        }
        catch (const cFileException&)
        {
            entity.DeleteSelf();
            throw;
        }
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
        if (!m_SingleLevel && LevelDescription::IsTestHero(section))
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
