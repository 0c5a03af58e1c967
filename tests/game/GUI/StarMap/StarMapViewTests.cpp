#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/EntityMenu.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/3dPosSelector.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

using namespace Testing;
using namespace std::chrono_literals;

namespace
{
constexpr const char* SCREENS = R"(
    [GameViewport]
    {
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

/// The star map over a level of the group stage, shown.
class StarMapView : public ::testing::Test, protected cStarmapStage
{
protected:
    StarMapView() : cStarmapStage(SCREENS)
    {
        for (const char* name : {"GameViewport", "Starmap"})
            Screen(name).Activate();
        NextFrame();
    }

    /// The player's planet at the left and another empire's at the right, settled.
    std::pair<cPlanet&, cPlanet&> MakeOwnAndForeignPlanet()
    {
        cPlanet& own = m_Stage.MakePlanet({-8000, 0, 0}, 100);
        cPlanet& foreign = m_Stage.MakePlanet({8000, 0, 0}, 100);
        own.m_Owner = &m_Stage.Red();
        foreign.m_Owner = &m_Stage.Blue();
        Settle();
        return {own, foreign};
    }
};
} // namespace

TEST_F(StarMapView, CameraKeysSetTheFreeSpeedsThatTheCameraLetsDieAway)
{
    cCameraEntity& camera = Camera();
    camera.m_SpeedMultiplier = 2;
    m_Map->OnCameraRotate(-1);
    EXPECT_FLOAT_EQ(camera.m_RotateSpeed, -1.6f);
    m_Map->OnCameraPitch(1);
    EXPECT_FLOAT_EQ(camera.m_PitchSpeed, 1.6f);
    camera.SetCameraMode(cCameraEntity::CAMERA_FREE);
    m_Map->OnCameraPitch(1);
    EXPECT_FLOAT_EQ(camera.m_PitchSpeed, -1.6f);
    camera.SetCameraMode(cCameraEntity::CAMERA_TARGET);

    // Zoom-out mode stops turning and lifting, not pitching.
    ViewModes().m_ZoomOut = true;
    camera.m_RotateSpeed = 0;
    const float height = camera.m_Pos.z;
    m_Map->OnCameraRotate(1);
    m_Map->OnCameraUp();
    EXPECT_EQ(camera.m_RotateSpeed, 0);
    EXPECT_EQ(camera.m_Pos.z, height);
    ViewModes().m_ZoomOut = false;
    m_Map->OnCameraUp();
    EXPECT_FLOAT_EQ(camera.m_Pos.z, height + 20);

    struct cZoom
    {
        int m_Step;
        float m_Factor;
    };
    for (const cZoom zoom : {cZoom{-3, 1.08f}, cZoom{-2, 1.08f}, cZoom{-1, 1.02f}, cZoom{0, 1.02f}, cZoom{1, 1 / 1.02f},
                             cZoom{2, 1 / 1.08f}, cZoom{5, 1 / 1.08f}})
    {
        camera.m_DistanceTargetFlag = true;
        m_Map->OnCameraZoom(zoom.m_Step);
        EXPECT_FLOAT_EQ(camera.m_DistanceSpeed, zoom.m_Factor) << zoom.m_Step;
        EXPECT_FALSE(camera.m_DistanceTargetFlag);
        EXPECT_EQ(camera.m_DistanceTargetSpeed, 50);
    }
}

TEST_F(StarMapView, TheCameraSpeedStaysBetweenNoneAndFive)
{
    cCameraEntity& camera = Camera();
    for (int frame = 0; frame < 300; ++frame)
        m_Map->OnCameraSpeedUp();
    EXPECT_FLOAT_EQ(camera.m_SpeedMultiplier, 5);
    camera.m_SpeedMultiplier = 0.01f;
    m_Map->OnCameraSpeedDown();
    EXPECT_EQ(camera.m_SpeedMultiplier, 0);
}

TEST_F(StarMapView, ThePointerAtAnEdgeScrollsOnlyWhileItIsOverTheWindow)
{
    cCameraEntity& camera = Camera();
    const auto scrollAfterFrames = [&] {
        camera.m_PosSpeed = {0, 0, 0};
        Play(3);
        return camera.m_PosSpeed.y;
    };
    Move(tVec2<int>{0, 300});
    EXPECT_LT(scrollAfterFrames(), 0);

    // Gone out past the edge, the pointer is last seen there.
    cMouse::Get().SetPointerInWindow(false);
    const tVec3<float> place = camera.m_Pos;
    EXPECT_EQ(scrollAfterFrames(), 0);
    EXPECT_EQ(camera.m_Pos, place);

    cMouse::Get().SetPointerInWindow(true);
    EXPECT_LT(scrollAfterFrames(), 0);
}

TEST_F(StarMapView, TheOverviewsEdgeScrollStopsAtTheSystemAndTheOverviewComesBackThere)
{
    // Planets 8000 to either side of the sun and one 8000 ahead: the overview may look up to a quarter of the wider
    // span, 16000, beyond them.
    m_Stage.MakePlanet({0, 8000, 0}, 100);
    MakeOwnAndForeignPlanet();
    cCameraEntity& camera = Camera();
    const auto withinSystem = [](const tVec3<float>& at) {
        return std::abs(at.x) <= 12000 && at.y >= -4000 && at.y <= 12000 && std::abs(at.z) <= 4000;
    };
    Move(tVec2<int>{400, 300});
    m_Map->OnZoomOutMode();
    Play(300);
    ASSERT_TRUE(withinSystem(camera.m_Pos));

    for (const tVec2<int> edge : {tVec2<int>{400, 599}, tVec2<int>{400, 0}, tVec2<int>{799, 300}})
    {
        const tVec3<float> before = camera.m_Pos;
        Move(edge);
        Play(200);
        EXPECT_NE(camera.m_Pos, before) << "the edge at " << edge.x << ", " << edge.y << " scrolls";
        EXPECT_TRUE(withinSystem(camera.m_Pos)) << camera.m_Pos.x << ", " << camera.m_Pos.y << ", " << camera.m_Pos.z;
    }
    Move(tVec2<int>{400, 300});

    // An overview that a save left far beyond the system comes back to it with Z.
    m_Map->OnZoomOutMode();
    m_System->m_PosTargetInZoomMode = {0, 900000, 0};
    m_Map->OnZoomOutMode();
    EXPECT_TRUE(withinSystem(m_System->m_PosTargetInZoomMode));
    Play(300);
    EXPECT_TRUE(withinSystem(camera.m_Pos)) << camera.m_Pos.x << ", " << camera.m_Pos.y << ", " << camera.m_Pos.z;
}

TEST_F(StarMapView, SpeedKeysChangeTheGameSpeedThroughTheGameMessage)
{
    struct cCase
    {
        int m_Before;
        void (cStarmapScreen::*m_Key)();
        int m_After;
    };
    for (const cCase& c :
         {cCase{1, &cStarmapScreen::OnAccelerateTime, 2}, cCase{2, &cStarmapScreen::OnAccelerateTime, 4},
          cCase{4, &cStarmapScreen::OnAccelerateTime, 4}, cCase{4, &cStarmapScreen::OnSlowTime, 2},
          cCase{2, &cStarmapScreen::OnSlowTime, 1}, cCase{1, &cStarmapScreen::OnSlowTime, 1}})
    {
        GameTimerServer().m_Speed = c.m_Before;
        (m_Map->*c.m_Key)();
        EXPECT_EQ(GameTimerServer().m_Speed, c.m_After) << c.m_Before;
    }
    m_Map->OnTimeSpeed(4);
    EXPECT_EQ(GameTimerServer().m_Speed, 4);
    m_Map->OnTimeSpeed(1);
    EXPECT_EQ(GameTimerServer().m_Speed, 1);
}

TEST_F(StarMapView, TheFollowCameraClosesInOnTheEntityAndNeverOvershoots)
{
    cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cCameraEntity& camera = Camera();
    const tVec3<float> centre = group.GetFirstShip()->GetCenterPosition();
    camera.SetPointAndEye(centre + tVec3<float>{1000, 0, 0}, centre + tVec3<float>{1000, 0, 2000});
    m_Map->m_FollowedEntity = group.GetFirstShip();
    m_Map->m_FollowMode = 1;
    Move(tVec2<int>{400, 300}); // away from the edges, which scroll instead

    float previous = 1000;
    for (int step = 0; step < 60; ++step)
    {
        m_Stage.Step(50ms);
        const tVec3<float> left = camera.m_Pos - group.GetFirstShip()->GetCenterPosition();
        EXPECT_GE(left.x, -0.01f) << step; // still on the side it came from
        EXPECT_LE(left.Length(), previous + 0.01f) << step;
        previous = left.Length();
    }
    EXPECT_LT(previous, 0.01f);
    EXPECT_EQ(m_Map->m_FollowApproachDistance, 0);

    // At the screen's edge the approach stops and is measured anew afterwards.
    Move(tVec2<int>{0, 300});
    m_Stage.Step(50ms);
    EXPECT_EQ(m_Map->m_FollowApproachDistance, -1);
}

TEST_F(StarMapView, RingsAreThrottledPooledAndFadeAsTheyGrow)
{
    for (cStarmapScreen::cRingMarker& ring : m_Map->m_Pings)
        ring.m_Active = false;
    m_Map->m_PingThrottle = 30;
    const auto active = [this] {
        return std::ranges::count_if(m_Map->m_Pings, [](const auto& ring) { return ring.m_Active; });
    };
    m_Map->AddRingMarker(1, 2, 3, argb(255, 10, 20, 30), false);
    EXPECT_EQ(active(), 1);
    for (int request = 0; request < 29; ++request)
        m_Map->AddRingMarker(0, 0, 0, argb(0), false);
    EXPECT_EQ(active(), 1);
    m_Map->AddRingMarker(0, 0, 0, argb(0), false);
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(m_Map->m_Pings[0].m_Green, 20);

    for (int forced = 0; forced < 25; ++forced)
        m_Map->AddRingMarker(0, 0, 0, argb(0), true);
    EXPECT_EQ(active(), 20);

    int updates = 0;
    while (m_Map->m_Pings[0].m_Active && updates < 100)
    {
        m_Map->UpdatePings();
        ++updates;
    }
    EXPECT_EQ(updates, 60);
}

TEST_F(StarMapView, SquadKeysStepThroughTheOwnGroupsBySunDistanceAndWrapAround)
{
    cGroup& near = m_Stage.MakeGroup(m_Stage.Red(), {500, 0, 0}, 1);
    cGroup& far = m_Stage.MakeGroup(m_Stage.Red(), {4000, 0, 0}, 1);
    cGroup& middle = m_Stage.MakeGroup(m_Stage.Red(), {2000, 0, 0}, 1);
    m_Stage.MakeGroup(m_Stage.Blue(), {3000, 0, 0}, 1);
    Settle();

    m_Map->OnNextSquad();
    EXPECT_EQ(m_Map->GetSelected(0), &far);
    m_Map->OnNextSquad();
    EXPECT_EQ(m_Map->GetSelected(0), &near);
    m_Map->OnNextSquad();
    EXPECT_EQ(m_Map->GetSelected(0), &middle);
    m_Map->OnPreviousSquad();
    EXPECT_EQ(m_Map->GetSelected(0), &near);
    m_Map->OnPreviousSquad();
    EXPECT_EQ(m_Map->GetSelected(0), &far);
    EXPECT_EQ(m_Map->GetSelectedCount(), 1);
}

TEST_F(StarMapView, ShipTypeKeysSelectTheirCategoryWithTheSecondAndThirdSwapped)
{
    cGroup& first = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& second = m_Stage.MakeGroup(m_Stage.Red(), {800, 0, 0}, 1);
    cGroup& third = m_Stage.MakeGroup(m_Stage.Red(), {1600, 0, 0}, 1);
    first.m_FastSelectionGroup = 3;
    second.m_FastSelectionGroup = 2;
    third.m_FastSelectionGroup = 3;
    Settle();

    m_Map->OnShipTypes2();
    ASSERT_EQ(m_Map->GetSelectedCount(), 2);
    EXPECT_EQ(m_Map->GetSelected(0), &first);
    EXPECT_EQ(m_Map->GetSelected(1), &third);
    m_Map->OnShipTypes3();
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    EXPECT_EQ(m_Map->GetSelected(0), &second);
    m_Map->OnShipTypes4();
    EXPECT_EQ(m_Map->GetSelectedCount(), 1);
}

TEST_F(StarMapView, TheEntityUnderTheMouseIsForgottenWhenItGoes)
{
    cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cShip* ship = group.GetFirstShip();
    m_Map->SetMouseOverEntity(ship);
    ASSERT_EQ(m_Map->m_HoverEntity, ship);
    cGroup::KillAllShips(group, false, nullptr);
    m_Stage.Step(50ms);
    EXPECT_EQ(m_Map->m_HoverEntity, nullptr);
}

TEST_F(StarMapView, AScreenshotTakesTheFirstFreeNumber)
{
    std::filesystem::create_directory("screenshots");
    for (const char* taken : {"screenshots/Brellomont_000.tga", "screenshots/Brellomont_001.tga"})
    {
        std::ofstream(taken) << "x";
        cDirFinder::Get().AddFile(taken);
    }
    m_Map->m_ScreenshotCounter = 0;
    m_Map->TakeScreenshot();
    EXPECT_TRUE(std::filesystem::exists("screenshots/Brellomont_002.tga"));
    EXPECT_EQ(m_Map->m_ScreenshotCounter, 3);
}

TEST_F(StarMapView, TheCommandMenuOpensAtTheMouseAndCarriesOutTheChosenCommand)
{
    cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    group.m_PlayerCanCommand = true;
    Settle();
    m_Map->SelectEntity(&group, false);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);

