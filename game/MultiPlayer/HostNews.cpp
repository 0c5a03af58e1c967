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
    const cMPApi* api = cMPApi::GetIfExists();
    // A machine that refuses the packets says more than silence: the host's program is no longer there.
    const CString text = api && api->IsServerGone() ? "MP_HOST_ENDED" : "MP_HOST_GONE";
    cKp5ClientInfo host;
    if (api && GetHostInfo(*api, host) && host.m_bHost)
        return cPlayers::ShownName(host) + ", #i" + text + "_NAMED#";
    return "#i" + text + "#";
}

CString SilenceBoxText()
{
    return "#acenter#" + SilenceText() + " #iC_GAME_03#";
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

bool HasTold()
{
    return told;
}

void Forget()
{
    told = false;
}
} // namespace HostNews
