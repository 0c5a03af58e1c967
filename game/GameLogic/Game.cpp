#include "game/GameLogic/Game.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/BaseServer.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Platform/Os/Heap.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/RefusingDataFaults.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/BaseSatelliteEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/PlayNeeds.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Save/SyncChecker.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/HostNews.h"
#include "game/MultiPlayer/Players.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptArchive.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

namespace
{
constexpr const char* PROFILE_GROUP = "WorldGame";
constexpr const char* PROGRAM_SETTINGS = "inf/program.inf";
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t NO_NEXT_LEVEL_COLOUR = 0xFFFF3232;

bool quitting = false;

constexpr std::string_view COMPANION_EXTENSION = ".scp";

/// Where the mission script keeps its state with a save game: beside it, under the save's whole name, so that a save
/// takes its script wherever it is copied, and saves whose names differ only after a dot keep theirs apart.
CString ScriptStateFileOf(const CString& saveFile)
{
    return saveFile + COMPANION_EXTENSION;
}

/// Where the saves of the version before kept it: beside the save, under its name without the extension, or the
/// whole name for a save named like a script.
CString ScriptStateFileWithoutExtensionOf(const CString& saveFile)
{
    const size_t nameStart = saveFile.View().find_last_of("/\\") + 1;
    const size_t dot = saveFile.View().rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    if (!hasExtension || StringEqualsNoCase(saveFile.View().substr(dot), COMPANION_EXTENSION))
        return saveFile + COMPANION_EXTENSION;
    return CString(saveFile.View().substr(0, dot)) + COMPANION_EXTENSION;
}

/// The folder of the game's own saves, where every file is a save or the script of one.
constexpr std::string_view SAVE_FOLDER = "Save";

/// Where the mission script of an older save kept its state: in the folder `Save` under the save's name, wherever the
/// save lay.
CString OlderScriptStateFileOf(const CString& saveFile)
{
    return CString(SAVE_FOLDER) + "/" + StringRemoveExtension(StringGetFileName(saveFile)) +
           CString(COMPANION_EXTENSION);
}

/// Whether a save, or the script beside it, is written into the game's folder of saves. A link is followed, as the
/// write follows it: a link in that folder to a level's file lands elsewhere.
cScriptArchive::eFolder FolderOf(const CString& file)
{
    std::error_code error;
    const std::filesystem::path place = std::filesystem::weakly_canonical(Os::ResolvePath(file.View()), error);
    return !error && std::filesystem::equivalent(place.parent_path(), Os::ResolvePath(SAVE_FOLDER), error)
               ? cScriptArchive::eFolder::SAVES
               : cScriptArchive::eFolder::ELSEWHERE;
}

/// What a save of the version before left under the name without the extension goes once a save of today stands in
/// its place, since a program of that version would run it with the new save. Only in the game's folder of saves:
/// elsewhere a script of that name may be a level's own.
void RemoveEarlierScriptStateOf(const CString& saveFile)
{
    if (const CString earlier = ScriptStateFileWithoutExtensionOf(saveFile);
        FolderOf(earlier) == cScriptArchive::eFolder::SAVES)
        cScriptArchive::RemoveEarlierCompanion(earlier);
}

/// A save never takes the place of a file of the game's data, such as a level's description or script: outside the
/// folder of saves, a file where it would go must hold a saved game. Its folder must stand as it is named: the write
/// takes ".." away through a folder that does not exist, so "level/none/../script.scp" would land on a file that
/// nothing here found.
void RequirePlaceForSave(const CString& saveFile)
{
    const CString folder = StringGetPath(saveFile.View());
    std::error_code error;
    if (!std::filesystem::is_directory(Os::ResolvePath(folder.IsEmpty() ? "." : folder.View()), error))
        throw cFileException(saveFile, "The folder of the save does not exist");
    if (FileExists(saveFile) && FolderOf(saveFile) == cScriptArchive::eFolder::ELSEWHERE &&
        !cSaveGame::HoldsSavedGame(saveFile))
        throw cFileException(saveFile, "The file holds no saved game, and a save does not take its place");
}

/// Hands the places of the script's state file of one save's load or check to the save-game reader, and takes them
/// back after.
class cScriptCompanion
{
public:
    explicit cScriptCompanion(const CString& saveFile)
    {
        cSaveGame::Get().SetScriptCompanion({ScriptStateFileOf(saveFile), ScriptStateFileWithoutExtensionOf(saveFile),
                                             OlderScriptStateFileOf(saveFile)});
    }
    ~cScriptCompanion() { cSaveGame::Get().SetScriptCompanion({}); }

