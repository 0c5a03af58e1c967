#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"

#include "game/GameLogic/ScriptCommands/ScriptCameraCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptCameraStaging.h"
#include "game/GameLogic/ScriptCommands/ScriptCameraStateCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptComputerPlayer.h"
#include "game/GameLogic/ScriptCommands/ScriptConditions.h"
#include "game/GameLogic/ScriptCommands/ScriptCreateEntity.h"
#include "game/GameLogic/ScriptCommands/ScriptDamage.h"
#include "game/GameLogic/ScriptCommands/ScriptDeployment.h"
#include "game/GameLogic/ScriptCommands/ScriptEmpireQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptEmpireTests.h"
#include "game/GameLogic/ScriptCommands/ScriptEntityQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptFreeCamera.h"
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
#include "game/GameLogic/ScriptCommands/ScriptMeasures.h"
#include "game/GameLogic/ScriptCommands/ScriptOrders.h"
#include "game/GameLogic/ScriptCommands/ScriptPassages.h"
#include "game/GameLogic/ScriptCommands/ScriptPlanetQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptPlanetTests.h"
#include "game/GameLogic/ScriptCommands/ScriptPresentation.h"
#include "game/GameLogic/ScriptCommands/ScriptSearches.h"

namespace
{
// One block for each stretch of the alphabet, a command a row, in the order of the names.

void AddCommandsAToF(cScriptCommandList& commands)
{
    commands.Add<cScriptAddHeroSkill>();
    commands.Add<cScriptAddHeroXp>();
    commands.Add<cScriptAddMoney>();
    commands.Add<cScriptAddPopulation>();
    commands.Add<cScriptAddResearchPoints>();
    commands.Add<cScriptAddXp>();
    commands.Add<cScriptAIAddPatrolPos>();
    commands.Add<cScriptAIControlOff>();
    commands.Add<cScriptAIControlOn>();
    commands.Add<cScriptAISetDistance>();
    commands.Add<cScriptAISetMode>();
    commands.Add<cScriptAllDestroyed>();
    commands.Add<cScriptAllUnitDestroyed>();
    commands.Add<cScriptAnimModeOff>();
    commands.Add<cScriptAnimModeOn>();
    commands.Add<cScriptAnyDetected>();
    commands.Add<cScriptAssignHero>();
    commands.Add<cScriptAttackEnemyIn>();
    commands.Add<cScriptAttackEntity>();
    commands.Add<cScriptBeep>();
    commands.Add<cScriptCameraFollowPos>();
    commands.Add<cScriptCameraFollowPosInstant>();
    commands.Add<cScriptCameraFollowRot>();
    commands.Add<cScriptCameraGetPos>();
    commands.Add<cScriptCameraPlay>();
    commands.Add<cScriptCameraPlayk>();
    commands.Add<cScriptCameraPosSet>();
    commands.Add<cScriptCameraPosSetInstant>();
    commands.Add<cScriptCameraPosSetRelative>();
    commands.Add<cScriptCameraPosSetRelativeInstant>();
    commands.Add<cScriptCameraRec>();
    commands.Add<cScriptCameraSetDist>();
    commands.Add<cScriptCameraSetDistInstant>();
    commands.Add<cScriptCameraSetPitch>();
    commands.Add<cScriptCameraSetPitchInstant>();
    commands.Add<cScriptCameraSetRot>();
    commands.Add<cScriptCameraSetRotInstant>();
    commands.Add<cScriptCameraSpeedRot>();
    commands.Add<cScriptCanReverseTerraform>();
    commands.Add<cScriptCanTerraform>();
    commands.Add<cScriptChangeObjective>();
    commands.Add<cScriptCheatResearchInventions>();
    commands.Add<cScriptColonize>();
    commands.Add<cScriptCountType>();
    commands.Add<cScriptCreateEntity>();
    commands.Add<cScriptDamaged>();
    commands.Add<cScriptDamageEntity>();
    commands.Add<cScriptDeployDrone>();
    commands.Add<cScriptDeployEntity>();
    commands.Add<cScriptDeployEntityInstant>();
    commands.Add<cScriptDeployMine>();
    commands.Add<cScriptDestroyed>();
    commands.Add<cScriptDestruct>();
    commands.Add<cScriptDetected>();
    commands.Add<cScriptDisableWormhole>();
    commands.Add<cScriptDistance>();
    commands.Add<cScriptDistancePos>();
    commands.Add<cScriptEmpireAIControlOff>();
    commands.Add<cScriptEmpireAIControlOn>();
    commands.Add<cScriptEnableDemoModeLogos>();
    commands.Add<cScriptEnableSpyInfo>();
    commands.Add<cScriptEnableWormhole>();
    commands.Add<cScriptEntitySetSignedOff>();
    commands.Add<cScriptEntitySetSignedOn>();
    commands.Add<cScriptFCamFollow>();
    commands.Add<cScriptFCamFollowOff>();
    commands.Add<cScriptFCamSetPitch>();
    commands.Add<cScriptFCamSetPitchRel>();
    commands.Add<cScriptFCamSetPos>();
    commands.Add<cScriptFCamSetPosRel>();
    commands.Add<cScriptFCamSetRot>();
    commands.Add<cScriptFCamSetRotRel>();
    commands.Add<cScriptFind>();
    commands.Add<cScriptFindHero>();
    commands.Add<cScriptFindShip>();
    commands.Add<cScriptFollow>();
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
