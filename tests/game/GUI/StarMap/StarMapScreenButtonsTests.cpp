#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/World.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Testing;

// The Screens menu and the buttons of the star map's panel, worked as a player works them, each open the screen that
// they name. The screens are bare: the star map's part is to ask the screen switch for the right one.

namespace
{
constexpr const char* SCREENS = R"(
    [GameViewport] { }
    [Starmap]
    {
        [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 }
        [3dPosSelector] { type = "Text" TwoDArea = 0, 0, 800, 600 }
        [PosSelectorButton] { type = "Button" TwoDArea = 0, 0, 800, 600 Visible = 0 }
        [PostDraw] { type = "Text" TwoDArea = 0, 0, 800, 600 }
        [PlanetInfoButton] { type = "Button" TwoDArea = 680, 140, 100, 24 }
        [SquadInfoButton] { type = "Button" TwoDArea = 680, 170, 100, 24 }
        [EmpireInfoButton] { type = "Button" TwoDArea = 680, 200, 100, 24 }
        [StartMenuButton] { type = "Button" TwoDArea = 679, 568, 112, 28 }
        [StartMenuMemberButton1] { type = "Button" TwoDArea = 679, 536, 112, 28 Visible = 0 }
        [StartMenuMemberButton2] { type = "Button" TwoDArea = 679, 504, 112, 28 Visible = 0 }
        [StartMenuMemberButton3] { type = "Button" TwoDArea = 679, 472, 112, 28 Visible = 0 }
        [StartMenuMemberButton4] { type = "Button" TwoDArea = 679, 440, 112, 28 Visible = 0 }
        [StartMenuMemberButton5] { type = "Button" TwoDArea = 679, 408, 112, 28 Visible = 0 }
    }
    [SquadInfo] { [Page] { type = "Text" TwoDArea = 0, 0, 800, 600 } }
    [EmpireInfo] { [Page] { type = "Text" TwoDArea = 0, 0, 800, 600 } }
    [Research] { [Page] { type = "Text" TwoDArea = 0, 0, 800, 600 } })";

/// The star map over the group stage's level, with a squad of the player's empire "Red".
class StarMapScreenButtons : public ::testing::Test
{
protected:
    StarMapScreenButtons()
    {
        m_Star.m_System->StartScenario();
        m_Stage.GetWorld().SetActiveSolarSystem(0);
        m_Star.Settle();
        cVellocDriver::Screen("GameViewport").Activate();
        ShowStarMap();
    }

    void ShowStarMap()
    {
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Driver.NextFrame(2);
    }

    /// Presses the Screens button, moves onto the member with the left button held and lets it go there.
    void ChooseFromMenu(int member)
    {
        m_Driver.Move("Starmap/StartMenuButton");
        m_Driver.Down(KEY_LEFT_BUTTON);
        m_Driver.NextFrame(2);
        m_Driver.Move("Starmap/StartMenuMemberButton" + std::to_string(member));
        m_Driver.NextFrame(2);
        m_Driver.Up(KEY_LEFT_BUTTON);
        m_Driver.NextFrame(2);
    }

    /// A click that holds the button down for a few frames, as a hand does: the squad button asks which button is down.
    void Click(const std::string& control)
    {
        m_Driver.Move(control);
        m_Driver.Down(KEY_LEFT_BUTTON);
        m_Driver.Up(KEY_LEFT_BUTTON);
    }

    /// Whether the screen of that name came up: the star map leaves once its panels have slid out, which the stage's
    /// map has none of.
    bool Opens(const char* screen)
    {
        if (cGuiHelper::Get().m_RequestedScreen != SCREEN_STARMAP)
            m_Star.m_Map->m_Screen->Deactivate();
        m_Driver.NextFrame(3);
        return cVellocDriver::Screen(screen).m_Active;
    }

    cStarmapStage m_Star{SCREENS};
    cGroupStage& m_Stage = m_Star.m_Stage;
    cVellocDriver& m_Driver = m_Star;
    cGroup& m_Squad = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 3);
};
} // namespace

TEST_F(StarMapScreenButtons, EveryMenuMemberAndPanelButtonOpensTheScreenThatItNames)
{
    struct cCase
    {
        const char* m_Way;
        bool m_SquadSelected;
        std::function<void()> m_Open;
        int m_Number;
        const char* m_Screen;
    };
    const cCase cases[] = {
        {"Screens menu, Squad", true, [&] { ChooseFromMenu(2); }, SCREEN_SQUAD_INFO, "SquadInfo"},
        {"Screens menu, Research", false, [&] { ChooseFromMenu(3); }, SCREEN_RESEARCH, "Research"},
        {"Screens menu, Empire", false, [&] { ChooseFromMenu(4); }, SCREEN_EMPIRE_INFO, "EmpireInfo"},
        {"Screens menu, Empire with a squad selected", true, [&] { ChooseFromMenu(4); }, SCREEN_EMPIRE_INFO,
         "EmpireInfo"},
        {"panel, squad button", true, [&] { Click("Starmap/SquadInfoButton"); }, SCREEN_SQUAD_INFO, "SquadInfo"},
        {"panel, squad button, down and up within one frame", true, [&] { m_Driver.Click("Starmap/SquadInfoButton"); },
         SCREEN_SQUAD_INFO, "SquadInfo"},
        {"panel, empire button", false, [&] { Click("Starmap/EmpireInfoButton"); }, SCREEN_EMPIRE_INFO, "EmpireInfo"},
    };
    for (const cCase& test : cases)
    {
        SCOPED_TRACE(test.m_Way);
        ShowStarMap();
        ASSERT_TRUE(m_Star.m_Map->IsActive());
        m_Star.m_Map->ClearSelection();
        if (test.m_SquadSelected)
            m_Star.m_Map->SelectEntity(&m_Squad, false);
        m_Driver.NextFrame(2);

        test.m_Open();
        EXPECT_EQ(cGuiHelper::Get().m_RequestedScreen, test.m_Number);
        EXPECT_TRUE(Opens(test.m_Screen));
    }
}

// The squad's ways lead nowhere while no squad of the player's is selected.
TEST_F(StarMapScreenButtons, TheSquadsMemberAndButtonAskForNothingWithoutAnOwnSquad)
{
    cGroup& enemy = m_Stage.MakeGroup(m_Stage.Blue(), {500, 0, 0}, 2);
    m_Star.Settle();
    for (cGroup* selected : {static_cast<cGroup*>(nullptr), &enemy})
    {
        SCOPED_TRACE(selected ? "an enemy squad" : "nothing");
        m_Star.m_Map->ClearSelection();
        if (selected)
            m_Star.m_Map->SelectEntity(selected, false);
        m_Driver.NextFrame(2);
        ChooseFromMenu(2);
        if (cVellocControl* button = m_Star.m_Map->m_Screen->FindControl("SquadInfoButton"); button->m_bVisible)
            Click("Starmap/SquadInfoButton");
        EXPECT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_STARMAP);
        EXPECT_TRUE(m_Star.m_Map->IsActive());
    }
}