    cScriptCompanion(const cScriptCompanion&) = delete;
    cScriptCompanion& operator=(const cScriptCompanion&) = delete;
};

/// The kinds that the menu stops: those of the play channels always, and in a network game the game channels too,
/// on every machine at once.
uint32_t MenuKinds(bool singlePlayer)
{
    return singlePlayer ? TIMER_KIND_PLAY : TIMER_KIND_PLAY | TIMER_KIND_GAME;
}

/// An error's text up to its first blank line, on one line, as the system line shows it.
CString OneLine(std::string_view text)
{
    CString line(text.substr(0, text.find("\n\n")));
    line.Replace('\n', ' ');
    return line;
}
} // namespace

cGame::cGame()
{
    // What a level's entities use to the last must outlive the game object, which may hold a world at exit.
    cProductHolder::Get();
    cBaseServer::Get();
    cFactory::Get();
    SetExitGameNeed(EXIT_NONE, false);
    Freeze();
    RandomSeed(RANDOM_SEED_FROM_TIME);
    SetMultiplayerCallbacks();
    // The difficulty, the level's rules and the campaign's state travel in the saved game's campaign section.
    cSaveGame::Get().SetSectionOwner(cSaveGame::SECTION_CAMPAIGN,
                                     {[](cByteWriter& writer, cProduct*) { cGameDataHolder::Get().Save(writer); },
                                      [](cByteReader& reader, cProduct*) {
                                          cGameDataHolder::Get().Load(reader, cSaveGame::Get().GetLoadedVersion());
                                      },
                                      &cGameDataHolder::CheckSection});
}

cGame::~cGame()
{
    m_SaveSection.reset();
    ExitGameStart();
    if (cMPApi* api = cMPApi::GetIfExists())
    {
        api->ClearCallback<MP_SLOT_CLIENT_SILENT>();
        api->ClearCallback<MP_SLOT_CLIENT_DROPPED>();
        api->ClearCallback<MP_SLOT_SERVER_SILENT>();
        api->ClearCallback<MP_SLOT_KICKED>();
    }
}

void cGame::SetMultiplayerCallbacks()
{
    cMPApi& api = cMPApi::Get();
    api.SetCallback<MP_SLOT_CLIENT_SILENT>([this](int client, bool silent) { OnClientNotResponding(client, silent); });
    api.SetCallback<MP_SLOT_CLIENT_DROPPED>(
        [this](const cKp5ClientInfo& record, Network::Events::eDeparture departure) {
            OnClientDropped(record, departure);
        });
}

bool cGame::IsQuitting()
{
    return quitting;
}