    m_Map->OpenEntityMenu();
    ASSERT_TRUE(m_Map->IsEntityMenuOpen());
    auto& popup = *m_Map->m_Screen->FindControl<cVellocPopupMenu>("EntityPopupMenu");
    ASSERT_GT(popup.GetItemCount(), 1);
    for (int i = 0; i < popup.GetItemCount(); ++i)
        if (popup.GetItemText(i) == "#iC_STARMAP_39#")
            popup.m_Selected = i;
    cEntityMenu::Get().OnMenuClosed();
    EXPECT_EQ(group.m_AttackTargetType, 2);
    EXPECT_FALSE(m_Map->IsEntityMenuOpen());
}

TEST_F(StarMapView, ThePlanetPickerStopsAtItsTwelveSlots)
{
    for (int i = 0; i < 14; ++i)
        m_Stage.MakePlanet({static_cast<float>(i) * 3000, 5000, 0}, 100);
    Settle();
    m_Map->m_ListSystemButton = 0;
    m_Map->m_ListSystem = m_System;
    m_Map->ClearPlanetList();
    m_Map->ShowSystemPlanets(m_System);
    const auto filled = std::ranges::count_if(m_Map->m_PlanetList, [](const auto& slot) { return slot.m_Entity; });
    EXPECT_EQ(filled, cStarmapScreen::PLANET_LIST_COUNT);
    m_Map->ClearPlanetList();
    EXPECT_TRUE(std::ranges::none_of(m_Map->m_PlanetList, [](const auto& slot) { return slot.m_Entity; }));
}

