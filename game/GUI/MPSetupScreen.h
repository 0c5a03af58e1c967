#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Network/Session/NetEvent.h"
#include "COMMON/Network/Ticks.h"
#include "game/GUI/GameScreen.h"
#include "game/MultiPlayer/SeatTable.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class cDynamicModel;
class cLevelFetch;
class cLevelOffer;
class cImage3d;
class cMPLevelInfo;
class cVellocEditField;
class cVellocListBox;
class cVellocPopupMenu;
class cVellocText;

/// The setting up of a session before it starts: the level and the game options, one row per player with name,
/// team, empire, race and ready state, a chat line, and Start and Back. The host and a skirmish choose; a client only
/// sees the host's choices, which travel in the host's own client record. The start screen opens it once it has
/// hosted or joined a session; Back ends the session and returns to the start screen.
class cMPSetupScreen : public cGameScreen, public tSingleton<cMPSetupScreen>
{
public:
    enum eMode : int
    {
        MODE_NETWORK_HOST = 0,
        MODE_CLIENT = 1,
        MODE_SKIRMISH = 2,
    };

    /// The options by their index, which is also the argument bound to their buttons and menus.
    enum eOption : int
    {
        OPTION_MAP = 0,
        OPTION_TECH_LEVEL,
        OPTION_RANDOM_EVENTS,
        OPTION_MINERAL_ABUNDANCE,
        OPTION_AI_LEVEL,
        OPTION_PAUSE,
        OPTION_RESEARCH_LIMIT,
        OPTION_STARTING_MONEY,
        OPTION_RANDOM_HEROES,
        OPTION_RESEARCH_TIME,
        OPTION_AI_PLAYERS,
        OPTION_COUNT
    };

    /// The columns of a player row.
    enum eColumn : int
    {
        COLUMN_NAME = 0,
        COLUMN_TEAM,
        COLUMN_EMPIRE,
        COLUMN_RACE,
        COLUMN_READY,
        COLUMN_COUNT
    };

    static constexpr int NO_ROW = -4; ///< SelectedClientID when no row has been picked.
    static constexpr float ROW_X = 415;
    static constexpr float ROW_Y = 260;
    static constexpr float ROW_STEP = 40;
    static constexpr int MAX_EMPIRES = 8;
    /// A system chat text of this one byte, from the host, tells the clients to fetch the level.
    static constexpr char START_BYTE = 1;
    /// The error line's word to a ready player who reaches for a setting that his ready mark holds.
    static constexpr const char* READY_LOCK_TEXT = "#iMULTI_18#";
    /// The error line's words to a player who clicks a team or race that the map gives his empire.
    static constexpr const char* FIXED_TEAM_TEXT = "#iMULTI_19#";
    static constexpr const char* FIXED_RACE_TEXT = "#iGAMESTUFF_043#";

    cMPSetupScreen();
    ~cMPSetupScreen() override;

    /// Shows the screen for the session in that mode, with no level chosen and the map list filled.
    void Open(int mode);
    /// Hides it and lets go of the session's callbacks; the session stays as it is.
    void Close();
    /// Ends the session (a client only its own client) and returns to the start screen.
    void OnBack();
    void OnPageButton(int page);
    /// Once a frame: the opening, the hover lights, the player rows, the map list and the entry into the game.
    void OnRefresh();
    /// The player rows, which lie over the panels of the controls.
    void OnPostDraw();

    void OnOptionButton(int option);
    /// Applies the chosen entry to this machine's own record, the host's, and sends it.
    void OnOptionPopupChoice(int option);
    /// Shows the choices of the record that carries the settings.
    void ShowOptions(const cKp5ClientInfo& host);
    void ShowOption(int option, int value);
    /// Fills the map menu from the level catalogue. A catalogue that cannot be read is shown in the error text.
    void FillMapPopup();
    /// Gives the record the team and race that the level fixes for its empire.
    void ApplyLevelEmpire(cKp5ClientInfo& record, const cPlayerInfo& level);
    void SetOptionEnabled(int option, bool enabled, argb colour);
    void RefreshMapList();
    /// Seats computer players on the lowest empires that nobody holds; those for whom none is left are not seated.
    static void SetComputerPlayerCount(int wanted, cKp5ClientInfo& host, const cPlayerInfo& level,
                                       const std::vector<cKp5ClientInfo>& players);

    /// The row under the mouse's height, which becomes the selected one; -1 for none.
    int FindRowAtMouse(float mouseY);
    void OnPlayerColumnPress(int column);
    void OnPlayerPopupChoice(int column);
    void OnPlayerRightPress();
    void OnPlayerNameEnter();
    void OnPlayerNameEditEnd();
    void OnChatEnter();
    void OnKickPopupChoice();
    /// Whether the game may start; else the reason stands in the error text.
    bool CheckStartConditions();
    /// The reason why these players cannot start on the level, as a game text; empty when they can. The
    /// checks run as the players come: all ready, the teams, then each player's empire, race and team.
    static CString CheckStart(const std::vector<cKp5ClientInfo>& players, const cPlayerInfo& level);
    /// Packs the chosen level's directory and offers it to the clients, then tells them to fetch it. The game starts
    /// once every client has it; a skirmish has none to wait for.
    void OnStartButtonDown();
    /// Once a frame: a client takes the level and writes it, the host launches the game once all have it; either
    /// gives up at its deadline.
    void CheckDS();