void cGame::StartLevel(const CString& levelFile, int gameMode, int singlePlayer, int difficulty,
                       const CString& ownEmpireName)
{
    // Before anything is torn down, so that a level that is not there leaves the running game alone.
    if (!FileExists(levelFile))
        throw cFileException(levelFile, "There is no such level");
    RequirePlayTables();
    cGameUI& ui = GameUI();
    ui.SetLoadingScreenKind(0);
    ui.BeginLoadingScreen();
    ui.DrawLoadingScreen(0);

    ExitGameStart();
    m_SinglePlayer = singlePlayer;
    HostNews::Forget();
    if (m_SinglePlayer == 0)
    {
        cMPApi& api = cMPApi::Get();
        api.SetCallback<MP_SLOT_SERVER_SILENT>([this](bool show) { ShowWaitingMessage(show); });
        api.SetCallback<MP_SLOT_KICKED>([this](int reason) { OnPutOut(reason); });
    }

    m_World.reset(new cWorld);
    cGameDataHolder::Get().SetDifficulty(difficulty);
    try
    {
        // A data file cut short refuses the level, naming the file and the line, where its report would end the
        // program.
        const cRefusingDataFaults refusingFaults;
        // The models of the designs that play has not shown yet are read once for each type.
        const cModelsReadAhead readAhead;
        {
            // What the level draws is read as it is built: a texture that is not there refuses it by its name.
            const cTextureCache::cRefusingMissing refusing;
            m_World->AnalyseLevel(levelFile, ownEmpireName, gameMode);
            RequireWhatPlayMakes();
        }
        ui.ApplyOptions();
        ui.ReapplyGraphicsOptions();
        PrepareLevel();
    }
    catch (...)
    {
        // A refused level leaves no half-built world behind, to be played or saved.
        CloseWorld();
        m_LevelInPlay = false;
        ui.EndLoadingScreen();
        throw;
    }
    if (m_OnLevelBuilt)
        m_OnLevelBuilt();
    ui.DrawLoadingScreen(100);

    SetExitGameNeed(EXIT_NONE, false);
    m_LevelInPlay = true;
    ui.EndLoadingScreen();
    ui.ClearFirstStartFlag();
    LoadLanguage();
    GiveBackWhatTheStartRead();
}

void cGame::GiveBackWhatTheStartRead()
{
    // What a start or a load read only to check it, the models of designs that play has not shown yet among it,
    // has been let go of, but its pages stay with the program as holes among the level's own blocks.
    Os::GiveBackFreeHeap();
}

void cGame::RequirePlayTables()
{
    // Read on a spy's first mission, minutes into play, and at the first advisor message.
    const cRefusingDataFaults refusingFaults;
    cSpyMissionServer::Get();
    cMessages::Get();
}

void cGame::RequireWhatPlayMakes() const
{
    if (m_World->m_GameMode == cWorld::GAME_MODE_EDITOR)
        return;
    PlayNeeds::Require(AllProducts<cProduct>().Collect());
    for (const cEmpire& empire : AllProducts<cEmpire>())
        cAIEmpire::RequireResearchLists(empire, empire.GetRace(), &m_World->m_AIResearchList);
}

void cGame::PrepareLevel()
{
    // Every empire's weapons, those that research brings later too.
    for (const cInvention& invention : AllProducts<cInvention>())
        cWeaponPod::LoadProjectileType(invention.m_wWeaponBullet);
    GameUI().PrepareLevelPictures(m_World->m_GameMode != cWorld::GAME_MODE_DEMO);
}

void cGame::LoadLanguage()
{
    // Without the settings file the game speaks English.
    CString language = "English";
    if (FileExists(PROGRAM_SETTINGS))
        cInfAnalyzer(PROGRAM_SETTINGS).GetRootSection().GetSectionOrEmpty("Screen").Read("Language", language);
    cLanguageServer::Get().Load(language);
}

void cGame::RegisterTimers()
{
    AnimTimerServer().Add(MakeCallback<&cGame::RefreshAnim>(this), CHANNEL_ANIM_5HZ);
    GameTimerServer().Add(MakeCallback<&cGame::RefreshGame>(this), CHANNEL_GAME_5HZ);
    m_SilentClients.clear();
}

void cGame::StartPlay()
{
    GameUI().ClearStarmapLevelList();
    RegisterTimers();
    if (m_World)
        m_World->MainScript();
}

void cGame::ResumePlay()
{
    RegisterTimers();
    if (m_World)
        m_World->StartTimers();
}

void cGame::StartWorld()
{
    if (m_World)
        m_World->Start();
}

void cGame::LoadGame(const CString& fileName, int singlePlayer, const std::function<void()>& accepted)
{
    // The file is read before anything is torn down, so that a missing one leaves the running game alone.
    cGameSection image = cSaveGame::ReadImageFile(fileName, cSaveGame::MODE_FULL);
    const cScriptCompanion companion(fileName);
    LoadGameImage(std::move(image), singlePlayer, fileName, accepted);
}

