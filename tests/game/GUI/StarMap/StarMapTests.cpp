#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/ProfilerReport.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/Profiler.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/GroupController/GroupSelection.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/3dPosSelector.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/StoredGroupSets.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/Script/Script.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GUI/Support/MessageBoxScreen.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <tuple>

using namespace Testing;

namespace
{
constexpr const char* SCREENS = R"(
    [GameViewport]
    {
        shortcut = "SuspendResumeTime", 80
        shortcut = "TimeSpeed4", 17, 18, 52
    }
    [Starmap]
    {
        [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 }
        [3dPosSelector] { type = "Text" TwoDArea = 0, 0, 800, 600 }
        [PosSelectorButton] { type = "Button" TwoDArea = 0, 0, 800, 600 Visible = 0 }
        [EntityName] { type = "Text" TwoDArea = 532, 10, 256, 20 }
        [SolarSystemName] { type = "Text" TwoDArea = 250, 8, 300, 24 }
        [PostDraw] { type = "Text" TwoDArea = 0, 0, 800, 600 }
        shortcut = "Stop", 83
        shortcut = "Move", 77
        shortcut = "GroupSelection1", 17, 49
        shortcut = "GroupRecallSelection1", 49
        shortcut = "KillEntity", 17, 18, 75
        shortcut = "MouseOff", 17, 18, 79
        shortcut = "DebugNextShip", 190
        shortcut = "ReloadScript", 17, 82
    })";

/// A level of the group stage under a star map whose interface has the keys of the test; every message that the
/// star map sends is written down, in order.
class StarMap : public ::testing::Test
{
protected:
    explicit StarMap(std::string_view screens = SCREENS) : m_Star(screens)
    {
        MakeShownSystem();
        cVellocDriver::Screen("GameViewport").Activate();
        cMPApi::Get().m_SendObserver = [this](const cGameMessage& message) { Record(message); };
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Driver.NextFrame();
    }

    ~StarMap() override { cMPApi::Get().m_SendObserver = nullptr; }

    void Record(const cGameMessage& message)
    {
        auto& copy = const_cast<cGameMessage&>(message);
        if (const auto* command = copy.As<cCommandMessage>())
            m_Sent += CStringFormat("command %d %d; ", command->m_Group, command->m_Command);
        else if (const auto* order = copy.As<cCommandWithEntityMessage>())
            m_Sent += CStringFormat("order %d %d at %d; ", order->m_Group, order->m_Command, order->m_Target);
        else if (const auto* move = copy.As<cCommandWithPosMessage>())
            m_Sent += CStringFormat("move %d to %.0f %.0f; ", move->m_Group, move->m_X, move->m_Y);
        else if (const auto* speed = copy.As<cSetMaxSpeed>())
            m_Sent += CStringFormat("speed %d; ", speed->m_Group);
        else if (const auto* destruct = copy.As<cGroupDestructMessage>())
            m_Sent += CStringFormat("destruct %d; ", destruct->m_Group);
        else if (const auto* deploy = copy.As<cGroupSelfDeployHereMessage>())
            m_Sent += CStringFormat("deploy %d %d; ", deploy->m_Group, deploy->m_Deploy);
        else
            m_Sent += CStringFormat("message %d; ", message.GetType());
    }

    /// The stage's solar system shown, with the camera looking down on the origin.
    void MakeShownSystem()
    {
        m_Star.m_System->StartScenario();
        m_Stage.GetWorld().SetActiveSolarSystem(0);
        cCameraEntity& camera = m_Star.Camera();
        camera.SetPos({0, 0, 0});
        camera.SetDistance(3000);
        camera.SetPitch(60);
        m_Stage.Advance(0.2);
    }

    std::string TakeSent() { return std::exchange(m_Sent, {}).Trim().Str(); }

    /// A group of the stage that the player's empire sees, as the sight refresh of a level would have it.
    cGroup& MakeSeenGroup(cEmpire& owner, const tVec3<float>& position, int ships, const std::string& type = "Fighter")
    {
        cGroup& group = m_Stage.MakeGroup(owner, position, ships, type);
        group.SetVisibleTo(&m_Stage.Red(), true);
        for (cShip* ship : group.GetMembers())
            ship->SetVisibleTo(&m_Stage.Red(), true);
        return group;
    }

    /// A second solar system of the world, started, number 1.
    cSolarSystem& AddSecondSystem()
    {
        auto* other = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        m_Stage.GetWorld().m_SolarSystems.push_back(other);
        other->SetSolarSystemID(1);
        other->StartScenario();
        return *other;
    }

    /// The same in a solar system of its own.
    cGroup& MakeSeenGroupIn(int solarSystemID, const tVec3<float>& position, int ships)
    {
        cGroup& group = MakeSeenGroup(m_Stage.Red(), position, ships);
        group.SetSolarSystem(solarSystemID);
        for (cShip* ship : group.GetMembers())
            ship->SetSolarSystem(solarSystemID);
        return group;
    }

    /// Where the ship's model stands on the virtual screen.
    tVec2<int> ScreenPointOf(const cSpaceEntity& entity) const
    {
        const cScene& scene = *m_Stage.GetWorld().GetActiveSolarSystem()->GetScene();
        const tVec4 p = entity.GetModel()->ProjectOriginToScreen(scene);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    /// A planet that stands under the point of the screen once the camera has settled.
    cPlanet& MakePlanetUnder(tVec2<int> point)
    {
        m_Driver.Move({400, 300});
        m_Stage.Advance(3);
        const line3 ray = m_Star.Camera().GetSceneCamera().GetPickRay(point.x, point.y);
        return m_Stage.MakePlanet(ray.PointAt(1) + ray.direction.Normalized() * 3000, 300);
    }

    /// A box around the group's ships.
    void BoxSelect(const cGroup& group)
    {
        const tVec2<int> at = ScreenPointOf(*group.GetFirstShip());
        m_Driver.Drag({at.x - 60, at.y - 60}, {at.x + 60, at.y + 60});
    }

    cStarmapStage m_Star;
    cGroupStage& m_Stage = m_Star.m_Stage;
    cVellocDriver& m_Driver = m_Star;
    cStarmapScreen* m_Map = m_Star.m_Map;
    CString m_Sent;
};
} // namespace

TEST_F(StarMap, ClicksAndKeysReachTheGameOnlyAsTheExpectedCommands)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 2);
    MakeSeenGroup(m_Stage.Blue(), {3000, 3000, 0}, 1);
    m_Stage.Advance(0.2);
    m_Driver.NextFrame();
    const int id = own.GetID();
    const tVec2<int> onScreen = ScreenPointOf(*own.GetFirstShip());
    ASSERT_TRUE(onScreen.x > 100 && onScreen.x < 700 && onScreen.y > 100 && onScreen.y < 500)
        << onScreen.x << ", " << onScreen.y;

    BoxSelect(own);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    EXPECT_EQ(m_Map->GetSelected(0), &own);
    m_Driver.Press(83);
    m_Driver.Press({17, 49});
    m_Driver.Click("Background");
    EXPECT_EQ(m_Map->GetSelectedCount(), 0);
    m_Driver.Press(49);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    m_Driver.Click(tVec2<int>{200, 300}, KEY_RIGHT_BUTTON);
    m_Driver.Press(77);
    EXPECT_EQ(m_Map->m_MouseMode, cStarmapScreen::MOUSE_CHOOSE_POINT);
    m_Driver.Click(tVec2<int>{300, 250}, KEY_RIGHT_BUTTON);
    EXPECT_EQ(m_Map->m_MouseMode, cStarmapScreen::MOUSE_PLAIN);

    // The point under the cursor follows the camera, which glides on real time; the rest must match exactly.
    const std::string sent = std::regex_replace(TakeSent(), std::regex("to -?[0-9]+ -?[0-9]+"), "to X Y");
    EXPECT_EQ(
        sent,
        CStringFormat("command %d 0; move %d to X Y; speed %d; move %d to X Y; speed %d;", id, id, id, id, id).Str());
}

// A right click over an entity gives each selected group the order that its controller finds for that entity, as a
// command that names it; over nothing it moves them.
TEST_F(StarMap, TheProfilerKeyHasItsOwnSwitchBesideTheGameParameter)
{
    for (const bool wanted : {false, true})
    {
        SCOPED_TRACE(wanted);
        cGameParameters::Get().WantProfile = wanted;
        cProfiler::SetEnabled(wanted);
        m_Map->OnProfiler();
        EXPECT_EQ(ProfilerMode, 1);
        EXPECT_TRUE(cProfiler::IsEnabled()) << "the first press switches profiling on, or keeps it on";
        EXPECT_TRUE(cProfilerReport::Get().IsReportVisible()) << "and shows the report";
        m_Map->OnProfiler();
        EXPECT_EQ(ProfilerMode, 0);
        EXPECT_EQ(cProfiler::IsEnabled(), wanted) << "the second leaves what the game parameter asks";
        EXPECT_FALSE(cProfilerReport::Get().IsReportVisible()) << "and hides the report";
    }
    cGameParameters::Get().WantProfile = false;
    cProfiler::SetEnabled(false);

    cProfiler::Get().RegisterSample("First", "KeyTestFirst");
    cProfiler::Get().RegisterSample("Second", "KeyTestSecond");
    cProfilerReport::Get().SelectGroup("KeyTestSecond");
    const int selected = cProfilerReport::Get().GetSelectedGroup();
    ASSERT_GT(selected, 0);
    for (int press = 0; press < 3; ++press)
        m_Map->OnProfiler();
    EXPECT_TRUE(cProfilerReport::Get().IsReportVisible());
    EXPECT_EQ(cProfilerReport::Get().GetSelectedGroup(), selected) << "the selection outlasts hiding and showing";
    m_Map->OnProfiler();
    cProfiler::SetEnabled(false);
}

TEST_F(StarMap, EachFrameOfTheOverlayIsTimedInTheProfilersStarMapStretches)
{
    cProfiler::SetEnabled(true);
    m_Map->Draw();
    m_Map->Draw();
    cProfiler::SetEnabled(false);
    const std::tuple<const char*, const char*> stretches[] = {
        {"Starmap_Draw_All", "GUI"},
        {"Starmap_Draw_1_Selections_PosSelector", "StarmapDraw"},
        {"Starmap_Draw_2_Circles_Start", "StarmapDraw"},
        {"Starmap_Draw_5_SmallInfo_Fight", "StarmapDraw"},
        {"Starmap_Draw_6_Cursor", "StarmapDraw"},
    };
    for (const auto& [name, group] : stretches)
    {
        SCOPED_TRACE(name);
        const cProfileSample* sample = cProfiler::Get().FindSample(name);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->m_Group, group);
        EXPECT_GE(sample->m_Calls, 2);
    }
}

