#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptGameCamera.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace
{
/// Red's group "wing" and Blue's "raiders" in the solar system "Vasal", which the computer player's lists hold;
/// Red is the player's empire, Blue a computer empire.
class ScriptUnitCommands : public testing::Test
{
protected:
    ScriptUnitCommands()
    {
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetStringID("Vasal");
        system->m_SolarSystemID = 0;
        m_Stage.GetWorld().m_SolarSystems.push_back(system);
        m_Stage.GetWorld().m_ActiveCamera = system->GetCameraEntity();
        m_Wing = &MakeGroup(m_Stage.Red(), "wing", {0, 0, 0}, 3);
        m_Raiders = &MakeGroup(m_Stage.Blue(), "raiders", {2000, 0, 0}, 2);
        cAIManager::Get().Rebuild();
    }

    cGroup& MakeGroup(cEmpire& owner, const char* name, const tVec3<float>& position, int ships)
    {
        cGroup& group = m_Stage.MakeGroup(owner, position, ships);
        group.SetStringID(name);
        return group;
    }

    cAIFleet& PutInFleet(cGroup& group)
    {
        m_Fleets.emplace_back(new cAIFleet);
        m_Fleets.back()->AddGroup(group.GetAI());
        return *m_Fleets.back();
    }

    static bool Holds(const cAIFleet& fleet, const cGroup& group)
    {
        return std::ranges::find(fleet.m_AIGroupsArray, group.GetAI()) != fleet.m_AIGroupsArray.end();
    }

    Testing::cGroupStage m_Stage;
    Testing::cScriptCommandStage m_Script{m_Stage.GetWorld()};
    cGroup* m_Wing = nullptr;
    cGroup* m_Raiders = nullptr;
    std::vector<tProductPtr<cAIFleet>> m_Fleets;
};

TEST_F(ScriptUnitCommands, AGroupHandedOverLeavesItsComputerFleetByItsOwnerChangeOrByTheFunctionForm)
{
    struct cCase
    {
        const char* m_Call;
        bool m_StaysInFleet;
    };
    // To the player: the owner change takes it out. Kept by its computer empire: the statement leaves it alone, the
    // function form takes it out all the same.
    const cCase cases[] = {{"SETENTITYOWNER('raiders', 'Red')", false},
                           {"SETENTITYOWNER('raiders', 'Blue')", false},
                           {"statement Blue", true}};
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.m_Call);
        m_Raiders->SetOwner(&m_Stage.Blue());
        cAIFleet& fleet = PutInFleet(*m_Raiders);
        if (std::string(c.m_Call) == "statement Blue")
            m_Script.Statement("SETENTITYOWNER", {"entityid", "'raiders'", "empireid", "'blue'"});
        else
            m_Script.Call(c.m_Call);
        EXPECT_EQ(Holds(fleet, *m_Raiders), c.m_StaysInFleet);
        EXPECT_EQ(m_Raiders->GetAI()->m_Fleet != nullptr, c.m_StaysInFleet);
        if (!c.m_StaysInFleet)
        {
            EXPECT_EQ(m_Raiders->GetAI()->m_GuardedPos, m_Raiders->GetPosition());
            EXPECT_FALSE(m_Raiders->GetAI()->m_Scout);
        }
        if (!fleet.m_AIGroupsArray.empty())
            fleet.RemoveGroup(m_Raiders->GetAI());
    }
}

TEST_F(ScriptUnitCommands, SpeedsFollowTheFormAndTheMinusOneThatRestores)
{
    const float typeSpeed = m_Wing->GetFirstShip()->GetMaxSpeed();
    struct cCase
    {
        const char* m_Command;
        std::vector<const char*> m_Pairs; ///< Empty: the function form below.
        float m_Expected;
    };
    const cCase cases[] = {
        {"SETENTITYMAXSPEED", {"entityid", "'wing'"}, 100},
        {"SETENTITYMAXSPEED", {"entityid", "'wing'", "speed", "0", "speed", "40"}, 40},
        {"SETENTITYMAXSPEED", {"entityid", "'WING'", "speed", "-1"}, typeSpeed},
        {"MOVEENTITY", {}, 100},
        {"MOVEENTITY", {"entityid", "'wing'", "position", "[10, 0, 0]", "speed", "-1"}, typeSpeed},
    };
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.m_Command);
        if (c.m_Pairs.empty())
            m_Script.Call("MOVEENTITY('wing', [100, 0, 0])");
        else
        {
            cScriptParameters parameters;
            for (std::string text : c.m_Pairs)
            {
                std::ranges::replace(text, '\'', '"');
                parameters.Add(CString(text));
            }
            m_Script.Command(c.m_Command).Execute(parameters);
        }
        for (const cShip* ship : m_Wing->GetMembers())
            EXPECT_EQ(ship->GetMaxSpeed(), c.m_Expected);
    }
    EXPECT_FALSE(m_Wing->GetAI()->m_Fleet);
    EXPECT_FALSE(m_Wing->m_New4AI);
}