void cGame::LoadGameImage(cGameSection image, int singlePlayer, const CString& sourceName,
                          const std::function<void()>& accepted)
{
    // Products draw from the random channels while they are made, revived ones too; a load gives those draws back,
    // so that the channels go on as they stood and a loaded game plays on as the saved one would.
    std::array<int32_t, cRandom::CHANNEL_COUNT> randomStates{};
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        randomStates[static_cast<size_t>(channel)] = RandomGetState(channel);

    // The file is checked and its products revived before the running game is torn down: a damaged one leaves it as
    // it was, its random channels too.
    RequirePlayTables();
    cGameUI& ui = GameUI();
    ui.SetLoadingScreenKind(0);
    ui.BeginLoadingScreen();
    ui.DrawLoadingScreen(0);
    // The check and the start of the products read the looks of every planet type: of one level, parsed once; and
    // the model of each design, once for each type.
    const cPlanetType::cLooksFiles looksFiles;
    const cModelsReadAhead readAhead;
    try
    {
        const cTextureCache::cRefusingMissing refusing;
        const cRefusingDataFaults refusingFaults;
        cSaveGame::Get().CheckAndRevive(image, sourceName);
    }
    catch (...)
    {
        for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
            RandomSetState(channel, randomStates[static_cast<size_t>(channel)]);
        ui.EndLoadingScreen();
        throw;
    }
    if (accepted)
        accepted();

    m_Loading = true;
    ExitGameStart();
    cGameDataHolder::Destroy();
    m_SinglePlayer = singlePlayer;
    cGameDataHolder::Get();
    m_World.reset(new cWorld);
    // Before the read, which gives the star map the view that the game was saved in.
    ui.ClearStarmapLevelList();

    ReleaseLog.Write("START Save file reading");
    m_SaveSection = std::make_unique<cGameSection>(std::move(image));
    ReleaseLog.Write("END Save file reading");
    ui.DrawLoadingScreen(45);

    ReleaseLog.Write("START Loading");
    try
    {
        const cRefusingDataFaults refusingFaults;
        cSaveGame::Get().ReadRevived(m_World.get());
    }
    catch (...)
    {
        // The running game is gone: the player goes on from the start screen, never in an empty world.
        m_SaveSection.reset();
        m_Loading = false;
        ui.EndLoadingScreen();
        CloseWorld();
        m_LevelInPlay = false;
        ui.OpenStartScreenOnMainMenu();
        ui.RequestScreen(GAME_SCREEN_START);
        throw;
    }
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        RandomSetState(channel, randomStates[static_cast<size_t>(channel)]);
    // A save that holds the channels' states sets them as they stood when it was written.
    cSaveGame::Get().RestoreLoadedRandomStates();
    ui.ReapplyGraphicsOptions();
    ReleaseLog.Write("END Loading");
    m_SaveSection.reset();

    SetExitGameNeed(EXIT_NONE, false);
    // A restart that the level's script asked for just before the save comes as it would have.
    if (m_World->m_RestartAsked)
    {
        SetExitGameNeed(EXIT_RESTART, false);
        m_ExitGameAskedMs = m_World->m_RestartAskedMs;
    }
    // A save written as the game left for its next level sets out for it again.
    if (const int exit = m_World->m_LevelChangeAsked; IsLevelChange(exit))
        SetExitGameNeed(exit, false);
    m_LevelInPlay = true;
    ui.ApplyOptions();
    ui.ActivateScreen(GAME_SCREEN_VIEWPORT);
    ui.ActivateScreen(GAME_SCREEN_STARMAP);
    ResumePlay();
    // The game and the world register their ticks only now, behind the loaded products': they go back to their
    // saved places, where the victory check and the world's own ticks ran among the products' in the saved game.
    cSaveGame::Get().RestoreLoadedTimerOrder();
    PrepareLevel();
    ui.DrawLoadingScreen(100);
    m_Loading = false;
    ui.EndLoadingScreen();
    ui.ClearFirstStartFlag();
    ui.RestoreStarmapView();
    GiveBackWhatTheStartRead();
}

