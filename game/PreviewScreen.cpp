#include "game/PreviewScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/DDEOptionsLink.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Application.h"

namespace
{
cVellocScreen& FindScreen()
{
    cVellocScreen* screen = cVelloc::Get()->FindScreen("Preview");
    if (!screen || !screen->FindControl("Quit"))
        throw cException("inf/velloc/velloc.in2 has no screen Preview with a control Quit");
    return *screen;
}
} // namespace

cPreviewScreen::cPreviewScreen()
{
    FindScreen().FindControl("Quit")->SetEvent(cEvent::Make<&cPreviewScreen::OnQuit>(EventLeftReleased, this));
}

cPreviewScreen::~cPreviewScreen()
{
    AnimTimerServer().RemoveAll(this);
    if (cDDEOptionsLink* link = cDDEOptionsLink::Get())
        link->StopServer();
}

void cPreviewScreen::Show()
{
    FindScreen().Activate();

    cMusicServer::Get().SetSituationQuery([] { return cMusicSituation{.m_StartScreen = true}; });
    cMusicServer::Get().m_Running = true;

    cDDEOptionsLink::Get()->StartServer();
    AnimTimerServer().Add(MakeCallback<&cPreviewScreen::PollOptionsLink>(this), CHANNEL_ANIM_10HZ);
}

void cPreviewScreen::OnQuit()
{
    cApplication::Get().RequestExit();
}

void cPreviewScreen::PollOptionsLink()
{
    if (const CString text = cDDEOptionsLink::Get()->GetParam(); !text.IsEmpty())
        DebugLog.Write("Command line of a second start: %s", text);
}