TEST_F(StarMap, ARightClickOverAnEntityOrdersTheSelectedGroupsAgainstIt)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 2);
    cGroup& friendly = MakeSeenGroup(m_Stage.Red(), {400, 0, 0}, 1);
    cGroup& enemy = MakeSeenGroup(m_Stage.Blue(), {800, 0, 0}, 1);
    m_Stage.Advance(0.2);
    m_Driver.NextFrame();
    const int id = own.GetID();
    struct cCase
    {
        cSpaceEntity* m_Target;
        int m_Command;
        const cSpaceEntity* m_Named; ///< A ship is ordered against through its group.
    };
    for (const cCase& c : {cCase{enemy.GetFirstShip(), cGroupController::ATTACK, &enemy},
                           cCase{&friendly, cGroupController::GUARD, &friendly}})
    {
        m_Map->m_Selection.RemoveAll();
        m_Map->m_Selection.Add(&own);
        m_Map->m_HoverEntity = c.m_Target;
        TakeSent();
        m_Map->IssueCommand();
        EXPECT_EQ(TakeSent(), CStringFormat("order %d %d at %d;", id, c.m_Command, c.m_Named->GetID()).Str());
    }
}

// An attack order ends an escape; a squad still under fire breaks off again at once, and the player reads why it turns
// away. One that is out of the fight, or not escaping, attacks without a word. The order goes in every case.
TEST_F(StarMap, AnAttackOrderToASquadEscapingUnderFireSaysWhyItTurnsAway)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 2);
    cGroup& enemy = MakeSeenGroup(m_Stage.Blue(), {800, 0, 0}, 1);
    m_Stage.Advance(0.2);
    m_Driver.NextFrame();
    ASSERT_NE(own.GetAI(), nullptr);
    cGuiHelper& helper = cGuiHelper::Get();
    struct cCase
    {
        bool m_Escaping;
        bool m_UnderFire;
    };
    for (const cCase c : {cCase{false, false}, cCase{false, true}, cCase{true, false}, cCase{true, true}})
    {
        helper.ClearSystemMessages();
        own.GetAI()->m_EscapeTimer = c.m_Escaping ? 100 : 0;
        own.m_InBattleTimeWithoutFieldDamage = c.m_UnderFire ? 10 : 0;
        m_Map->m_Selection.RemoveAll();
        m_Map->m_Selection.Add(&own);
        m_Map->m_HoverEntity = enemy.GetFirstShip();
        TakeSent();
        m_Map->IssueCommand();
        EXPECT_EQ(TakeSent(),
                  CStringFormat("order %d %d at %d;", own.GetID(), cGroupController::ATTACK, enemy.GetID()).Str());
        EXPECT_EQ(helper.GetHistoryText().Find("#iC_STARMAP_60#") >= 0, c.m_Escaping && c.m_UnderFire)
            << c.m_Escaping << c.m_UnderFire << helper.GetHistoryText().c_str();
    }
}

// A right click moves the selection to where the cursor's ray meets the plane of the first group; a view along that
// plane meets it nowhere, and no order leaves the map rather than one to an unset point.
TEST_F(StarMap, ARightClickWhoseRayRunsAlongTheGroupsPlaneOrdersNoMove)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    const int id = own.GetID();
    struct cCase
    {
        float m_Pitch;
        bool m_Moves;
    };
    for (const cCase& c : {cCase{60, true}, cCase{0, false}, cCase{90, true}})
    {
        m_Star.Camera().SetPitch(c.m_Pitch);
        m_Stage.Advance(0.2);
        m_Driver.Move(tVec2<int>{400, 300});
        m_Map->m_Selection.RemoveAll();
        m_Map->m_Selection.Add(&own);
        m_Map->m_HoverEntity = nullptr;
        TakeSent();
        m_Map->IssueCommand();
        const std::string sent = std::regex_replace(TakeSent(), std::regex("to -?[0-9]+ -?[0-9]+"), "to X Y");
        EXPECT_EQ(sent, c.m_Moves ? CStringFormat("move %d to X Y; speed %d;", id, id).Str() : std::string())
            << "pitch " << c.m_Pitch;
    }
}

TEST_F(StarMap, AGroupThatCannotMoveDoesNotSetThePaceOfTheOthers)
{
    cGroup& fast = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1, "Fighter");
    cGroup& slow = MakeSeenGroup(m_Stage.Red(), {100, 0, 0}, 1, "Cruiser");
    cGroup& empty = MakeSeenGroup(m_Stage.Red(), {200, 0, 0}, 0, "Fighter");
    ASSERT_EQ(empty.GetMaxSpeed(), 0);
    // The slowest first: a group of speed 0 after it used to start the search anew, and the fast one won.
    for (cGroup* group : {&slow, &empty, &fast})
        m_Map->m_Selection.Add(group);

    EXPECT_FLOAT_EQ(m_Map->SlowestSelectedSpeed(), slow.GetMaxSpeed());
}

// The key's jump to the signaller takes along the allied computer groups that escort a jumping group, as the command
// menu's does; the selection is empty afterwards, whether a group could jump or not.
TEST_F(StarMap, TheSignallerJumpKeyTakesTheEscortsAlongAndEmptiesTheSelection)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& escort = m_Stage.MakeGroup(m_Stage.Blue(), {300, 0, 0}, 1);
    cGroup& stranger = m_Stage.MakeGroup(m_Stage.Blue(), {600, 0, 0}, 1);
    m_Stage.Blue().SetRelation(m_Stage.Red(), RELATION_ALLIANCE, true);
    escort.GetAI()->SetMode(AI_MODE_GUARD_ENTITY);
    escort.GetAI()->SetGuardedEntity(&own);
    const auto press = [&] {
        m_Map->m_Selection.RemoveAll();
        m_Map->m_Selection.Add(&own);
        m_Map->m_Selection.Add(&stranger);
        TakeSent();
        m_Map->OnJumpToSignallerKey();
        EXPECT_EQ(m_Map->GetSelectedCount(), 0);
        return TakeSent();
    };

    EXPECT_EQ(press(), "") << "without a deployed signaller nobody jumps";
    cGroup& signaller = MakeSeenGroup(m_Stage.Red(), {5000, 0, 0}, 1);
    signaller.m_JumpNodeSignaller = true;
    signaller.m_Deployed = true;
    EXPECT_EQ(press(), CStringFormat("command %d %d; command %d %d;", own.GetID(), cGroupController::SIGNALLER_JUMP,
                                     escort.GetID(), cGroupController::SIGNALLER_JUMP)
                           .Str());
}

// The deploy key deploys the selected squads that can deploy themselves and takes up those that stand deployed; a
// squad that the player may not command, a mine base and a planet send nothing.
TEST_F(StarMap, TheDeployKeyDeploysAndTakesUpOnlyTheSquadsThatThePlayerCommands)
{
    cGroup& deployed = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    deployed.m_Deployed = true;
    cGroup& deployable = MakeSeenGroup(m_Stage.Red(), {300, 0, 0}, 1);
    deployable.m_SelfDeployable = true;
    cGroup& locked = MakeSeenGroup(m_Stage.Red(), {600, 0, 0}, 1);
    locked.m_SelfDeployable = true;
    locked.m_PlayerCanCommand = false;
    cGroup& mines = MakeSeenGroup(m_Stage.Red(), {900, 0, 0}, 1);
    mines.m_SelfDeployable = true;
    mines.m_MineBase = true;
    cPlanet& planet = m_Stage.MakeColony({-3000, 0, 0});
    for (cSpaceEntity* entity : std::initializer_list<cSpaceEntity*>{&planet, &deployed, &deployable, &locked, &mines})
        m_Map->m_Selection.Add(entity);
    TakeSent();

    m_Map->OnDeploy();

    EXPECT_EQ(TakeSent(), CStringFormat("deploy %d 0; deploy %d 1;", deployed.GetID(), deployable.GetID()).Str());
}

TEST_F(StarMap, AnEntityDestroyedBetweenPressAndReleaseIsNotSelected)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cShip* ship = own.GetFirstShip();
    m_Map->m_PickedEntity = ship;
    m_Map->m_PickPending = true;
    m_Map->m_BoxShip = ship;

    m_Map->ForgetEntity(*ship);
    m_Map->OnScreenLeftReleased();

    EXPECT_EQ(m_Map->m_PickedEntity, nullptr);
    EXPECT_EQ(m_Map->m_BoxShip, nullptr);
    EXPECT_EQ(m_Map->GetSelectedCount(), 0);
}

TEST_F(StarMap, KeysThatChangeCheckedStateOnOneMachineDoNothingInANetworkGame)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 2);
    BoxSelect(own);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    cGame::Get().m_SinglePlayer = 0;

    m_Driver.Press(190);
    m_Driver.Press({17, 18, 79});

    EXPECT_EQ(own.m_DebugShipIndex, 0);
    EXPECT_FALSE(m_Map->m_AnimMode);
    cGame::Get().m_SinglePlayer = 1;
    m_Driver.Press(190);
    EXPECT_EQ(own.m_DebugShipIndex, 1);
}

// Ctrl+R, which the script editor sends after a save, runs the level's script anew as it now stands, with the
// variables that it has and without its InitVariables; in a network game it would split the machines, and the old
// script runs on.
TEST_F(StarMap, TheReloadKeyRunsTheEditedScriptInASinglePlayersGameOnly)
{
    const auto write = [](const std::string& first, const std::string& each) {
        const auto set = [](const char* name, const std::string& value) {
            return "<Command Lifetime='0'>Set<Parameter Value='" + std::string(name) +
                   "'>Variable</Parameter><Parameter Value='" + value + "'>Value</Parameter></Command>";
        };
        Testing::WriteFile("story.scp", "<Script><InitVariables>" + set("%first", first) +
                                            "</InitVariables><Commands Lifetime='0'>" + set("%each", each) +
                                            "</Commands></Script>");
    };
    CScript& script = *m_Stage.GetWorld().GetMainScript();
    const auto variable = [&](const char* name) {
        const cScriptValue* value = script.GetEvaluator().GetVariables().Find(name);
        return value ? value->GetString() : CString("undefined");
    };
    write("1", "1");
    script.RunScript("story.scp");
    m_Stage.Advance(1.5);
    ASSERT_EQ(variable("%each"), "1.000000");

    write("2", "2");
    cGame::Get().m_SinglePlayer = 0;
    m_Driver.Press({17, 82});
    m_Stage.Advance(1);
    EXPECT_EQ(variable("%each"), "1.000000") << "a network game keeps the script that it started";

    cGame::Get().m_SinglePlayer = 1;
    m_Driver.Press({17, 82});
    m_Stage.Advance(1);
    EXPECT_EQ(variable("%each"), "2.000000");
    EXPECT_EQ(variable("%first"), "1.000000");
}

