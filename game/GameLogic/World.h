#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Nomfc/CString.h"
#include "game/Effects/EffectWorld.h"

#include <memory>
#include <vector>

class CScript;
class cCameraEntity;
class cEmpire;
class cEntity;
class cIASection;
class cPlanetType;
class cRace;
class cScriptHost;
class cSolarSystem;

/// The root object of a running level: its solar systems, empires, races and planet types, the empire that the
/// local player leads, the solar system on view, the level's game time, and its mission script. cGame makes one
/// for every level start or load and deletes it when the level ends; there is at most one at a time.
///
/// The save game writes its members at the head of its product section rather than as a record of its own.
/// The interface event that every screen gets when a world goes.
constexpr int WORLD_DESTROYED_SCREEN_EVENT = 36;

class cWorld : public cProduct, public cEffectWorld
{
    DECLARE_PRODUCT(cWorld, cProduct, 140);

    /// The game modes of a level.
    enum eGameMode : int
    {
        GAME_MODE_DEMO = 0,     ///< the demo level behind the start screen, and the transfer level; time is not counted
        GAME_MODE_EDITOR = 1,   ///< started from the in-game editor
        GAME_MODE_CAMPAIGN = 2, ///< a campaign episode, and a single-player skirmish
        GAME_MODE_MULTI = 3,    ///< a network game, or the level named by the StartLevel parameter
        GAME_MODE_SINGLE = 4,   ///< started from the start screen's single-level entry
    };

    /// What CheckWinLose answers.
    enum eWinLose : int
    {
        WIN_LOSE_NONE = 0,
        WIN_LOSE_WON = 1,
        WIN_LOSE_LOST = 2,
    };

    /// Becomes the world of the game object, creating that if there is none.
    cWorld();
    /// Takes every entity of the level down with it, drawing the loading screen on the way.
    ~cWorld() override;

    /// The running world; throws cException when no level runs.
    static cWorld& Get();
    static cWorld* GetIfExists();

    /// Reads a level description and builds the level from it.
    void AnalyseLevel(const CString& levelFile, const CString& ownEmpireName, int gameMode);
    /// Turns the sections of a level description into the level's objects. A level that lacks a required section,
    /// or whose player's empire is none of its empires, is refused with a cFileException that names it.
    void CreateLevel(const cIASection& root);

    /// Appends a race or an empire and gives it its index.
    void AddRace(cRace& race);
    void AddEmpire(cEmpire& empire);

    /// Game speed 1 and the game clock back to 0, frozen; for a network start before StartPlay.
    void Start();
    /// Game speed 1, the clock running, and the world's refreshes registered; for a level restored from a save.
    void StartTimers();
    /// Starts a freshly built level: its entities, relations, main script, first view and ambient grid; then the
    /// clock runs.
    void MainScript();

    /// Makes a solar system the one on view, with its camera and scene. An index outside the list shows nothing.
    void SetActiveSolarSystem(int index);
    /// Null when the index is outside the list.
    cSolarSystem* GetActiveSolarSystem() const;
    cEmpire* GetOwnEmpire() const;
    /// Null, or an empire outside the list, leaves the world without one.
    void SetOwnEmpire(const cEmpire* empire);
    CScript* GetMainScript() const { return m_Script.get(); }
    /// What the level's scripts, and the groups' own, know of the world.
    cScriptHost& GetScriptHost() const { return *m_ScriptHost; }
    /// Whether the level names a mission script of its own.
    bool HasMissionScript() const;

    /// The game camera of the shown solar system; null before a level shows one.
    cCameraEntity* GetActiveCamera() const;

    /// Enters or leaves the animation mode of scripted scenes. Entering sets game speed 1; leaving takes every live
    /// group's forced visibility away; the advisor's queue learns of both. Then the star map shows the mode, bringing
    /// back its zoomed-out view on leaving unless `keepZoomOut`. Setting the mode that holds changes nothing.
    void SetAnimMode(bool on, bool keepZoomOut = false);
    bool IsAnimMode() const { return m_AnimMode; }
    /// Whether a world exists and is in its animation mode, which the star map then shows.
    static bool IsAnyInAnimMode();

    /// Once a second of game time: counts the time and checks for victory and defeat.
    int Refresh();
    /// Once a second of real time.
    int RefreshGfx();
    /// Whether the local player has won or lost; while every empire that fights is allied it also marks the winners
    /// in their statistics.
    int CheckWinLose();
    /// What CheckWinLose would answer, without marking anything.
    int PeekWinLose() const;

    /// A level is won or lost; the text is what the mission-end screen shows.
    void OnWin(const CString& text);
    void OnLose(const CString& text);
    /// The mission-end screen's answer after a victory; the answer is not used.
    void OnWinScreenOK(int answer);
    /// The mission-end screen's answer after a defeat, or a screen's request to end the game: 0 or 3 to the menu,
    /// 1 restart, 2 the options screen to load a game.
    void RequestExit(int answer);

