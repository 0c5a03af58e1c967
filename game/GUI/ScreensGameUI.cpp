#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/SaveSlots.h"

#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/GUI/ChatScreen.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/GameViewport.h"
#include "game/GUI/GeneralMessages.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/MessagesScreen.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/GUI/StatScreen.h"
#include "game/GUI/WinScreen.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/Options.h"

#include <algorithm>

namespace
{
struct sScreenEntry
{
    eGameScreen m_Screen;
    const char* m_Name;
    int m_Number; ///< What the GUI helper switches it by, or SCREEN_NONE for a screen shown beside the others.
};

constexpr sScreenEntry SCREENS[] = {
    {GAME_SCREEN_START, "Start", SCREEN_START},
    {GAME_SCREEN_VIEWPORT, "GameViewport", SCREEN_NONE},
    {GAME_SCREEN_STARMAP, "Starmap", SCREEN_STARMAP},
    {GAME_SCREEN_OPTIONS, "Options", SCREEN_OPTIONS},
    {GAME_SCREEN_TRANSFER, "Transfer", SCREEN_TRANSFER},
    {GAME_SCREEN_WIN, "Win", SCREEN_NONE},
    {GAME_SCREEN_STATISTICS, "Stat", SCREEN_NONE},
    {GAME_SCREEN_RESEARCH, "Research", SCREEN_RESEARCH},
    {GAME_SCREEN_HELP, "Help", SCREEN_HELP},
    {GAME_SCREEN_EDITOR, "Editor", SCREEN_NONE},
    {GAME_SCREEN_SETUP, "MPSetupScreen", SCREEN_NONE},
};

const sScreenEntry* FindEntry(eGameScreen screen)
{
    for (const sScreenEntry& entry : SCREENS)
        if (entry.m_Screen == screen)
            return &entry;
    return nullptr;
}

cVellocScreen* FindInterfaceScreen(eGameScreen screen)
{
    const sScreenEntry* entry = FindEntry(screen);
    const cVelloc* velloc = cVelloc::Get();
    return entry && velloc ? velloc->FindScreen(entry->m_Name) : nullptr;
}

/// The kind of message box whose buttons read so, by their first words.
int MessageBoxKind(const std::vector<CString>& buttons)
{
    const auto is = [&](size_t index, std::initializer_list<const char*> words) {
        if (index >= buttons.size())
            return false;
        CString label = buttons[index];
        label.MakeLower();
        for (const char* word : words)
            if (label.Find(word) >= 0)
                return true;
        return false;
    };

    if (buttons.empty())
        return cMessageScreen::KIND_NONE;
    if (buttons.size() == 1)
        return is(0, {"cancel"}) ? cMessageScreen::KIND_CANCEL : cMessageScreen::KIND_OK;
    return is(0, {"yes"}) ? cMessageScreen::KIND_YES_NO : cMessageScreen::KIND_OK_CANCEL;
}
} // namespace

void cScreensGameUI::SetLoadingScreenKind(int kind)
{
    cGuiHelper::Get().m_LoadingKind = kind;
}

void cScreensGameUI::BeginSavingScreen()
{
    // A save that the screens start themselves, such as the autosave, has chosen its pictures already.
    cGuiHelper& helper = cGuiHelper::Get();
    if (helper.m_LoadingKind == cGuiHelper::LOADING_NONE)
        helper.m_LoadingKind = cGuiHelper::LOADING_SAVE;
    helper.BeginLoadingScreen();
}

void cScreensGameUI::BeginLoadingScreen()
{
    cGuiHelper::Get().BeginLoadingScreen();
}

void cScreensGameUI::DrawLoadingScreen(int percent)
{
    cGuiHelper::Get().DrawLoadingScreen(percent);
}

void cScreensGameUI::EndLoadingScreen()
{
    cGuiHelper::Get().EndLoadingScreen();
}

void cScreensGameUI::ClearFirstStartFlag()
{
    cGuiHelper::Get().m_FirstStart = false;
}

void cScreensGameUI::PrepareLevelPictures(bool forPlay)
{
    // A demo's level sends messages too, whose heads would otherwise be read while it is shown.
    cMessagesScreen::LoadHeads();
    cGuiHelper::Get().PrepareLevelPictures(forPlay);
}

const char* cScreensGameUI::GetInterfaceScreenName(eGameScreen screen)
{
    const sScreenEntry* entry = FindEntry(screen);
    return entry ? entry->m_Name : nullptr;
}

