#include "COMMON/GameEngine/ProfilerReport.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Profiler.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupSelection.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/GeneralMessages.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/GUI/SaveSlots.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GUI/WinScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptView.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

// The small handlers: screen keys, the pause, Escape, quick save and load, the display toggles, the deploy key, the
// stored groups and the developer keys. Developer keys that would change checked game state on this machine alone
// do nothing in a network game.

namespace
{
constexpr int PRINT_SCREEN_KEY = 0x2C;
constexpr int ESCAPE_KEY = 0x1B;

void RequestFromMap(int screen)
{
    cGuiHelper::Get().RequestScreenFromMap(screen);
}

bool IsOptionsShown()
{
    return cStarmapScreen::IsScreenActive("Options");
}
} // namespace

// Screen keys of the game viewport.

void cStarmapScreen::OnHelpKey()
{
    if (!IsOptionsShown() && !IsScreenActive("Help"))
        RequestFromMap(SCREEN_HELP);
}

void cStarmapScreen::OnStarmapKey()
{
    if (!IsOptionsShown() && !IsActive())
        RequestFromMap(SCREEN_STARMAP);
}

void cStarmapScreen::OnResearchKey()
{
    if (!IsOptionsShown() && !IsScreenActive("Research"))
        RequestFromMap(SCREEN_RESEARCH);
}

void cStarmapScreen::OnEmpireInfoKey()
{
    if (!IsOptionsShown() && !IsScreenActive("EmpireInfo"))
        RequestFromMap(SCREEN_EMPIRE_INFO);
}

void cStarmapScreen::OnPlanetInfoKey()
{
    if (IsOptionsShown())
        return;
    cSpaceEntity* first = GetSelected(0);
    if (!KindCast<cPlanet>(first))
    {
        cPlanet* planet = FindPlanetByName(m_PlanetInfoText);
        const cWorld* world = cWorld::GetIfExists();
        if (!planet || !world)
            return;
        if (planet->GetSolarSystemID() != world->m_ActSolarSystemID)
            SwitchToSolarSystem(static_cast<uint32_t>(planet->GetSolarSystemID()));
        SelectEntity(planet, false);
    }
    if (!IsScreenActive("PlanetInfo"))
        RequestFromMap(SCREEN_PLANET_INFO);
    else if (cPlanetInfoScreen* planetScreen = cPlanetInfoScreen::GetIfExists())
        planetScreen->RequestPageToggle();
}

void cStarmapScreen::OnSquadInfoKey()
{
    if (IsOptionsShown())
        return;
    if (const auto* group = KindCast<cGroup>(GetSelected(0)))
    {
        if (!IsScreenActive("SquadInfo") && (group->GetOwner() == cStarmapScreen::OwnEmpire() || DebugDisplayMode >= 1))
            RequestFromMap(SCREEN_SQUAD_INFO);
        return;
    }
    cGroup* group = FindOwnGroupByName(m_SquadInfoText);
    if (!group)
        return;
    SelectEntity(group, false);
    if (!IsScreenActive("SquadInfo"))
        RequestFromMap(SCREEN_SQUAD_INFO);
}

void cStarmapScreen::OnPlanetInfoButton()
{
    RequestFromMap(SCREEN_PLANET_INFO);
}

void cStarmapScreen::OnEmpireInfoButton()
{
    RequestFromMap(SCREEN_EMPIRE_INFO);
}

void cStarmapScreen::OnSquadInfoButton()
{
    const cSpaceEntity* first = GetSelected(0);
    if (!first || first->GetOwner() != cStarmapScreen::OwnEmpire())
        return;
    // The key states hold a button to the end of the frame in which it went up, so a short click counts too.
    if (IsKeyDown(KEY_LEFT_BUTTON))
        RequestFromMap(SCREEN_SQUAD_INFO);
    else if (IsKeyDown(KEY_RIGHT_BUTTON))
        OpenEntityMenu();
}

void cStarmapScreen::RequestOptionsScreen()
{
    if (!IsOptionsShown() && !m_AnimMode)
        RequestFromMap(SCREEN_OPTIONS);
}

// Developer keys that act on the selection.