TEST_F(StarMapView, ThePlanetListShowsItsIconsAndMarksTheEmpiresPlanetsOnlyWhileTheButtonIsHeld)
{
    cPlanet& neutral = m_Stage.MakePlanet({0, 5000, 0}, 100);
    cPlanet& colony = m_Stage.MakeColony({3000, 5000, 0});
    colony.Colonise(&m_Stage.Red(), 500);
    Settle();
    m_Map->m_ListSystemButton = 0;
    m_Map->m_ListSystem = m_System;
    m_Map->ClearPlanetList();
    m_Map->ShowSystemPlanets(m_System);
    m_Map->m_MouseMode = cStarmapScreen::MOUSE_SYSTEM_LIST;
    const auto slotOf = [this](const cSpaceEntity& planet) {
        for (size_t k = 0; k < m_Map->m_PlanetList.size(); ++k)
            if (m_Map->m_PlanetList[k].m_Entity == &planet)
                return k;
        return m_Map->m_PlanetList.size();
    };
    ASSERT_LT(slotOf(neutral), m_Map->m_PlanetList.size());
    ASSERT_LT(slotOf(colony), m_Map->m_PlanetList.size());
    const auto shown = [this](size_t slot) { return !m_Map->m_PlanetList[slot].m_Model->IsHidden(); };

    // The mouse far from every icon: they are shown, and only the planet of a real empire is marked.
    MouseState().m_Position = {790, 590};
    MouseState().m_Held = {};
    m_Map->RefreshPlanetPicker();
    EXPECT_FALSE(shown(slotOf(neutral))) << "with the button up nothing is shown";
    MouseState().m_Held = {.m_Left = true};
    m_Map->RefreshPlanetPicker();
    EXPECT_TRUE(shown(slotOf(neutral)) && shown(slotOf(colony)));
    ASSERT_EQ(m_Map->m_PlanetMarks.GetCount(), 1);
    EXPECT_EQ(m_Map->m_PlanetMarks[0].m_Entity, &colony);
    EXPECT_EQ(m_Map->m_ListChosenPlanet, nullptr);

    // Let go, the refresh leaves icons and marks as they were.
    MouseState().m_Held = {};
    m_Map->RefreshPlanetPicker();
    EXPECT_TRUE(shown(slotOf(colony)));
    EXPECT_EQ(m_Map->m_PlanetMarks.GetCount(), 1);
    m_Map->ClearPlanetList();
}

