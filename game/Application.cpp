#include "game/Application.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Product.h"
#include "COMMON/GameEngine/Time.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Platform/Media/Codecs.h"
#include "COMMON/Platform/Os/MessageBox.h"
#include "COMMON/Platform/Window/Window.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/Sound/SoundErrorReporter.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/Controls/InputMethod.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocSoundServer.h"
#include "game/DebugOverlay.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/KindTable.h"
#include "game/GUI/ChatScreen.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/EffectEditor/EffectEditorScreen.h"
#include "game/GUI/EntityMenu.h"
#include "game/GUI/GSRoomName.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GameSituation.h"
#include "game/GUI/GameViewport.h"
#include "game/GUI/GeneralMessages.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Info/EmpireInfoScreen.h"
#include "game/GUI/Info/HelpScreen.h"
#include "game/GUI/Info/SquadInfoScreen.h"
#include "game/GUI/MPSetupScreen.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/MessagesScreen.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"
#include "game/GUI/Recorders/MovieCapture.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "game/GUI/SaveSlots.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/Start/CreditsScreen.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/GUI/StatScreen.h"
#include "game/GUI/TechTree/TechTreeScreen.h"
#include "game/GUI/Transfer/TransferScreen.h"
#include "game/GUI/WinScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/InputRecording.h"
#include "game/Settings/GameParameters.h"
#include "game/Settings/Options.h"
#include "game/Settings/ProgramFlags.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;

namespace
{
constexpr const char* WINDOW_CLASS = "BrellomontWindow";
constexpr cPixelSize FALLBACK_RESOLUTION = {800, 600};
constexpr const char* LOAD_FAILED = "The saved game \"%s\" named on the command line cannot be loaded: %s";
constexpr const char* LEVEL_FAILED = "The level \"%s\" named on the command line cannot be started: %s";

/// How long a minimised game sleeps before it looks for other programs' messages, and how long in a network game.
constexpr auto IDLE_WAIT = 200ms;
constexpr auto NETWORK_WAIT = 5ms;
} // namespace

cApplication::cApplication() = default;

cApplication::~cApplication()
{
    GameWindowHandle = nullptr;
}

void cApplication::OpenWindow()
{
    const cOptions& options = cOptions::Get();
    m_Window = std::make_unique<cWindow>(cWindowSettings{.m_Title = m_Title.Str(),
                                                         .m_Size = {options.ResolutionX, options.ResolutionY},
                                                         .m_FullScreen = FullScreen,
                                                         .m_Class = WINDOW_CLASS});
    m_Window->ShowCursor(false);
    m_Pacer = cFramePacer(m_Window->GetRefreshRate());
    GameWindowHandle = m_Window.get();
    State = eState::BeforeSystemInit;
}

void cApplication::SystemInit()
{
    cTime::Get();
    cDirFinder::Get();
    cLogFile::SetGameTimeSource([] { return GameTimerServer().m_Time; });
    WriteProgramStartedLog();
    cMouse::Get().SetPointerInWindow(m_Window->IsPointerInside());
    StartSound();
    cOptions::Get().Load(true);
    StartGraphics();
    // While the interface loads; any sooner would hold up the drawing device's own libraries.
    if (cSoundEngine::Get().IsActive())
        OpenCodecsInBackground();
    StartInterface();
    cOptions::Get().Load(false);
    RegisterSubEffectKinds();
    SetParticleLevel(cOptions::Get().ParticlesNum);
    StartScreens();
    State = eState::Running;
}

void cApplication::StartSound()
{
    cSoundEngine::Get().Start();
    if (cSoundEngine::Get().SoundOff && !NoSound)
        std::fputs("Brellomont found no sound device and plays without sound.\n", stderr);
    cSoundServer::Get().SetSituationQuery([this] { return cGameSituation::ForSound(Language); });
    cSoundServer::Get().LoadSounds();
}

