#include "game/GameLogic/GameDataHolder.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Pod.h"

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
    m_ReservedTexts.clear();
    m_GameMode = 2;
    m_PauseMode = 0;
    m_CampaignTime = 0;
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
    const cWorld& world = cWorld::Get();
    if (const cEmpire* own = world.GetOwnEmpire())
        m_CarriedResearchPoints = FloatToInt(own->m_ResearchPoints);
    m_GameMode = world.m_GameMode;
}

void cGameDataHolder::StartNextLevel()
{
    cGame& game = cGame::Get();
    game.StartLevel("game_inf/Levels/" + m_NextLevelName + "/level.inf", m_GameMode, game.m_SinglePlayer, m_Difficulty,
                    "");
    game.m_LevelInPlay = true;
    game.StartPlay();
}

void cGameDataHolder::RestartLevel()
{
    cGame& game = cGame::Get();
    const cWorld& world = cWorld::Get();
    const CString levelFile = world.m_ScenarioFileName;
    const int gameMode = world.m_SingleLevel ? cWorld::GAME_MODE_MULTI : m_GameMode;
    game.StartLevel(levelFile, gameMode, game.m_SinglePlayer, m_Difficulty, "");
    game.m_LevelInPlay = true;
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsAlive())
        {
            empire.m_StartResearchPoints = 0;
            empire.m_StartResearchPointsAdd = 0;
        }
    game.StartPlay();
}
