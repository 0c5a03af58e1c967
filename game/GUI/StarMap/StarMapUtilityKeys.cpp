#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/ProfilerReport.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/File.h"
#include "COMMON/System/Logs.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"

// The star map's keys that neither select, order nor steer the camera: screenshots, the game speed steps, the
// profiler pages and the enemy markers.

namespace
{
constexpr int SLOWEST_SPEED = 1;
constexpr int FASTEST_SPEED = 4;
constexpr const char* SCREENSHOT_FOLDER = "screenshots";

bool IsSpeedLocked()
{
    return cStarmapScreen::IsScreenActive("Transfer") || cStarmapScreen::IsScreenActive("Start");
}

void SendGameSpeed(int speed)
{
    cMPApi::Get().Send(MakeRef<cSetGameSpeed>(speed));
}
} // namespace

void cStarmapScreen::TakeScreenshot()
{
    CString name;
    do
        name = CStringFormat("%s/Brellomont_%03d.tga", SCREENSHOT_FOLDER, m_ScreenshotCounter++);
    while (cDirFinder::Get().Resolve(name.Str()));
    try
    {
        CreateDirectoryPath(SCREENSHOT_FOLDER);
        cGfxApi::SaveScreenshot(name);
        cDirFinder::Get().AddFile(name.Str());
    }
    catch (const cException& error)
    {
        // The number is used up; the next press tries the next one.
        ReleaseLog.Write("The screenshot %s was not written: %s", name.c_str(), error.GetText().c_str());
    }
}

void cStarmapScreen::OnAccelerateTime()
{
    const int speed = GameTimerServer().m_Speed;
    if (IsSpeedLocked() || speed >= FASTEST_SPEED)
        return;
    SendGameSpeed(speed + 1 == 3 ? FASTEST_SPEED : speed + 1);
}

void cStarmapScreen::OnSlowTime()
{
    const int speed = GameTimerServer().m_Speed;
    if (IsSpeedLocked() || speed <= SLOWEST_SPEED)
        return;
    SendGameSpeed(speed - 1 == 3 ? 2 : speed - 1);
}

void cStarmapScreen::OnPrevProfiler()
{
    cProfilerReport::Get().SelectPrevious();
}

void cStarmapScreen::OnNextProfiler()
{
    cProfilerReport::Get().SelectNext();
}

void cStarmapScreen::OnRadarOnOff()
{
    m_RadarOn = !m_RadarOn;
    UpdateRadarMarkers();
}