void cApplication::StartGraphics()
{
    DebugHulls = m_DebugHulls;
    cGfxApi::Init();

    cOptions& options = cOptions::Get();
    if (cGfxApi::CreateDevice(m_Window.get(), FullScreen, options.ResolutionX, options.ResolutionY))
        return;

    cGfxApi::CreateDevice(m_Window.get(), FullScreen, FALLBACK_RESOLUTION.m_Width, FALLBACK_RESOLUTION.m_Height);
    options.ResolutionX = FALLBACK_RESOLUTION.m_Width;
    options.ResolutionY = FALLBACK_RESOLUTION.m_Height;
    options.Save(false);
}

void cApplication::StartInterface()
{
    cText::Get().LoadFonts();
    cMouse::Get().LoadCursors();
    SetPhysicalKeyQuery([this](int keyCode) { return m_Window->IsKeyDown(keyCode); });
    cVellocInputMethod::Get().m_SetComposing = [this](bool composing) { m_Window->SetImeOpen(composing); };
    cVellocInputMethod::Get().m_SetCaret = [this](int x, int y) { m_Window->SetImePosition({x, y}); };
    cVellocSoundServer::SetFactory(cVellocSoundServer::LoadMultiEffect);

    PROFILE_SCOPE("SystemInit", "IS_Velloc", false);
    cVelloc::Create("inf/velloc/velloc.in2");
}

void cApplication::StartScreens()
{
    PROFILE_SCOPE("SystemInit", "IS_Screens", false);
    // The printer and the interface show game texts by identifier.
    cLanguageServer::Get().Load(Language);
    cTranslator::Get().Set([](std::string_view text) { return cLanguageServer::Get().Translate(text); });
    cDesignAreas::Get();
    cGuiHelper::Get().m_MayShowLoadingScreen = [this] { return State != eState::Exiting && State != eState::Inactive; };
    cGeneralMessages::Get();
    cStarmapScreen::Get();
    cEntityMenu::Get();
    cMessages::Get().LoadDefinitions();
    cMessagesScreen::Get();
    cMessageScreen::Get();
    // The campaign data, the multiplayer front with the game's messages, and the desync checker.
    StartSimulation();
    // Every game screen that exists.
    cGameViewport::Get();
    cChatScreen::Get();
    cGSRoomName::Get();
    cPlanetInfoScreen::Get();
    cWinScreen::Get();
    cStatScreen::Get();
    cResearchScreen::Get();
    cOptionsScreen::Get().m_ResolutionChanged = [this] { ResizePending = true; };
    cSquadInfoScreen::Get();
    cEmpireInfoScreen::Get();
    cHelpScreen::Get();
    cTechTreeScreen::Get();
    cEditorScreen::Get();
    cTransferScreen::Get();
    cEffectEditorScreen::Get().UseListFileChooser();
    cStartScreen& start = cStartScreen::Get();
    start.m_OnlineDisabled = DisableGameSpy;
    start.m_Quit = [this] { RequestExit(); };
    cMPSetupScreen::Get();
    RequireGameScreens();
    CheckInterfaceComplete();
    cGuiHelper::Get().m_RefuseUndrivenScreens = true;
    // The texture, detail, particle and gamma choices are in force before the first screen is drawn.
    cOptionsScreen::Get().ApplyGraphicsPage(true);
    // A filmed camera flight shows each picture before it is taken; the input it leaves for the frame loop.
    MovieCapture::SetFrameRenderer([this] {
        EndRender();
        DrawFrame();
    });

    m_GameUI = std::make_unique<cScreensGameUI>();
    SetGameUI(m_GameUI.get());
}

void cApplication::StartGame()
{
    for (const char* directory : {"Save", "Save\\CampaignSave", "ScreenShots"})
        CreateDirectoryPath(directory);
    WriteGameStartedLog();
    StartMusic();
    if (!StartCommandLineSave() && !StartCommandLineLevel())
        GameUI().ActivateScreen(GAME_SCREEN_START);
}

