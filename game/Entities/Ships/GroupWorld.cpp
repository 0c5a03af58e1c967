#include "game/Entities/Ships/GroupWorld.h"
#include "COMMON/Datatypes/FloatToInt.h"

#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Settings/DebugSwitches.h"

cEmpire* OwnEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetOwnEmpire() : nullptr;
}

const std::vector<cEmpire*>& WorldEmpires()
{
    static const std::vector<cEmpire*> none;
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->m_Empires : none;
}

int MainHeroRank()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? FloatToInt(world->m_MainHeroRank) : 10;
}

bool IsSinglePlayer()
{
    return cGame::Get().m_SinglePlayer != 0;
}

bool IsWorldEnding()
{
    const cWorld* world = cWorld::GetIfExists();
    return !world || world->m_Destroying;
}

bool IsDebugAllView()
{
    return DebugAllViewMode != 0;
}

void NotifyScriptOfSignallerJump(const CString& groupStringID)
{
    if (const cWorld* world = cWorld::GetIfExists(); world && world->GetMainScript())
        world->GetMainScript()->OnJumpToSignaller(groupStringID);
}
