#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"
#include "game/GameLogic/Save/GameSection.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Network::Events
{
enum class eDeparture : uint8_t;
} // namespace Network::Events

class cKp5ClientInfo;
class cWorld;

/// The one object that owns the running level. It creates the world when a level starts or a save game is loaded
/// and deletes it when the level ends, acts on a requested level exit from its own timers, pauses and freezes the
/// game clock, saves and loads games, and answers the network's reports of silent and dropped clients.
///
/// The clock starts frozen; a level's start releases it.
class cGame : public cRoot, public tSingleton<cGame>
{
public:
    /// What ExitGameState holds.
    enum eExitState : int
    {
        EXIT_NONE = 0,
        EXIT_TO_MENU = 1,
        EXIT_TO_TRANSFER = 3,
        EXIT_RESTART = 4,
        EXIT_NEXT_LEVEL = 5,
        EXIT_TRANSFER_END = 6, ///< The transfer screen is done: the next level starts with what it chose.
    };

    cGame();
    ~cGame() override;

    /// Single-player unless a game object says otherwise.
    static bool IsSinglePlayer() { return !Exists() || Get().m_SinglePlayer != 0; }
    /// A game played in step by several machines, or by one as if it were.
    bool IsNetworkSession() const { return m_SinglePlayer == 0; }
    /// Always true; callers keep asking so that the rules stay visible where they apply.
    static bool IsMultiPlayerEnabled() { return true; }

    /// Builds a new level from "game_inf/Levels/<name>/level.inf" in place of the running one. The clock stays
    /// frozen until StartPlay. A level file that is missing throws cFileException before anything changes.
    void StartLevel(const CString& levelFile, int gameMode, int singlePlayer, int difficulty,
                    const CString& ownEmpireName);
    /// Starts a freshly built level.
    void StartPlay();
    /// Starts a level restored by LoadGame.
    void ResumePlay();
    /// Sets the game clock to a level's first moment, every timer due at once, so that a level plays alike whatever
    /// ran before it and for how long; a start calls it between StartLevel and StartPlay. A level that its own
    /// script starts again, at a moment of the game clock, keeps the clock running.
    void StartWorld();

    /// Replaces the running game by a save game. A file that cannot be read, or a save that cannot be revived, throws
    /// before anything is torn down. `accepted` runs once the save has passed every check of the load, before the
    /// running game goes: what a screen gives up for the loaded game (the start screen and its demo's flight) stays
    /// as it was for a save that is refused.
    void LoadGame(const CString& fileName, int singlePlayer, const std::function<void()>& accepted = {});
    /// The same from an image already in memory; the source names it in errors.
    void LoadGameImage(cGameSection image, int singlePlayer, const CString& sourceName,
                       const std::function<void()>& accepted = {});
    /// Writes the running game, and beside it its mission script's state; a failure of either leaves any old save
    /// whole and is thrown as cException.
    void SaveGame(const CString& fileName);
    /// Removes a save game together with the mission script's state kept beside it, where its version kept it.
    static void DeleteSaveGame(const CString& fileName);
    void LoadCampaignData(const CString& fileName);
    void SaveCampaignData(const CString& fileName);

    void CloseWorld();
    /// Tears the running level down.
    void ExitGameStart();

    /// Requests a level exit, which the next ExitGameStateCheck acts on.
    void SetExitGameNeed(int state, bool synchronised);
    /// A script's restart: the running level's file starts again with the game mode that it was started with, the
    /// campaign's difficulty and nothing carried, at the next ExitGameStateCheck, outside the script that asks. A
    /// save made before that check keeps the request.
    void RequestScriptRestart();
    void ExitGameStateCheck();
    void ExitAndBackToMenu();
    /// When the next level cannot be had, says so and returns to the menu; true then.
    bool LeaveForMissingNextLevel();
    /// Before the next level starts in play: the level-start save of the game as it leaves, which a load sets out
    /// from again on `exit`, so that a next level that its start refuses does not cost the level won before it.
    void SaveAheadOfNextLevel(int exit);
    /// The same for a restart of the running level, whose file a loaded game names.
    bool LeaveForMissingLevel();
    /// The next level starts with what the transfer chose, and the star map shows it with its level-start save.
    void FinishTransfer();
    /// Ends a network session's transfer at the next 5 Hz tick of the game clock. Every machine uses the end in the
    /// same frame, and the frames drive that clock, so all start the next level at the same moment of the game.
    void ScheduleTransferEndTick();
    void ExitToTransfer();
    /// Whether the exit is one from a level on to the campaign's next: the transfer, its end or the next level.
    static bool IsLevelChange(int exit)
    {
        return exit == EXIT_TO_TRANSFER || exit == EXIT_NEXT_LEVEL || exit == EXIT_TRANSFER_END;
    }

