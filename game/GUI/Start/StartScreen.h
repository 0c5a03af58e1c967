#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Start/ListedPlayers.h"
#include "game/GUI/Start/OnlineGame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class cDynamicModel;
class cLevelCatalogue;
class cKp5ClientInfo;
class cVellocControl;
class cVellocListBox;

namespace Network::Events
{
struct cSysChatArrived;
} // namespace Network::Events

namespace Network::Lobby
{
struct cListedGame;
class cOnlineService;
} // namespace Network::Lobby

/// The game's front end: a 3D menu over the demo level, bound to the interface screen "Start". Its pages fly in,
/// open, project their buttons, idle and fly out by the named tracks of a page model; three pages hand over to
/// another screen (the credits, the options, the setup of a session). The page machine runs 60 times a second on
/// real time; the handlers only start transitions by setting the phase and the target page.
class cStartScreen : public cGameScreen, public tSingleton<cStartScreen>
{
public:
    enum ePage : int
    {
        StartPage_Main = 0,
        StartPage_Credits = 1,
        StartPage_Multiplayer = 2,
        StartPage_Join = 5,
        StartPage_Lobby = 7,
        StartPage_Room = 8,
        StartPage_Options = 9,
        StartPage_MPSetup = 10,
    };

    enum ePhase : int
    {
        StartPhase_Begin = 0,
        StartPhase_Enter = 1,   ///< "bejon"
        StartPhase_Open = 2,    ///< "kinyilik"
        StartPhase_Project = 3, ///< "main_vetit"
        StartPhase_Active = 4,  ///< buttons shown, idle animations
        StartPhase_Leave = 7,   ///< "end"
        StartPhase_Close = 8,   ///< "szonda_forog"
        StartPhase_Switch = 9,  ///< the target page replaces the current one
        StartPhase_Options = 11,
    };

    /// The mode in which the setup screen opens.
    enum eSetupMode : int
    {
        MPSetup_NetworkHost = 0,
        MPSetup_Client = 1,
        MPSetup_Skirmish = 2,
    };

    static constexpr int MODEL_PAGE_COUNT = 5;
    /// The local game list shows so many games at a time; the wheel over it scrolls through the rest.
    static constexpr int ADDRESS_ROWS = 4;
    static constexpr float TRACK_UNITS_PER_SECOND = 1920;
    static constexpr const char* TITLE_SOUND = "TITLE_SCREEN";
    static constexpr const char* DEMO_CAMERA_PATH = "Cameras/DemoMode.cam";
    static constexpr const char* DEFAULT_DEMO_LEVEL = "game_inf/Levels/Level Demo/level.inf";

    cStartScreen();
    ~cStartScreen() override;

    /// Leaves the current page through its own leave tracks and comes back in as that page. While the screen is not
    /// shown it only sets the members, and the next activation chooses the page anew.
    void ReturnToPage(int page);
    void ReturnFromOptions();
    /// Every highlight of the current page to 0 %; in the leave phase the title sound plays too.
    void ClearHighlights();
    void ResetPageTracks();
    void SetTargetPage(int page) { m_nTargetPage = page; }
    /// The page machine, advanced by that many track units.
    void UpdatePages(float step);
    /// Real-time channel 48: the page machine, then the keyboard focus.
    uint32_t Refresh(int);
    /// The open online name prompt's field, or the chat field of an idle lobby or room page, keeps the keyboard.
    void UpdateChatFocus();
    /// Real-time channel 51: the command line that a second start of the program hands over.
    uint32_t RefreshConnection(int);
    cVellocControl* FindControl(std::string_view name) const;

    /// Hosts a session that this machine plays in and leaves for the setup screen; a skirmish is not announced and
    /// its host is ready at once. A port in use shows a message, stays on the page and answers false.
    bool HostSession(bool announce, bool readyAtOnce);
    /// A record of the local player for the session, named by the command line's quoted "name" or the settings.
    cKp5ClientInfo MakeOwnClientInfo() const;
    /// Acts on "/server" and "/client /ip=..." and answers the page to show: the menu after a host that failed, whose
    /// message then stands over it, since there is no session to set up.
    int ApplyCommandLine();

