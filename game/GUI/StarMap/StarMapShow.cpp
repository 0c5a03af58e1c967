#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Velloc/Controls/VellocModel.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"

// Every show of the star map starts it afresh: input state, refreshes, the start menu's tracks and the list
// backgrounds. A hide undoes what belongs to one visit.

namespace
{
void SetGameMusic()
{
    if (cMusicServer* music = cMusicServer::GetIfExists())
        music->m_Running = true;
}

void HideControlModel(const cVellocScreen* screen, const CString& name)
{
    if (const auto* control = screen ? screen->FindControl<cVellocModel>(name.Str()) : nullptr)
        if (cModel* model = control->GetModel())
            model->SetHidden(true);
}

constexpr uint8_t SHOWN_AMBIENT = 60;
} // namespace

cCameraEntity* cStarmapScreen::WorldCamera()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? KindCast<cCameraEntity>(world->m_ActiveCamera) : nullptr;
}

void cStarmapScreen::OnShown()
{
    if (m_ScreenshotMode)
        SetScreenShotMode(false);
    SetGameMusic();

    m_CameraKeyRecording = false;
    m_LeftDown = m_RightDown = m_LeftHeldDuringRight = m_RightHeldDuringLeft = false;
    m_MouseMode = MOUSE_PLAIN;
    m_ZoomDragged = m_Closing = m_CloseRequest = false;
    m_Camera = WorldCamera();

    cTimerServer& anim = AnimTimerServer();
    anim.Add(MakeCallback<&cStarmapScreen::Refresh>(this), CHANNEL_ANIM_100HZ);
    anim.Add(MakeCallback<&cStarmapScreen::Refresh30Fps>(this), CHANNEL_ANIM_30HZ);
    anim.Add(MakeCallback<&cStarmapScreen::Refresh60Fps>(this), CHANNEL_ANIM_60HZ);

    // In a network game the game-time refresh must run alike on every machine, so only the first show of a world
    // registers it; a single-player game replaces it at every show.
    const bool singlePlayer = cGame::IsSinglePlayer();
    if (m_FirstShow || singlePlayer)
    {
        GameTimerServer().RemoveAll(this);
        GameTimerServer().Add(MakeCallback<&cStarmapScreen::GameRefresh>(this),
                              singlePlayer ? CHANNEL_EVERY_FRAME : CHANNEL_SKIP_20HZ_C);
        m_FirstShow = false;
    }

    ResetTracks();
    for (int i = 1; i <= SQUAD_BUTTON_COUNT; ++i)
        HideControlModel(m_Screen, CStringFormat("Alap%d", i));
    for (int i = 1; i <= SYSTEM_BUTTON_COUNT; ++i)
        HideControlModel(m_Screen, CStringFormat("Alap2%d", i));
    HideControlModel(m_Screen, "SelectedAlap");

    for (cRingMarker& marker : m_Pings)
        marker.m_Active = false;
    m_SmallInfoShown = true;
    m_StartMenuSquad = m_StartMenuPlanet = false;
    m_ScreenshotMode = false;
    m_BoxShip = nullptr;
    for (int i = 1; i <= 5; ++i)
        if (cVellocControl* member =
                m_Screen ? m_Screen->FindControl(CStringFormat("StartMenuMemberButton%d", i)) : nullptr)
            member->Hide();
    CloseStartMenu();
    ResetPanels();
    ShowStartMenuModel();

    if (const cWorld* world = cWorld::GetIfExists())
        if (const cSolarSystem* system = world->GetActiveSolarSystem())
            if (cScene* scene = system->GetScene())
                scene->m_AmbientColor = argb(SHOWN_AMBIENT, SHOWN_AMBIENT, SHOWN_AMBIENT, SHOWN_AMBIENT);
    m_GroupLabels.RemoveAll();
    m_MarkedGroups.RemoveAll();
    AddDesignArea("StartMenu", 679, 568, 117, 23, {{5, 7, 1.0f}, {0, 7, 1.0f}});
    AddDesignArea("Messages1", 566, 99, 195, 145, {{8, 8, 1.0f}});
    SetGameMusic();
}

void cStarmapScreen::AddDesignArea(const char* name, int x, int y, int width, int height,
                                   std::initializer_list<cDesignAreaTrigger> triggers)
{
    auto area = std::make_unique<cDesignArea>();
    area->m_Owner = m_Screen;
    area->m_Name = name;
    area->m_X = x;
    area->m_Y = y;
    area->m_Width = width;
    area->m_Height = height;
    area->m_Triggers.assign(triggers.begin(), triggers.end());
    cDesignAreas::Get().Add(std::move(area));
}

void cStarmapScreen::OnHidden()
{
    m_FramesSinceShown = 0;
    ClearSquadList();
    // Every screen's areas go, as the star map's hide has always done; a screen shown later builds its own again.
    cDesignAreas::Get().RemoveAll();
    cMouse::Get().SetCursor("Sima");
    // Leaving the animation mode changes checked state, so a network game leaves that to scripts and the level end.
    if (m_AnimMode && cGame::IsSinglePlayer())
    {
        if (cWorld* world = cWorld::GetIfExists())
            world->SetAnimMode(false);
        SetAnimMode(false, false);
    }
    AnimTimerServer().RemoveAll(this);
}