// The developer key that damages the selected entity acts on this machine alone, so a network game refuses it; the
// kill key destroys a group through a game message, which every machine carries out, and the selection that the key
// clears afterwards no longer holds the destroyed group.
TEST_F(StarMap, TheDamageKeyIsRefusedInANetworkGameAndTheKillKeyGoesAsAMessage)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 2);
    cShip& ship = *own.GetFirstShip();
    m_Stage.Advance(0.2);
    const float full = ship.GetHP();
    cGame::Get().m_SinglePlayer = 0;
    m_Map->SelectEntity(&own, false);
    m_Map->OnDamageEntity();
    EXPECT_EQ(ship.GetHP(), full);

    cGame::Get().m_SinglePlayer = 1;
    m_Map->SelectEntity(&own, false);
    m_Map->OnDamageEntity();
    EXPECT_LT(ship.GetHP(), full) << "the key works in a game of one player";

    cGame::Get().m_SinglePlayer = 0;
    m_Map->SelectEntity(&own, false);
    TakeSent();
    m_Map->OnKillEntity();
    EXPECT_FALSE(TakeSent().empty());
}

TEST_F(StarMap, ALabelFindsFreeRoomOrIsDroppedInsteadOfSearchingForEver)
{
    m_Map->ClearLabelGrid();
    tVec2<float> place;
    ASSERT_TRUE(m_Map->FindLabelPlace({400, 300}, "Terra", 40, place));
    m_Map->MarkLabelRect(static_cast<int32_t>(place.x), static_cast<int32_t>(place.y), 40, 14);
    tVec2<float> second;
    ASSERT_TRUE(m_Map->FindLabelPlace({400, 300}, "Terra", 40, second));
    EXPECT_TRUE(second.x != place.x || second.y != place.y);
    EXPECT_FALSE(m_Map->IsLabelRectFree(static_cast<int32_t>(place.x), static_cast<int32_t>(place.y), 40, 14));

    // No rectangle of 790 pixels fits the screen with its margins, and a full screen leaves room for nothing.
    EXPECT_FALSE(m_Map->FindLabelPlace({400, 300}, "Wide", 790, place));
    m_Map->MarkLabelRect(0, 0, cStarmapScreen::VIRTUAL_WIDTH, cStarmapScreen::VIRTUAL_HEIGHT);
    EXPECT_FALSE(m_Map->FindLabelPlace({400, 300}, "Terra", 40, place));
}

// Two labels keep their margin of five cells on every side, also where one reaches only a few cells into the other's
// margin along an edge, which the samples every fourth cell passed over; and the box is as tall as the font's line.
TEST_F(StarMap, LabelsKeepTheirMarginWhereverTheyMeet)
{
    constexpr int32_t X = 300, Y = 300, WIDTH = 80, NARROW = 30, H = 17;
    // A narrow label beside a wide one, placed from the gap between their boxes.
    const struct
    {
        const char* m_Side;
        int32_t m_X, m_Y, m_Width;
    } sides[] = {
        {"below", X + 20, Y + H, NARROW},
        {"above", X + 20, Y - H, NARROW},
        {"right", X + WIDTH, Y, NARROW},
        {"left", X - NARROW, Y, NARROW},
    };
    for (const auto& side : sides)
        for (const int32_t gap : {0, 1, 2, 3, 4, 6, 7})
        {
            m_Map->ClearLabelGrid();
            m_Map->MarkLabelRect(X, Y, WIDTH, H);
            const bool vertical = side.m_Side[0] == 'b' || side.m_Side[0] == 'a';
            const int32_t away = side.m_Side[0] == 'b' || side.m_Side[0] == 'r' ? gap : -gap;
            const int32_t x = side.m_X + (vertical ? 0 : away);
            const int32_t y = side.m_Y + (vertical ? away : 0);
            // At a gap of exactly five the corner tests, which look one cell beyond the margin, decide by the side.
            EXPECT_EQ(m_Map->IsLabelRectFree(x, y, side.m_Width, H), gap > 5) << side.m_Side << " " << gap;
        }
    EXPECT_GE(cStarmapScreen::LabelHeight(), 14);
}

// A planet's model covers what the map writes where it lies: labels are placed beside planets, as beside icons.
TEST_F(StarMap, APlanetKeepsTheLabelsOffItsDisc)
{
    m_Driver.Move({400, 300});
    m_Stage.Advance(3);
    const cCameraEntity& camera = m_Star.Camera();
    const tVec3<float> sight = camera.GetSceneCamera().GetPickRay(400, 300).direction.Normalized();
    const cPlanet& planet = m_Stage.MakePlanet(camera.m_Pos + sight * 3000, 300);
    m_Stage.Advance(0.5);
    m_Driver.NextFrame();
    const cScene& scene = *m_Stage.GetWorld().GetActiveSolarSystem()->GetScene();
    const tVec2<float> centre = planet.GetScreenPosition(scene);
    ASSERT_GT(centre.x, 100);
    ASSERT_LT(centre.x, 700);
    const auto centreX = static_cast<int32_t>(centre.x);
    const auto centreY = static_cast<int32_t>(centre.y);
    m_Map->ClearLabelGrid();
    ASSERT_TRUE(m_Map->IsLabelRectFree(centreX - 20, centreY - 7, 40, 14));
    m_Map->ReservePlanetsForLabels(scene);
    EXPECT_FALSE(m_Map->IsLabelRectFree(centreX - 20, centreY - 7, 40, 14)) << "over the planet's middle";
    tVec2<float> place;
    ASSERT_TRUE(m_Map->FindLabelPlace(centre, "Terra", 40, place));
    EXPECT_TRUE(m_Map->IsLabelRectFree(static_cast<int32_t>(place.x), static_cast<int32_t>(place.y), 40, 14));
    EXPECT_TRUE(m_Map->IsLabelRectFree(10, 560, 40, 14)) << "the rest of the map stays free";
}

TEST_F(StarMap, ThePauseKeyOfANetworkGameSendsThePauseOnlyWhereThePauseModeAllowsIt)
{
    cGame::Get().m_SinglePlayer = 0;
    struct sCase
    {
        int m_PauseMode;
        const char* m_Sent;
    };
    const std::string pause = CStringFormat("message %d;", static_cast<int>(Network::MESSAGE_NET_PAUSE)).Str();
    for (const sCase& check : {sCase{0, ""}, sCase{1, ""}, sCase{2, pause.c_str()}})
    {
        cGameDataHolder::Get().m_PauseMode = check.m_PauseMode;
        m_Driver.Press(80);
        EXPECT_EQ(TakeSent(), check.m_Sent) << "pause mode " << check.m_PauseMode;
        // Without a session the front end uses a message at once, so only the sent pause has paused the game.
        EXPECT_EQ(cGame::Get().m_MenuPaused, check.m_PauseMode == 2) << "pause mode " << check.m_PauseMode;
    }
    cGame::Get().m_SinglePlayer = 1;
    m_Driver.Press(80);
    EXPECT_EQ(TakeSent(), "");
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
}

TEST_F(StarMap, ZoomingOutAndBackReturnsTheCameraToTheTargetsItHadBefore)
{
    cCameraEntity& camera = *m_Stage.GetWorld().GetActiveSolarSystem()->GetCameraEntity();
    camera.SetPosTarget({500, -300, 0}, 60);
    camera.SetRotateTarget(30, 50);
    camera.SetPitchTarget(40, 50);
    camera.SetDistanceTarget(2500, 50);
    cGroup& group = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    group.m_LabelPos = {100, 200};

    m_Map->ToggleZoomOutMode(false);
    EXPECT_TRUE(ViewModes().m_ZoomOut);
    EXPECT_EQ(group.m_LabelPos, (tVec2<float>{-1, -1})) << "the overview places its labels afresh";
    m_Stage.Advance(1);
    m_Map->ToggleZoomOutMode(false);

    EXPECT_FALSE(ViewModes().m_ZoomOut);
    EXPECT_EQ(camera.m_PosTarget, (tVec3<float>{500, -300, 0}));
    EXPECT_FLOAT_EQ(camera.m_RotateTarget, 30);
    EXPECT_FLOAT_EQ(camera.m_PitchTarget, 40);
    EXPECT_FLOAT_EQ(camera.m_DistanceTarget, 2500);
}

// A load brings objects made in the close view and the toggle that the game was saved with; the map shows that view.
TEST_F(StarMap, AfterALoadTheMapShowsTheViewTheGameWasSavedIn)
{
    cSolarSystem& system = *m_Stage.GetWorld().GetActiveSolarSystem();
    cCameraEntity& camera = *system.GetCameraEntity();
    system.m_PosTargetInZoomMode = {100, 200, 0};
    camera.SetPosTarget({500, -300, 0}, 60);

    cStoredGroupSets::Get().m_ZoomedOut = true;
    m_Map->ReapplyToggledView();
    EXPECT_TRUE(ViewModes().m_ZoomOut);
    EXPECT_EQ(camera.m_PosTarget, (tVec3<float>{100, 200, 0}));

    cStoredGroupSets::Get().m_ZoomedOut = false;
    camera.SetPosTarget({500, -300, 0}, 60);
    m_Map->ReapplyToggledView();
    EXPECT_FALSE(ViewModes().m_ZoomOut);
    EXPECT_EQ(camera.m_PosTarget, (tVec3<float>{500, -300, 0}));
}

// A system that the player first sees in the overview, as after pressing its button there, has no normal view of
// its own: leaving the overview comes in towards the overview's middle instead of going to the sun at the world's
// origin, seen edge-on.
TEST_F(StarMap, LeavingTheOverviewOfASystemFirstShownInItComesInTowardsItsMiddle)
{
    cSolarSystem* other = &AddSecondSystem();
    cGroup& group = MakeSeenGroupIn(1, {6000, -2000, 0}, 3);
    m_Star.Settle();
    m_Driver.Move({400, 300});
    cCameraEntity& camera = *other->GetCameraEntity();

    m_Map->ToggleZoomOutMode(false);
    m_Map->SwitchToSolarSystem(1);
    const tVec3<float> middle = other->m_PosTargetInZoomMode;
    EXPECT_LT(Distance(middle, group.GetPosition()), 500) << "the overview of the player's only group there";
    m_Stage.Advance(1);
    m_Map->ToggleZoomOutMode(false);
    m_Stage.Advance(5);

    EXPECT_FALSE(ViewModes().m_ZoomOut);
    EXPECT_LT(Distance(camera.m_Pos, middle), 5);
    EXPECT_NEAR(camera.m_Distance, camera.m_CameraMaxDistance, 1);
    EXPECT_NEAR(camera.m_Pitch, cGameParameters::Get().CameraPitchTargetAfterZoom, 0.5f);

    // Once the system has a normal view of its own, a later arrival in the overview keeps it.
    camera.SetPointAndEye({-3000, 0, 0}, {-3000, 0, 800});
    m_Map->ToggleZoomOutMode(false);
    m_Map->SwitchToSolarSystem(0);
    m_Map->SwitchToSolarSystem(1);
    m_Map->ToggleZoomOutMode(false);
    EXPECT_EQ(camera.m_PosTarget, (tVec3<float>{-3000, 0, 0}));
    EXPECT_FLOAT_EQ(camera.m_DistanceTarget, 800);
}

