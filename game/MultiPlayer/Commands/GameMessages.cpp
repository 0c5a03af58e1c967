#include "game/MultiPlayer/Commands/GameMessages.h"

#include "COMMON/Network/Messages/MessageCatalogue.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"

void RegisterGameMessages(cMessageCatalogue& catalogue)
{
    catalogue.Register<
        cTestMessage, cCommandMessage, cCommandWithPosMessage, cCommandWithEntityMessage, cCommandWithEntitySpyMessage,
        cGroupSelfDeployHereMessage, cGroupDeployMineHereMessage, cGroupDestroyMinesMessage,
        cGroupStopJumpNodeInhibitationMessage, cGroupSetFormationMessage, cGroupSetAttackTargetTypeMessage,
        cSetProductionMessage, cAddProductionMessage, cDeleteProductionMessage, cSetProductedNumber, cStartInvention,
        cPlanetAddCapacitySliderWantedMessage, cPlanetSetCapacitySliderWantedMessage, cPlanetAddTaxMessage,
        cPlanetSetTaxMessage, cPlanetProductionRedirectMessage, cJumpRedirectMessage, cHeroCommandMessage,
        cDiplomacyMessage, cSyncCheck, cGetGameState, cGroupDestructMessage, cSetMaxSpeed, cExitGame, cSetAIControlled,
        cRemoveMessageInMulti, cInGameChat, cNetPause, cHoldPosition, cTransferMessage, cWinMessage, cSetGameSpeed,
        cDestroyBuilding, cForceWin, cScrMessage, cInGameUserChat, cChangeNameMessage, cDiplomatEnableJump,
        cDiplomatSetMission, cDiplomatMissionInvention, cEmpireWin>();
}