void cGame::SaveGame(const CString& fileName)
{
    if (!m_World)
        throw cException("There is no game to save");
    cGameUI& ui = GameUI();
    ui.BeginSavingScreen();
    try
    {
        // The script beside the save is written before the save, each through a safe replacement: a script that
        // cannot be written fails the save and leaves an earlier save of the name as it was. A save whose script
        // beside it is of another, as when the program ends between the two, is not tied to it and runs its own.
        RequirePlaceForSave(fileName);
        const std::unique_ptr<cGameSection> image = cSaveGame::Get().Write(cSaveGame::MODE_FULL, m_World.get());
        if (const CScript* script = m_World->GetMainScript())
        {
            const CString companion = ScriptStateFileOf(fileName);
            cScriptArchive::WriteCompanion(*script, companion, FolderOf(companion));
        }
        cFile::SaveWhole(fileName, image->GetData());
        RemoveEarlierScriptStateOf(fileName);
    }
    catch (...)
    {
        ui.EndLoadingScreen();
        throw;
    }
    ui.DrawLoadingScreen(90);
    ui.EndLoadingScreen();
}

void cGame::DeleteSaveGame(const CString& fileName)
{
    DeleteFileOrRefuse(fileName);
    const CString companion = ScriptStateFileOf(fileName);
    cScriptArchive::RemoveCompanion(companion, FolderOf(companion));
    RemoveEarlierScriptStateOf(fileName);
}

void cGame::LoadCampaignData(const CString& fileName)
{
    cSaveGame::Get().LoadCampaignFile(fileName);
    GameUI().ClearStarmapLevelList();
}

void cGame::SaveCampaignData(const CString& fileName)
{
    cSaveGame::Get().SaveCampaignFile(fileName);
}

void cGame::CloseWorld()
{
    if (!m_World)
        return;
    m_World.reset();
    if (cSyncChecker* checker = cSyncChecker::GetIfExists())
        checker->ForgetWorld();
    if (m_SinglePlayer == 0)
        if (cMPApi* api = cMPApi::GetIfExists())
        {
            api->ClearCallback<MP_SLOT_SERVER_SILENT>();
            api->ClearCallback<MP_SLOT_KICKED>();
        }
}

void cGame::ExitGameStart()
{
    ProgLog.Write("--- EXIT GAME START ---");
    ProgLog.Flush();
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
    CloseWorld();
    if (m_SinglePlayer == 0)
        Freeze();
}

void cGame::SetExitGameNeed(int state, bool synchronised)
{
    ProgLog.Write("SetExitGameNeed  ExitGameState: %d  ExitGameSyncronised: %d", m_ExitGameState,
                  static_cast<int>(m_ExitGameSyncronised));
    m_ExitGameState = state;
    m_ExitGameSyncronised = synchronised;
    if (state != EXIT_NONE)
        m_ExitGameAskedMs = GameTimerServer().m_Time;
}

void cGame::RequestScriptRestart()
{
    cWorld* world = cWorld::GetIfExists();
    if (!world)
        return;
    SetExitGameNeed(EXIT_RESTART, false);
    world->m_RestartAsked = true;
    world->m_RestartAskedMs = m_ExitGameAskedMs;
}

void cGame::RestartForScript()
{
    const CString levelFile = m_World->m_ScenarioFileName;
    const int gameMode = m_World->m_StartGameMode;
    GameUI().DeactivateScreen(GAME_SCREEN_STARMAP);
    StartLevel(levelFile, gameMode, m_SinglePlayer, cGameDataHolder::Get().m_Difficulty, "");
    StartWorld();
    StartPlay();
}

