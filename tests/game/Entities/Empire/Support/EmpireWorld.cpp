#include "tests/game/Entities/Empire/Support/EmpireWorld.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/Settings/GameParameters.h"

#include "tests/game/EntityAssistantClasses/Support/FormationFiles.h"

#include <chrono>

cEmpireWorld::cEmpireWorld()
{
    // Loads in these tests find their targets by identifier, as a saved game's do.
    cProductHolder::Get().CreateIDIndex();
    RegisterGameProductClasses();
    Testing::WriteFormations();
    cGameParameters& rules = cGameParameters::Get();
    rules.Trader_Relation_Normal = 100;
    rules.Trader_Relation_IncreasePerSec = 0.2F;
    rules.ShipSizeNr = 5;
    rules.RankXPLimits = tParameterList<int>({0, 100, 250, 500, 800, 1200, 1700, 2300, 3000, 4000});
    rules.MinHeroUpkeep = 10;
    rules.MaxHeroUpkeep = 10;
    rules.EnrouteTimeMin = 40;
    rules.EnrouteTimeMax = 40;
    rules.InjureTimeMin = 30;
    rules.InjureTimeMax = 30;
    rules.HeroSystemModifierMultiplier = 0.5F;
    rules.HeroEmpireModifierMultiplier = 0.25F;
    rules.HeroResearchBonusDivider = 10;
    rules.HeroProductionBonusDivider = 10;
    rules.TechnicalLevels = tParameterList<float>({100, 300, 600});
    cGameDataHolder::Get().m_ResearchSpeed = 2;
    m_World.reset(new cWorld);
    cGame::Get().Unfreeze();
    GameTimerServer().Reset();
}

cEmpireWorld::~cEmpireWorld()
{
    m_Empires.clear();
    m_Races.clear();
    m_World.reset();
}

cRace& cEmpireWorld::AddRace(const char* stringID)
{
    m_Races.emplace_back(new cRace);
    cRace& race = *m_Races.back();
    race.AssignNewID();
    race.SetStringID(stringID);
    m_World->AddRace(race);
    return race;
}

cEmpire& cEmpireWorld::AddEmpire(const char* stringID, int state, float money)
{
    m_Empires.emplace_back(new cEmpire);
    cEmpire& empire = *m_Empires.back();
    empire.AssignNewID();
    empire.SetStringID(stringID);
    empire.m_Name = stringID;
    empire.m_Money = money;
    empire.SetEmpireState(state);
    m_World->AddEmpire(empire);
    return empire;
}

void cEmpireWorld::StartScenario()
{
    for (const auto& empire : m_Empires)
        empire->StartScenario();
    for (const auto& empire : m_Empires)
        empire->ApplyRelationSettings();
}

void cEmpireWorld::Play(int seconds)
{
    for (int i = 0; i < seconds; ++i)
    {
        m_Clock.Advance(std::chrono::seconds(1));
        GameTimerServer().Refresh();
    }
}