void cStarmapScreen::OnKillEntity()
{
    if (cSpaceEntity* first = GetSelected(0))
    {
        if (auto* group = KindCast<cGroup>(first))
            group->SendDestruct();
        else if (cGame::IsSinglePlayer())
            first->Death();
    }
    ClearSelection();
}

void cStarmapScreen::OnDamageEntity()
{
    cSpaceEntity* first = GetSelected(0);
    if (first && cGame::IsSinglePlayer())
    {
        const float most = first->GetMaxHP();
        first->ScriptDamageHP(most / 100 * 60, 0, most / 100 * 3, true, nullptr);
        MultiLog.Write(CStringFormat("SDHP: %s %d", "StarMapKeys.cpp", __LINE__));
    }
    ClearSelection();
}

void cStarmapScreen::OnShowMouseAreas()
{
    if (cVelloc* velloc = cVelloc::Get())
        velloc->m_ShowMouseAreas = !velloc->m_ShowMouseAreas;
}

// The pause.

void cStarmapScreen::OnSuspendResumeTime()
{
    cGame* game = cGame::GetIfExists();
    if (!game)
        return;
    if (!cGame::IsSinglePlayer())
    {
        cKp5ClientInfo own;
        if (cMPApi::Get().GetOwnClientInfo(own) && own.m_bPauseDenied)
            return;
        const int mode = cGameDataHolder::Get().m_PauseMode;
        if (mode == 2 || (mode == 1 && cMPApi::Get().IsServer()))
            cMPApi::Get().Send(MakeRef<cNetPause>());
        return;
    }
    if (IsScreenActive("Win") || IsScreenActive("Start") || m_AnimMode)
        return;
    if (game->m_MenuPaused)
        game->ResumeFromMenu();
    else
        game->PauseForMenu();
}

// Escape, quick save and quick load.

void cStarmapScreen::OnEscape()
{
    ExitSpecialCameraMode();
    if (m_AnimMode || IsOptionsShown())
        return;
    cGameUI& ui = GameUI();
    if (IsScreenActive("Chat"))
        ui.HideChat();
    else if (IsScreenActive("Message"))
        ui.CloseMessageBox();
    else if (IsScreenActive("Win"))
    {
        // Escape leaves a lost level as its exit button does, a won one as its continue button.
        const cWinScreen* win = cWinScreen::GetIfExists();
        const bool lost = win && (win->m_Mode == cWinScreen::MODE_LOST_FROZEN || win->m_Mode == cWinScreen::MODE_LOST);
        ui.OpenWinScreen(lost ? GAME_UI_EXIT : GAME_UI_OK, 1);
    }
    else if (!IsActive())
        RequestFromMap(SCREEN_STARMAP);
    else if (!StopRecorders())
        RequestOptionsScreen();
}

bool cStarmapScreen::StopRecorders()
{
    cCameraAnimator* camera = cCameraAnimator::GetIfExists();
    cMouseAnimator* input = cMouseAnimator::GetIfExists();
    const char* said = nullptr;
    if (camera && camera->m_Playing)
    {
        camera->Stop();
        said = "Camera playback interrupted!";
    }
    else if (camera && camera->m_Recording)
    {
        camera->StopRecording();
        said = "Camera recording stopped, file saved!";
    }
    else if (input && input->m_Recording)
    {
        if (!SaveInputRecording())
            return true;
        said = "Mouse recording stopped, file saved!";
    }
    else if (input && input->m_Playing)
    {
        input->StopPlayback();
        said = "Mouse playback interrupted!";
    }
    if (said)
        cGuiHelper::Get().AddSystemMessage(said, 0xFFFFFFFF, "");
    return said != nullptr;
}

bool cStarmapScreen::SaveInputRecording()
{
    try
    {
        cMouseAnimator::Get().StopRecording();
        return true;
    }
    catch (const std::exception& error)
    {
        // The recording runs on, so that a second try can save it.
        cGuiHelper::Get().AddSystemMessage(error.what(), 0xFFFFFFFF, "");
        return false;
    }
}

void cStarmapScreen::OnStopMouseSave()
{
    if (cMouseAnimator::Exists())
        SaveInputRecording();
}