void cGame::ExitGameStateCheck()
{
    PROFILE_SCOPE(PROFILE_GROUP, "ExitGameStateCheck", false);
    if (m_ExitGameState == EXIT_NONE || !m_World)
        return;
    switch (m_ExitGameState)
    {
    case EXIT_TO_MENU:
        ExitAndBackToMenu();
        break;
    case EXIT_TO_TRANSFER:
        ExitToTransfer();
        break;
    case EXIT_RESTART:
        if (LeaveForMissingLevel())
            break;
        StartInPlay([this] {
            if (m_World->m_RestartAsked)
                RestartForScript();
            else
                cGameDataHolder::Get().RestartLevel();
            GameUI().ActivateScreen(GAME_SCREEN_STARMAP);
        });
        break;
    case EXIT_TRANSFER_END:
        FinishTransfer();
        break;
    case EXIT_NEXT_LEVEL:
        if (LeaveForMissingNextLevel())
            break;
        SaveAheadOfNextLevel(EXIT_NEXT_LEVEL);
        StartInPlay([this] {
            const cGameDataHolder& holder = cGameDataHolder::Get();
            ExitGameStart();
            StartLevel(cGameDataHolder::LevelFileOf(holder.m_NextLevelName), holder.m_GameMode, m_SinglePlayer,
                       holder.m_Difficulty, "");
            StartWorld();
            StartPlay();
            GameUI().SetStarmapFirstView();
            GameUI().ArmLevelStartSave();
            GameUI().ActivateScreen(GAME_SCREEN_STARMAP);
        });
        break;
    default:
        break;
    }
    SetExitGameNeed(EXIT_NONE, false);
}

void cGame::StartInPlay(const std::function<void()>& start)
{
    try
    {
        start();
    }
    catch (const std::exception& error)
    {
        // Met in a tick, a level that its load refuses would end the program: the player goes on from the menu,
        // told what is wrong and where.
        ReleaseLog.Write("The level did not start: %s", error.what());
        BackToMenuSaying(CStringFormat("The level cannot be started: %s", OneLine(error.what())));
    }
}

void cGame::BackToMenuSaying(const CString& reason)
{
    GameUI().AddSystemMessage(reason, NO_NEXT_LEVEL_COLOUR, "");
    ExitAndBackToMenu();
    // The system line fades within seconds, while the menu flies in.
    GameUI().ShowMessageBox(reason, {"#iOK#"}, nullptr);
}

void cGame::ExitAndBackToMenu()
{
    ProgLog.Write("cGame :: ExitAndBackToMenu ()");
    // Also when a level that play asked for was refused, and took the world with it: the session still stands, and
    // closing it tells the others that this machine has gone.
    if (m_SinglePlayer == 0)
        if (cMPApi* api = cMPApi::GetIfExists())
        {
            if (api->IsServer())
                api->CloseSession();
            api->CloseClient();
        }
    ExitGameStart();
    GameUI().OpenStartScreenOnMainMenu();
    GameUI().RequestScreen(GAME_SCREEN_START);
}

void cGame::FinishTransfer()
{
    if (LeaveForMissingNextLevel())
        return;
    SaveAheadOfNextLevel(EXIT_TRANSFER_END);
    StartInPlay([] {
        cGameDataHolder::Get().StartNextLevel();
        GameUI().SetStarmapFirstView();
        GameUI().ArmLevelStartSave();
        // Shown again directly where it stood already, as after the load of a save written on the way here.
        GameUI().ActivateScreen(GAME_SCREEN_STARMAP);
    });
}

void cGame::ScheduleTransferEndTick()
{
    GameTimerServer().Add(MakeCallback<&cGame::TransferEndTick>(this), CHANNEL_GAME_5HZ);
}

uint32_t cGame::TransferEndTick()
{
    // Taken off before the level changes, whose start registers the game's own timers anew.
    GameTimerServer().Remove(MakeCallback<&cGame::TransferEndTick>(this), CHANNEL_GAME_5HZ);
    FinishTransfer();
    return TIMER_KEEP;
}

void cGame::SaveAheadOfNextLevel(int exit)
{
    if (!m_World)
        return;
    // The save is named after the next level, as the save of its own start will be.
    const CString& next = cGameDataHolder::Get().m_NextLevelName;
    CString name = next;
    try
    {
        cInfAnalyzer(cGameDataHolder::LevelFileOf(next)).GetRootSection().Read("LevelName", name);
    }
    catch (const std::exception&)
    {
        // A level that does not read is named by its folder; its start tells what is wrong.
    }
    m_World->m_LevelChangeAsked = exit;
    GameUI().SaveAheadOfLevelStart(name);
    m_World->m_LevelChangeAsked = EXIT_NONE;
}

