#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "game/GUI/GeneralMessages.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/Settings/DebugSwitches.h"

#include <algorithm>

// What the star map draws into the game viewport at the place of its draw-callback control: the graphics of what
// the player sees, the general messages, the sound and music lines of the first debug page, and the letterbox bars of
// the animation mode.

namespace
{
constexpr int SOUND_DEBUG_PAGE = 1;
// Below the frame's line of the debug pages: the music's four lines, then the sound effects' two.
constexpr float STATISTICS_X = 90;
constexpr float STATISTICS_Y = 110;
constexpr float MUSIC_LINES_Y = 35;
// The bars come in and go out in two seconds.
constexpr float LETTERBOX_RATE = 0.5f;
constexpr float BAR_HEIGHT = 75;
constexpr float BOTTOM_BAR_TOP = 525;
constexpr float SCREEN_WIDTH = 800;
} // namespace

void cStarmapScreen::DrawGameViewPort()
{
    PROFILE_SCOPE("GUI", "Starmap_DrawGameViewPort");
    if (DebugDisplayMode == SOUND_DEBUG_PAGE && cText::Exists())
    {
        if (const cSoundEngine* sound = cSoundEngine::GetIfExists())
            cText::Get().PrintLine(sound->DrawStatistics().View(), STATISTICS_X, STATISTICS_Y);
        if (cMusicServer* music = cMusicServer::GetIfExists())
            cText::Get().PrintLine(music->DrawDebugText().View(), STATISTICS_X, MUSIC_LINES_Y);
    }

    // What the entities ask to have drawn is this frame's; the map's own drawing may not have run since the last one.
    m_Arrows.RemoveAll();
    m_OrbitRings.clear();
    m_DebugCircleShips.clear();
    if (cWorld::GetIfExists())
        for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
            if (entity.GetSolarSystemID() == StarmapView::ShownSystemID() && StarmapView::IsShownToPlayer(entity))
                entity.RefreshGfx();
    cGeneralMessages::Get().Draw();

    const float now = static_cast<float>(AnimTimerServer().m_Time) / 1000;
    const float elapsed = now - m_LetterboxLastTime;
    m_LetterboxLastTime = now;
    m_Letterbox = m_AnimMode ? std::min(m_Letterbox + LETTERBOX_RATE * elapsed, 1.0f)
                             : std::max(m_Letterbox - LETTERBOX_RATE * elapsed, 0.0f);
    // Bars that are wholly clear would leave every pixel as it is, at the cost of a sixth of the screen.
    const argb bars(FloatToInt(255 * m_Letterbox), 0, 0, 0);
    if (bars.Alpha() == 0)
        return;
    DrawScreenRect({0, 0}, {SCREEN_WIDTH, BAR_HEIGHT}, bars);
    DrawScreenRect({0, BOTTOM_BAR_TOP}, {SCREEN_WIDTH, BAR_HEIGHT}, bars);
}