// The button of a system, pressed in the overview and let go without choosing a planet, leaves the camera where the
// press put it: at the system's overview, not where that system's camera stood before.
TEST_F(StarMap, ASystemButtonPressedInTheOverviewShowsThatSystemsOverview)
{
    cSolarSystem* other = &AddSecondSystem();
    other->MarkSeenBy(m_Stage.Red());
    m_Star.m_System->MarkSeenBy(m_Stage.Red());
    MakeSeenGroupIn(1, {-9000, 800, 0}, 3);
    m_Star.Settle();
    m_Driver.Move({400, 300});
    cCameraEntity& camera = *other->GetCameraEntity();
    const tVec3<float> before = camera.m_Pos;

    m_Map->ToggleZoomOutMode(false);
    ASSERT_EQ(m_Map->GetListedSolarSystem(1), other);
    m_Map->OnSolarSystemButton(1);
    m_Map->EndListChoice();
    m_Stage.Advance(5);

    EXPECT_EQ(m_Stage.GetWorld().GetActiveSolarSystem(), other);
    EXPECT_LT(Distance(camera.m_Pos, other->m_PosTargetInZoomMode), 5);
    EXPECT_GT(Distance(camera.m_Pos, before), 1000);
}

// The developer's key puts the camera over the origin at once, looking down from 20000; a glide that was under way
// goes on from there.
TEST_F(StarMap, TheDevelopersCentreKeyPutsTheCameraOverTheOriginAtOnce)
{
    cCameraEntity& camera = m_Star.Camera();
    camera.SetPosTarget({4000, 0, 0}, 1000);

    m_Map->OnCenterScreenDebug();

    EXPECT_EQ(camera.m_Pos, (tVec3<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ(camera.m_Distance, 20000);
    EXPECT_FLOAT_EQ(camera.m_Pitch, 89);
    EXPECT_TRUE(camera.m_PosTargetFlag);
}

TEST_F(StarMap, TheAnimationModeFoldsTheMapAwayAndGivesItsZoomOutViewBack)
{
    // The world holds the mode and shows it through the screens, as a script or the level's end has it.
    cScreensGameUI screens;
    SetGameUI(&screens);
    m_Map->ToggleZoomOutMode(false);
    GameTimerServer().m_Speed = 4;

    m_Stage.GetWorld().SetAnimMode(true);
    EXPECT_TRUE(m_Map->m_AnimMode);
    EXPECT_FALSE(ViewModes().m_ZoomOut);
    EXPECT_TRUE(m_Map->m_ScreenshotMode);
    EXPECT_TRUE(m_Map->m_Screen->m_InputLock);
    EXPECT_EQ(GameTimerServer().m_Speed, 1);

    m_Stage.GetWorld().SetAnimMode(false);
    SetGameUI(nullptr);
    EXPECT_FALSE(m_Map->m_AnimMode);
    EXPECT_TRUE(ViewModes().m_ZoomOut);
    EXPECT_FALSE(m_Map->m_ScreenshotMode);
    EXPECT_FALSE(m_Map->m_Screen->m_InputLock);

    // Leaving with the view kept as it is, as after a won level, does not zoom out again.
    m_Map->SetAnimMode(true, false);
    m_Map->SetAnimMode(false, true);
    EXPECT_FALSE(ViewModes().m_ZoomOut);
}

TEST_F(StarMap, TheHintFollowsTheGroupUnderTheMouseAsItLosesAShip)
{
    cGroup& group = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 2);
    m_Stage.Advance(0.2);
    m_Map->m_HoverEntity = group.GetFirstShip();
    m_Map->Draw();
    const cVellocToolTip& tip = m_Driver.Screen("Starmap").FindControl("Background")->GetToolTip();
    EXPECT_TRUE(tip.GetText().Contains("(2/")) << tip.GetText().c_str();

    group.GetShip(1)->DeleteSelf();
    m_Map->Draw();
    EXPECT_TRUE(tip.GetText().Contains("(1/")) << tip.GetText().c_str();
    m_Map->m_HoverEntity = nullptr;
    m_Map->Draw();
    EXPECT_EQ(tip.GetText(), "");
}

// A jump node's far side is named once a group has come through it: the hint over the node names it from then on.
TEST_F(StarMap, TheHintOverAJumpNodeNamesTheFarSystemOnceTheNodeIsUsed)
{
    cLanguageServer::Get().ReadTexts("[C_ENTITY_33][%s - %s]\n");
    cSolarSystem& far = AddSecondSystem();
    far.m_Name = "Brisk";
    cJumpNode* node = m_Stage.MakeJumpNodes({-700, 400, 0}, 1, {0, 0, 0}).first;
    m_Stage.Advance(0.2);
    m_Map->m_HoverEntity = node;
    m_Map->Draw();
    const cVellocToolTip& tip = m_Driver.Screen("Starmap").FindControl("Background")->GetToolTip();
    EXPECT_TRUE(tip.GetText().Contains("???")) << tip.GetText().c_str();

    node->m_AlreadyUsed = true;
    m_Map->Draw();
    EXPECT_TRUE(tip.GetText().Contains("Brisk")) << tip.GetText().c_str();
    EXPECT_FALSE(tip.GetText().Contains("???")) << tip.GetText().c_str();
}

// The selected group's panel line is formatted again only when what it shows changes, and then at once.
TEST_F(StarMap, TheSelectedGroupsPanelLineFollowsItsShipsNameAndMoney)
{
    cGroup& group = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 3);
    m_Stage.Advance(0.2);
    m_Map->SelectEntity(&group, false);
    m_Map->Draw();
    const CString& line = m_Map->m_InfoPanelText;
    ASSERT_TRUE(line.Contains(" [3/")) << line.c_str();

    struct cCase
    {
        const char* m_Change;
        std::function<void()> m_Apply;
        const char* m_Shown;
    };
    const cCase cases[] = {
        {"a ship lost", [&] { group.GetShip(2)->DeleteSelf(); }, " [2/"},
        {"renamed", [&] { group.m_Name = "Lantern Watch"; }, "Lantern Watch"},
        {"money earned", [&] { m_Stage.Red().m_Money = 4321; }, ": 4321"},
    };
    for (const cCase& change : cases)
    {
        change.m_Apply();
        m_Map->Draw();
        EXPECT_TRUE(line.Contains(change.m_Shown)) << change.m_Change << ": " << line.c_str();
    }
}

// The panel chooses its font once for a text, and again when the text changes, or a game text in it does.
TEST_F(StarMap, ThePanelsFontIsChosenAgainWhenItsTextOrAGameTextInItChanges)
{
    CString money = "Cash";
    cTranslator::Get().Set([&](std::string_view text) {
        CString translated(text);
        translated.Replace("#iC_STARMAP_19#", money.View());
        return translated;
    });
    cGroup& group = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 3);
    m_Stage.Advance(0.2);
    m_Map->SelectEntity(&group, false);
    m_Map->Draw();
    const auto chosen = [&] { return m_Map->m_InfoPanelFont; };
    EXPECT_EQ(chosen(), "sima") << m_Map->m_InfoPanelText.c_str();
    const CString shortText = m_Map->m_InfoPanelText;

    // The money's word, now long enough to take the panel's lines, while the panel's own text stays.
    money = "The treasury of the empire, all that its worlds and its squads hold between them at this hour";
    cTranslator::Get().TextsChanged();
    m_Map->Draw();
    EXPECT_EQ(m_Map->m_InfoPanelText, shortText);
    EXPECT_NE(chosen(), "sima");
    EXPECT_EQ(chosen(), cStarmapScreen::InfoPanelFont(m_Map->m_InfoPanelText.View()));

    money = "Cash";
    cTranslator::Get().TextsChanged();
    group.m_Name = "Lantern Watch of the Outer Reaches, Second of Its Name, Keeper of the Far Gate";
    m_Map->Draw();
    EXPECT_NE(chosen(), "sima") << m_Map->m_InfoPanelText.c_str();
    group.m_Name = "";
    m_Map->Draw();
    EXPECT_EQ(chosen(), "sima");
    cTranslator::Get().Set({});
}

// The panel names a spy's mission as the player reads it, by its key only when the file gives it no name.
TEST_F(StarMap, ASpysPanelNamesItsMission)
{
    cSpyMission theft;
    theft.m_Name = "STEAL_MONEY";
    theft.m_DisplayName = "Steal money";
    theft.m_TargetType = 3;
    theft.m_Time = 100;
    theft.m_MaxRank = 9;
    cSpyMission unnamed = theft;
    unnamed.m_Name = "SABOTAGE_SHIP";
    unnamed.m_DisplayName = "";

    cGroup& agents = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1, "Spy");
    cGroup& mark = MakeSeenGroup(m_Stage.Blue(), {100, 0, 0}, 1);
    auto& spy = *KindCast<cSpy>(agents.GetFirstShip());
    m_Stage.Advance(0.2);
    m_Map->SelectEntity(&agents, false);
    const CString& line = m_Map->m_InfoPanelText;

    spy.m_DefaultMission = &theft;
    m_Map->Draw();
    EXPECT_TRUE(line.Contains("#iNC_STARMAP_08#: Steal money")) << line.c_str();

    spy.StartMission(&theft, &mark);
    ASSERT_EQ(spy.m_MissionStatus, cSpy::MISSION_RUNNING);
    m_Map->Draw();
    EXPECT_TRUE(line.Contains("#iNC_STARMAP_07#: Steal money")) << line.c_str();
    EXPECT_FALSE(line.Contains("STEAL_MONEY")) << line.c_str();

    spy.StopMission();
    spy.StartMission(&unnamed, &mark);
    m_Map->Draw();
    EXPECT_TRUE(line.Contains("#iNC_STARMAP_07#: SABOTAGE_SHIP")) << "a mission without a name shows its key";
    spy.StopMission();
    spy.m_DefaultMission = nullptr;
}

// A diplomat's mission stands in its panel line for its own empire's player alone.
TEST_F(StarMap, OnlyTheOwnDiplomatsPanelNamesItsMission)
{
    Testing::WriteFile(cBaseDiplomat::MISSIONS_FILE, "[MISSIONS]\n{\n    DiplomatMissionsName = \"Missions\"\n"
                                                     "    [MODE]\n    {\n        Name = \"Goodwill visit\"\n"
                                                     "        TargetType = 1\n    }\n}\n");
    std::string type = Testing::ReadFile("game_inf/bases/Fighter.inf");
    type.replace(type.find("[Fighter]"), 9, "[Envoy]");
    type.replace(type.find("ClassID = 51"), 12, "ClassID = 54");
    Testing::WriteFile("game_inf/bases/Envoy.inf", type);
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1, "Envoy");
    cGroup& foreign = MakeSeenGroup(m_Stage.Blue(), {100, 0, 0}, 1, "Envoy");
    ASSERT_TRUE(KindCast<cDiplomat>(own.GetFirstShip()) && KindCast<cDiplomat>(foreign.GetFirstShip()));
    m_Stage.Advance(0.2);
    const CString& line = m_Map->m_InfoPanelText;

    m_Map->SelectEntity(&own, false);
    m_Map->Draw();
    EXPECT_TRUE(line.Contains("Goodwill visit")) << line.c_str();

    m_Map->SelectEntity(&foreign, false);
    m_Map->Draw();
    EXPECT_TRUE(line.Contains(" [1/")) << line.c_str();
    EXPECT_FALSE(line.Contains("Goodwill visit")) << line.c_str();
}