TEST_F(StarMapView, TheSpecialCameraShowsTheFirstSelectedGroupAndEndsForAnythingElse)
{
    cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    Settle();
    m_Map->SelectEntity(&group, false);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    m_Map->m_SpecialCameraMode = 1;
    m_Map->m_BlinkPhase = 0;
    m_Map->RefreshSpecialCamera();
    const tVec3<float> p = group.GetFirstShip()->GetCenterPosition();
    const cCamera& view = Camera().GetSceneCamera();
    EXPECT_NEAR((view.m_Eye - (p + tVec3<float>{100, 2100, 0})).Length(), 0, 0.01f);
    EXPECT_EQ(view.m_Target, p);

    m_Map->m_Selection.RemoveAll();
    cSpaceEntity* planet = &m_Stage.MakePlanet({5000, 0, 0}, 100);
    m_Map->m_Selection.Add(planet);
    m_Map->RefreshSpecialCamera();
    EXPECT_EQ(m_Map->m_SpecialCameraMode, 0);
}

TEST_F(StarMapView, TheGameCameraLooksNorthInTheZoomOutModeUntilTheTopViewIsOn)
{
    cScreensGameUI ui;
    SetGameUI(&ui);
    ViewModes().m_ZoomOut = true;
    ViewModes().m_ZoomOutRotation = false;
    Camera().SetRotateTarget(45, 50);
    EXPECT_EQ(Camera().m_RotateTarget, 0);
    ViewModes().m_ZoomOutRotation = true;
    Camera().SetRotateTarget(45, 50);
    EXPECT_EQ(Camera().m_RotateTarget, 45);
    SetGameUI(nullptr);
}

