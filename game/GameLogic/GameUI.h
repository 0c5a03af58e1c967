#pragma once

#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class cEntity;
class cScene;
class cSpaceEntity;

/// The screens that the simulation asks for by name.
enum eGameScreen
{
    GAME_SCREEN_NONE = -1,
    GAME_SCREEN_START = 0,  ///< the start screen with its menus
    GAME_SCREEN_VIEWPORT,   ///< the main game viewport, which draws the shown solar system
    GAME_SCREEN_STARMAP,    ///< the star map with its panels
    GAME_SCREEN_OPTIONS,    ///< options, save and load
    GAME_SCREEN_TRANSFER,   ///< choosing the squads and heroes that go on to the next level
    GAME_SCREEN_WIN,        ///< the mission-end screen
    GAME_SCREEN_STATISTICS, ///< the end-of-game statistics
    GAME_SCREEN_RESEARCH,   ///< the research tree
    GAME_SCREEN_HELP,       ///< the help chapters
    GAME_SCREEN_EDITOR,     ///< the in-game solar-system editor
    GAME_SCREEN_SETUP,      ///< the multiplayer setup
};

/// Result kinds of the mission-end screen.
enum eGameResultKind
{
    GAME_RESULT_SINGLE_VICTORY = 0,
    GAME_RESULT_SINGLE_DEFEAT = 1,
    GAME_RESULT_MULTI_VICTORY = 2,
    GAME_RESULT_MULTI_DEFEAT = 3,
};

/// Answers that the mission-end screen and the message box give their callbacks.
enum eGameUIAnswer
{
    GAME_UI_OK = 0,      ///< "Ok"
    GAME_UI_RESTART = 1, ///< the mission-end screen's restart
    GAME_UI_LOAD = 2,    ///< the mission-end screen's load
    GAME_UI_EXIT = 3,    ///< the mission-end screen's exit
    GAME_UI_CLOSED = 4,  ///< a box closed by the game, with no button pressed
};

/// What a screen calls back with one of the answers above.
using cGameUIAnswerCallback = std::function<void(int answer)>;

/// The simulation's one way to the screens. Everything that the game tells the player, or asks of the interface,
/// goes through the current object of this class; the screens derive from it, and a game without screens (tests,
/// the headless player, a dedicated host) runs with cNullGameUI.
///
/// State that the game acts on or saves never lives behind it: what a call here changes is only what the player
/// sees. Every call has a harmless answer, so a screen that does not care about one need not override it.
class cGameUI
{
public:
    virtual ~cGameUI() = default;

    // Loading screen. The kind chooses its pictures; only the first loading screen after program start shows the
    // start pictures, until ClearFirstStartFlag.
    virtual void SetLoadingScreenKind(int kind) = 0;
    virtual void BeginLoadingScreen() = 0;
    /// The loading screen of a save: the save's pictures, unless the screens chose the kind for this save.
    virtual void BeginSavingScreen() = 0;
    /// Draws one frame of the loading screen with a progress of 0 to 100.
    virtual void DrawLoadingScreen(int percent) = 0;
    virtual void EndLoadingScreen() = 0;
    virtual void ClearFirstStartFlag() = 0;
    /// Once a level is built or loaded, behind its loading screen: the advisor's heads are loaded and all pictures go
    /// to the drawing device, so that none is read or uploaded while the level is shown. For a level that is played,
    /// the screens first load every picture that they can show in it; a demo level shows none of those screens.
    virtual void PrepareLevelPictures(bool forPlay) = 0;