    // Handlers.
    void OnActivate();
    void OnDeactivate();
    void OnDraw();
    void OnEscape();
    void OnConsoleKey() {}
    void OnConsoleEntered();
    void OnShowMouseAreas();
    void OnSinglePlayer();
    void OnOptions();
    void OnCredits();
    void OnQuit();
    void OnQuitAnswer(int answer);
    void OnCreateServer();
    void OnMultiplayerBack();
    void OnMultiplayer();
    void OnJoin();
    void OnJoinIP();
    void OnLanGame(int row);
    void OnAddressFocus();
    void OnBackFromJoin();

    /// Joins the address on the session port, as the network settings' JOINTIME and JOINNUMBER allow, with a record
    /// of the local player that carries the program's version; the join page counts dots meanwhile.
    void JoinAddress(const CString& address);
    void ShowAddressRows(bool show);
    /// The network front's reports while the start screen is up: the local game list, the end of a join, and a
    /// session that starts before this machine has reached the setup screen.
    void RegisterNetworkCallbacks();
    /// Keeps every game of the local list, not only those that its rows show.
    void GameFoundCB(const CString& text, int index);
    /// The rows show the games from the first one scrolled to, and the bar beside them where they do not show all.
    void ShowLanGames();
    /// The rows' texts from the first game scrolled to.
    void ShowLanRows() const;
    /// The bar beside the rows has moved.
    void OnLanBarMoved();
    /// A turn of the wheel over the local game list scrolls it; answers whether the pointer was over it.
    bool ScrollLanGames(const cVellocControl& over, int lines);
    void JoinResultCB(const CString& address, bool success);
    /// The host has refused the join, for a reason of Network::eKickReason: the page says why, and lists the games
    /// announced from now on.
    void JoinRefusedCB(int reason);
    void SessionStartedCB();
    /// Takes the session's chat, which the start screen does not show: holding the slot keeps the handler of a
    /// screen that was open before from being called.
    void ChatArrivedCB(const Network::Events::cSysChatArrived&) {}
    /// Completes the own record from the session's: the number that the server gave this client, and on a joined
    /// client the race of a co-player on the same team and empire. A changed record is stored and so sent.
    void InfoArrivedCB(int client);
    CString GetControlText(std::string_view name) const;

    // The lobby's lists: the online games, the players of a room and its chat. The room kinds are those of
    // Network::Lobby::eRoomKind.
    /// One change of the listing: a game added, updated or removed, or the listing cleared.
    void OnListingGames(bool success, const Network::Lobby::cListedGame& game, int message);
    /// The entry of that name, refreshed, or a new one at the end.
    void AddOnlineGame(const Network::Lobby::cListedGame& game);
    void RemoveOnlineGame(const CString& name);
    /// The first entry of that name, or null.
    cOnlineGame* FindOnlineGame(const CString& name) const;
    /// Drops the entries that the clear before the last did not see reported again, redraws the list with the
    /// selected game kept, and marks the rest for the next clear.
    void RefreshGameList();
    /// The whole name of the game or the player under the pointer, in the list's tool tip, where the list shows it
    /// cut: right of the line's last column, at its line.
    void TipWholeName(std::string_view listName);
    /// A turn of the wheel scrolls the list of the lobby or the room on which the pointer rests, or on whose bar.
    void OnMouseWheel();
    /// One player of a room's enumeration; index 0 begins one, and the end refills the list if anything changed.
    void OnEnumPlayer(bool success, int kind, int index, const CString& nick, int flags);
    /// One chat message of a room, on one line or, where it would pass the list's right edge, two.
    void AddChatLine(int kind, const CString& nick, const CString& text);

    // The online lobby and its rooms. Every notice of the service arrives during RefreshOnline's turn.
    void OnStartOnline();
    void OnOnlineNameEntered();
    void OnCover();
    /// Goes online under the settings' online name, as the network settings say.
    void StartOnline();
    void OnConnected(bool success);
    void OnNickError(int refusal, const CString& nick);
    void OnRoomJoined(bool success, int kind);
    /// Shows or hides the controls of the lobby page; showing starts the listing and empties the chat.
    void LobbyShow(bool show);
    void RoomShow(bool show);
    void OnLobbyCreateGame();
    void OnLobbyJoinGame();
    /// A second click within half a second joins.
    void OnLobbyGameList();
    void OnLobbyRefresh();
    void OnLobbyBack();
    void OnLobbyChatEntered();
    void OnRoomReady();
    /// Starts the room's game when every player is ready; only the room's creator has the button.
    void OnRoomStart();
    void OnRoomBack();
    void OnRoomChatEntered();
    void CreateRoom(const CString& name);
    void OnGameStarted(uint32_t hostAddress);
    void OnDisconnected();
    /// Real-time channel 47: the service's turn, and the players of the room shown. Away from the online pages it
    /// leaves the service.
    uint32_t RefreshOnline(int);
    /// The players of the room, unless the list shows them as the service has them already.
    void EnumPlayersIfChanged(int kind);
    void LeaveOnline();