void cScreensGameUI::RequestScreen(eGameScreen screen)
{
    const sScreenEntry* entry = FindEntry(screen);
    if (!entry)
        return;
    if (entry->m_Number != SCREEN_NONE)
        cGuiHelper::Get().RequestScreen(entry->m_Number);
    else
        ActivateScreen(screen);
}

void cScreensGameUI::ActivateScreen(eGameScreen screen)
{
    const sScreenEntry* entry = FindEntry(screen);
    if (!entry)
        return;
    cGuiHelper& helper = cGuiHelper::Get();
    // A full screen is shown through the helper, which must know it as the current one; one asked for already,
    // and closed meanwhile, is shown again directly.
    if (entry->m_Number != SCREEN_NONE && helper.m_RequestedScreen != entry->m_Number)
    {
        helper.RequestScreen(entry->m_Number);
        return;
    }
    if (entry->m_Number != SCREEN_NONE)
    {
        helper.m_RequestPending = true;
        helper.ApplyScreenRequest();
        return;
    }
    if (cVellocScreen* interfaceScreen = FindInterfaceScreen(screen))
        interfaceScreen->Activate();
}

void cScreensGameUI::DeactivateScreen(eGameScreen screen)
{
    if (cVellocScreen* interfaceScreen = FindInterfaceScreen(screen))
        interfaceScreen->Deactivate();
}

bool cScreensGameUI::IsScreenActive(eGameScreen screen) const
{
    const cVellocScreen* interfaceScreen = FindInterfaceScreen(screen);
    return interfaceScreen && interfaceScreen->m_Active;
}

void cScreensGameUI::BringStarmapToFront()
{
    if (!IsScreenActive(GAME_SCREEN_STARMAP))
        RequestScreen(GAME_SCREEN_STARMAP);
}

bool cScreensGameUI::IsInterfaceScreenActive(const CString& name) const
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* interfaceScreen = velloc ? velloc->FindScreen(name.View()) : nullptr;
    return interfaceScreen && interfaceScreen->m_Active;
}

void cScreensGameUI::ApplyOptions()
{
    cOptionsScreen::Get().ApplyGeneralPage(true);
}

void cScreensGameUI::ReapplyGraphicsOptions()
{
    cOptionsScreen::Get().ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 4, cOptions::Get().LOD, true);
}

void cScreensGameUI::ArmLevelStartSave()
{
    cStarmapScreen::Get().m_LevelStartSavePending = true;
}

void cScreensGameUI::SaveAheadOfLevelStart(const CString& nextLevelName)
{
    cSaveSlots::SaveAheadOfLevelStart(nextLevelName);
}

void cScreensGameUI::OpenStartScreenOnMainMenu()
{
    cStartScreen::Get().SetTargetPage(cStartScreen::StartPage_Main);
}

void cScreensGameUI::SetViewportScene(cScene* scene)
{
    cGameViewport::Get().SetScene(scene);
}

void cScreensGameUI::SendEventToScreens(int eventCode)
{
    if (cVelloc* velloc = cVelloc::Get())
        velloc->FireScreenEvent(eventCode);
}

void cScreensGameUI::ShowMouseCursor(bool show)
{
    if (show)
        cMouse::Get().Show();
    else
        cMouse::Get().Hide();
}

void cScreensGameUI::SetMusicLevelOverride(int level)
{
    cMusicServer::Get().SetLevelOverride(level);
}

void cScreensGameUI::EnableDemoModeLogos()
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->EnableDemoModeLogos();
}

void cScreensGameUI::ShowMessageBox(const CString& text, const std::vector<CString>& buttons,
                                    cGameUIAnswerCallback callback)
{
    // The box's answers are the interface's own: Ok 0 and no answer 4 alike.
    cMessageScreen::Get().Show(text, MessageBoxKind(buttons), std::move(callback));
}

void cScreensGameUI::CloseMessageBox()
{
    cMessageScreen& box = cMessageScreen::Get();
    if (box.IsOpen())
        box.Close();
}

void cScreensGameUI::AddSystemMessage(const CString& text, uint32_t argb, const CString& speechFile)
{
    cGuiHelper::Get().AddSystemMessage(text, argb, speechFile);
}

void cScreensGameUI::ShowPrefixedMessage(const CString& messageId, const std::vector<CString>& arguments)
{
    cGeneralMessages::Get().ShowPrefixedMessage(messageId, arguments);
}

