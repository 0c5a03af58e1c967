#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/Controls/VellocScene.h"
#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/Settings/Options.h"
#include "tests/game/GUI/Support/StarmapStage.h"

using namespace Testing;

namespace
{
constexpr int SHIPS_PER_GROUP = 5;
constexpr int FEW_SHIPS = 100;
constexpr int MANY_SHIPS = 1000;
constexpr int FRAMES_PER_RUN = 20;
constexpr int RUNS = 7;
constexpr int WARM_UP_FRAMES = 40;
constexpr int STILL_FRAMES = 6;

constexpr const char* SCREENS = R"(
    [GameViewport]
    {
        [MainScene] { type = "Scene" TwoDArea = 0, 0, 800, 600 Create = 0 }
        [DrawCallback] { type = "Text" TwoDArea = 0, 0, 800, 600 }
    }
    [Starmap]
    {
        [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 }
        [3dPosSelector] { type = "Text" TwoDArea = 0, 0, 800, 600 }
        [PosSelectorButton] { type = "Button" TwoDArea = 0, 0, 800, 600 Visible = 0 }
        [EntityName] { type = "Text" TwoDArea = 532, 10, 256, 20 }
        [SolarSystemName] { type = "Text" TwoDArea = 250, 8, 300, 24 }
        [PostDraw] { type = "Text" TwoDArea = 0, 0, 800, 600 }
        [EntityPopupMenu] { type = "PopupMenu" TwoDArea = 0, 0, 200, 20 }
    })";

/// The star map over one solar system of the group stage, its camera looking down on a field of groups.
class cStarmapFrames : private cStarmapStage
{
public:
    cStarmapFrames() : cStarmapStage(SCREENS)
    {
        Camera().SetPointAndEye({0, 0, 0}, {-6000, 0, 9000});
        // The level of detail of the settings' default, as a level's start applies it to every solar system.
        m_System->GetScene()->m_LodFactor = cOptionsScreen::LodFactorOf(cOptions::Get().LOD);
        Screen("GameViewport").FindControl<cVellocScene>("MainScene")->SetScene(m_System->GetScene());
        for (const char* name : {"GameViewport", "Starmap"})
            Screen(name).Activate();
        Move(tVec2<int>{400, 300});
    }

    /// Groups on a square grid around the point that the camera looks at, until there are that many ships.
    void FillTo(int ships)
    {
        for (; m_Ships < ships; m_Ships += SHIPS_PER_GROUP)
        {
            const int n = m_Ships / SHIPS_PER_GROUP;
            const tVec3<float> place{static_cast<float>(n % 15 - 7) * 500.0f, static_cast<float>(n / 15 - 7) * 500.0f,
                                     0};
            cGroup& group = m_Stage.MakeGroup(n % 2 ? m_Stage.Blue() : m_Stage.Red(), place, SHIPS_PER_GROUP);
            if (!m_FirstGroup)
                m_FirstGroup = &group;
        }
        Settle();
        NextFrame(WARM_UP_FRAMES);
    }

    void Frames(int count) { NextFrame(count); }

    /// The first group alone is selected, so that the info panel describes it.
    void SelectFirstGroup()
    {
        m_Map->SelectEntity(m_FirstGroup, false);
        NextFrame(WARM_UP_FRAMES);
    }

private:
    int m_Ships = 0;
    cGroup* m_FirstGroup = nullptr;
};
} // namespace

FIGURE(StarmapFrameScales, "A star map frame with 1,000 ships in view and with 100: time ratio", AtMost(12))
{
    cStarmapFrames frames;
    frames.FillTo(FEW_SHIPS);
    const double few = BestSeconds([&] { frames.Frames(FRAMES_PER_RUN); }, RUNS);
    frames.FillTo(MANY_SHIPS);
    const double many = BestSeconds([&] { frames.Frames(FRAMES_PER_RUN); }, RUNS);
    return many / few;
}

// Enough frames for every refresh of the map to run at least once.
FIGURE(StarmapStillFrameAllocations, "Allocations of 6 star map frames with 1,000 ships in which nothing moves",
       AtMost(0))
{
    cStarmapFrames frames;
    frames.FillTo(MANY_SHIPS);
    return CountAllocations([&] { frames.Frames(STILL_FRAMES); });
}

FIGURE(StarmapStillFrameWithAGroupSelectedAllocations,
       "Allocations of 6 star map frames with 1,000 ships in which nothing moves, one group selected", AtMost(0))
{
    cStarmapFrames frames;
    frames.FillTo(MANY_SHIPS);
    frames.SelectFirstGroup();
    return CountAllocations([&] { frames.Frames(STILL_FRAMES); });
}
