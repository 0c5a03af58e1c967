#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"

#include "game/GameLogic/ScriptCommands/ScriptCameraCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptCameraStaging.h"
#include "game/GameLogic/ScriptCommands/ScriptCameraStateCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptCampaign.h"
#include "game/GameLogic/ScriptCommands/ScriptComputerPlayer.h"
#include "game/GameLogic/ScriptCommands/ScriptConditions.h"
#include "game/GameLogic/ScriptCommands/ScriptCreateEntity.h"
#include "game/GameLogic/ScriptCommands/ScriptDamage.h"
#include "game/GameLogic/ScriptCommands/ScriptDeployment.h"
#include "game/GameLogic/ScriptCommands/ScriptEmpireQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptEmpireTests.h"
#include "game/GameLogic/ScriptCommands/ScriptEmpires.h"
#include "game/GameLogic/ScriptCommands/ScriptEntityQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptFreeCamera.h"
#include "game/GameLogic/ScriptCommands/ScriptGameCamera.h"
#include "game/GameLogic/ScriptCommands/ScriptGameQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptGeneralMessage.h"
#include "game/GameLogic/ScriptCommands/ScriptGenerateName.h"
#include "game/GameLogic/ScriptCommands/ScriptGrants.h"
#include "game/GameLogic/ScriptCommands/ScriptGroupTests.h"
#include "game/GameLogic/ScriptCommands/ScriptHeroMessage.h"
#include "game/GameLogic/ScriptCommands/ScriptHeroQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptInventionQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptJump.h"
#include "game/GameLogic/ScriptCommands/ScriptLevelFlow.h"
#include "game/GameLogic/ScriptCommands/ScriptLoadCommands.h"
#include "game/GameLogic/ScriptCommands/ScriptLoseAndLog.h"
#include "game/GameLogic/ScriptCommands/ScriptMeasures.h"
#include "game/GameLogic/ScriptCommands/ScriptMiscellany.h"
#include "game/GameLogic/ScriptCommands/ScriptOrders.h"
#include "game/GameLogic/ScriptCommands/ScriptOwnership.h"
#include "game/GameLogic/ScriptCommands/ScriptPassages.h"
#include "game/GameLogic/ScriptCommands/ScriptPlanetQueries.h"
#include "game/GameLogic/ScriptCommands/ScriptPlanetTests.h"
#include "game/GameLogic/ScriptCommands/ScriptPlanets.h"
#include "game/GameLogic/ScriptCommands/ScriptPresentation.h"
#include "game/GameLogic/ScriptCommands/ScriptSearches.h"
#include "game/GameLogic/ScriptCommands/ScriptUnitOrders.h"
#include "game/GameLogic/ScriptCommands/ScriptUnitStates.h"
#include "game/GameLogic/ScriptCommands/ScriptValues.h"
#include "game/GameLogic/ScriptCommands/ScriptWorldView.h"
#include "game/GameLogic/ScriptCommands/ScriptWormholes.h"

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