// The spy's bar follows the mission's clock: the dim upper rows, the time still to run, give way to the bright ones.
TEST_F(StarMap, ASpysBarGrowsWithTheMissionsClock)
{
    cSpyMission theft;
    theft.m_Name = "STEAL_MONEY";
    theft.m_TargetType = 3;
    theft.m_Time = 100;
    theft.m_MaxRank = 9;
    cGroup& agents = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1, "Spy");
    cGroup& mark = MakeSeenGroup(m_Stage.Blue(), {100, 0, 0}, 1);
    auto& spy = *KindCast<cSpy>(agents.GetFirstShip());
    m_Stage.Advance(0.2);
    m_Map->SelectEntity(&agents, false);
    m_Map->Draw();
    EXPECT_EQ(m_Map->m_InfoPanelBar, -1) << "no mission runs yet";

    spy.StartMission(&theft, &mark);
    ASSERT_EQ(spy.m_MissionStatus, cSpy::MISSION_RUNNING);
    m_Map->Draw();
    EXPECT_EQ(m_Map->m_InfoPanelBar, 100) << "all of the mission is still to run";
    int last = m_Map->m_InfoPanelBar;
    for (int step = 1; step <= 3; ++step)
    {
        m_Stage.Advance(10);
        m_Map->Draw();
        EXPECT_LT(m_Map->m_InfoPanelBar, last) << "after " << step * 10 << " s";
        last = m_Map->m_InfoPanelBar;
    }
    EXPECT_NEAR(last, 70, 1) << "30 of 100 s have run";
    spy.StopMission();
}

// The groups refresh their looks in the game viewport's draw, before the map's frame: their order arrows wait for that
// frame, are drawn there and forgotten.
TEST_F(StarMap, OrderArrowsWaitForTheMapsFrameAndAreDrawnOnce)
{
    cScreensGameUI screens;
    SetGameUI(&screens);
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    own.GetController().ExecutePosCommand(cGroupController::MOVE, {2000, 500, 0});
    ViewModes().m_ArrowKeyHeld = true;
    m_Stage.Advance(1.0);

    // While the map itself is not drawn, as under a full screen, the arrows of one frame replace the last one's.
    m_Map->DrawGameViewPort();
    m_Map->DrawGameViewPort();
    ASSERT_EQ(m_Map->m_Arrows.GetCount(), 2) << "each arrow twice, the second narrower";
    EXPECT_EQ(m_Map->m_Arrows[0].m_To, own.GetController().GetMoveTargetPos());
    EXPECT_GT(m_Map->m_Arrows[0].m_ShaftWidth, m_Map->m_Arrows[1].m_ShaftWidth);
    m_Map->Draw();
    EXPECT_EQ(m_Map->m_Arrows.GetCount(), 0);
    SetGameUI(nullptr);
}

// Right clicks with the mouse over a foreign group, a friendly one and a jump node order the selected group against
// each, and a speed key goes out as a message too; the pause of a single-player game stays on this machine.
TEST_F(StarMap, RightClicksOverEntitiesAndTheSpeedKeysSendOnlyTheirCommands)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& friendly = MakeSeenGroup(m_Stage.Red(), {400, 300, 0}, 1);
    cGroup& enemy = MakeSeenGroup(m_Stage.Blue(), {800, -300, 0}, 1);
    cJumpNode* node = m_Stage.MakeJumpNodes({-700, 400, 0}, 2, {0, 0, 0}).first;
    // The cursor rests in the middle, where it scrolls nothing, and the camera stands still.
    m_Map->m_CameraRefreshEnabled = false;
    m_Driver.Move({400, 300});
    m_Stage.Advance(0.2);
    m_Driver.NextFrame(60);
    m_Map->SelectEntity(&own, false);
    TakeSent();

    for (const cSpaceEntity* target :
         {static_cast<cSpaceEntity*>(enemy.GetFirstShip()), static_cast<cSpaceEntity*>(friendly.GetFirstShip()),
          static_cast<cSpaceEntity*>(node)})
    {
        m_Driver.Move(ScreenPointOf(*target));
        m_Driver.NextFrame(3);
        ASSERT_EQ(m_Map->m_HoverEntity, target);
        m_Driver.Click(ScreenPointOf(*target), KEY_RIGHT_BUTTON);
    }
    m_Driver.Press({17, 18, 52});
    m_Driver.Press(80);
    EXPECT_TRUE(cGame::Get().m_MenuPaused);

    const int id = own.GetID();
    EXPECT_EQ(TakeSent(),
              CStringFormat("order %d %d at %d; order %d %d at %d; order %d %d at %d; message %d;", id,
                            cGroupController::ATTACK, enemy.GetID(), id, cGroupController::GUARD, friendly.GetID(), id,
                            cGroupController::JUMP, node->GetID(), static_cast<int>(Network::MESSAGE_SET_GAME_SPEED))
                  .Str());
    m_Driver.Press(80);
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
}

// A group in the other solar system: the next-squad key shows its system and its ships, and following keeps them in
// view. While the cursor rests at a screen edge, the edge scroll takes the camera away and the follow waits; once the
// cursor leaves the edge the camera comes back to the group.
TEST_F(StarMap, FocusingOnAndFollowingAGroupInAnotherSystemBringsItsShipsIntoView)
{
    cSolarSystem* other = &AddSecondSystem();
    cGroup& group = MakeSeenGroupIn(1, {9000, -6000, 0}, 3);
    m_Star.Settle();
    m_Driver.Move({400, 300});
    const auto inView = [this](const cGroup& shown) {
        const tVec2<int> at = ScreenPointOf(*shown.GetFirstShip());
        return at.x > 0 && at.x < 800 && at.y > 0 && at.y < 600;
    };

    m_Map->OnNextSquad();
    m_Stage.Advance(3);
    m_Driver.NextFrame();
    ASSERT_EQ(m_Stage.GetWorld().GetActiveSolarSystem(), other);
    EXPECT_EQ(m_Map->GetSelected(0), &group);
    EXPECT_TRUE(inView(group)) << "after the next-squad key";

    cCameraEntity& camera = *other->GetCameraEntity();
    camera.SetPos({-8000, 8000, 0});
    m_Stage.Advance(0.5);
    m_Map->OnFollowMode();
    m_Stage.Advance(3);
    m_Driver.NextFrame();
    EXPECT_EQ(m_Map->m_FollowMode, 1);
    EXPECT_TRUE(inView(group)) << "while following";

    m_Driver.Move(tVec2<int>{0, 0});
    m_Stage.Advance(3);
    m_Driver.NextFrame();
    EXPECT_EQ(m_Map->m_FollowMode, 1);
    EXPECT_FALSE(inView(group)) << "the edge scroll moves the camera while the cursor rests at the edge";

    m_Driver.Move({400, 300});
    m_Stage.Advance(3);
    m_Driver.NextFrame();
    EXPECT_TRUE(inView(group)) << "back on the group once the cursor leaves the edge";
}

// A small entity counts as under the pointer a few pixels around its centre. Where the pointer is over a larger
// one, such as a planet with a satellite at its edge, the larger one takes the hint and the click, though the small
// one stands nearer to the camera and comes first; over the small one itself it is still the one.
TEST_F(StarMap, AnEntityThatThePointerIsOnlyNearDoesNotTakeItFromOneThatItIsOver)
{
    // Away from the edges, which scroll the view, and with the camera come to rest.
    m_Driver.Move({400, 300});
    m_Stage.Advance(3);
    // The ship at the point that the camera looks at, the planet behind it, seen past the ship.
    const cCameraEntity& camera = m_Star.Camera();
    const tVec3<float> sight = camera.GetSceneCamera().GetPickRay(400, 300).direction.Normalized();
    cPlanet& planet = m_Stage.MakePlanet(camera.m_Pos + sight * 1500, 800);
    cGroup& guard = MakeSeenGroup(m_Stage.Red(), camera.m_Pos, 1);
    m_Stage.Advance(0.5);
    const cShip& ship = *guard.GetFirstShip();
    const tVec2<int> centre = ScreenPointOf(ship);
    const tVec2<int> beside{centre.x + 9, centre.y};
    // Long enough that two clicks make no double click.
    const auto pointAt = [this](tVec2<int> point) {
        m_Driver.Move(point);
        m_Stage.Advance(0.6);
    };

    pointAt(beside);
    ASSERT_TRUE(m_Map->IsEntityUnderMouse(guard.GetFirstShip())) << "the ship is near enough to count";
    EXPECT_EQ(m_Map->m_HoverEntity, &planet);
    m_Driver.Click(beside);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    EXPECT_EQ(m_Map->GetSelected(0), &planet);

    pointAt(centre);
    EXPECT_EQ(m_Map->m_HoverEntity, &ship);
    m_Driver.Click(centre);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    EXPECT_EQ(m_Map->GetSelected(0), &guard);
}

// The info panel stands over the top right of the map: what lies behind it is not pointed at, picked, deselected by a
// click on empty space or ordered against through it.
TEST_F(StarMap, ThePanelKeepsThePointerAndItsClicksFromWhatLiesBehindIt)
{
    const tVec2<int> onPanel{660, 80};
    cPlanet& planet = MakePlanetUnder(onPanel);
    cGroup& group = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    m_Stage.Advance(0.5);
    const auto pointAt = [this](tVec2<int> point) {
        m_Driver.Move(point);
        m_Stage.Advance(0.6);
    };

    for (const bool panelShown : {false, true})
    {
        SCOPED_TRACE(panelShown ? "panel shown" : "panel off");
        m_Map->m_SmallInfoShown = panelShown;
        m_Map->SelectEntity(&group, false);
        pointAt(onPanel);
        EXPECT_EQ(m_Map->m_HoverEntity, panelShown ? nullptr : &planet);
        m_Driver.Click(onPanel, KEY_RIGHT_BUTTON);
        EXPECT_EQ(TakeSent().empty(), panelShown);
        m_Driver.Click(onPanel);
        ASSERT_EQ(m_Map->GetSelectedCount(), 1);
        EXPECT_EQ(m_Map->GetSelected(0), panelShown ? static_cast<cSpaceEntity*>(&group) : &planet);
    }

    // Off the panel a click on empty space still clears the selection.
    m_Map->SelectEntity(&group, false);
    m_Driver.Click(tVec2<int>{100, 550});
    EXPECT_EQ(m_Map->GetSelectedCount(), 0);
}

