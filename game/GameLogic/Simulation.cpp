#include "game/GameLogic/Simulation.h"

#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/MPSettings.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/Save/SyncChecker.h"
#include "game/MultiPlayer/Commands/GameMessages.h"
#include "game/Settings/GameParameters.h"

void StartSimulation()
{
    cGameParameters::Get().Load();
    RegisterGameProductClasses();
    cGameDataHolder::Get();
    cMPApi::Get().Configure(cMPSettings::Load());
    RegisterGameMessages(cMPApi::Get().GetCatalogue());
    cSyncChecker::Get();
}