    // Screens.
    /// Asks for a screen to be shown in front, as a menu choice would.
    virtual void RequestScreen(eGameScreen screen) = 0;
    virtual void ActivateScreen(eGameScreen screen) = 0;
    virtual void DeactivateScreen(eGameScreen screen) = 0;
    /// Shows the star map in front unless it is shown already, as the game does before it leaves for the menu.
    virtual void BringStarmapToFront() = 0;
    /// Whether the interface screen of that name, compared with case, is shown; false when there is none. Only the
    /// mission script's test of what the player has open asks it.
    virtual bool IsInterfaceScreenActive(const CString& name) const = 0;
    /// The scene that the game viewport's main scene control draws; null for none.
    virtual void SetViewportScene(cScene* scene) = 0;
    /// Sends an interface event code to every screen (36 when a world is destroyed).
    virtual void SendEventToScreens(int eventCode) = 0;
    /// The options screen's apply routine.
    virtual void ApplyOptions() = 0;
    /// The options screen's apply routine, then the graphics settings with the user's level of detail.
    virtual void ReapplyGraphicsOptions() = 0;
    /// The next time the start screen is shown, it opens on its main menu.
    virtual void OpenStartScreenOnMainMenu() = 0;
    virtual void ShowMouseCursor(bool show) = 0;
    /// The music picks its level by itself again with -1, else plays the given one.
    virtual void SetMusicLevelOverride(int level) = 0;

    // Star map.
    /// The mission's closing logos begin: the star map's music changes at once. The game itself has been frozen, on
    /// every machine alike.
    virtual void EnableDemoModeLogos() = 0;
    /// An entity is about to go: the star map drops every reference it holds to it.
    virtual void ForgetEntity(const cEntity& entity) = 0;
    /// A new world starts: the star map's per-level flags go back to their start values.
    virtual void ResetStarmapLevelFlags() = 0;
    /// The star map empties its list of things that belong to one level.
    virtual void ClearStarmapLevelList() = 0;
    /// A saved game has been loaded: the star map takes up the view that the game was saved in.
    virtual void RestoreStarmapView() = 0;
    /// A ship or group that production has just made takes the view that the star map shows: the overview hides the
    /// models that it shows as icons.
    virtual void ApplyStarmapView(cSpaceEntity& entity) = 0;
    virtual void RefreshStarmapPanels() = 0;
    /// Shows (mode 1) or stops showing (mode 0) the animation mode, which the world holds: the star map's panels,
    /// cursor, screen locks, zoomed-out view, camera mode, following and any camera flight.
    virtual void SetStarmapAnimMode(int mode, int restoreView) = 0;
    /// The star map's camera follows the entity, or nothing with null; a planet it does not take.
    virtual void SetStarmapFollowedEntity(cSpaceEntity* entity) = 0;
    /// The star map's follow flag: 1 while its camera follows the followed entity; 0 stops without forgetting it.
    virtual void SetStarmapFollowMode(int mode) = 0;
    /// The entity becomes the star map's selection, beside what is selected with `keep`, else alone.
    virtual void SelectOnStarmap(cSpaceEntity& entity, bool keep) = 0;
    /// The star map without its panels, as behind the mission-end screen; false restores the panels.
    virtual void SetStarmapPanelless(bool panelless) = 0;
    /// The star map, when it is shown, closes any window it has open.
    virtual void CloseStarmapWindows() = 0;
    /// The star map shows its first view of the level at its next activation.
    virtual void SetStarmapFirstView() = 0;
    /// The game has moved on to a new level: the star map writes the level-start save at its next game-time refresh.
    virtual void ArmLevelStartSave() = 0;
    /// The game is about to start the next level, which it names: the level-start save is written of the game as it
    /// leaves, so that a next level that its start refuses leaves the player a save that goes on to it.
    virtual void SaveAheadOfLevelStart(const CString& nextLevelName) = 0;
    /// A group or planet changed its owner, or a solar system its radar flag: the star map renews the radar-range
    /// effects that it shows on the groups and planets of the player's empire and its allies.
    virtual void UpdateEnemyMarkers() = 0;
    /// The star map shows the solar system of that index, as its system buttons do: the camera takes the targets
    /// that the system keeps, and a followed entity elsewhere is let go. An index beyond the world's systems changes
    /// nothing.
    virtual void SwitchToSolarSystem(int index) = 0;
    /// The star map drops the entity from its selection.
    virtual void DropFromSelection(const cEntity& entity) = 0;
    /// Whether the star map's selection holds the entity; the entity itself keeps no mark of it. Only the mission
    /// script's test of the selection asks it.
    virtual bool IsInStarmapSelection(const cEntity& entity) const = 0;
    /// An arrow in the scene of the entity's model, from one point to another, with its head and shaft in pixels of
    /// the virtual screen.
    virtual void DrawProjectedArrow(const cEntity& entity, const tVec3<float>& from, const tVec3<float>& to,
                                    float headWidth, float headLength, float shaftWidth, uint32_t argb) = 0;
    /// Arcs of a planet's orbit ring in the scene of its model, about the centre, that start on either side of the
    /// planet, leave it a gap of its size and fade out.
    virtual void DrawOrbitRing(const cEntity& planet, const tVec3<float>& centre, const tVec3<float>& normal,
                               float radius, uint32_t argb, float planetSize) = 0;
    /// The developer circle around a ship.
    virtual void DrawDebugCircle(const cEntity& entity) = 0;
    /// The developer overlay of a highlighted space entity: its velocity arrow and, at debug display mode 2, its
    /// information text; for a strategic field, the spheres of its area with their numbers.
    virtual void DrawEntityInfo(const cSpaceEntity& entity) = 0;
    /// The game speed changed (1, 2 or 4); the game-time timer server holds it.
    virtual void OnGameSpeedChanged(int speed) = 0;

