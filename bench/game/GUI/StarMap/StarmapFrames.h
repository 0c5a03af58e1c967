#pragma once

#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/Controls/VellocScene.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/Settings/Options.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Testing
{
inline constexpr int SHIPS_PER_GROUP = 5;
inline constexpr int FEW_SHIPS = 100;
inline constexpr int MANY_SHIPS = 1000;
inline constexpr int FRAMES_PER_RUN = 20;
inline constexpr int RUNS = 7;
inline constexpr int WARM_UP_FRAMES = 40;

/// The game's viewport and the star map with the controls that its frames draw.
inline constexpr std::string_view STARMAP_SCREENS = R"(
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

/// The star map over one solar system of the group stage, its camera looking down on a field of groups; screens
/// beyond the star map's own come with their layout and are shown above it.
class cStarmapFrames : protected cStarmapStage
{
public:
    explicit cStarmapFrames(std::string_view moreScreens = {}, std::initializer_list<const char*> moreShown = {})
        : cStarmapStage(std::string(STARMAP_SCREENS).append(moreScreens))
    {
        Camera().SetPointAndEye({0, 0, 0}, {-6000, 0, 9000});
        // The level of detail of the settings' default, as a level's start applies it to every solar system.
        m_System->GetScene()->m_LodFactor = cOptionsScreen::LodFactorOf(cOptions::Get().LOD);
        Screen("GameViewport").FindControl<cVellocScene>("MainScene")->SetScene(m_System->GetScene());
        for (const char* name : {"GameViewport", "Starmap"})
            Screen(name).Activate();
        for (const char* name : moreShown)
            Screen(name).Activate();
        Move(tVec2<int>{400, 300});
    }

    /// Groups on a square grid around the point that the camera looks at, until there are that many ships.
    void FillTo(int ships)
    {
        cGroup* first = FillGrid(m_Ships, ships, SHIPS_PER_GROUP);
        if (!m_FirstGroup)
            m_FirstGroup = first;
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
} // namespace Testing