bool cApplication::StartCommandLineSave()
{
    if (m_SaveToLoad.IsEmpty())
        return false;
    const CString save = cSaveSlots::FindSaveFile(m_SaveToLoad);
    try
    {
        cSaveSlots::LoadSinglePlayer(save);
        return true;
    }
    catch (const cFileException& error)
    {
        // The player knows the save by the name that he typed: the resolved name, in the game's own slashes, would
        // only tell it again in another form. Another file that the load read, as the script kept beside the save, is
        // named, or its fault would seem the save's.
        const bool isTheSave = cFileName(error.GetFileName()).GetFullPath() == cFileName(save).GetFullPath();
        ShowLoadFailure(isTheSave ? error.GetDetail() : error.GetFileName() + ": " + error.GetDetail());
        return false;
    }
    catch (const std::exception& error)
    {
        ShowLoadFailure(error.what());
        return false;
    }
}

void cApplication::ShowLoadFailure(const CString& cause) const
{
    Os::ShowMessageBox({GAME_NAME, CStringFormat(LOAD_FAILED, m_SaveToLoad, cause).Str(), Os::eSeverity::Error});
}

bool cApplication::StartCommandLineLevel()
{
    const CString& level = cGameParameters::Get().GetStartLevel();
    if (!SkipStartScreen || level.IsEmpty())
        return false;

    cGame& game = cGame::Get();
    try
    {
        game.StartLevel(level, cWorld::GAME_MODE_MULTI, 1, 0, "");
    }
    catch (const std::exception& error)
    {
        // A level, or a later mission of its campaign, that the load refuses: the player reads why, and the start
        // screen follows.
        Os::ShowMessageBox({GAME_NAME, CStringFormat(LEVEL_FAILED, level, error.what()).Str(), Os::eSeverity::Error});
        return false;
    }
    // From the clock's start, as every other start of a level: the game-time channels would otherwise run their first
    // round in the order that the server was made in, and the level would not play as it does started from a session.
    game.StartWorld();
    game.StartPlay();
    GameUI().ActivateScreen(GAME_SCREEN_STARMAP);
    return true;
}

void cApplication::StartMusic()
{
    cMusicServer::Get().SetSituationQuery(cGameSituation::ForMusic);
    cMusicServer::Get().m_Disabled = NoSound;
    cMusicServer::Get().Start();
    if (NoSound)
        cSoundEngine::Get().SoundOff = true;
}

void cApplication::Run()
{
    for (DrainEvents(); State != eState::Exiting; DrainEvents())
    {
        FinishResize();
        if (ShouldRefresh())
            RefreshTimers();

        if (State == eState::Inactive)
            m_Window->WaitForEvent(ShouldRefresh() ? NETWORK_WAIT : IDLE_WAIT);
        else
        {
            EndRender();
            RenderFrame();
            PaceFrame();
        }
    }

    Quitting = true;
    cMusicServer::Get().Stop();
    cSoundEngine::Get().StopAllSounds();
    Shutdown();
}

void cApplication::DrainEvents()
{
    while (const std::optional<cWindowEvent> event = m_Window->PollEvent())
        MainWndProc(*event);

    // A replay's buttons come with no event of the window.
    if (MouseInputEnabled)
        ApplyMouseMessages();
}

void cApplication::PaceFrame()
{
    const cFramePacer::tClock::duration wait = m_Pacer.Wait(cFramePacer::tClock::now());
    if (wait > cFramePacer::tClock::duration::zero())
        std::this_thread::sleep_for(wait);
}

void cApplication::FinishResize()
{
    if (!std::exchange(ResizePending, false))
        return;
    DebugLog.Write("Resize utani aktivalas");
    m_Window->Focus();
    m_Window->Maximize();
    cMouse::Get().Activate(true);
}

bool cApplication::ShouldRefresh() const
{
    return State == eState::Running || (State == eState::Inactive && cMPApi::Get().IsInSession());
}

void cApplication::RefreshTimers()
{
    {
        PROFILE_SCOPE_ALWAYS("WinMain", "T_Full_Anim");
        AnimTimerServer().Refresh();
    }
    {
        PROFILE_SCOPE_ALWAYS("WinMain", "T_Full_Game");
        GameTimerServer().Refresh();
    }
    PROFILE_SCOPE_ALWAYS("WinMain", "T_Full_MP");
    MPTimerServer().Refresh();
}