TEST_F(StarMapView, SmallInfoChangesTheMapAloneAndNotTheEmpiresThatTheMachinesCompare)
{
    const bool shown = m_Map->m_SmallInfoShown;
    m_Map->OnSmallInfo();
    EXPECT_NE(m_Map->m_SmallInfoShown, shown);
    for (const cEmpire* empire : {&m_Stage.Red(), &m_Stage.Blue(), &m_Stage.Nobody()})
        EXPECT_FALSE(empire->m_HideNamesOnMapMode);
}

TEST_F(StarMapView, PlanetKeysStepThroughThePlanetsByDistanceFromTheSun)
{
    cPlanet& near = m_Stage.MakePlanet({2000, 0, 0}, 100);
    cPlanet& foreign = m_Stage.MakePlanet({4000, 0, 0}, 100);
    cPlanet& far = m_Stage.MakePlanet({6000, 0, 0}, 100);
    near.m_Owner = far.m_Owner = &m_Stage.Red();
    foreign.m_Owner = &m_Stage.Blue();
    m_System->m_EmpireCanSeeArray.assign(3, 1);
    Settle();

    m_Map->OnNextOwnPlanet(); // nothing selected: the last of the list
    EXPECT_EQ(m_Map->GetSelected(0), &far);
    m_Map->OnNextOwnPlanet();
    EXPECT_EQ(m_Map->GetSelected(0), &near);
    m_Map->OnNextPlanet(); // every planet of the systems in sight
    EXPECT_EQ(m_Map->GetSelected(0), &foreign);
    m_Map->OnNextOwnPlanet(); // a foreign one is no place in the own list
    EXPECT_EQ(m_Map->GetSelected(0), &far);
    m_Map->OnPreviousPlanet();
    EXPECT_EQ(m_Map->GetSelected(0), &foreign);
    EXPECT_EQ(m_Map->GetSelectedCount(), 1);
}