    // Messages.
    /// Opens the message box with its buttons; the callback gets the index of the button pressed, or
    /// GAME_UI_CLOSED when the game closes the box.
    virtual void ShowMessageBox(const CString& text, const std::vector<CString>& buttons,
                                cGameUIAnswerCallback callback) = 0;
    /// Closes the message box if one is open, calling its callback with GAME_UI_CLOSED.
    virtual void CloseMessageBox() = 0;
    /// A line in the system messages, in an ARGB colour, with the text that the message history keeps.
    virtual void AddSystemMessage(const CString& text, uint32_t argb, const CString& historyText) = 0;
    /// A general message by identifier, prefixed by the campaign, with up to ten arguments.
    virtual void ShowPrefixedMessage(const CString& messageId, const std::vector<CString>& arguments) = 0;
    /// A general message by identifier, without a prefix: the definition's text with its markers filled.
    virtual void ShowMessage(const CString& messageId, const std::vector<CString>& arguments) = 0;
    /// A general message that is a text of its own, such as "#iGAMESTUFF_012a#".
    virtual void ShowGeneralText(const CString& text) = 0;
    /// The same with up to ten arguments for its markers ^0 to ^9.
    virtual void ShowGeneralTextWith(const CString& text, const std::vector<CString>& arguments) = 0;
    /// The general message line: the text of the message definition, with its ten parameters in place; an empty
    /// identifier hides the line.
    virtual void ShowScriptMessage(const CString& messageId, const std::vector<CString>& parameters) = 0;
    /// The advisor's messages changed: the messages window shows them anew.
    virtual void OnAdvisorMessagesChanged() = 0;
    /// An advisor's message waits while no other does: unless the star map is shown or animating, where the
    /// messages window speaks it, the general message line announces it.
    virtual void AnnounceAdvisorMessage() = 0;

    // Chat.
    /// Closes the chat window if it is open.
    virtual void HideChat() = 0;
    /// A line in the chat window; kind 0 to the own empire, 1 to the allies, 2 to everybody, 3 private.
    virtual void AddChatLine(const CString& text, const CString& senderName, int kind) = 0;

