#include "game/GameLogic/GameDataHolder.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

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

void cGameDataHolder::Save(cByteWriter& writer) const
{
    const auto flag = [&](bool value) { writer.Write<uint8_t>(value ? 1 : 0); };
    writer.Write<int32_t>(m_SelectedCampaign);
    writer.Write<int32_t>(m_Difficulty);
    writer.WriteZString(m_LevelName);
    writer.WriteZString(m_NextLevelName);
    flag(m_WinAutomaticly);
    flag(m_LoseAutomaticly);
    flag(m_TransferNeededToSave);
    flag(m_TransferNeededToSelect);
    writer.Write<int32_t>(m_TransferSquadsNr);
    writer.Write<int32_t>(m_TransferHeroesNr);
    flag(m_AIControllOff);
    writer.Write<int32_t>(m_CarriedResearchPoints);
    writer.Write<int32_t>(m_ResearchLimit);
    writer.Write<int32_t>(m_ResearchSpeed);
    flag(m_RandomHeroes);
    writer.WriteZString(m_PlayerSolarSystem);
    writer.Write(m_PlayerStartPos.x);
    writer.Write(m_PlayerStartPos.y);
    writer.Write(m_PlayerStartPos.z);
    writer.Write<int32_t>(static_cast<int32_t>(m_ReservedTexts.size()));
    for (const CString& text : m_ReservedTexts)
        writer.WriteZString(text);
    writer.Write<int32_t>(m_GameMode);
    writer.Write<int32_t>(m_RandomEvents);
    writer.Write<int32_t>(m_PauseMode);
    writer.Write(m_CampaignTime);
}

void cGameDataHolder::Load(cByteReader& reader)
{
    const auto flag = [&] { return reader.Read<uint8_t>() != 0; };
    m_SelectedCampaign = reader.Read<int32_t>();
    m_Difficulty = reader.Read<int32_t>();
    m_LevelName = reader.ReadZString();
    m_NextLevelName = reader.ReadZString();
    m_WinAutomaticly = flag();
    m_LoseAutomaticly = flag();
    m_TransferNeededToSave = flag();
    m_TransferNeededToSelect = flag();
    m_TransferSquadsNr = reader.Read<int32_t>();
    m_TransferHeroesNr = reader.Read<int32_t>();
    m_AIControllOff = flag();
    m_CarriedResearchPoints = reader.Read<int32_t>();
    m_ResearchLimit = reader.Read<int32_t>();
    m_ResearchSpeed = reader.Read<int32_t>();
    m_RandomHeroes = flag();
    m_PlayerSolarSystem = reader.ReadZString();
    m_PlayerStartPos.x = reader.Read<float>();
    m_PlayerStartPos.y = reader.Read<float>();
    m_PlayerStartPos.z = reader.Read<float>();
    // Each text takes at least its ending zero.
    const uint32_t texts = reader.ReadCount(1);
    m_ReservedTexts.clear();
    for (uint32_t i = 0; i < texts; ++i)
        m_ReservedTexts.push_back(reader.ReadZString());
    m_GameMode = reader.Read<int32_t>();
    m_RandomEvents = reader.Read<int32_t>();
    m_PauseMode = reader.Read<int32_t>();
    m_CampaignTime = reader.Read<float>();
}