TEST_F(StarMapView, ALevelOpensWithThePlayersLastPlanetSelectedAndTheCameraOnIt)
{
    cPlanet& home = MakeOwnAndForeignPlanet().first;
    cScreensGameUI ui;
    SetGameUI(&ui);

    GameUI().RefreshStarmapPanels(); // what the world asks of the screens as its level starts
    EXPECT_EQ(m_Map->GetSelected(0), &home);
    EXPECT_EQ(m_Map->GetSelectedCount(), 1);
    EXPECT_EQ(Camera().m_PosTarget, home.GetPosition());
    SetGameUI(nullptr);
}

// A campaign mission stages its opening from its first tick, before the world's second refresh asks for the
// panels again: the scene keeps the interface out of its bars and its own shot, and gives both back when it ends.
TEST_F(StarMapView, AStagedOpeningKeepsThePanelsAwayAndItsShotUntilItEnds)
{
    cPlanet& foreign = MakeOwnAndForeignPlanet().second;
    cScreensGameUI ui;
    SetGameUI(&ui);
    const auto panelsIn = [this] {
        const auto in = [](const cStarmapScreen::cPanelRecord& panel) { return panel.m_TargetOffset.x == 0; };
        return std::ranges::count_if(m_Map->m_SquadPanels, in) + std::ranges::count_if(m_Map->m_SystemPanels, in);
    };

    m_Stage.GetWorld().SetAnimMode(true);
    Camera().SetPosTarget(foreign.GetPosition(), 1000);
    GameUI().RefreshStarmapPanels();
    EXPECT_EQ(panelsIn(), 0);
    EXPECT_TRUE(m_Map->m_ScreenshotMode);
    EXPECT_EQ(Camera().m_PosTarget, foreign.GetPosition());
    EXPECT_EQ(m_Map->GetSelectedCount(), 0);

    m_Stage.GetWorld().SetAnimMode(false);
    EXPECT_EQ(panelsIn(), cStarmapScreen::SQUAD_BUTTON_COUNT + cStarmapScreen::SYSTEM_BUTTON_COUNT);
    EXPECT_FALSE(m_Map->m_ScreenshotMode);
    SetGameUI(nullptr);
}