// Selecting an entity without Shift replaces the selection, also when the entity was part of it: a click on one of
// the selected squads keeps that squad alone, and a second click on the selected planet keeps the planet.
TEST_F(StarMap, SelectingAnEntityOfTheSelectionKeepsItAlone)
{
    cGroup& first = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& second = MakeSeenGroup(m_Stage.Red(), {0, 600, 0}, 1);
    cPlanet& planet = m_Stage.MakePlanet({3000, 0, 0}, 300);
    m_Stage.Advance(0.2);

    m_Map->SelectEntity(&first, false);
    m_Map->SelectEntity(&second, true);
    m_Map->SelectEntity(&second, false);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    EXPECT_EQ(m_Map->GetSelected(0), &second);

    m_Map->SelectEntity(&planet, false);
    m_Map->SelectEntity(&planet, false);
    ASSERT_EQ(m_Map->GetSelectedCount(), 1);
    EXPECT_EQ(m_Map->GetSelected(0), &planet);
}

// A production cancelled in the period, as at a defeat, refunds more than it cost then: the panel's costs and the
// shortfall in brackets count it against production's own costs only, never below nothing.
TEST_F(StarMap, TheEmpiresIncomeAndCostsOnThePanelNeverFallBelowNothing)
{
    cEmpire& red = m_Stage.Red();
    red.m_MoneyCategoryArray.assign(MONEY_CATEGORY_COUNT, 0.0f);
    red.m_MoneyCategoryArray[MONEY_PLANET_TAXES] = 38;
    red.m_UpKeepPercentage = 80;
    red.m_NeededUpkeep = 63;
    const struct
    {
        const char* m_What;
        float m_Upkeep;
        float m_Production;
        float m_Spies;
        const char* m_Shown;
    } cases[] = {
        {"only a refund", 0, 328, 0, "#iC_STARMAP_20#: 38 / #iC_STARMAP_21#: 0 #c255,50,50,255#(63)"},
        {"upkeep beside a larger refund", -40, 328, 0, "#iC_STARMAP_21#: 40 #c255,50,50,255#(63)"},
        {"a refund smaller than what production spent", -40, -70, 0, "#iC_STARMAP_21#: 110 #c255,50,50,255#(133)"},
        {"a spy's theft beside the taxes", -40, 0, -500, "#iC_STARMAP_20#: 38 / #iC_STARMAP_21#: 40"},
        {"a spy's earnings", -40, 0, 25, "#iC_STARMAP_20#: 63 / #iC_STARMAP_21#: 40"},
    };
    for (const auto& test : cases)
    {
        red.m_MoneyCategoryArray[MONEY_SHIP_UPKEEP] = test.m_Upkeep;
        red.m_MoneyCategoryArray[MONEY_PRODUCTION] = test.m_Production;
        red.m_MoneyCategoryArray[MONEY_SPIES] = test.m_Spies;
        m_Map->Draw();
        EXPECT_TRUE(m_Map->m_InfoPanelText.Contains(test.m_Shown))
            << test.m_What << ": " << m_Map->m_InfoPanelText.c_str();
    }

    // Figures held at the ends of a whole number's range add up without wrapping round below nothing.
    red.m_MoneyCategoryArray[MONEY_PLANET_TAXES] = 1e12f;
    red.m_MoneyCategoryArray[MONEY_TRADE] = 1e12f;
    red.m_MoneyCategoryArray[MONEY_SPIES] = 0;
    red.m_MoneyCategoryArray[MONEY_PRODUCTION] = -1e12f;
    m_Map->Draw();
    EXPECT_TRUE(m_Map->m_InfoPanelText.Contains(
        "#iC_STARMAP_20#: 4294967294 / #iC_STARMAP_21#: 2147483687 #c255,50,50,255#(2147483710)"))
        << m_Map->m_InfoPanelText.c_str();
}

// With several squads selected the panel counts the squads and their ships afresh in every frame.
TEST_F(StarMap, ThePanelOfSeveralSquadsCountsTheShipsThatAreLeft)
{
    cLanguageServer::Get().ReadTexts("[C_STARMAP_15][%d squads]\n");
    cGroup& first = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 3);
    cGroup& second = MakeSeenGroup(m_Stage.Red(), {0, 600, 0}, 2);
    m_Stage.Advance(0.2);
    m_Map->SelectEntity(&first, false);
    m_Map->SelectEntity(&second, true);
    m_Map->Draw();
    const CString& line = m_Map->m_InfoPanelText;
    ASSERT_TRUE(line.Contains("2 squads#b#(5 ")) << line.c_str();

    first.GetShip(0)->Death();
    m_Map->Draw();
    EXPECT_TRUE(line.Contains("2 squads#b#(4 ")) << line.c_str();
    second.GetShip(1)->Death();
    second.GetShip(0)->Death();
    m_Map->Draw();
    EXPECT_EQ(m_Map->GetSelectedCount(), 1);
    EXPECT_TRUE(line.Contains("[2/")) << "one squad left: " << line.c_str();
}

// In the zoomed-out view a squad's marker may lie over a planet's disc. A press there picks the planet, whose disc the
// pointer is over; a press on the selected planet picks the squad behind it, and the next press the planet again.
TEST_F(StarMap, PressesOnASquadsMarkerOverAPlanetTakeTurnsBetweenThePlanetAndTheSquad)
{
    m_Driver.Move({400, 300});
    m_Map->ToggleZoomOutMode(false);
    m_Stage.Advance(3);
    cPlanet& planet = m_Stage.MakePlanet({0, 0, 0}, 800);
    cGroup& guard = MakeSeenGroup(m_Stage.Red(), {400, 0, 0}, 1);
    m_Stage.Advance(3);
    const tVec2<int> marker = ScreenPointOf(*guard.GetFirstShip());
    m_Driver.Move(marker);
    m_Stage.Advance(0.6);
    ASSERT_TRUE(m_Map->IsEntityUnderMouse(&planet)) << "the marker lies over the planet";
    ASSERT_TRUE(m_Map->IsEntityUnderMouse(guard.GetFirstShip()));

    for (const cSpaceEntity* expected :
         {static_cast<const cSpaceEntity*>(&planet), static_cast<const cSpaceEntity*>(&guard),
          static_cast<const cSpaceEntity*>(&planet)})
    {
        m_Driver.Click(marker);
        // Long enough that the next press makes no double click.
        m_Stage.Advance(0.6);
        ASSERT_EQ(m_Map->GetSelectedCount(), 1);
        EXPECT_EQ(m_Map->GetSelected(0), expected);
    }
}

// A squad beside a moon: on the moon's small disc the pointer lies within the squad's markers, whose ships stand nearer
// to the camera, yet a press there picks the moon, whether the squad is selected or not; the squad's other ships do
// not hide the moon behind the selected one.
TEST_F(StarMap, APressOnAMoonBesideASquadPicksTheMoon)
{
    m_Driver.Move({400, 300});
    m_Map->ToggleZoomOutMode(false);
    m_Stage.Advance(3);
    cPlanet& moon = m_Stage.MakePlanet({0, 0, 0}, 150);
    cGroup& squad = MakeSeenGroup(m_Stage.Red(), {-60, -60, 0}, 3);
    // The ships show as marks in the zoomed-out view, as warships do.
    auto& type = const_cast<cBaseShip&>(*squad.GetFirstShip()->GetBase());
    const eIconMode mode = std::exchange(type.m_IconMode, IconModeIcon);
    m_Stage.Advance(3);
    const tVec2<int> onMoon = ScreenPointOf(moon);
    m_Driver.Move(onMoon);
    m_Stage.Advance(0.6);
    const tVec3<float> eye = m_Map->m_Camera->m_Pos;
    for (cShip* ship : squad.GetMembers())
    {
        ASSERT_TRUE(m_Map->IsEntityUnderMouse(ship));
        const tVec3<float> nearer = ship->GetPosition() - eye;
        const tVec3<float> farther = moon.GetPosition() - eye;
        if (ship == squad.GetFirstShip())
        {
            ASSERT_LT(Dot(nearer, nearer), Dot(farther, farther)) << "a ship stands nearer to the camera";
        }
    }
    ASSERT_TRUE(m_Map->IsEntityUnderMouse(&moon));

    for (const bool squadSelected : {false, true})
    {
        m_Map->ClearSelection();
        if (squadSelected)
            m_Map->SelectEntity(&squad, false);
        m_Driver.Click(onMoon);
        m_Stage.Advance(0.6);
        ASSERT_EQ(m_Map->GetSelectedCount(), 1) << "squad selected: " << squadSelected;
        EXPECT_EQ(m_Map->GetSelected(0), &moon) << "squad selected: " << squadSelected;
    }
    type.m_IconMode = mode;
}

// A stored squad's digit selects what of it the map shows and leaves the view where it is; Alt with the digit goes to
// the solar system of its first squad, and selects what stands there.
TEST_F(StarMap, AStoredSquadsDigitSelectsWhatIsShownAndAltGoesToIt)
{
    cSolarSystem* other = &AddSecondSystem();
    cGroup& here = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& away = MakeSeenGroupIn(1, {6000, -2000, 0}, 2);
    cSolarSystem* home = m_Star.m_System;
    m_Star.Settle();
    struct cCase
    {
        const char* m_Name;
        bool m_GoTo;
        std::vector<cGroup*> m_Stored;
        cSolarSystem* m_ShownAfter;
        std::vector<cGroup*> m_Selected;
    };
    const std::vector<cCase> cases{
        {"digit, here", false, {&here}, home, {&here}},        {"digit, away", false, {&away}, home, {}},
        {"digit, both", false, {&away, &here}, home, {&here}}, {"Alt, here", true, {&here}, home, {&here}},
        {"Alt, away", true, {&away}, other, {&away}},          {"Alt, both", true, {&away, &here}, other, {&away}},
    };
    for (const cCase& c : cases)
    {
        m_Map->SwitchToSolarSystem(0);
        m_Map->ClearSelection();
        for (cGroup* group : c.m_Stored)
            m_Map->StoredGroup(3).Add(group);
        m_Map->SelectEntity(&here, false);
        const tVec3<float> cameraTarget = m_Map->m_Camera->m_PosTarget;

        if (c.m_GoTo)
            m_Map->OnGroupGotoSelection(3);
        else
            m_Map->OnGroupRecallSelection(3);

        EXPECT_EQ(m_Stage.GetWorld().GetActiveSolarSystem(), c.m_ShownAfter) << c.m_Name;
        if (!c.m_GoTo)
        {
            EXPECT_EQ(m_Map->m_Camera->m_PosTarget, cameraTarget) << c.m_Name;
        }
        ASSERT_EQ(m_Map->GetSelectedCount(), static_cast<int>(c.m_Selected.size())) << c.m_Name;
        for (size_t i = 0; i < c.m_Selected.size(); ++i)
            EXPECT_EQ(m_Map->GetSelected(static_cast<int>(i)), c.m_Selected[i]) << c.m_Name;
        m_Map->StoredGroup(3).Clear();
    }
}