// The editor plays its level as its files describe it, not the game: a save of it is no game, and a load would take
// the level from under the editor's lists.
void cStarmapScreen::OnQuickSave()
{
    if (IsEditorShown())
        cEditorScreen::Get().Tell("No game is saved while the editor is open: close it first");
    else
        cSaveSlots::QuickSave();
}

void cStarmapScreen::OnQuickLoad()
{
    if (IsEditorShown())
        cEditorScreen::Get().Tell("No game is loaded while the editor is open: close it first");
    else
        cSaveSlots::QuickLoad();
}

// Display toggles and small keys.

void cStarmapScreen::OnNames()
{
    m_NamesShown = !m_NamesShown;
}

void cStarmapScreen::OnHPBarsPressed()
{
    ViewModes().m_HPBarsShown = true;
}

void cStarmapScreen::OnHPBarsReleased()
{
    ViewModes().m_HPBarsShown = false;
}

void cStarmapScreen::OnHPBarsToggle()
{
    ViewModes().m_HPBarsShown = !ViewModes().m_HPBarsShown;
}

void cStarmapScreen::OnArrowPressed()
{
    ViewModes().m_ArrowKeyHeld = true;
}

void cStarmapScreen::OnArrowReleased()
{
    ViewModes().m_ArrowKeyHeld = false;
}

void cStarmapScreen::OnChatScreen()
{
    for (const char* blocking : {"Win", "Start", "Options", "EffectEditor", "Editor", "Chat"})
        if (IsScreenActive(blocking))
            return;
    if (cVelloc* velloc = cVelloc::Get())
        if (cVellocScreen* chat = velloc->FindScreen("Chat"))
            chat->Activate();
}

void cStarmapScreen::OnDeploy()
{
    for (int i = 0; i < GetSelectedCount(); ++i)
    {
        auto* group = KindCast<cGroup>(GetSelected(i));
        if (!group || !group->IsAlive() || group->m_Hidden || !group->GetFirstShip() || !group->m_PlayerCanCommand)
            continue;
        if (!group->m_Deployed && group->m_SelfDeployable && !group->m_MineBase && !group->m_JumpNodeInhibitor)
            cMPApi::Get().Send(MakeRef<cGroupSelfDeployHereMessage>(group, true));
        else if (group->m_Deployed)
            cMPApi::Get().Send(MakeRef<cGroupSelfDeployHereMessage>(group, false));
    }
}

void cStarmapScreen::OnResearchCheat()
{
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (cProduction* production = planet.GetProduction(); production && planet.GetOwner() == own)
            production->FinishCurrentUnit();
}

void cStarmapScreen::OnMouseWheel()
{
    const cVelloc* velloc = cVelloc::Get();
    const int movement = velloc ? velloc->GetWheelDelta() : 0;
    OnCameraZoom(movement > 0 ? 2 : movement < 0 ? -2 : 0);
}

void cStarmapScreen::OnCloseRequest()
{
    m_Closing = true;
    m_CloseRequest = false;
    HidePanels();
}

void cStarmapScreen::OnWorldDestroyed()
{
    ViewModes().m_ZoomOut = false;
    SetFollowedEntity(nullptr);
    m_PlanetInfoText = "";
    m_SquadInfoText = "";
    if (cGuiHelper* helper = cGuiHelper::GetIfExists())
        helper->ClearSystemMessages();
    if (cGeneralMessages* messages = cGeneralMessages::GetIfExists())
        messages->HideLine();
    ViewModes().m_HPBarsShown = false;
}

void cStarmapScreen::EnableDemoModeLogos()
{
    cMusicServer& music = cMusicServer::Get();
    music.m_ForcedChange = true;
    music.m_SilenceTarget = 0;
}

// Stored groups.

void cStarmapScreen::OnGroupSelection(int n)
{
    cGroupSelection& stored = StoredGroup(n);
    stored.Clear();
    for (int i = 0; i < GetSelectedCount(); ++i)
        if (auto* group = KindCast<cGroup>(GetSelected(i)))
            stored.Add(group);
}

void cStarmapScreen::OnGroupRecallSelection(int n)
{
    // The digit alone only selects, so it never moves the view: squads that stand in another solar system cannot be
    // selected from this one, and Alt with the digit goes to them.
    RecallStoredGroup(n, false);
}

void cStarmapScreen::OnGroupGotoSelection(int n)
{
    RecallStoredGroup(n, true);
}