TEST_F(StarMapView, AZoomedOutIconWhoseEntityIsGoneIsPassedOver)
{
    cGroup& gone = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& kept = m_Stage.MakeGroup(m_Stage.Red(), {900, 0, 0}, 1);
    Settle();
    cSpaceEntity* goneShip = gone.GetFirstShip();
    cSpaceEntity* keptShip = kept.GetFirstShip();
    ViewModes().m_ZoomOut = true;
    Move(tVec2<int>{700, 500});
    m_Map->m_LabelHits.RemoveAll();
    m_Map->m_LabelHits.Add({690, 490, 710, 510, goneShip});
    m_Map->m_LabelHits.Add({680, 480, 720, 520, keptShip});
    cGroup::KillAllShips(gone, false, nullptr);
    m_Stage.Step(50ms);

    m_Map->Refresh30Fps();
    EXPECT_EQ(m_Map->m_HoverEntity, keptShip);
    m_Map->m_LabelHits.RemoveAll();
}

// Skies of one picture share their materials, as those of two systems do here: the sky of the shown system darkens
// while a point is placed, and every sky has its own colours again once the choice has faded.
TEST_F(StarMapView, PlacingAPointDimsTheShownSkyAndGivesItsLightBackAfterwards)
{
    WriteFile("game_inf/bases/Sky.inf",
              "[Sky]\n{\n    ClassID = 30\n    Selectable = 0\n    Obstacle = 0\n"
              "    MaxHP = 1\n    XPAmount = 0\n    Attackable = 0\n    Class = \"Sky\"\n}\n");
    const auto makeSky = [](int system) {
        auto* sky = KindCast<cBackgroundSphere>(cFactory::Get().CreateProduct("Sky").release());
        sky->SetSolarSystem(system);
        sky->SetModel(LoadBoxModel());
        return sky;
    };
    cBackgroundSphere* elsewhere = makeSky(1);
    cBackgroundSphere* shown = makeSky(0);
    ASSERT_NE(shown->GetModel()->GetMaterial(0), nullptr);
    const auto color = [](const cBackgroundSphere& sky) {
        return sky.GetModel()->GetMaterial(0)->GetPasses()[0].TextureFactor.value;
    };

    c3dPosSelector& selector = c3dPosSelector::Get();
    selector.m_Fade = 1;
    selector.Update();
    EXPECT_EQ(selector.m_BackgroundSphere, shown);
    EXPECT_EQ(color(*shown), argb(255, 63, 63, 63).value);
    selector.m_Fade = 0.01f;
    selector.Update();
    EXPECT_EQ(color(*shown), ArgbWhite.value);
    EXPECT_EQ(color(*elsewhere), ArgbWhite.value);
}

// The interface's own scene is lit white all round, beside its two coloured lights, so that the panels' models show
// their sides that face away from both.
TEST_F(StarMapView, TheInterfaceSceneIsLitWhiteAllRound)
{
    ASSERT_NE(m_Map->m_Screen->m_Scene, nullptr);
    EXPECT_EQ(m_Map->m_Screen->m_Scene->m_AmbientColor, argb(0, 255, 255, 255));
}

// The hit-point bar of a ship is 20 wide up to class size 2 and 40 beyond, and its line is filled by the hit points.
TEST_F(StarMapView, HitPointBarsAreSizedByTheShipsClassAndFilledByItsHitPoints)
{
    cShip& fighter = *m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1).GetFirstShip();
    m_Stage.MakeGroup(m_Stage.Red(), {1500, 0, 0}, 1, "Cruiser");
    cShip& gunship = *m_Stage.MakeGroup(m_Stage.Red(), {-1500, 0, 0}, 1, "Gunship").GetFirstShip();
    Settle();
    const_cast<cBaseShip*>(gunship.GetBase())->m_ClassSize = 3;
    fighter.m_HP = fighter.GetMaxHP() / 2;
    const argb owner = cStarmapScreen::OwnerColor(fighter);

    cNullDevice& device = cNullGraphics::Device();
    ViewModes().m_HPBarsShown = true;
    device.m_Recording = true;
    m_Map->Draw();
    device.m_Recording = false;
    ViewModes().m_HPBarsShown = false;

    // The filled lines are the rectangles one pixel high in the owner's colour.
    std::vector<float> widths;
    for (const cRecordedDraw& draw : device.m_Draws)
    {
        const std::vector<cScreenVertex> corners = draw.Vertices<cScreenVertex>();
        if (draw.m_Primitive == ePrimitive::TriangleFan && corners.size() == 4 && corners[0].color == owner &&
            corners[2].y - corners[0].y == 1)
            widths.push_back(corners[2].x - corners[0].x);
    }
    device.m_Draws.clear();
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<float>{10, 20, 40}))
        << "the fighter at half, the cruiser of class 2, the class-3 gunship";
}