// The first squad button's picker lays out the player's squads of its kind, each under its rank's badge, its ships of
// its full strength and the first of the stored sets that hold it; a squad that is destroyed leaves the grid at once.
TEST_F(StarMap, TheSquadPickerShowsTheOwnSquadsOfItsKindWithTheirStrengthAndStoredSets)
{
    cGroup& veteran = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 3);
    cGroup& recruit = MakeSeenGroup(m_Stage.Red(), {2500, 0, 0}, 1);
    MakeSeenGroup(m_Stage.Blue(), {5000, 0, 0}, 1);
    veteran.m_Rank = 5;
    recruit.m_Rank = 12;
    cStoredGroupSets& sets = cStoredGroupSets::Get();
    sets.GetSet(3).Add(&veteran);
    sets.GetSet(7).Add(&veteran);
    sets.GetSet(7).Add(&recruit);
    m_Star.Settle();
    const auto labels = [this] {
        std::vector<std::string> texts;
        for (const cStarmapScreen::cGroupLabel& label : m_Map->m_GroupLabels)
            texts.push_back(label.m_Text.Str());
        return texts;
    };

    m_Driver.Move({400, 20});
    m_Driver.Down(KEY_LEFT_BUTTON);
    m_Map->OnSquadButton(0);
    ASSERT_EQ(m_Map->m_MouseMode, cStarmapScreen::MOUSE_SQUAD_LIST);
    m_Map->Refresh30Fps();
    EXPECT_EQ(m_Map->m_SquadListCount, 2) << "the other empire's squad is not listed";
    EXPECT_THAT(labels(), testing::Contains("#c163,163,163,255#\xbd#c76,150,214,255# 3/7 #c255,255,255,255#[3..]"));
    EXPECT_THAT(labels(), testing::Contains("#c76,150,214,255#[12] 1/7 #c255,255,255,255#[7]"));

    cGroup::KillAllShips(recruit, false, nullptr);
    m_Stage.Advance(0.2);
    m_Map->Refresh30Fps();
    EXPECT_EQ(m_Map->m_SquadListCount, 1);
    EXPECT_THAT(labels(), testing::Not(testing::Contains(testing::HasSubstr("[12]"))));
    m_Driver.Up(KEY_LEFT_BUTTON);
}

// While a point is chosen, a squad near the pointer is the point; away from it the point lies on the plane through
// the selection, the height mode lifts it off that plane, and a left press cancels the choice without an order.
TEST_F(StarMap, ThePointChoiceSnapsToASquadTakesAHeightAndALeftPressCancelsIt)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& other = MakeSeenGroup(m_Stage.Red(), {-600, 600, 0}, 1);
    m_Star.Settle();
    m_Driver.NextFrame();
    m_Map->SelectEntity(&own, false);
    const float plane = own.GetPosition().z;
    c3dPosSelector& selector = c3dPosSelector::Get();
    m_Driver.Press(77);
    ASSERT_TRUE(selector.IsActive());
    TakeSent();

    // Twice: the camera may still settle while the pointer travels.
    m_Driver.Move(ScreenPointOf(*other.GetFirstShip()));
    m_Driver.Move(ScreenPointOf(*other.GetFirstShip()));
    ASSERT_NE(selector.m_SnapTarget, nullptr);
    EXPECT_LT(Distance(tVec3<float>(selector.GetPosition()), other.GetFirstShip()->GetCenterPosition()), 200);

    m_Driver.Move({300, 400});
    EXPECT_EQ(selector.m_SnapTarget, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(selector.GetPosition().z), plane);
    m_Driver.Press(77);
    EXPECT_TRUE(selector.m_HeightMode);
    m_Driver.Move({300, 250});
    EXPECT_GT(std::abs(static_cast<float>(selector.GetPosition().z) - plane), 10) << "lifted off the plane";

    cGuiHelper::Get().ClearSystemMessages();
    m_Driver.Click({300, 250});
    EXPECT_FALSE(selector.IsActive());
    EXPECT_EQ(m_Map->m_MouseMode, cStarmapScreen::MOUSE_PLAIN);
    EXPECT_EQ(TakeSent(), "") << "cancelled, nothing ordered";
    EXPECT_GE(cGuiHelper::Get().GetHistoryText().Find("#iC_STARMAP_59#"), 0) << "and the player reads that it was";
}

// The button of the shown system keeps the selected squads, so that they can be ordered within it; the button of
// another system starts afresh there.
TEST_F(StarMap, TheShownSystemsButtonKeepsTheSelectedSquads)
{
    cSolarSystem* other = &AddSecondSystem();
    other->MarkSeenBy(m_Stage.Red());
    m_Star.m_System->MarkSeenBy(m_Stage.Red());
    cGroup& first = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& second = MakeSeenGroup(m_Stage.Red(), {0, 600, 0}, 1);
    m_Star.Settle();
    m_Driver.Move({400, 300});
    ASSERT_EQ(m_Map->GetListedSolarSystem(0), m_Star.m_System);
    for (const auto& [button, kept] : {std::pair{0, 2}, std::pair{1, 0}})
    {
        m_Map->SwitchToSolarSystem(0);
        m_Map->SelectEntity(&first, false);
        m_Map->SelectEntity(&second, true);

        m_Map->OnSolarSystemButton(button);
        m_Map->OnScreenLeftReleased();

        EXPECT_EQ(m_Map->GetSelectedCount(), kept) << "button " << button + 1;
        EXPECT_EQ(m_Map->m_MouseMode, cStarmapScreen::MOUSE_PLAIN);
    }
}

// Each view of the special camera key stands outside the hull of the squad's lead ship, so that the screen shows the
// ship or what lies before it rather than the inside of its model.
TEST_F(StarMap, EverySpecialCameraViewStandsOutsideTheLeadShipsHull)
{
    cGroup& group = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1, "Cruiser");
    m_Star.Settle();
    const cShip& ship = *group.GetFirstShip();
    ASSERT_GT(ship.GetRadius(), 2) << "a hull larger than the model's unit scale";
    m_Map->SelectEntity(&group, false);
    for (int view = 1; view <= 5; ++view)
    {
        m_Map->OnSpecialCameraMode();
        ASSERT_EQ(m_Map->m_SpecialCameraMode, view);
        m_Map->RefreshSpecialCamera();
        const tVec3<float> eye = m_Star.Camera().GetSceneCamera().m_Eye;
        EXPECT_GT(Distance(eye, ship.GetCenterPosition()), ship.GetRadius()) << "view " << view;
    }
}

// With a coloniser selected, the hint over a planet that it cannot take says why, as the planet's own panel does;
// over one that it can take it gives no reason. The stage's interface has no cursors, so no command names the hint.
TEST_F(StarMap, TheHintOverAPlanetThatASelectedColoniserCannotTakeSaysWhy)
{
    cGroup& coloniser = MakeSeenGroup(m_Stage.Red(), {0, -900, 0}, 1, "Colonizer");
    cPlanet& colony = m_Stage.MakeColony({900, 0, 0});
    cPlanet& barren = m_Stage.MakePlanet({-900, 0, 0}, 200);
    cPlanet& taken = m_Stage.MakeColony({0, 900, 0});
    taken.SetOwner(&m_Stage.Blue());
    // A kind that Red may settle once it has researched "Deep settlement".
    cPlanet& deep = m_Stage.MakePlanet({-900, 900, 0}, 200);
    deep.m_PlanetType = KindCast<cPlanetType>(cFactory::Get().CreateProduct("PlanetType").release());
    deep.m_PlanetType->m_ColonisationInventions.assign(1, "deep");
    auto* deepSettlement = KindCast<cInvention>(cFactory::Get().CreateProduct("Invention").release());
    deepSettlement->SetStringID("deep");
    deepSettlement->m_Name = "Deep settlement";
    deepSettlement->SetOwner(&m_Stage.Red());
    m_Star.Settle();
    m_Driver.Move({400, 300});
    m_Stage.Advance(3);
    m_Map->SelectEntity(&coloniser, false);
    ASSERT_EQ(m_Map->GetSelected(0), &coloniser);
    ASSERT_TRUE(coloniser.m_Colonization);
    ASSERT_EQ(coloniser.GetController().GetDefaultCommand(&colony, {}), cGroupController::COLONISATION);
    struct cCase
    {
        cPlanet* m_Planet;
        const char* m_Shows;
    };
    const cVellocToolTip& tip = m_Driver.Screen("Starmap").FindControl("Background")->GetToolTip();
    for (const cCase& c : {cCase{&colony, ""}, cCase{&barren, "(#iC_ENTITY_21#: #iC_ENTITY_21_KIND#)"},
                           cCase{&deep, "(#iC_ENTITY_21#: #iC_ENTITY_21_RESEARCH# Deep settlement.)"},
                           cCase{&taken, "(#iC_ENTITY_19#)"}})
    {
        const tVec2<int> at = ScreenPointOf(*c.m_Planet);
        m_Driver.Move(at);
        m_Stage.Advance(0.3);
        m_Driver.NextFrame();
        ASSERT_EQ(m_Map->m_HoverEntity, c.m_Planet) << c.m_Shows << " at " << at.x << ", " << at.y;
        if (*c.m_Shows == '\0')
            EXPECT_EQ(tip.GetText(), "Planet");
        else
            EXPECT_TRUE(tip.GetText().Contains(c.m_Shows)) << c.m_Shows << ": " << tip.GetText().c_str();
    }
}

// A squad still being built takes no order; the hint over what the pointer meets says so, and stops saying it once
// the squad is complete.
TEST_F(StarMap, TheHintSaysThatASquadUnderProductionTakesNoOrderYet)
{
    cGroup& squad = MakeSeenGroup(m_Stage.Red(), {0, -900, 0}, 1);
    cGroup& enemy = MakeSeenGroup(m_Stage.Blue(), {900, 0, 0}, 1);
    m_Star.Settle();
    m_Driver.Move({400, 300});
    m_Stage.Advance(3);
    m_Map->SelectEntity(&squad, false);
    ASSERT_EQ(m_Map->GetSelected(0), &squad);
    const cVellocToolTip& tip = m_Driver.Screen("Starmap").FindControl("Background")->GetToolTip();
    for (const bool building : {true, false})
    {
        squad.m_ProductionTarget = building;
        m_Driver.Move(ScreenPointOf(enemy));
        m_Stage.Advance(0.3);
        m_Driver.NextFrame();
        ASSERT_EQ(m_Map->m_HoverEntity, enemy.GetFirstShip());
        EXPECT_EQ(tip.GetText().Contains("(#iC_STARMAP_13#)"), building) << tip.GetText().c_str();
        EXPECT_EQ(squad.GetController().GetDefaultCommand(enemy.GetFirstShip(), {}) == cGroupController::ATTACK,
                  !building);
        m_Driver.Move({400, 300});
        m_Stage.Advance(0.3);
        m_Driver.NextFrame();
    }
}