    /// Timer callbacks, five times a second of real and of game time.
    uint32_t RefreshAnim();
    uint32_t RefreshGame();
    /// The tick that ScheduleTransferEndTick asked for: it runs once.
    uint32_t TransferEndTick();

    void PauseForMenu();
    void ResumeFromMenu();
    void Freeze();
    void Unfreeze();
    void UpdatePause();

    /// The network's reports: the host silent for a while (on a client), a client silent (on the host), a client
    /// gone.
    void ShowWaitingMessage(bool show);
    void OnClientNotResponding(int client, bool silent);
    /// Only the host knows why a player went; the other machines are told no more than that he did.
    void OnClientDropped(const cKp5ClientInfo& record, Network::Events::eDeparture departure);
    /// The server has put this machine out of the session, for a reason of Network::eKickReason. A player whom the
    /// host left behind reads so in play, and Ok leaves the game. A network level takes the news while it runs, as it
    /// takes the server's silence.
    void OnPutOut(int reason);
    /// Takes the network front's news of silent and departed players; a screen that took them meanwhile gives them
    /// back so.
    void SetMultiplayerCallbacks();

    /// Program end: the music and the sounds stop and the level is torn down; the program's own shutdown follows.
    void Shutdown();

    /// Set by Shutdown.
    static bool IsQuitting();

    cWorld* GetWorld() const { return m_World.get(); }

    std::unique_ptr<cGameSection> m_SaveSection;
    int m_ExitGameState = EXIT_NONE;
    bool m_ExitGameSyncronised = false;
    /// The game time, in milliseconds of the level that asked, at which the pending exit was asked for: a tick's
    /// own time, where the check that acts on it comes later, at a moment that depends on how time was cut.
    int m_ExitGameAskedMs = 0;
    /// What a program without players does to every level that StartLevel builds, before it plays: the headless
    /// player hands the empires to the computer, also when a script starts the level again.
    std::function<void()> m_OnLevelBuilt;
    bool m_MenuPaused = false;
    bool m_Frozen = false;
    bool m_LevelInPlay = false;
    bool m_Loading = false;
    int m_SinglePlayer = 1;
    std::vector<int> m_SilentClients; ///< Oldest first.

private:
    friend class cWorld;

    void OnWaitingMessageClosed(int answer);
    void OnSilentClientAnswered(int answer);
    void AskAboutSilentClient();
    void HandOverAbandonedEmpire(Network::Events::eDeparture departure);
    void RestartForScript();
    /// Runs a level's start that play asks for; one that is refused returns the player to the menu with the reason.
    void StartInPlay(const std::function<void()>& start);
    /// Ends the level and returns to the menu, with the reason above the star map and in a box over the menu.
    void BackToMenuSaying(const CString& reason);
    void RegisterTimers();
    void LoadLanguage();
    /// The tables that play reads only when it first needs them; one that is damaged throws, naming its file.
    static void RequirePlayTables();
    /// The types that play makes of its own accord, which the level's types ask for: the wreck type, which throws
    /// naming its file when it cannot be had, and the satellites of the planets' buildings, read ahead as a design's
    /// ships are.
    void RequireWhatPlayMakes() const;
    /// Behind the loading screen: loads what the level can come to need in play, and has the screens prepare
    /// what they can show.
    void PrepareLevel();
    /// At the end of a level's start or a save's load.
    static void GiveBackWhatTheStartRead();

    std::unique_ptr<cWorld> m_World;
};
