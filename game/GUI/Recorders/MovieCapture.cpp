#include "game/GUI/Recorders/MovieCapture.h"

#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/BackBuffer.h"
#include "COMMON/System/Logs.h"

#include <array>

namespace
{
std::function<void()>& FrameRenderer()
{
    static std::function<void()> renderer;
    return renderer;
}

std::array<cTimerServer*, 3> Servers()
{
    return {&AnimTimerServer(), &GameTimerServer(), &MPTimerServer()};
}
} // namespace

namespace MovieCapture
{
void Enter()
{
    SetTimerMaxStep(MOVIE_STEP_MS);
}

void Leave()
{
    SetTimerMaxStep(TIMER_DEFAULT_MAX_STEP);
}

void Step(int counter, bool renderFirst)
{
    if (counter % STEPS_PER_PICTURE != 0)
        return;
    for (cTimerServer* server : Servers())
        server->Pause(TIMER_PAUSE_CAPTURE);
    const CString fileName = CStringFormat("Movie%04d.tga", counter / STEPS_PER_PICTURE);
    try
    {
        if (renderFirst && FrameRenderer())
            FrameRenderer()();
        cGfxApi::SaveScreenshot(fileName);
    }
    catch (const std::exception& error)
    {
        // The film goes on without this picture; the clocks must not stay held.
        DebugLog.Write("Movie picture %s not written: %s", fileName, error.what());
    }
    for (cTimerServer* server : Servers())
        server->Resume(TIMER_PAUSE_CAPTURE);
}

void SetFrameRenderer(std::function<void()> renderer)
{
    FrameRenderer() = std::move(renderer);
}
} // namespace MovieCapture