    cDynamicModel* GetPageModel(int page) const;
    std::span<cInterfaceTrack> GetPageTracks(int page);

    cVellocControl* m_pConsoleField = nullptr;
    std::array<std::unique_ptr<cDynamicModel>, MODEL_PAGE_COUNT> m_apPageModels;
    bool m_bScenesLoaded = false;
    int m_nIdleAnim = 0;
    std::array<std::array<cInterfaceTrack, 14>, MODEL_PAGE_COUNT> m_aPageTracks{};
    int m_nPhase = StartPhase_Begin;
    int m_nPage = StartPage_Main;
    int m_nTargetPage = StartPage_Main;
    cLevelCatalogue* m_pLevelCatalogue = nullptr;
    int m_nMPSetupMode = MPSetup_Skirmish;
    int m_nSetupMode = 1;
    int m_nCampaignChoice = 2;
    int m_nDifficulty = 0;
    /// Replaces the calendar time as the seed of a hosted session, for tests.
    std::function<int64_t()> m_Clock;
    /// What the program does on the quit question's Yes; the program sets it.
    std::function<void()> m_Quit;
    bool m_OnlineDisabled = true; ///< The program's switch that turns online play off.
    /// Buttons that their page shows greyed.
    std::vector<std::string_view> m_UnavailableButtons;
    /// When the next dot of a join under way is due; 0 while no join runs.
    uint32_t m_nJoinDotTime = 0;
    int m_nJoinDotCount = 0;
    bool m_JoinControlsEnabled = true;
    bool m_ConnStatHidden = false;   ///< Until the join page is opened again.
    std::vector<CString> m_LanGames; ///< The local game list's row texts, "address name", in the finder's order.
    int m_LanTop = 0;                ///< The game that the first row shows.
    std::vector<std::unique_ptr<cOnlineGame>> m_aOnlineGames; ///< In the order in which they were first seen.
    int m_nSavedTopLine = -1; ///< The first line shown of a player list that is being refilled; -1 none.
    std::array<cListedPlayers, 2> m_aListedPlayers; ///< Of the title room's list and the staging room's.
    CString m_strOnlineNick;                        ///< The nick of the connection to the online service.
    /// The online service; made on the first way online from the network settings' LOBBYSERVER unless one is given.
    std::unique_ptr<Network::Lobby::cOnlineService> m_hOnline;
    bool m_bOnlineTitleSet = false;
    bool m_bLeftOnline = false; ///< This screen disconnected; the notice of a lost connection that follows is not one.
    bool m_bNickErrorShown = false; ///< The box about a refused nick is open.
    bool m_bRoomHost = false;
    bool m_bRoomReady = false;
    uint32_t m_nLastGameClick = 0;

private:
    void LoadScenes();
    void DestroyScenes();
    void NameTracks();
    void StartDemoLevel();
    void HideAllPageControls();
    void ShowPageControls();
    /// Steps the named track of the current page by the factor; true at its end.
    bool StepPageTrack(int record, float factor, float step);
    void EnterPage(float step);
    void IdleAnimation(float step);
    void SwitchPage();
    /// What a page does once its buttons stand: the lobby and the room show their lists, and the multiplayer page
    /// leaves the online service that it came back from.
    void OnPageProjected();
    void ShowOnlineLogo() const;
    void SetControlVisible(std::string_view name, bool visible) const;
    void SetControlEnabled(std::string_view name, bool enabled) const;
    void SetControlText(std::string_view name, const CString& text) const;
    void SetJoinControlsEnabled(bool enabled);
    cVellocListBox* FindList(std::string_view name) const;
    /// The game list from the table, with the game of that name selected.
    void DrawGameList(const CString& selected, bool markStale);
};