// The frame's samples time every frame, so that the report shows their share from its first second.
void cApplication::RenderFrame()
{
    PROFILE_SCOPE_ALWAYS("ShowFrame", "Render_Full");
    DrawFrame();

    PROFILE_SCOPE_ALWAYS("ShowFrame", "RenderOther");
    cVelloc::Get()->ProcessInput();
    UpdateKeyStates();
    DrawProfilerReport();
}

void cApplication::DrawFrame()
{
    {
        PROFILE_SCOPE_ALWAYS("ShowFrame", "Start_EndRender");
        cGfxApi::BeginRender();
        m_IsFrameOpen = true;
    }
    cVelloc::Get()->Draw();
    DrawDebugLines();
    DrawScriptView();
    DrawDesyncText();
    cMouse::Get().Draw();
}

void cApplication::EndRender()
{
    PROFILE_SCOPE_ALWAYS("ShowFrame", "Start_EndRender");
    if (std::exchange(m_IsFrameOpen, false))
        cGfxApi::EndRender(true);
}

void cApplication::MainWndProc(const cWindowEvent& event)
{
    using enum cWindowEvent::eKind;

    RecordInput(event);
    if (event.m_Kind == Activated || event.m_Kind == Deactivated)
        OnActivationChanged(event.m_Kind == Activated);
    else if (event.m_Kind == PointerEntered || event.m_Kind == PointerLeft)
        cMouse::Get().SetPointerInWindow(event.m_Kind == PointerEntered);
    else if (event.m_Kind == Minimized || event.m_Kind == Restored)
        OnMinimizedChanged(event.m_Kind == Minimized);
    else if (event.m_Kind == CloseRequested)
        RequestExit();
}

void cApplication::OnActivationChanged(bool active)
{
    cMouse::Get().Activate(active);
    cSoundEngine::Get().SetWindowFocused(active);
    if (!active)
    {
        if (!Quitting)
            cMusicServer::Get().Pause();
        return;
    }

    OnMinimizedChanged(false);
    if (cGuiHelper* helper = cGuiHelper::GetIfExists(); helper && helper->m_LoadingShown)
        helper->RedrawLoadingScreen();
    cMusicServer::Get().Resume();
    cMusicServer::Get().Start();
    if (FullScreen)
        cGfxApi::ResetDevice();
}

void cApplication::OnMinimizedChanged(bool minimized)
{
    if (State == eState::Running || State == eState::Inactive)
        State = minimized ? eState::Inactive : eState::Running;
}

void cApplication::RequestExit()
{
    if (std::exchange(State, eState::Exiting) != eState::Exiting)
        DebugLog.Write("--- EXIT GAME ---");
}

void cApplication::Shutdown()
{
    if (cGame* game = cGame::GetIfExists())
        game->Shutdown();
    // A network session still open, as in the setup, ends as its Back would end it, so that the others hear at once
    // that this machine has gone instead of waiting for its orders.
    if (cMPApi* api = cMPApi::GetIfExists())
    {
        if (api->IsServer())
            api->CloseSession();
        else
            api->CloseClient();
    }
    SetGameUI(nullptr);
    m_GameUI.reset();
    // The effect editor points into the effect definitions.
    cEffectEditorScreen::Destroy();
    ShutdownEffectSystem();
    cSoundEngine::Get().Shutdown();
    cGfxApi::Release();
    cProduct::FreeMemberTables();
    m_Window.reset();
    LeaveAtOnce(EXIT_SUCCESS);
}

void cApplication::LeaveAtOnce(int status)
{
    FlushAllLogs();
    ScriptRunLog.Flush();
    std::_Exit(status);
}

void cApplication::Fail(const std::exception& error)
{
    if (GameWindowHandle)
    {
        GameWindowHandle->SetFullScreen(false);
        GameWindowHandle->ShowCursor(true);
    }
    Os::ShowMessageBox({GAME_NAME, error.what(), Os::eSeverity::Error});
    LeaveAtOnce(EXIT_FAILURE);
}
