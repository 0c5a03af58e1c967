#include "COMMON/Factory/Products.h"
#include "COMMON/Overlay/Text.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* LEVEL = "game_inf/Levels/TestDuel/level.inf";

/// The starter duel under the game's own screens, with the star map shown.
class StarMapSavedView : public cVellocTest
{
protected:
    StarMapSavedView()
    {
        SetGameUI(&m_UI);
        cText::Get().LoadFonts();
        cVelloc::Destroy();
        cVelloc::Create("inf/velloc/velloc.in2");
        StartSimulation();
        cStarmapScreen::Get();
    }

    ~StarMapSavedView() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
        cStarmapScreen::Destroy();
        SetGameUI(nullptr);
    }

    static void StartAfresh()
    {
        cGame& game = cGame::Get();
        game.CloseWorld();
        game.StartLevel(LEVEL, cWorld::GAME_MODE_MULTI, 1, 0, "");
        game.StartWorld();
        game.StartPlay();
        GameUI().ActivateScreen(GAME_SCREEN_VIEWPORT);
        GameUI().ActivateScreen(GAME_SCREEN_STARMAP);
    }

    static void Reload(const cGameSection& saved)
    {
        cGame::Get().LoadGameImage(cGameSection(cSaveGame::MODE_FULL, saved.GetData()), 1, "saved game");
    }

    /// The ships that carry an icon for the overview, and how many of them have their model hidden for it.
    static std::pair<int, int> IconShipsHiddenForTheOverview()
    {
        int ships = 0, hidden = 0;
        for (const cShip& ship : AllProducts<cShip>())
            if (ship.GetModel() && ship.GetBase() && ship.GetBase()->m_IconMode == IconModeIcon)
            {
                ++ships;
                hidden += ship.m_MapModeOnly ? 1 : 0;
            }
        return {ships, hidden};
    }

    bool m_Prepared = (Testing::UseStarterContent(), true);
    cScreensGameUI m_UI;
};
} // namespace

// The overview is shown by this machine's screens, and a save keeps its flag: loading such a save shows the overview
// again, with the models that it hides hidden, and a new game after it neither shows nor saves the overview.
TEST_F(StarMapSavedView, AGameSavedInTheOverviewLoadsInItAndANewGameStartsOutOfIt)
{
    StartAfresh();
    cStarmapScreen& map = cStarmapScreen::Get();
    map.OnZoomOutMode();
    ASSERT_TRUE(ViewModes().m_ZoomOut);
    const std::unique_ptr<cGameSection> zoomed = cSaveGame::Get().Write(cSaveGame::MODE_FULL, cGame::Get().GetWorld());
    map.OnZoomOutMode();
    ASSERT_FALSE(ViewModes().m_ZoomOut);

    Reload(*zoomed);
    EXPECT_TRUE(ViewModes().m_ZoomOut);
    const auto [ships, hidden] = IconShipsHiddenForTheOverview();
    ASSERT_GT(ships, 0);
    EXPECT_EQ(hidden, ships);
    const cCameraEntity& camera = *KindCast<cCameraEntity>(cWorld::Get().m_ActiveCamera);
    EXPECT_EQ(camera.m_CameraMaxDistanceActual, camera.m_CameraMaxZoomDistance);
    EXPECT_EQ(camera.m_PosTarget, cWorld::Get().GetActiveSolarSystem()->m_PosTargetInZoomMode);

    StartAfresh();
    EXPECT_FALSE(ViewModes().m_ZoomOut);
    const std::unique_ptr<cGameSection> fresh = cSaveGame::Get().Write(cSaveGame::MODE_FULL, cGame::Get().GetWorld());
    Reload(*fresh);
    EXPECT_FALSE(ViewModes().m_ZoomOut) << "the last game's overview is not saved with the new one";
    EXPECT_EQ(IconShipsHiddenForTheOverview().second, 0);
}