TEST_F(ScriptUnitCommands, PlacedSentAndStoppedGroupsAreTakenFromTheComputerAndGuardWhereTheyGo)
{
    // Placed at once: the formation keeps its shape, the ships stand, and the record guards the new place.
    m_Raiders->m_New4AI = true;
    cAIFleet& fleet = PutInFleet(*m_Raiders);
    std::vector<tVec3<float>> offsets;
    for (const cShip* ship : m_Raiders->GetMembers())
        offsets.push_back(ship->GetPosition() - m_Raiders->GetPosition());
    m_Script.Statement("MOVEENTITYINSTANT", {"entityid", "'raiders'", "position", "[500, 0, 0]"});
    EXPECT_EQ(m_Raiders->GetPosition(), (tVec3<float>{500, 0, 0}));
    for (size_t i = 0; i < offsets.size(); ++i)
    {
        EXPECT_EQ(m_Raiders->GetShip(i)->GetPosition(), tVec3<float>(500, 0, 0) + offsets[i]);
        EXPECT_EQ(m_Raiders->GetShip(i)->m_Speed, 0);
    }
    EXPECT_FALSE(Holds(fleet, *m_Raiders));
    EXPECT_FALSE(m_Raiders->m_New4AI);
    EXPECT_EQ(m_Raiders->GetAI()->m_Mode, 1);
    EXPECT_EQ(m_Raiders->GetAI()->m_GuardedPos, (tVec3<float>{500, 0, 0}));

    // Sent beside another object, where it is now (clear of its ships); a target that does not exist sends nobody.
    m_Script.Call("MOVEENTITYRELATIVE('wing', 'nobody', [0, 1000, 0])");
    EXPECT_EQ(m_Wing->GetController().m_CommandMode, cGroupController::STOP);
    m_Wing->SetMaxSpeedNoAcceleration(10);
    m_Script.Call("MOVEENTITYRELATIVE('wing', 'raiders', [0, 1000, 0])");
    EXPECT_EQ(m_Wing->GetController().m_CommandMode, cGroupController::MOVE);
    EXPECT_EQ(m_Wing->GetController().m_TargetPos, (tVec3<float>{500, 1000, 0}));
    EXPECT_EQ(m_Wing->GetAI()->m_GuardedPos, (tVec3<float>{500, 1000, 0}));
    EXPECT_NE(m_Wing->GetFirstShip()->GetMaxSpeed(), 10) << "the ships' own speed again";

    // Stopped where it is, at its ships' own speed.
    m_Script.Call("MOVEENTITY('wing', [5000, 0, 0])");
    m_Script.Statement("STOPENTITY", {"entityid", "'wing'"});
    EXPECT_EQ(m_Wing->GetController().m_CommandMode, cGroupController::STOP);
    EXPECT_NE(m_Wing->GetFirstShip()->GetMaxSpeed(), 100);
    EXPECT_FALSE(m_Wing->m_New4AI);
}

TEST_F(ScriptUnitCommands, AFrozenWorldOutsideTheSphereCannotBeAttackedUntilItThaws)
{
    m_Script.Statement("SETWORLDOFF", {"systemid", "'vasal'", "position", "[0, 0, 0]", "distance", "1000"});
    m_Script.Call("SETWORLDOFF('Vasal', [0, 0, 0], 10)");
    EXPECT_TRUE(m_Raiders->m_Freezed);
    EXPECT_FALSE(m_Raiders->IsAttackable());
    EXPECT_TRUE(m_Raiders->GetFirstShip()->m_Stranded);
    EXPECT_TRUE(m_Wing->m_Freezed) << "frozen by the second, smaller sphere";

    m_Script.Statement("SETWORLDON", {});
    EXPECT_FALSE(m_Raiders->m_Freezed);
    EXPECT_FALSE(m_Wing->m_Freezed);
    EXPECT_FALSE(m_Raiders->GetFirstShip()->m_Stranded);
    EXPECT_TRUE(m_Raiders->IsAttackable());
}