    // Mission end, statistics, transfer, research, help.
    /// Opens the mission-end screen over `beneath`; the callback, when given, gets the player's answer.
    virtual void SetResultText(eGameResultKind kind, const CString& text, eGameScreen beneath,
                               cGameUIAnswerCallback callback) = 0;
    virtual void OpenWinScreen(int mode, int page) = 0;
    /// Opens the statistics screen; mode 1 for a player who left the game.
    virtual void OpenStatistics(int mode) = 0;
    virtual void AddStatisticsWinner(int empireIndex) = 0;
    /// The research screen rebuilds itself the next time it draws, in the given way.
    virtual void SetResearchPendingUpdate(int kind) = 0;
    /// The help screen shows the chapters that the campaign's help flags allow.
    virtual void OnHelpFlagsChanged() = 0;

    // Input.
    /// Whether the player holds the key, by the codes of the interface's key list (16 Shift, 17 Control). Orders that
    /// the interface offers depend on it; what an order does never does.
    virtual bool IsKeyDown(int keyCode) const = 0;

    // Camera flights.
    /// Ends the flight of a camera path, giving the camera back; a recording stays open. True when a path was being
    /// flown.
    virtual bool StopCameraFlight() = 0;
    /// Flies the camera path of that file once, pausing the game at each key with `stopAtKeys`.
    virtual void PlayCameraFlight(const CString& fileName, bool stopAtKeys) = 0;
    /// Opens a recording of the camera into that file, after the keys it holds. Throws what a file throws.
    virtual void RecordCameraFlight(const CString& fileName) = 0;
};

/// The interface of a game without screens. It shows nothing and answers false, 0 or empty; the mission-end screen
/// it records and answers at once with "Ok", and a message box it closes at once, so a level runs to its end.
class cNullGameUI : public cGameUI
{
public:
    struct sResult
    {
        eGameResultKind m_Kind = GAME_RESULT_SINGLE_VICTORY;
        CString m_Text;
    };

    void SetLoadingScreenKind(int) override {}
    void BeginLoadingScreen() override {}
    void BeginSavingScreen() override {}
    void DrawLoadingScreen(int) override {}
    void EndLoadingScreen() override {}
    void ClearFirstStartFlag() override {}
    /// Records whether it was for play.
    void PrepareLevelPictures(bool forPlay) override { m_PicturesPreparedForPlay.push_back(forPlay); }

    /// Records the screen, for a driver that plays the screens' part.
    void RequestScreen(eGameScreen screen) override { m_RequestedScreens.push_back(screen); }
    void ActivateScreen(eGameScreen) override {}
    void DeactivateScreen(eGameScreen) override {}
    /// Records the star map, which is never shown here.
    void BringStarmapToFront() override { m_RequestedScreens.push_back(GAME_SCREEN_STARMAP); }
    bool IsInterfaceScreenActive(const CString&) const override { return false; }
    void SetViewportScene(cScene*) override {}
    void SendEventToScreens(int) override {}
    void ApplyOptions() override {}
    void ReapplyGraphicsOptions() override {}
    void OpenStartScreenOnMainMenu() override {}
    void ShowMouseCursor(bool) override {}
    void SetMusicLevelOverride(int) override {}

    void EnableDemoModeLogos() override {}
    void ForgetEntity(const cEntity&) override {}
    void ResetStarmapLevelFlags() override {}
    void ClearStarmapLevelList() override {}
    void RestoreStarmapView() override {}
    void ApplyStarmapView(cSpaceEntity&) override {}
    void RefreshStarmapPanels() override {}
    void SetStarmapAnimMode(int, int) override {}
    void SetStarmapFollowedEntity(cSpaceEntity*) override {}
    void SetStarmapFollowMode(int) override {}
    void SelectOnStarmap(cSpaceEntity&, bool) override {}
    void SetStarmapPanelless(bool) override {}
    void CloseStarmapWindows() override {}
    void SetStarmapFirstView() override {}
    void ArmLevelStartSave() override {}
    void SaveAheadOfLevelStart(const CString&) override {}
    void UpdateEnemyMarkers() override {}
    /// Makes the system the world's active one.
    void SwitchToSolarSystem(int index) override;
    void DropFromSelection(const cEntity&) override {}
    bool IsInStarmapSelection(const cEntity&) const override { return false; }
    void DrawProjectedArrow(const cEntity&, const tVec3<float>&, const tVec3<float>&, float, float, float,
                            uint32_t) override
    {
    }
    void DrawOrbitRing(const cEntity&, const tVec3<float>&, const tVec3<float>&, float, uint32_t, float) override {}
    void DrawDebugCircle(const cEntity&) override {}
    void DrawEntityInfo(const cSpaceEntity&) override {}
    void OnGameSpeedChanged(int) override {}

