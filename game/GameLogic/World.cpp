#include "game/GameLogic/World.h"

#include "game/GameLogic/ViewModes.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/EffectSystem.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LoadingProgress.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/WorldScriptHost.h"
#include "game/Pods/InventionPod.h"
#include "game/Script/Script.h"

#include <algorithm>
#include <array>

namespace
{
cWorld* currentWorld = nullptr;

constexpr const char* PROFILE_GROUP = "WorldGame";

/// The first version of saved games that hold whether the level's result is still to come.
constexpr int FIRST_VERSION_WITH_RESULT_FLAG = 32;

/// The products of the class that are still filed once their owners have gone at the level's end: they belong to
/// nobody now.
template <class T> void DestroyLeft()
{
    std::vector<int> ids;
    for (const T& product : AllProducts<T>())
        ids.push_back(product.GetID());
    for (const int id : ids)
        if (T* product = FindProductByID<T>(id))
            product->DeleteSelf();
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
    // Planets and empires free the items of their queues, designs the slots of their lists; a damaged save can leave
    // an item or a slot out of every list.
    DestroyLeft<cProductionItem>();
    DestroyLeft<cInventionPod>();
    m_Script.reset();
    if (cHeroSkillServer* skills = cHeroSkillServer::GetIfExists())
        skills->Clear();
    cProductHolder::Get().Pack();
    ui.SendEventToScreens(WORLD_DESTROYED_SCREEN_EVENT);
    // Messages that could not be read have nothing to reset, and a destructor must not throw their fault again.
    if (cMessages* messages = cMessages::GetIfExists())
        messages->Reset();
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
    cLoadingProgress progress;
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
    AddSavedMembers(members);
}

void cWorld::AddSavedMembers(cMemberTable& members)
{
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
    members.AddMember("StartGameMode", &cWorld::m_StartGameMode);
    members.AddMember("SingleLevel", &cWorld::m_SingleLevel);
    members.AddMember("RestartAsked", &cWorld::m_RestartAsked);
    members.AddMember("RestartAskedMs", &cWorld::m_RestartAskedMs);
    members.AddMember("LevelChangeAsked", &cWorld::m_LevelChangeAsked);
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
    // Files from before the flag was saved load it as cleared, which would leave their levels without an end.
    if (const int version = cSaveGame::Get().GetLoadedVersion();
        version != 0 && version < FIRST_VERSION_WITH_RESULT_FLAG)
        m_FirstWinLoose = true;
    // Older files hold neither how the level was started nor whether by itself; a level is played by itself in every
    // mode but the campaign's, as its start decides.
    if (m_StartGameMode == GAME_MODE_DEMO)
        m_StartGameMode = m_GameMode;
    m_SingleLevel = m_SingleLevel || m_GameMode != GAME_MODE_CAMPAIGN;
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