TEST_F(ScriptUnitCommands, HiddenAndStrandedGroupsStopAndComeBack)
{
    m_Script.Call("MOVEENTITY('wing', [5000, 0, 0])");
    m_Script.Statement("SETHIDDENON", {"entityid", "'wing'"});
    m_Script.Call("STRANDEDENTITYON('wing')");
    EXPECT_TRUE(m_Wing->m_Hidden);
    EXPECT_FALSE(m_Wing->IsAlive());
    EXPECT_EQ(m_Wing->GetController().m_CommandMode, cGroupController::STOP);
    EXPECT_EQ(m_Wing->GetAI()->m_GuardedPos, m_Wing->GetPosition()) << "an ordered stop guards where it stands";
    for (const cShip* ship : m_Wing->GetMembers())
        EXPECT_TRUE(ship->m_Stranded && ship->m_Hidden);

    m_Script.Call("SETHIDDENOFF('wing')");
    m_Script.Statement("STRANDEDENTITYOFF", {"entityid", "'wing'"});
    EXPECT_TRUE(m_Wing->IsAlive());
    for (const cShip* ship : m_Wing->GetMembers())
        EXPECT_FALSE(ship->m_Stranded || ship->m_Hidden);
}

TEST_F(ScriptUnitCommands, WeaponsOfTheFirstShipGoUnlessTheirPodTypeIsSpared)
{
    cGroup& gunships = m_Stage.MakeGroup(m_Stage.Blue(), {0, 3000, 0}, 2, "Gunship");
    gunships.SetStringID("gunships");
    cShip& first = *gunships.GetFirstShip();
    std::vector<cWeaponPod*> weapons;
    for (const auto& pod : first.GetPods())
        if (auto* weapon = KindCast<cWeaponPod>(pod.get()))
            weapons.push_back(weapon);
    ASSERT_FALSE(weapons.empty());
    cLogCapture trace(ScriptRunLog);
    m_Script.Statement("SETSKYTESSOREFFEKT", {"entityid", "'gunships'", "weaponid", "''"});
    for (const cWeaponPod* weapon : weapons)
        EXPECT_FALSE(weapon->m_Enable);
    EXPECT_EQ(
        std::ranges::count_if(trace.GetLines(), [](const std::string& line) { return line.starts_with("Disable"); }),
        static_cast<long>(weapons.size()));
    for (const auto& pod : gunships.GetShip(1)->GetPods())
        if (const auto* weapon = KindCast<cWeaponPod>(pod.get()))
        {
            EXPECT_TRUE(weapon->m_Enable) << "the other ships keep theirs";
        }
}

TEST(ScriptHeading, AnglesAreDefinedForEveryHeadingThatIsNotVertical)
{
    struct cCase
    {
        tVec3<float> m_Heading;
        float m_Climb;
        float m_Bearing;
        bool m_Down;
        bool m_TowardsMinusY;
    };
    const float climb30 = std::sqrt(3.0F) / 2;
    const cCase cases[] = {
        {{1, 0, 0}, 0, 0, false, false},
        {{-1, 0, 0}, 0, 180, false, false},
        {{0, 1, 0}, 0, 90, false, false},
        {{0, -1, 0}, 0, 90, false, true},
        {{climb30, 0, 0.5F}, 30, 0, false, false},
        {{climb30, 0, -0.5F}, 30, 0, true, false},
        // Lengths that round the cosine to just above 1.
        {{1.0000001F, 0.0001F, 0}, 0, 0, false, false},
        {{0.6F, 0.8F, 1e-7F}, 0, 53.130104F, false, false},
    };
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Heading.x << ", " << c.m_Heading.y << ", " << c.m_Heading.z);
        const std::optional<cHeadingAngles> angles = GetHeadingAngles(c.m_Heading);
        ASSERT_TRUE(angles);
        EXPECT_FALSE(std::isnan(angles->m_Climb) || std::isnan(angles->m_Bearing));
        EXPECT_NEAR(angles->m_Climb, c.m_Climb, 1e-3);
        EXPECT_NEAR(angles->m_Bearing, c.m_Bearing, 1e-2);
        EXPECT_EQ(angles->m_Down, c.m_Down);
        EXPECT_EQ(angles->m_TowardsMinusY, c.m_TowardsMinusY);
        // The same heading gives the same bits every time.
        EXPECT_EQ(GetHeadingAngles(c.m_Heading)->m_Bearing, angles->m_Bearing);
    }
    EXPECT_FALSE(GetHeadingAngles({0, 0, 1}));
    EXPECT_FALSE(GetHeadingAngles({0, 0, -3}));
}