// The red pause line stands on a dark band in the middle of the screen, so that it reads over a bright planet or sun;
// without the line there is no band.
TEST_F(StarMapView, ThePauseLineStandsOnADarkBand)
{
    cNullDevice& device = cNullGraphics::Device();
    const auto bands = [&](bool paused) {
        cGame::Get().m_MenuPaused = paused;
        device.m_Recording = true;
        m_Map->OnPostDraw();
        device.m_Recording = false;
        cGame::Get().m_MenuPaused = false;
        constexpr argb BAND = cGuiHelper::BANNER_BACKING;
        std::vector<std::pair<float, float>> found;
        for (const cRecordedDraw& draw : device.m_Draws)
        {
            const std::vector<cScreenVertex> corners = draw.Vertices<cScreenVertex>();
            if (draw.m_Primitive == ePrimitive::TriangleFan && corners.size() == 4 && corners[0].color == BAND)
                found.emplace_back(corners[0].x, corners[2].x);
        }
        device.m_Draws.clear();
        return found;
    };

    EXPECT_TRUE(bands(false).empty());
    const std::vector<std::pair<float, float>> paused = bands(true);
    ASSERT_EQ(paused.size(), 1u);
    const auto [left, right] = paused.front();
    EXPECT_LT(left, right);
    EXPECT_NEAR((left + right) / 2, cGfxApi::ScreenWidth / 2.0f, 1);
}

TEST_F(StarMapView, TheCameraKeysSayWhenTheyCanDoNothing)
{
    cGuiHelper& helper = cGuiHelper::Get();
    helper.ClearSystemMessages();
    const auto says = [&helper](const char* text) { return helper.GetHistoryText().Find(text) >= 0; };
    cCameraEntity& camera = Camera();

    // Space turns only the overview: elsewhere it says so; there each press says which way the view now stays.
    m_Map->OnCenterScreen();
    EXPECT_TRUE(says("#iC_STARMAP_55#"));
    ViewModes().m_ZoomOut = true;
    m_Map->OnCenterScreen();
    EXPECT_TRUE(says("#iC_STARMAP_56#"));
    m_Map->OnCenterScreen();
    EXPECT_TRUE(says("#iC_STARMAP_57#"));
    ViewModes().m_ZoomOut = false;

    // A zoom key at the camera's limit says so once in a while, not in every frame that it is held; between the
    // limits it says nothing.
    helper.ClearSystemMessages();
    camera.m_Distance = (camera.m_CameraMinDistanceActual + camera.m_CameraMaxDistanceActual) / 2;
    m_Map->OnCameraZoom(1);
    m_Map->OnCameraZoom(-1);
    EXPECT_EQ(helper.CountHistoryLines(), 0);
    camera.m_Distance = camera.m_CameraMinDistanceActual;
    for (int frame = 0; frame < 30; ++frame)
        m_Map->OnCameraZoom(1);
    EXPECT_EQ(helper.CountHistoryLines(), 1);
    EXPECT_TRUE(says("#iC_STARMAP_53#"));
    m_Stage.GetClock().Advance(4s);
    camera.m_Distance = camera.m_CameraMaxDistanceActual;
    m_Map->OnCameraZoom(-1);
    EXPECT_EQ(helper.CountHistoryLines(), 2);
    EXPECT_TRUE(says("#iC_STARMAP_54#"));
}
