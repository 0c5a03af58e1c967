#include "game/MultiPlayer/HostNews.h"

#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Players.h"
#include "game/MultiPlayer/SessionStart.h"

namespace
{
bool told = false;

void EndLevelAsLost()
{
    if (cWorld* world = cWorld::GetIfExists())
        world->OnLose("");
    cMPApi::Get().CloseSession();
}
} // namespace

namespace HostNews
{
CString SilenceText()
{
    cKp5ClientInfo host;
    if (const cMPApi* api = cMPApi::GetIfExists(); api && GetHostInfo(*api, host) && host.m_bHost)
        return cPlayers::ShownName(host) + ", #iMP_HOST_GONE_NAMED#";
    return "#iMP_HOST_GONE#";
}

void TellHostHasLeft()
{
    if (std::exchange(told, true))
        return;
    // The others' frames may still come while the host sits over his statistics; this game is over all the same.
    if (cGame* game = cGame::GetIfExists())
        game->Freeze();
    GameUI().ShowMessageBox("#iC_MULTI_01#", {"#iOK#"}, [](int) { EndLevelAsLost(); });
}

void Forget()
{
    told = false;
}
} // namespace HostNews