bool cGame::LeaveForMissingNextLevel()
{
    const cGameDataHolder& holder = cGameDataHolder::Get();
    if (holder.CanStartNextLevel())
        return false;
    // A misspelt or foreign name would end the program in the middle of a tick: the player goes on from the menu.
    BackToMenuSaying(CStringFormat("The next mission, '%s', cannot be found.", holder.m_NextLevelName));
    return true;
}

bool cGame::LeaveForMissingLevel()
{
    const CString& levelFile = m_World->m_ScenarioFileName;
    if (FileExists(levelFile))
        return false;
    BackToMenuSaying(CStringFormat("The level '%s' cannot be found.", levelFile));
    return true;
}

void cGame::ExitToTransfer()
{
    // Saved while the won level still stands: the transfer's own save comes only at its end, from its room, which
    // may not start, and without it a next level that its start refuses would cost the level won.
    SaveAheadOfNextLevel(EXIT_TO_TRANSFER);
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.m_TransferShown = true;
    holder.m_TransferEndScheduled = false;
    ExitGameStart();
    GameUI().RequestScreen(GAME_SCREEN_TRANSFER);
}

uint32_t cGame::RefreshAnim()
{
    PROFILE_SCOPE(PROFILE_GROUP, "RefreshAnim", false);
    ExitGameStateCheck();
    return TIMER_KEEP;
}

uint32_t cGame::RefreshGame()
{
    PROFILE_SCOPE(PROFILE_GROUP, "RefreshGame", false);
    ExitGameStateCheck();
    return TIMER_KEEP;
}

void cGame::PauseForMenu()
{
    if (!m_MenuPaused)
        DisableTimerKinds(MenuKinds(m_SinglePlayer != 0));
    m_MenuPaused = true;
    if (m_SinglePlayer != 0)
        UpdatePause();
}

void cGame::ResumeFromMenu()
{
    if (m_MenuPaused)
        EnableTimerKinds(MenuKinds(m_SinglePlayer != 0));
    m_MenuPaused = false;
    if (m_SinglePlayer != 0)
        UpdatePause();
}

void cGame::Freeze()
{
    m_Frozen = true;
    UpdatePause();
}

void cGame::Unfreeze()
{
    m_Frozen = false;
    UpdatePause();
}

void cGame::UpdatePause()
{
    if (m_MenuPaused || m_Frozen)
        GameTimerServer().Pause(TIMER_PAUSE_MENU);
    else
        GameTimerServer().Resume(TIMER_PAUSE_MENU);
}

void cGame::ShowWaitingMessage(bool show)
{
    // The box that says that the host has left stays, and says more than his silence, which follows it.
    if (HostNews::HasTold())
        return;
    if (!show)
    {
        GameUI().CloseMessageBox();
        return;
    }
    // On a client only the host's machine can fall silent: its server sends even while frames wait for another.
    GameUI().ShowMessageBox(HostNews::SilenceBoxText(), {"Ok"}, [this](int answer) { OnWaitingMessageClosed(answer); });
}

void cGame::OnWaitingMessageClosed(int answer)
{
    // The box may close after the player has left the game: behind the start screen runs its demo level, or none.
    if (answer != GAME_UI_OK || !m_World || m_World->m_GameMode == cWorld::GAME_MODE_DEMO)
        return;
    GameUI().BringStarmapToFront();
    ExitAndBackToMenu();
}

void cGame::OnPutOut(int reason)
{
    if (!m_World || m_World->m_GameMode != cWorld::GAME_MODE_MULTI)
        return;
    // A host who ends the session without a word, as when his next level cannot start, has left all the same.
    if (reason == Network::KICK_SESSION_CLOSED)
        return HostNews::TellHostHasLeft();
    // A player who leaves is let go with the same words, once he is on his way; only one left behind has to learn it.
    if (reason != Network::KICK_LEFT_BEHIND)
        return;
    GameUI().ShowMessageBox("#acenter##iMP_LEFT_BEHIND# #iC_GAME_03#", {"Ok"},
                            [this](int answer) { OnWaitingMessageClosed(answer); });
}