TEST_F(StarMap, AProductionRedirectIsHeardWhereItIsGiven)
{
    // The machines that carry the order out stay silent; only the screen that sends it plays its sound.
    Testing::cSoundStudio studio;
    constexpr double TONE = 500;
    Testing::WriteTone("redirect.wav", TONE, 0.1);
    Testing::WriteFile("inf/sounds.inf", "[English] { [PROD_REDIRECT] { File = redirect.wav } }");
    cSoundServer& sounds = cSoundServer::Get();
    sounds.LoadSounds();
    sounds.SetSituationQuery([] { return cSoundSituation{.m_HasWorld = true, .m_Language = "ENGLISH"}; });
    const auto heard = [&studio] { return Testing::LevelAt(Testing::Cut(studio.Listen(0.2).m_Left, 0, 0.1), TONE); };

    cPlanet& home = m_Stage.MakePlanet({0, 0, 0}, 200);
    home.SetOwner(&m_Stage.Red());
    cGroup& target = MakeSeenGroup(m_Stage.Red(), {800, 0, 0}, 1);
    const struct
    {
        cSpaceEntity* m_Hover;
        bool m_Heard;
    } cases[] = {{&target, true}, {&home, false}};
    for (const auto& c : cases)
    {
        m_Map->m_Selection.RemoveAll();
        m_Map->m_Selection.Add(&home);
        m_Map->m_HoverEntity = c.m_Hover;
        m_Map->SetMouseMode(cStarmapScreen::MOUSE_PRODUCTION_REDIRECT);
        TakeSent();
        m_Map->IssueCommand();
        EXPECT_EQ(TakeSent(), CStringFormat("message %d;", Network::MESSAGE_PLANET_PRODUCTION_REDIRECT).Str());
        EXPECT_EQ(heard() > Testing::ToneLevel(80) / 2, c.m_Heard) << (c.m_Heard ? "a target" : "back to itself");
    }
}

// The pickers ask for a ring on every refresh while an icon is under the mouse: one request in thirty starts one, the
// first of all included, and a forced one always does while one of the twenty slots is free.
TEST_F(StarMap, RingMarkersAreThrottledHeldInTwentySlotsAndGrowOutInTwoSeconds)
{
    const auto active = [this] {
        return std::ranges::count_if(m_Map->m_Pings, [](const auto& ring) { return ring.m_Active; });
    };
    ASSERT_EQ(active(), 0);
    m_Map->AddRingMarker(1, 2, 3, argb(0x10FF8040), false);
    ASSERT_EQ(active(), 1);
    const cStarmapScreen::cRingMarker& first = m_Map->m_Pings[0];
    EXPECT_EQ(first.m_Pos, (tVec3<float>{1, 2, 3}));
    EXPECT_EQ(first.m_Radius, 30);
    EXPECT_EQ(std::tuple(first.m_Red, first.m_Green, first.m_Blue), std::tuple(255, 128, 64));
    for (int i = 0; i < 29; ++i)
        m_Map->AddRingMarker(0, 0, 0, ArgbWhite, false);
    EXPECT_EQ(active(), 1) << "29 requests after one that passed are dropped";
    m_Map->AddRingMarker(0, 0, 0, ArgbWhite, false);
    EXPECT_EQ(active(), 2);
    for (int i = 0; i < 18; ++i)
        m_Map->AddRingMarker(7, 7, 7, ArgbWhite, true);
    EXPECT_EQ(active(), 20);
    m_Map->AddRingMarker(9, 9, 9, ArgbWhite, true);
    EXPECT_EQ(std::ranges::count_if(m_Map->m_Pings, [](const auto& ring) { return ring.m_Pos.x == 9; }), 0)
        << "a forced request finds no free slot either";

    // Each refresh grows a ring by (sin(phase) + 1) / 2 x 3: from 30 past 120 in 60 refreshes.
    for (auto& ring : m_Map->m_Pings)
        ring.m_Active = false;
    m_Map->AddRingMarker(0, 0, 0, ArgbWhite, true);
    m_Map->UpdatePings();
    EXPECT_FLOAT_EQ(first.m_Radius, 30 + (Sin(0.1f) + 1) / 2 * 3);
    for (int i = 1; i < 59; ++i)
        m_Map->UpdatePings();
    EXPECT_TRUE(first.m_Active) << first.m_Radius;
    m_Map->UpdatePings();
    EXPECT_FALSE(first.m_Active) << first.m_Radius;
}

namespace
{
/// The star map with the message box over it.
class StarMapUnderABox : public StarMap
{
protected:
    StarMapUnderABox() : StarMap(std::string(SCREENS) + MessageBoxScreen())
    {
        cVellocDriver::Screen("Message").Deactivate();
        m_Driver.NextFrame();
    }
};
} // namespace

TEST_F(StarMapUnderABox, TheClickThatClosesTheBoxLeavesTheSelectionAlone)
{
    cGroup& own = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 2);
    for (const int kind : {cMessageScreen::KIND_OK, cMessageScreen::KIND_YES_NO})
        for (const char* button : {"Button1", "Button2"})
        {
            if (kind == cMessageScreen::KIND_OK && CString(button) == "Button2")
                continue;
            BoxSelect(own);
            ASSERT_EQ(m_Map->GetSelectedCount(), 1) << kind << " " << button;
            cMessageScreen::Get().Show("Really?", kind);
            m_Driver.NextFrame();
            m_Driver.Click(button);
            m_Driver.NextFrame(2);
            EXPECT_FALSE(cMessageScreen::Get().IsOpen()) << kind << " " << button;
            EXPECT_EQ(m_Map->GetSelectedCount(), 1) << kind << " " << button;
        }
    // Once the box is gone, a click on the empty map still clears the selection.
    m_Driver.Click(tVec2<int>{50, 550});
    EXPECT_EQ(m_Map->GetSelectedCount(), 0);
}

TEST_F(StarMap, TheZoomKeysMoveTheCameraInTheOverviewAndWhileFollowing)
{
    cCameraEntity& camera = *m_Stage.GetWorld().GetActiveSolarSystem()->GetCameraEntity();
    cGroup& group = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    for (const bool overview : {false, true})
    {
        SCOPED_TRACE(overview ? "overview" : "following");
        if (overview)
            m_Map->ToggleZoomOutMode(false);
        else
            m_Map->SetFollowedEntity(&group);
        m_Stage.Advance(5);
        for (const int step : {-1, 1})
        {
            const float before = camera.m_Distance;
            for (int frame = 0; frame < 20; ++frame)
            {
                m_Map->OnCameraZoom(step);
                m_Stage.Advance(0.05);
            }
            if (step < 0)
                EXPECT_GT(camera.m_Distance, before * 1.05f);
            else
                EXPECT_LT(camera.m_Distance, before / 1.05f);
        }
    }
}

namespace
{
/// The star map with the effect editor's screen over it: a list panel at its left and the map free beside it.
class StarMapUnderTheEffectEditor : public StarMap
{
protected:
    StarMapUnderTheEffectEditor()
        : StarMap(std::string(SCREENS) + R"(
    [EffectEditor]
    {
        [SESListBox] { type = "ListBox" TwoDArea = 0, 0, 200, 330 }
    })")
    {
    }
};
} // namespace

// The editor lies over the whole map while it is open: the player's selected planet under the pointer, beside the
// editor's panel, gives neither the redirection's cursor and hint nor an order, and a click on empty space keeps the
// selection. Closed again, the map hints and orders as before.
TEST_F(StarMapUnderTheEffectEditor, TheMapBeneathGivesNoHintAndTakesNoClick)
{
    const tVec2<int> onHome{500, 300};
    cPlanet& home = MakePlanetUnder(onHome);
    home.SetOwner(&m_Stage.Red());
    cGroup& group = MakeSeenGroup(m_Stage.Red(), {0, 0, 0}, 1);
    m_Stage.Advance(0.5);
    const cVellocToolTip& tip = m_Driver.Screen("Starmap").FindControl("Background")->GetToolTip();

    for (const bool editorOpen : {false, true})
    {
        SCOPED_TRACE(editorOpen ? "editor open" : "editor closed");
        if (editorOpen)
            m_Driver.Screen("EffectEditor").Activate();
        else
            m_Driver.Screen("EffectEditor").Deactivate();
        m_Map->SelectEntity(&home, false);
        m_Driver.Move(onHome);
        m_Stage.Advance(0.6);
        m_Map->Draw();
        EXPECT_EQ(m_Map->m_HoverEntity, editorOpen ? nullptr : &home);
        EXPECT_EQ(tip.GetText().IsEmpty(), editorOpen) << tip.GetText().c_str();
        EXPECT_EQ(m_Map->m_MouseMode,
                  editorOpen ? cStarmapScreen::MOUSE_PLAIN : cStarmapScreen::MOUSE_PRODUCTION_REDIRECT);
        TakeSent();
        m_Driver.Click(onHome, KEY_RIGHT_BUTTON);
        EXPECT_EQ(TakeSent().empty(), editorOpen);

        m_Map->SelectEntity(&group, false);
        m_Driver.Click(tVec2<int>{700, 550});
        EXPECT_EQ(m_Map->GetSelectedCount(), editorOpen ? 1 : 0) << "a click on empty space";
    }
}

namespace
{
/// The star map with the solar-system editor's screen over it: its map in the middle and a panel at its right.
class StarMapUnderTheSolarSystemEditor : public StarMap
{
protected:
    StarMapUnderTheSolarSystemEditor()
        : StarMap(std::string(SCREENS) + R"(
    [Editor]
    {
        [Background] { type = "Button" TwoDArea = 200, 0, 370, 580 }
        [InfoBoxBack] { type = "Image" Area = 600, 0, 200, 590 }
    })")
    {
    }
};
} // namespace

// The editor leaves the map free only within its own background: a planet behind its panel is neither pointed at,
// named in a tip nor picked by a click there, while one under its map is, as before.
TEST_F(StarMapUnderTheSolarSystemEditor, ItsPanelHoldsThePointerAndItsMapLetsItThrough)
{
    m_Driver.Screen("Editor").Activate();
    const tVec2<int> onPanel{700, 300};
    const tVec2<int> onMap{380, 300};
    MakePlanetUnder(onPanel);
    cPlanet& mapped = MakePlanetUnder(onMap);
    m_Stage.Advance(0.5);
    const cVellocToolTip& tip = m_Driver.Screen("Starmap").FindControl("Background")->GetToolTip();

    for (const auto& [point, hovered] : {std::pair{onPanel, static_cast<cPlanet*>(nullptr)}, std::pair{onMap, &mapped}})
    {
        SCOPED_TRACE(point.x);
        m_Driver.Move(point);
        m_Stage.Advance(0.6);
        m_Map->Draw();
        EXPECT_EQ(m_Map->m_HoverEntity, hovered);
        EXPECT_EQ(tip.GetText().IsEmpty(), hovered == nullptr) << tip.GetText().c_str();
    }
    m_Driver.Click(onPanel);
    EXPECT_EQ(m_Map->GetSelectedCount(), 0);
}