void cStarmapScreen::RecallStoredGroup(int n, bool goTo)
{
    ClearSelection();
    const cGroupSelection& stored = StoredGroup(n);
    const std::vector<cGroup*> groups(stored.m_Groups.begin(), stored.m_Groups.end());
    cGroup* reply = nullptr;
    bool first = true;
    for (cGroup* group : groups)
    {
        if (!group->IsAlive() || (goTo && group->FindJumpNodeFor()))
            continue;
        if (goTo && first)
        {
            const cWorld* world = cWorld::GetIfExists();
            if (world && group->GetSolarSystemID() != world->m_ActSolarSystemID)
                SwitchToSolarSystem(static_cast<uint32_t>(group->GetSolarSystemID()));
            FocusCameraOnEntity(group, false);
            first = false;
        }
        SelectEntity(group, true);
        if (group->m_SelectionSound && !group->m_Hero)
            reply = group;
    }
    if (reply)
        PlayReply("SquadSelection", *reply);
}

// Developer keys of the display and the scripts.

void cStarmapScreen::OnFollowModeCloser()
{
    cSpaceEntity* first = GetSelected(0);
    if (m_FollowMode == 1 && m_FollowedEntity)
        FocusCameraOnEntity(m_FollowedEntity, true);
    else if (m_FollowMode == 0 && first && !KindCast<cPlanet>(first))
    {
        m_FollowMode = 1;
        SetFollowedEntity(first);
        FocusCameraOnEntity(first, true);
    }
    else
    {
        m_FollowMode = 0;
        SetFollowedEntity(nullptr);
    }
}

void cStarmapScreen::OnDebug()
{
    DebugDisplayMode = (DebugDisplayMode + 1) % (MAX_DEBUG_DISPLAY_MODE + 1);
}

void cStarmapScreen::OnDebugAllView()
{
    DebugAllViewMode = DebugAllViewMode == 0 ? 1 : 0;
}

void cStarmapScreen::OnProfiler()
{
    // The key has a switch of its own: with WantProfile on, its first press must not be the one that stops it.
    // The selection is the report's own and outlasts hiding and showing: the key only shows and hides the report,
    // and does not put it back on the first group.
    ProfilerMode = ProfilerMode ? 0 : 1;
    cProfiler::SetEnabled(cGameParameters::Get().WantProfile || ProfilerMode != 0);
    // The report shows the figures of the frame that the key ends, until the key hides it again.
    cProfilerReport& report = cProfilerReport::Get();
    if (ProfilerMode)
        report.ShowReport();
    else
        report.HideReport();
}

void cStarmapScreen::OnDebugScript()
{
    if (cWorld* world = cWorld::GetIfExists())
        cScriptView::NextPage(world->GetScriptHost());
}

void cStarmapScreen::OnDebugScriptR()
{
    if (cWorld* world = cWorld::GetIfExists())
        cScriptView::PreviousPage(world->GetScriptHost());
}

void cStarmapScreen::OnDebugScript0()
{
    if (cWorld* world = cWorld::GetIfExists())
        cScriptView::Close(world->GetScriptHost());
}

void cStarmapScreen::OnDebugScriptStep()
{
    if (cWorld* world = cWorld::GetIfExists())
        cScriptView::Step(world->GetScriptHost());
}

void cStarmapScreen::OnReloadScript()
{
    // The script runs on every machine; reloading it on one would split a network game.
    const cWorld* world = cWorld::GetIfExists();
    if (world && world->GetMainScript() && cGame::IsSinglePlayer())
        world->GetMainScript()->Reload();
}

void cStarmapScreen::OnKeyPressed()
{
    if (GameUI().IsKeyDown(PRINT_SCREEN_KEY) && m_AnimModeByKey)
    {
        TakeScreenshot();
        ClearKeyStates();
    }
    const cGame* game = cGame::GetIfExists();
    if (m_AnimMode && GameUI().IsKeyDown(ESCAPE_KEY) && game && game->GetWorld())
    {
        ClearKeyStates();
        if (CScript* script = game->GetWorld()->GetMainScript())
            script->m_AbortAnimationRequested = true;
        if (m_AnimModeByKey)
            ToggleAnimModeByKey();
    }
}