void AddCommandsMToW(cScriptCommandList& commands)
{
    commands.Add<cScriptLoadActSolarSystem>();
    commands.Add<cScriptMakeActive>();
    commands.Add<cScriptMakeInvulOff>();
    commands.Add<cScriptMakeInvulOn>();
    commands.Add<cScriptMakePassive>();
    commands.Add<cScriptMessage>();
    commands.Add<cScriptMid>();
    commands.Add<cScriptMineAsteroid>();
    commands.Add<cScriptMoveEntity>();
    commands.Add<cScriptMoveEntityInstant>();
    commands.Add<cScriptMoveEntityRelative>();
    commands.Add<cScriptMoveHeroPool>();
    commands.Add<cScriptPause>();
    commands.Add<cScriptPopTransport>();
    commands.Add<cScriptRandom>();
    commands.Add<cScriptReconSystem>();
    commands.Add<cScriptResetSlot>();
    commands.Add<cScriptRestartLevel>();
    commands.Add<cScriptReverseTerraform>();
    commands.Add<cScriptRndSelect>();
    commands.Add<cScriptRndSelectInit>();
    commands.Add<cScriptSaveActSolarSystem>();
    commands.Add<cScriptSaveEntity>();
    commands.Add<cScriptSaveSystem>();
    commands.Add<cScriptSaveVariable>();
    commands.Add<cScriptSet>();
    commands.Add<cScriptSetActSolarSystem>();
    commands.Add<cScriptSetContinousIncome>();
    commands.Add<cScriptSetEmpireRelationAlly>();
    commands.Add<cScriptSetEmpireRelationNeutral>();
    commands.Add<cScriptSetEmpireRelationWar>();
    commands.Add<cScriptSetEntityGuardByAIOff>();
    commands.Add<cScriptSetEntityGuardByAIOn>();
    commands.Add<cScriptSetEntityMaxSpeed>();
    commands.Add<cScriptSetEntityName>();
    commands.Add<cScriptSetEntityOwner>();
    commands.Add<cScriptSetGlobal>();
    commands.Add<cScriptSetHiddenOff>();
    commands.Add<cScriptSetHiddenOn>();
    commands.Add<cScriptSetInventionPercentage>();
    commands.Add<cScriptSetInventionStatus>();
    commands.Add<cScriptSetLanding>();
    commands.Add<cScriptSetMineAbundance>();
    commands.Add<cScriptSetMoney>();
    commands.Add<cScriptSetMoral>();
    commands.Add<cScriptSetMusicLevel>();
    commands.Add<cScriptSetNextScenario>();
    commands.Add<cScriptSetPathfindingOff>();
    commands.Add<cScriptSetPathfindingOn>();
    commands.Add<cScriptSetPlanetOwner>();
    commands.Add<cScriptSetPlanetSurface>();
    commands.Add<cScriptSetPlanetType>();
    commands.Add<cScriptSetPopGrowthPlanet>();
    commands.Add<cScriptSetPopulation>();
    commands.Add<cScriptSetProdBonusPlanet>();
    commands.Add<cScriptSetProductionInfo>();
    commands.Add<cScriptSetRadarrangesOff>();
    commands.Add<cScriptSetRadarrangesOn>();
    commands.Add<cScriptSetResearchInfo>();
    commands.Add<cScriptSetResearchPoints>();
    commands.Add<cScriptSetSkyTessorEffekt>();
    commands.Add<cScriptSetTracktorBeamOff>();
    commands.Add<cScriptSetTracktorBeamOn>();
    commands.Add<cScriptSetTraderCashInMission>();
    commands.Add<cScriptSetVisibleOff>();
    commands.Add<cScriptSetVisibleOn>();
    commands.Add<cScriptSetWorldOff>();
    commands.Add<cScriptSetWorldOn>();
    commands.Add<cScriptSetWormholeFast>();
    commands.Add<cScriptSetWormholeNormal>();
    commands.Add<cScriptSetWormholeSlow>();
    commands.Add<cScriptSetWormholeTarget>();
    commands.Add<cScriptStartSpying>();
    commands.Add<cScriptStartTimer>();
    commands.Add<cScriptStopEntity>();
    commands.Add<cScriptStopTimer>();
    commands.Add<cScriptStr>();
    commands.Add<cScriptStrandedEntityOff>();
    commands.Add<cScriptStrandedEntityOn>();
    commands.Add<cScriptTCamContRot>();
    commands.Add<cScriptTCamContRotOff>();
    commands.Add<cScriptTCamFollow>();
    commands.Add<cScriptTCamFollowOff>();
    commands.Add<cScriptTCamGetDist>();
    commands.Add<cScriptTCamGetPitch>();
    commands.Add<cScriptTCamGetRot>();
    commands.Add<cScriptTCamSetDist>();
    commands.Add<cScriptTCamSetDistRel>();
    commands.Add<cScriptTCamSetPitch>();
    commands.Add<cScriptTCamSetPitchEntity>();
    commands.Add<cScriptTCamSetPitchRel>();
    commands.Add<cScriptTCamSetPos>();
    commands.Add<cScriptTCamSetPosEntity>();
    commands.Add<cScriptTCamSetPosRel>();
    commands.Add<cScriptTCamSetRot>();
    commands.Add<cScriptTCamSetRotEntity>();
    commands.Add<cScriptTCamSetRotRel>();
    commands.Add<cScriptTCamStopContRot>();
    commands.Add<cScriptTerraform>();
    commands.Add<cScriptTypeDestroyed>();
    commands.Add<cScriptWin>();
}
} // namespace

cScriptCommandList GameScriptCommands()
{
    cScriptCommandList commands;
    AddCommandsAToF(commands);
    AddCommandsGToL(commands);
    AddCommandsMToW(commands);
    return commands;
}