void cScreensGameUI::ShowMessage(const CString& messageId, const std::vector<CString>& arguments)
{
    cGeneralMessages::Get().ShowMessage(messageId, arguments);
}

void cScreensGameUI::ShowGeneralText(const CString& text)
{
    cGeneralMessages::Get().ShowText(text, {});
}

void cScreensGameUI::ShowGeneralTextWith(const CString& text, const std::vector<CString>& arguments)
{
    cGeneralMessages::Get().ShowText(text, arguments);
}

void cScreensGameUI::ShowScriptMessage(const CString& messageId, const std::vector<CString>& parameters)
{
    cGeneralMessages::Get().ShowLine(messageId, parameters);
}

void cScreensGameUI::OnAdvisorMessagesChanged()
{
    // A message that is no longer current, closed or held back by the star map's animation, stops speaking.
    cMessagesScreen* window = cMessagesScreen::GetIfExists();
    if (!window || cMessages::Get().GetCurrent())
        return;
    window->StopSpeech();
    if (cGuiHelper::Get().IsStarmapAnimating() && window->m_Screen)
        window->m_Screen->Deactivate();
}

void cScreensGameUI::AnnounceAdvisorMessage()
{
    // On the star map the messages window speaks for itself.
    constexpr size_t NO_VALUES = cMessages::ARGUMENT_COUNT;
    if (!IsScreenActive(GAME_SCREEN_STARMAP) && !cGuiHelper::Get().IsStarmapAnimating())
        cGeneralMessages::Get().ShowPrefixedMessage("MESSAGE", std::vector<CString>(NO_VALUES));
}

void cScreensGameUI::HideChat()
{
    cChatScreen::Get().Hide();
}

void cScreensGameUI::AddChatLine(const CString& text, const CString& senderName, int kind)
{
    cChatScreen::Get().AddChatLine(text, senderName, kind);
}

void cScreensGameUI::SetResultText(eGameResultKind kind, const CString& messageId, eGameScreen beneath,
                                   cGameUIAnswerCallback callback)
{
    // The result lies over the star map unless the caller names another screen.
    const char* coveredName = GetInterfaceScreenName(beneath == GAME_SCREEN_NONE ? GAME_SCREEN_STARMAP : beneath);
    cVelloc* velloc = cVelloc::Get();
    cVellocScreen* covered = velloc && coveredName ? velloc->FindScreen(coveredName) : nullptr;
    cWinScreen::Get().SetResultText(kind, messageId, covered, std::move(callback));
}

void cScreensGameUI::OpenWinScreen(int choice, int withStatistics)
{
    if (cWinScreen* win = cWinScreen::GetIfExists())
        win->Choose(choice, withStatistics != 0);
}

void cScreensGameUI::OpenStatistics(int mode)
{
    cStatScreen::Get().Open(mode);
}

void cScreensGameUI::AddStatisticsWinner(int empireIndex)
{
    cStatScreen::Get().AddWinner(empireIndex);
}

void cScreensGameUI::SetResearchPendingUpdate(int state)
{
    if (cResearchScreen* research = cResearchScreen::GetIfExists())
        research->SetButtonState(state);
}

bool cScreensGameUI::IsKeyDown(int keyCode) const
{
    return ::IsKeyDown(keyCode);
}

bool cScreensGameUI::StopCameraFlight()
{
    cCameraAnimator* animator = cCameraAnimator::GetIfExists();
    if (!animator || !animator->m_Playing)
        return false;
    animator->Stop();
    return true;
}

void cScreensGameUI::PlayCameraFlight(const CString& fileName, bool stopAtKeys)
{
    cCameraAnimator::Get().Play(fileName, false, false, stopAtKeys);
}

void cScreensGameUI::RecordCameraFlight(const CString& fileName)
{
    cCameraAnimator::Get().ContinuePlay(fileName);
}

// The star map's part. Until the star map exists (before start-up has made it) nothing is selected or shown.

void cScreensGameUI::ForgetEntity(const cEntity& entity)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->ForgetEntity(entity);
    if (cEditorScreen* editor = cEditorScreen::GetIfExists())
        editor->ForgetEntity(entity);
}

void cScreensGameUI::ResetStarmapLevelFlags()
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->m_FirstShow = true;
}

void cScreensGameUI::ClearStarmapLevelList()
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->ResetForNewGame();
}

void cScreensGameUI::RestoreStarmapView()
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->ReapplyToggledView();
}

