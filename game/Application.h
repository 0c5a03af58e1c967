#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/FramePacer.h"
#include "game/Settings/ProgramSettings.h"

#include <exception>
#include <memory>

class cScreensGameUI;
class cWindow;
struct cWindowEvent;

/// The game program: its window, the start of every service, the frame loop, and the way out.
/// The entry fills in the settings, then calls OpenWindow, SystemInit, StartGame and Run.
class cApplication : public cProgramSettings, public tSingleton<cApplication>
{
public:
    enum class eState
    {
        Constructed = 0,
        Running = 1,
        Inactive = 2, ///< Minimised. Only a network game goes on.
        BeforeSystemInit = 3,
        Exiting = 4
    };

    cApplication();
    ~cApplication();

    /// These throw a cException that says what is missing or damaged.
    void OpenWindow();
    void SystemInit();
    void StartGame();

    /// The frame loop. It ends in Shutdown once the state is Exiting.
    [[noreturn]] void Run();

    /// Begins a frame, draws it and dispatches the input. The frame stays open, so that the timers and handlers
    /// that run before EndRender can draw into it or capture it.
    void RenderFrame();
    void EndRender();
    /// Begins a frame and draws every shown screen, the developer's overlays and the cursor, without dispatching
    /// input.
    void DrawFrame();

    /// Only records: the interface hears of input in the next RenderFrame.
    void MainWndProc(const cWindowEvent& event);

    /// Has Run end the program before its next frame.
    void RequestExit();

    /// Ends the program with status 0, without running the exit handlers. It may be called from any handler.
    [[noreturn]] void Shutdown();

    /// Shows the error that keeps the program from going on, and ends it with status 1.
    [[noreturn]] static void Fail(const std::exception& error);

    /// Writes out the logs and ends the program with that status, taking nothing down: the system frees it all, and
    /// the window and the drawing device are left to it, for taking them down may wait for a display that is gone.
    [[noreturn]] static void LeaveAtOnce(int status);

    eState State = eState::Constructed;
    bool ResizePending = false; ///< Set after a change of resolution, for the window to take the screen again.

private:
    void StartSound();
    void StartGraphics();
    void StartInterface();
    void StartScreens();
    void StartMusic();
    /// Whether the level that the command line names has been started in place of the first screen.
    bool StartCommandLineLevel();
    /// Whether the save that the command line names has been loaded in place of the first screen. One that cannot be
    /// loaded is told in a message box that names it, and the start screen follows.
    bool StartCommandLineSave();
    void ShowLoadFailure(const CString& cause) const;

    void DrainEvents();
    /// Holds the loop while the display could not show another frame yet.
    void PaceFrame();
    void FinishResize();
    bool ShouldRefresh() const;
    void RefreshTimers();

    void OnActivationChanged(bool active);
    void OnMinimizedChanged(bool minimized);

    std::unique_ptr<cWindow> m_Window;
    std::unique_ptr<cScreensGameUI> m_GameUI;
    cFramePacer m_Pacer{0};
    bool m_IsFrameOpen = false;
};