    void ShowMessageBox(const CString& text, const std::vector<CString>& buttons,
                        cGameUIAnswerCallback callback) override;
    void CloseMessageBox() override {}
    void AddSystemMessage(const CString&, uint32_t, const CString&) override {}
    void ShowPrefixedMessage(const CString& messageId, const std::vector<CString>&) override
    {
        m_GeneralMessages.push_back(messageId);
    }
    void ShowMessage(const CString& messageId, const std::vector<CString>&) override
    {
        m_GeneralMessages.push_back(messageId);
    }
    void ShowGeneralText(const CString& text) override { m_GeneralMessages.push_back(text); }
    void ShowGeneralTextWith(const CString& text, const std::vector<CString>&) override
    {
        m_GeneralMessages.push_back(text);
    }
    void ShowScriptMessage(const CString& messageId, const std::vector<CString>& parameters) override
    {
        m_ScriptMessages.push_back({messageId, parameters});
    }
    void OnAdvisorMessagesChanged() override {}
    /// Records the announcement as the general message "MESSAGE", as no star map is shown here.
    void AnnounceAdvisorMessage() override { m_GeneralMessages.push_back("MESSAGE"); }

    void HideChat() override {}
    void AddChatLine(const CString&, const CString&, int) override {}

    void SetResultText(eGameResultKind kind, const CString& text, eGameScreen beneath,
                       cGameUIAnswerCallback callback) override;
    void OpenWinScreen(int, int) override {}
    void OpenStatistics(int) override {}
    void AddStatisticsWinner(int) override {}
    void SetResearchPendingUpdate(int) override {}
    void OnHelpFlagsChanged() override {}

    bool IsKeyDown(int) const override { return false; }

    bool StopCameraFlight() override { return false; }
    void PlayCameraFlight(const CString&, bool) override {}
    void RecordCameraFlight(const CString&) override {}

    /// Every mission-end result shown so far, oldest first.
    const std::vector<sResult>& GetResults() const { return m_Results; }
    void ClearResults() { m_Results.clear(); }
    /// The full screens asked for so far, oldest first.
    std::vector<eGameScreen> m_RequestedScreens;
    std::vector<bool> m_PicturesPreparedForPlay;
    /// The identifiers and texts of the general messages shown so far, oldest first.
    const std::vector<CString>& GetGeneralMessages() const { return m_GeneralMessages; }
    /// The general message lines that scripts asked for, oldest first: the identifier, then the parameters.
    const std::vector<std::pair<CString, std::vector<CString>>>& GetScriptMessages() const { return m_ScriptMessages; }
    /// The text of the last message box, empty before any.
    const CString& GetLastMessageBoxText() const { return m_LastMessageBoxText; }

private:
    std::vector<sResult> m_Results;
    CString m_LastMessageBoxText;
    std::vector<CString> m_GeneralMessages;
    std::vector<std::pair<CString, std::vector<CString>>> m_ScriptMessages;
};

/// The interface that the simulation talks to: the one set last, or the program's null one.
cGameUI& GameUI();

/// Makes `ui`, which the caller keeps alive, the current interface; null returns to the null one.
void SetGameUI(cGameUI* ui);

/// The program's own null interface, which is current unless SetGameUI chose another.
cNullGameUI& NullGameUI();

/// Back to a fresh null interface, so that one test leaves nothing to the next; the exit list does it too.
void ResetGameUI();