    /// After a save game was read: restores the camera and the view.
    void Startup() override;
    bool IsSavedIndependently() const override { return false; }

    // cEffectWorld
    cEffectTarget* FindLiveEntity(const CString& name) override;
    cScene* ActiveScene() override;
    cCamera* ActiveCamera() override;

    /// The level's main script as its description names it: the level's directory, and behind it its "Script".
    static CString MainScriptFileOf(const CString& scenarioFileName, const cIASection& root);
    /// The file name of the ambient grid of a solar system, next to the level description; empty when the solar
    /// system's identifier is no plain name (a level sent by a peer could otherwise have the grid written elsewhere).
    static CString GetGridFileName(const CString& scenarioFileName, const CString& solarSystemID);
    /// Computes the ambient grid of the shown solar system afresh from its objects where they stand now and writes it
    /// to the file; nothing without a shown solar system. A file that cannot be written throws.
    void SaveGrid(const CString& fileName);

    CString m_ScenarioFileName;
    CString m_ScriptFileName;
    float m_LevelNr = 1;
    float m_MainHeroRank = 10;
    int m_GameMode = GAME_MODE_DEMO;
    /// Saved "StartGameMode": the game mode that the level was started with, which a load does not turn into
    /// another, so that a script's restart starts it as it was started.
    int m_StartGameMode = GAME_MODE_DEMO;
    bool m_SingleLevel = false; ///< Saved "SingleLevel": played by itself, not as a campaign step.
    /// Saved "RestartAsked" and "RestartAskedMs": the level's script has asked for its restart, at that game time,
    /// and the exit check that makes it has not come yet.
    bool m_RestartAsked = false;
    int m_RestartAskedMs = 0;
    /// Saved "LevelChangeAsked": the game's exit to the transfer, to the next level, or to it with what the transfer
    /// chose, on which the level was saved just before; a load sets out on it again. 0 for none.
    int m_LevelChangeAsked = 0;
    int m_OwnEmpireID = -1; ///< Index in m_Empires of the local player's empire.
    CString m_OwnEmpireName;
    CString m_ScenarioInfName;
    int m_ForceGameStatus = 0; ///< 1 forces a win, 2 a defeat, at the next tick.
    bool m_FirstWinLoose = true;
    bool m_Destroying = false;
    std::vector<cSolarSystem*> m_SolarSystems; ///< Indexed by SolarSystemID.
    std::vector<cEmpire*> m_Empires;           ///< Indexed by EmpireID.
    std::vector<cRace*> m_Races;               ///< Indexed by RaceID.
    std::vector<cPlanetType*> m_PlanetTypes;   ///< Indexed by PlanetTypeID.
    int m_ActSolarSystemID = 0;
    cEntity* m_ActiveCamera = nullptr; ///< The game camera of the shown solar system. Not saved.
    int m_TimeFrame = 0;               ///< World ticks since the level started.
    float m_TimePassed = 0;            ///< Seconds of game time played, not counted in the demo mode.
    int m_TimeFrameGfx = 0;
    float m_TimePassedGfx = 0;
    CString m_FMV;
    int m_TechnicalLevel = 0;
    bool m_StarmapOnceDone = false;
    std::vector<CString> m_AIResearchList;
    bool m_DiplomacyDisabled = false;
    std::vector<int> m_Winners; ///< The empires that have won a network level, by index, in the order of winning.
    bool m_AnimMode = false;    ///< Changed only by SetAnimMode.

    /// The world's saved members, which a check of a save reads with no world at hand.
    static void AddSavedMembers(cMemberTable& members);

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    struct cWinLose
    {
        int m_Answer = WIN_LOSE_NONE;
        bool m_AllAllied = false; ///< Every empire that fights is allied with every other, the winners to be marked.
    };
    cWinLose WeighWinLose() const;

    void DestroyEntities();
    void ApplyLevelSettings(const cIASection& root);
    void CloseScreensForResult(int restoreView);
    void ShowResultOverStarmap();
    bool StoreOwnSeat();
    void CreateRaces(const cIASection& root);
    void CreateEmpires(const cIASection& root);
    void SetEmpireControl();
    void CreateResearchData(const cIASection& root);
    void CreatePlanetTypes(const cIASection& root);
    void CreateSolarSystems(const cIASection& root);
    void CreateSolarSystemEntities(const cIASection& entities, cSolarSystem& system);
    void CreateHeroes(const cIASection& root);
    void FillScenarioGroups();
    void StartEntities();
    void ChooseShownSolarSystem();
    void LoadOrBuildGrid();
    void BuildGrid(cSolarSystem& system);
    void RegisterTimers();

    std::unique_ptr<cScriptHost> m_ScriptHost;
    std::unique_ptr<CScript> m_Script;
};