void cScreensGameUI::ApplyStarmapView(cSpaceEntity& entity)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->ApplyZoomVisibility(&entity);
}

void cScreensGameUI::RefreshStarmapPanels()
{
    // A level that the solar-system editor starts again keeps the map's panels hidden, nothing selected and the
    // editor's camera: a planet selected behind the editor's back would be what its Delete and its drags act on,
    // while its panel shows none.
    cStarmapScreen* map = cStarmapScreen::GetIfExists();
    if (!map || cStarmapScreen::IsEditorShown())
        return;
    // A scene that the level's script stages at its start keeps the interface folded away and the camera its own:
    // the panels come back, over the view that the script left, when the scene ends.
    if (map->m_AnimMode)
        return;
    map->ShowPanels();
    // A level opens on the player's own planet, selected and in the middle of the view.
    map->OnNextOwnPlanet();
}

void cScreensGameUI::SetStarmapPanelless(bool panelless)
{
    cStarmapScreen* map = cStarmapScreen::GetIfExists();
    if (map && panelless)
        map->HidePanels();
    else if (map)
        map->ShowPanels();
}

void cScreensGameUI::CloseStarmapWindows()
{
    cStarmapScreen* map = cStarmapScreen::GetIfExists();
    if (!map || !IsScreenActive(GAME_SCREEN_STARMAP))
        return;
    map->CancelPointChoice();
    if (map->m_MouseMode == cStarmapScreen::MOUSE_SYSTEM_LIST || map->m_MouseMode == cStarmapScreen::MOUSE_SQUAD_LIST)
        map->EndListChoice();
    map->CloseStartMenu();
}

void cScreensGameUI::SetStarmapAnimMode(int mode, int restoreView)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->SetAnimMode(mode != 0, restoreView != 0);
}

void cScreensGameUI::SetStarmapFollowedEntity(cSpaceEntity* entity)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->SetFollowedEntity(entity);
}

void cScreensGameUI::SetStarmapFollowMode(int mode)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->m_FollowMode = mode;
}

void cScreensGameUI::SelectOnStarmap(cSpaceEntity& entity, bool keep)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->SelectEntity(&entity, keep);
}

void cScreensGameUI::DrawEntityInfo(const cSpaceEntity& entity)
{
    // The entities refresh on their timer, outside the frame: the star map draws the overlay in its next frame.
    cStarmapScreen* map = cStarmapScreen::GetIfExists();
    if (!map || std::ranges::find(map->m_DebugInfoEntities, entity.GetID()) != map->m_DebugInfoEntities.end())
        return;
    map->m_DebugInfoEntities.push_back(entity.GetID());
}

void cScreensGameUI::DrawProjectedArrow(const cEntity&, const tVec3<float>& from, const tVec3<float>& to,
                                        float headWidth, float headLength, float shaftWidth, uint32_t color)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->RecordArrow({from, to, headWidth, headLength, shaftWidth, argb(color)});
}

void cScreensGameUI::DrawOrbitRing(const cEntity& planet, const tVec3<float>& centre, const tVec3<float>& normal,
                                   float radius, uint32_t color, float planetSize)
{
    const auto* space = KindCast<cSpaceEntity>(&planet);
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists(); map && space)
        map->RecordOrbitRing({centre, normal, radius, argb(color), space->GetPosition(), planetSize});
}

void cScreensGameUI::DrawDebugCircle(const cEntity& entity)
{
    cStarmapScreen* map = cStarmapScreen::GetIfExists();
    if (const auto* ship = KindCast<cSpaceEntity>(&entity); map && ship)
        map->RecordDebugCircle(*ship);
}

void cScreensGameUI::UpdateEnemyMarkers()
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->UpdateRadarMarkers();
}

void cScreensGameUI::SwitchToSolarSystem(int index)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists(); map && index >= 0)
        map->SwitchToSolarSystem(static_cast<uint32_t>(index));
    else
        NullGameUI().SwitchToSolarSystem(index);
}

void cScreensGameUI::DropFromSelection(const cEntity& entity)
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        if (auto* space = KindCast<cSpaceEntity>(const_cast<cEntity*>(&entity)))
            map->DeselectEntity(space);
}

bool cScreensGameUI::IsInStarmapSelection(const cEntity& entity) const
{
    const cStarmapScreen* map = cStarmapScreen::GetIfExists();
    auto* space = KindCast<cSpaceEntity>(const_cast<cEntity*>(&entity));
    return map && space && map->IsInSelection(space);
}
