#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"

#include "game/GameLogic/ScriptCommands/ScriptCameraCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptCameraStateCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptEmpireQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptEmpireTests.h"
#include "game/GameLogic/ScriptCommands/ScriptEntityQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptGameQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptGeneralMessage.h"
#include "game/GameLogic/ScriptCommands/ScriptGenerateName.h"
#include "game/GameLogic/ScriptCommands/ScriptGrants.h"
#include "game/GameLogic/ScriptCommands/ScriptGroupTests.h"
#include "game/GameLogic/ScriptCommands/ScriptHeroMessage.h"
#include "game/GameLogic/ScriptCommands/ScriptHeroQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptInventionQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptJump.h"
#include "game/GameLogic/ScriptCommands/ScriptLoadCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptLoseAndLog.h"
#include "game/GameLogic/ScriptCommands/ScriptPlanetQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptPlanetTests.h"
#include "game/GameLogic/ScriptCommands/ScriptPresentation.h"
#include "game/GameLogic/ScriptCommands/ScriptSearches.h"

namespace
{
// One block for each stretch of the alphabet, a command a row, in the order of the names.

void AddCommandsAToF(cScriptCommandList& commands)
{
    commands.Add<cScriptAddMoney>();
    commands.Add<cScriptBeep>();
    commands.Add<cScriptCameraPlay>();
    commands.Add<cScriptCameraPlayk>();
    commands.Add<cScriptCameraRec>();
    commands.Add<cScriptFind>();
    commands.Add<cScriptFindHero>();
    commands.Add<cScriptFindShip>();
}

void AddCommandsGToL(cScriptCommandList& commands)
{
    commands.Add<cScriptGeneralMessage>();
    commands.Add<cScriptGenerateName>();
    commands.Add<cScriptGetAccessibleInvention>();
    commands.Add<cScriptGetActSolarSystem>();
    commands.Add<cScriptGetAllColonies>();
    commands.Add<cScriptGetCampaign>();
    commands.Add<cScriptGetCollisionPos>();
    commands.Add<cScriptGetContinousIncome>();
    commands.Add<cScriptGetCurrentHP>();
    commands.Add<cScriptGetCurrentHPPercent>();
    commands.Add<cScriptGetDeployedTo>();
    commands.Add<cScriptGetDifficultLevel>();
    commands.Add<cScriptGetDiseaseTime>();
    commands.Add<cScriptGetEmpireRace>();
    commands.Add<cScriptGetEmpireRelation>();
    commands.Add<cScriptGetEntityName>();
    commands.Add<cScriptGetEntityOwner>();
    commands.Add<cScriptGetEntitySystem>();
    commands.Add<cScriptGetEntityType>();
    commands.Add<cScriptGetHeroAssignedTo>();
    commands.Add<cScriptGetHeroAssignedToType>();
    commands.Add<cScriptGetHeroLimit>();
    commands.Add<cScriptGetHeroSkill>();
    commands.Add<cScriptGetHeroType>();
    commands.Add<cScriptGetInventionPercentage>();
    commands.Add<cScriptGetInventionRPCost>();
    commands.Add<cScriptGetInventionStatus>();
    commands.Add<cScriptGetLargestColony>();
    commands.Add<cScriptGetLastKillerEntity>();
    commands.Add<cScriptGetLevelNr>();
    commands.Add<cScriptGetMainHeroRank>();
    commands.Add<cScriptGetMoney>();
    commands.Add<cScriptGetMorPlanet>();
    commands.Add<cScriptGetMTime>();
    commands.Add<cScriptGetMultiPlayerResearchLimit>();
    commands.Add<cScriptGetOreContent>();
    commands.Add<cScriptGetOreMined>();
    commands.Add<cScriptGetPitchEntity>();
    commands.Add<cScriptGetPlanetRadius>();
    commands.Add<cScriptGetPlayerEmpireID>();
    commands.Add<cScriptGetPopulation>();
    commands.Add<cScriptGetPopSystem>();
    commands.Add<cScriptGetPos>();
    commands.Add<cScriptGetProductionCapacity>();
    commands.Add<cScriptGetRandomHeroesState>();
    commands.Add<cScriptGetResearchingInvention>();
    commands.Add<cScriptGetResearchPoints>();
    commands.Add<cScriptGetRndEventProbability>();
    commands.Add<cScriptGetRotEntity>();
    commands.Add<cScriptGetShipSpeed>();
    commands.Add<cScriptGetSkipAnimation>();
    commands.Add<cScriptGetSmallestColony>();
    commands.Add<cScriptGetSpentResearchPoints>();
    commands.Add<cScriptGetSquadNumber>();
    commands.Add<cScriptGetStolenTechnologiesNumber>();
    commands.Add<cScriptGetSystemColonies>();
    commands.Add<cScriptGetTechLevel>();
    commands.Add<cScriptGetTimer>();
    commands.Add<cScriptGetTimerRemaining>();
    commands.Add<cScriptGetTraderCashInMission>();
    commands.Add<cScriptGetUpkeep>();
    commands.Add<cScriptGetValue2Difficulty>();
    commands.Add<cScriptHeroMessage>();
    commands.Add<cScriptIsAttackedBySpy>();
    commands.Add<cScriptIsCameraRotStopt>();
    commands.Add<cScriptIsCameraStopt>();
    commands.Add<cScriptIsDeployed>();
    commands.Add<cScriptIsEnableWormhole>();
    commands.Add<cScriptIsEnemyDetectedIn>();
    commands.Add<cScriptIsEntityDetectedIn>();
    commands.Add<cScriptIsEQ>();
    commands.Add<cScriptIsInBattle>();
    commands.Add<cScriptIsMaxPopulation>();
    commands.Add<cScriptIsMessageInPuffer>();
    commands.Add<cScriptIsMultiPlayer>();
    commands.Add<cScriptIsPlayerEmpire>();
    commands.Add<cScriptIsProductable>();
    commands.Add<cScriptIsRandomEmpire>();
    commands.Add<cScriptIsRealEmpire>();
    commands.Add<cScriptIsScreenActive>();
    commands.Add<cScriptIsSelected>();
    commands.Add<cScriptIsSigned>();
    commands.Add<cScriptIsSignedAll>();
    commands.Add<cScriptIsTravelling>();
    commands.Add<cScriptIsTravellingIn>();
    commands.Add<cScriptIsUnderProduction>();
    commands.Add<cScriptJump>();
    commands.Add<cScriptLinearCameraOff>();
    commands.Add<cScriptLinearCameraOn>();
    commands.Add<cScriptLoadSystem>();
    commands.Add<cScriptLoadVariable>();
    commands.Add<cScriptLog>();
    commands.Add<cScriptLose>();
}

void AddCommandsMToW(cScriptCommandList&) {}
} // namespace

cScriptCommandList GameScriptCommands()
{
    cScriptCommandList commands;
    AddCommandsAToF(commands);
    AddCommandsGToL(commands);
    AddCommandsMToW(commands);
    return commands;
}