TEST_F(ScriptUnitCommands, AGroupWithoutShipsCountsAsMissingForTheHeadingCommands)
{
    cGroup& empty = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    empty.SetStringID("husk");
    empty.RemoveShip(empty.GetFirstShip());
    ASSERT_EQ(empty.GetShipCount(), 0);
    cCameraEntity* camera = m_Stage.GetWorld().GetActiveCamera();
    ASSERT_TRUE(camera);
    const float rotation = camera->m_RotateTarget;
    m_Script.Call("TCAMSETROTENTITY('husk', 45, 50, FALSE)");
    EXPECT_EQ(camera->m_RotateTarget, rotation);
    m_Script.Call("TCAMSETPITCHENTITY('husk', 30, 50, FALSE)");
    EXPECT_EQ(camera->m_PitchTarget, 30);
}
} // namespace

namespace
{
TEST_F(ScriptUnitCommands, LandingTransportAndMiningOrderOnlyGroupsAndTakeThemFromTheComputer)
{
    cPlanet& planet = m_Stage.MakeColony({0, 4000, 0});
    planet.SetStringID("haven");
    cGroup& ferry = m_Stage.MakeGroup(m_Stage.Blue(), {0, 3000, 0}, 1, "Transport");
    ferry.SetStringID("ferry");
    cGroup& miner = m_Stage.MakeGroup(m_Stage.Blue(), {1000, 0, 0}, 1, "MiningBase");
    miner.SetStringID("miner");
    m_Stage.MakeAsteroid({1500, 0, 0}).SetStringID("ore");
    cAIFleet& fleet = PutInFleet(miner);

    // Haven is not Blue's: the ferry is taken over, its speeds restored, and gets no order.
    m_Script.Statement("POPTRANSPORT", {"entityid", "'ferry'", "planetid", "'haven'"});
    EXPECT_NE(ferry.GetController().m_CommandMode, cGroupController::POPULATION_TRANSPORT);
    EXPECT_EQ(ferry.GetAI()->m_Mode, 0);
    m_Script.Call("MINEASTEROID('miner', 'ore')");
    EXPECT_EQ(miner.GetController().m_CommandMode, cGroupController::MINING_STATION_DEPLOY);
    EXPECT_FALSE(Holds(fleet, miner));
    m_Script.Call("MINEASTEROID('miner', 'nothing')");
    EXPECT_EQ(miner.GetController().m_CommandMode, cGroupController::MINING_STATION_DEPLOY);

    // Only the first ship lands, on any planet.
    cShip* first = m_Wing->GetFirstShip();
    cShip* second = m_Wing->GetShip(1);
    m_Script.Statement("SETLANDING", {"entityid", "'wing'", "planetid", "'haven'"});
    EXPECT_TRUE(first->m_SelfDestroyAndLanding);
    EXPECT_FALSE(second->m_SelfDestroyAndLanding);
    m_Script.Call("SETLANDING('raiders', 'nowhere')");
    EXPECT_FALSE(m_Raiders->GetFirstShip()->m_SelfDestroyAndLanding);

    m_Script.Call("SETPATHFINDINGOFF('raiders')");
    EXPECT_FALSE(m_Raiders->m_PathFinding);
    m_Script.Statement("SETPATHFINDINGON", {"entityid", "'raiders'"});
    EXPECT_TRUE(m_Raiders->m_PathFinding);
}
} // namespace