void cGame::AskAboutSilentClient()
{
    // The box names the player whom Ok leaves behind, if his record is still at hand.
    cKp5ClientInfo record;
    const cMPApi* api = cMPApi::GetIfExists();
    const CString silent = api && api->GetClientInfoByID(m_SilentClients.front(), record)
                               ? cPlayers::ShownName(record) + " #iC_GAME_01b#"
                               : CString("#iC_GAME_01a#");
    GameUI().ShowMessageBox("#acenter#" + silent + " #iC_GAME_04# #iC_GAME_05#", {"Ok"},
                            [this](int answer) { OnSilentClientAnswered(answer); });
}

void cGame::OnClientNotResponding(int client, bool silent)
{
    if (silent)
    {
        const bool wasEmpty = m_SilentClients.empty();
        if (std::ranges::find(m_SilentClients, client) == m_SilentClients.end())
            m_SilentClients.push_back(client);
        if (wasEmpty)
            AskAboutSilentClient();
        return;
    }
    if (m_SilentClients.empty())
        return;
    if (m_SilentClients.front() == client)
    {
        // Closing the box answers it, which takes the client off the list.
        GameUI().CloseMessageBox();
        if (!m_SilentClients.empty() && m_SilentClients.front() == client)
            m_SilentClients.erase(m_SilentClients.begin());
        if (!m_SilentClients.empty())
            AskAboutSilentClient();
        return;
    }
    std::erase(m_SilentClients, client);
}

void cGame::OnSilentClientAnswered(int answer)
{
    if (m_SilentClients.empty())
        return;
    // He is left behind for no fault of his own: every machine reads that he was lost, not that the host removed him.
    if (answer == GAME_UI_OK)
        if (cMPApi* api = cMPApi::GetIfExists())
            api->KickClient(static_cast<Network::cClientNumber>(m_SilentClients.front()), Network::KICK_LEFT_BEHIND,
                            Network::Events::eDeparture::Lost);
    m_SilentClients.erase(m_SilentClients.begin());
}

void cGame::Shutdown()
{
    quitting = true;
    GameUI().SetLoadingScreenKind(5);
    if (cMusicServer* music = cMusicServer::GetIfExists())
        music->Stop();
    if (cSoundEngine* sound = cSoundEngine::GetIfExists())
        sound->StopAllSounds();
    ExitGameStart();
}

void cGame::OnClientDropped(const cKp5ClientInfo& record, Network::Events::eDeparture departure)
{
    if (!m_World)
        return;
    const int mode = m_World->m_GameMode;
    if (mode == cWorld::GAME_MODE_DEMO || mode == cWorld::GAME_MODE_CAMPAIGN)
        GameUI().AddSystemMessage(cPlayers::DepartureLine(record, departure), WHITE, {});
    else if (mode == cWorld::GAME_MODE_MULTI && cMPApi::Get().IsServer())
        HandOverAbandonedEmpire(departure);
}

void cGame::HandOverAbandonedEmpire(Network::Events::eDeparture departure)
{
    // The empire of a human player whom no record of the roster seats any more goes to the computer.
    const cPlayers& players = cPlayers::Get();
    const auto isSeated = [&players](const cEmpire& empire) {
        cKp5ClientInfo seat;
        for (int i = 0; i < players.GetPlayerCount(); ++i)
            if (players.GetPlayerInfo(i, seat) &&
                StringEqualsNoCase(empire.GetStringID(), "Empire" + CString(seat.m_nEmpire + 1)))
                return true;
        return false;
    };
    for (const cEmpire& empire : AllProducts<cEmpire>())
        if (empire.IsRealEmpire() && !empire.m_RandomEmpire && empire.IsHumanPlayer() && !isSeated(empire))
        {
            cMPApi::Get().Send(MakeRef<cSetAIControlled>(empire.GetStringID(), departure), Network::EVERYBODY);
            return;
        }
}
