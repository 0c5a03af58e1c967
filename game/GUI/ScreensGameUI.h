#pragma once

#include "game/GameLogic/GameUI.h"

/// The simulation's way to the screens when there are screens: each call reaches the game screen, the GUI helper or
/// the window that it concerns. The game program makes it current once every screen exists.
class cScreensGameUI : public cGameUI
{
public:
    /// The interface screen that a screen of the simulation's list stands for, or null.
    static const char* GetInterfaceScreenName(eGameScreen screen);

    void SetLoadingScreenKind(int kind) override;
    void BeginLoadingScreen() override;
    void BeginSavingScreen() override;
    void DrawLoadingScreen(int percent) override;
    void EndLoadingScreen() override;
    void ClearFirstStartFlag() override;
    void PrepareLevelPictures(bool forPlay) override;

    void RequestScreen(eGameScreen screen) override;
    void ActivateScreen(eGameScreen screen) override;
    void DeactivateScreen(eGameScreen screen) override;
    bool IsScreenActive(eGameScreen screen) const;
    void BringStarmapToFront() override;
    bool IsInterfaceScreenActive(const CString& name) const override;
    void SetViewportScene(cScene* scene) override;
    void SendEventToScreens(int eventCode) override;
    /// The general settings, at a level's start and after a load.
    void ApplyOptions() override;
    /// The level-of-detail row, on the scenes of the level's solar systems.
    void ReapplyGraphicsOptions() override;
    void OpenStartScreenOnMainMenu() override;
    void ShowMouseCursor(bool show) override;
    void SetMusicLevelOverride(int level) override;

    void EnableDemoModeLogos() override;
    void ForgetEntity(const cEntity& entity) override;
    void ResetStarmapLevelFlags() override;
    void ClearStarmapLevelList() override;
    void RestoreStarmapView() override;
    void ApplyStarmapView(cSpaceEntity& entity) override;
    void RefreshStarmapPanels() override;
    void SetStarmapAnimMode(int mode, int restoreView) override;
    void SetStarmapFollowedEntity(cSpaceEntity* entity) override;
    void SetStarmapFollowMode(int mode) override;
    void SelectOnStarmap(cSpaceEntity& entity, bool keep) override;
    void SetStarmapPanelless(bool panelless) override;
    void CloseStarmapWindows() override;
    void SetStarmapFirstView() override {}
    void ArmLevelStartSave() override;
    void SaveAheadOfLevelStart(const CString& nextLevelName) override;
    void UpdateEnemyMarkers() override;
    void SwitchToSolarSystem(int index) override;
    void DropFromSelection(const cEntity& entity) override;
    bool IsInStarmapSelection(const cEntity& entity) const override;
    void DrawProjectedArrow(const cEntity& entity, const tVec3<float>& from, const tVec3<float>& to, float headWidth,
                            float headLength, float shaftWidth, uint32_t color) override;
    void DrawOrbitRing(const cEntity& planet, const tVec3<float>& centre, const tVec3<float>& normal, float radius,
                       uint32_t color, float planetSize) override;
    void DrawDebugCircle(const cEntity& entity) override;
    void DrawEntityInfo(const cSpaceEntity& entity) override;
    void OnGameSpeedChanged(int) override {}

    void ShowMessageBox(const CString& text, const std::vector<CString>& buttons,
                        cGameUIAnswerCallback callback) override;
    void CloseMessageBox() override;
    void AddSystemMessage(const CString& text, uint32_t argb, const CString& speechFile) override;
    void ShowPrefixedMessage(const CString& messageId, const std::vector<CString>& arguments) override;
    void ShowMessage(const CString& messageId, const std::vector<CString>& arguments) override;
    void ShowGeneralText(const CString& text) override;
    void ShowGeneralTextWith(const CString& text, const std::vector<CString>& arguments) override;
    void ShowScriptMessage(const CString& messageId, const std::vector<CString>& parameters) override;
    void OnAdvisorMessagesChanged() override;
    void AnnounceAdvisorMessage() override;

    void HideChat() override;
    void AddChatLine(const CString& text, const CString& senderName, int kind) override;

    void SetResultText(eGameResultKind kind, const CString& messageId, eGameScreen beneath,
                       cGameUIAnswerCallback callback) override;
    /// Ends the mission-end screen with a choice, through the statistics (1) or not (0).
    void OpenWinScreen(int choice, int withStatistics) override;
    void OpenStatistics(int mode) override;
    void AddStatisticsWinner(int empireIndex) override;
    void SetResearchPendingUpdate(int state) override;
    void OnHelpFlagsChanged() override {}

    bool IsKeyDown(int keyCode) const override;

    bool StopCameraFlight() override;
    void PlayCameraFlight(const CString& fileName, bool stopAtKeys) override;
    void RecordCameraFlight(const CString& fileName) override;
};