    void ClientInfoCB(int client);
    /// The host has not been heard for long (a box offers to leave like Back), or is heard again.
    void WaitingCB(bool silent);
    /// A player who went: his row goes, and the chat list says why, as far as this machine knows.
    void ClientDroppedCB(const cKp5ClientInfo& record, Network::Events::eDeparture departure);
    /// The server has put this client out: the host has closed the game, or removed this player.
    void KickedCB(int reason);
    void SysChatCB(int sender, const CString& text);
    /// The game has started: every machine builds the same world from the host's settings.
    void SessionStartCB();
    /// Leaves the screen for the star map once the world stands.
    void EnterGame();
    void DrawPlayerList();

    /// The error text, or empty.
    CString GetErrorText() const;
    const cPlayerInfo& GetLevelSettings() const { return *m_LevelSettings; }
    /// The level record of an entry of the map menu, or null for a separator or a catalogue that cannot be read.
    const cMPLevelInfo* GetListedLevel(int index) const;

    int m_Page = 0;
    int m_Mode = MODE_SKIRMISH;
    bool m_Opening = false;
    cVellocControl* m_StartControl = nullptr;
    cVellocControl* m_BackControl = nullptr;
    cVellocEditField* m_ChatFieldControl = nullptr;
    cVellocListBox* m_ChatListControl = nullptr;
    cVellocText* m_ErrTextControl = nullptr;
    cVellocPopupMenu* m_KickPopupControl = nullptr;
    std::vector<cVellocControl*> m_StandardControls;
    std::vector<cVellocControl*> m_AdvancedControls;
    std::vector<cVellocControl*> m_PlayerControls;
    std::vector<tRef<cImage3d>> m_TeamIcons;
    std::vector<tRef<cImage3d>> m_EmpireIcons;
    std::vector<tRef<cImage3d>> m_RaceIcons;
    std::vector<tRef<cImage3d>> m_ReadyIcons;
    std::array<tRef<cImage3d>, 2> m_ArrowImages;
    int m_SelectedClientID = NO_ROW;
    std::vector<int> m_RowClientIDs;
    int m_OwnClientID = -2;
    std::array<int, COLUMN_COUNT> m_ColumnX{};
    std::array<cVellocPopupMenu*, COLUMN_COUNT> m_ColumnPopups{};
    std::array<cVellocPopupMenu*, OPTION_COUNT> m_OptionPopups{};
    std::array<cVellocText*, OPTION_COUNT> m_OptionLabels{};
    std::array<cVellocControl*, OPTION_COUNT> m_OptionButtons{};
    /// The option's name where its button is hidden; an interface may lack it.
    std::array<cVellocControl*, OPTION_COUNT> m_OptionNames{};
    /// Whether the option's button stands, or its name in its place: a page that is shown keeps the other hidden.
    std::array<bool, OPTION_COUNT> m_OptionEnabled{};
    cVellocControl* m_MapButtonControl = nullptr;
    cVellocEditField* m_NameFieldControl = nullptr;
    cVellocText* m_BriefingControl = nullptr;
    int m_LastNetPlayerCount = -1;
    std::unique_ptr<cPlayerInfo> m_LevelSettings;
    CString m_LevelDirectory;
    /// Why the level catalogue, or a level of it, could not be read, as the error text's box holds it; it stays in the
    /// error text, which an arriving record clears.
    CString m_CatalogueError;
    bool m_DownloadDone = false;
    std::unique_ptr<cLevelFetch> m_LevelReceiver;
    std::unique_ptr<cLevelOffer> m_LevelSender;
    /// On the host: the level's seats, which the session's worker hands out to arriving records.
    std::shared_ptr<cSeatTable> m_SeatTable;
    bool m_Kicked = false;
    int m_KickTarget = -1;
    bool m_EditingName = false;
    std::array<std::unique_ptr<cDynamicModel>, 3> m_ModeModels;
    cDynamicModel* m_CurrentModel = nullptr;
    bool m_SettingsEditable = true;
    bool m_SessionStarted = false;

private:
    void BindControls();
    void BindPlayerControls();
    void BindOption(const char* stem, int option, std::vector<cVellocControl*>& page);
    void LoadIcons();
    void LoadModels();
    /// Shows each of them but an option's button or name that stands hidden for the other.
    void ShowControls(const std::vector<cVellocControl*>& controls);
    bool IsHeldHidden(const cVellocControl* control) const;
    void HideControls(const std::vector<cVellocControl*>& controls);
    void SetControlVisible(std::string_view name, bool visible);
    void EndOpening();
    void UpdateHover();
    void SetModelTrack(const char* track, float percent);
    void RegisterCallbacks();
    void ClearCallbacks();
    void ShowError(const CString& text);
    /// Faults, in UTF-8 and without markup, one a line, as the error text's box holds them (FitToControl).
    CString FitError(const std::vector<std::string>& faults) const;
    void ChooseMap(cKp5ClientInfo& own, int entry);
    void SeatComputerPlayers(cKp5ClientInfo& own, const cMPLevelInfo& level);
    void DrawPlayerRow(float x, float y, const cKp5ClientInfo& record, bool ownRow, bool selectedRow);
    std::vector<cKp5ClientInfo> CopyPlayers() const;
    void AddChatEntry(const CString& text);
    void TakeLevelSettings(const cKp5ClientInfo& host);
    void MirrorComputerPlayers(const cKp5ClientInfo& host);
    /// The session's end on this machine: a client leaves, a host closes it.
    void EndSession();
    /// Ends the session and shows the start screen again, which this screen's start has let go of.
    void LeaveToMenu();
    void ServeSeats();
    void UpdateSeats(const cKp5ClientInfo& host);
    /// The host's seats again from the roster as it stands, after any record's arrival or a player's departure.
    void RefreshSeats();
    void StartDownload();
    void FailDownload(const char* cause);
    void CheckUpload();
    bool IsOwnOrComputerRow(int column) const;
};
