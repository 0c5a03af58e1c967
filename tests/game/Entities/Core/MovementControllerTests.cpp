#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/GameLogic/Game.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/game/Entities/Support/EntityStage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Testing;

namespace
{
/// Counts the end-of-move events of an entity.
class cMoveListener : public cRoot
{
public:
    void OnMoveEnded() { ++m_Count; }

    int m_Count = 0;
};

class MovementController : public testing::Test
{
protected:
    MovementController()
    {
        cEntityStage::WriteType("Scout", "ClassID = 41\n" + MOBILE_KEYS);
        cGameParameters& parameters = cGameParameters::Get();
        parameters.Drift_Frontier = 20;
        parameters.Drift_Speed_Multiplier = 0.5f;
        parameters.Drift_Speed_Max = 30;
        parameters.Drift_Speed_Min = 4;
        parameters.Target_Tavolsag_Szorzo = 1;
        parameters.Target_Tavolsag_Max = 400;
        parameters.Target_Tavolsag_Min = 50;
        parameters.Target_Tavolsag_MinMin = 5;
        parameters.SpeedSlowDownMultiplier = 2;
        m_Entity = m_Stage.CreateMobile("Scout");
        m_Entity->GetEvents().Add(cEvent::Make<&cMoveListener::OnMoveEnded>(ENTITY_EVENT_MOVE_ENDED, &m_Listener));
        m_Entity->StartScenario();
        // The first refresh also runs what fell due at the start; from here on every call is one step.
        Call();
    }

    /// One call of the controller: channel 37 runs 20 times a second.
    void Call() { m_Stage.Step(std::chrono::milliseconds(50)); }

    cEntityStage m_Stage;
    cMoveListener m_Listener;
    tProductPtr<cTestMobile> m_Entity;
};

TEST_F(MovementController, FliesToItsTargetAndFiresTheEndOfMoveOnce)
{
    m_Entity->SetTargetPosition({300, 0, 0});
    m_Stage.Advance(20, std::chrono::milliseconds(50));

    EXPECT_EQ(m_Entity->m_MoveMode, cMobileEntity::MOVE_MODE_IDLE);
    EXPECT_EQ(m_Listener.m_Count, 1);
    EXPECT_LT(Distance(m_Entity->GetPosition(), {300, 0, 0}), 5.0f);
    EXPECT_EQ(m_Entity->m_Speed, 0.0f) << "it brakes to a stop once idle";
}

TEST_F(MovementController, AnOrderOntoItsOwnPlaceEndsAtTheNextCallWithOneEvent)
{
    m_Entity->SetTargetPosition(m_Entity->GetPosition());
    Call();
    Call();

    EXPECT_EQ(m_Entity->m_MoveMode, cMobileEntity::MOVE_MODE_IDLE);
    EXPECT_EQ(m_Listener.m_Count, 1);
}

TEST_F(MovementController, DoesNothingUnderProductionAndStopsWhenStranded)
{
    m_Entity->SetTargetPosition({300, 0, 0});
    m_Entity->m_UnderProduction = true;
    m_Stage.Advance(1, std::chrono::milliseconds(50));
    EXPECT_EQ(m_Entity->GetPosition(), tVec3<float>(0, 0, 0));
    EXPECT_EQ(m_Entity->m_Speed, 0.0f);

    m_Entity->m_UnderProduction = false;
    m_Stage.Advance(1, std::chrono::milliseconds(50));
    ASSERT_GT(m_Entity->m_Speed, 0.0f);

    m_Entity->SetStranded(true);
    const tVec3<float> stranded = m_Entity->GetPosition();
    Call();
    EXPECT_EQ(m_Entity->m_Speed, 0.0f);
    EXPECT_EQ(m_Entity->m_TargetSpeed, 0.0f);
    EXPECT_EQ(m_Entity->GetPosition(), stranded);
}

/// One call towards a target far ahead, in a group whose inputs the case sets.
struct cSpeedCase
{
    const char* m_Name;
    float m_MaxSpeed;
    std::function<void(cMovementInputs&)> m_Group;
    float m_WantedTargetSpeed;
    float m_SpeedMultiplier;
};

TEST_F(MovementController, TargetSpeedFollowsTheGroupsModifiers)
{
    const auto inGroup = [](cMovementInputs& inputs) {
        inputs.m_IsShip = true;
        inputs.m_InGroup = true;
    };
    const cSpeedCase cases[] = {
        {"alone", 100, [](cMovementInputs&) {}, 100, 1},
        {"boost and speed", 100,
         [&](cMovementInputs& i) { inGroup(i), i.m_SpeedBoostMultiplier = 2, i.m_ShipSpeed = 50; }, 300, 3},
        {"factor floored at 0.1", 100, [&](cMovementInputs& i) { inGroup(i), i.m_ShipSpeed = -95; }, 10, 0.1f},
        {"drives at half", 100, [&](cMovementInputs& i) { inGroup(i), i.m_DrivePercent = 50; }, 50, 1},
        {"absolute bonus over 10", 7.5f, [&](cMovementInputs& i) { inGroup(i), i.m_ShipSpeedAbsolute = 3; }, 10.5f, 1},
        {"absolute bonus ignored at 9", 6, [&](cMovementInputs& i) { inGroup(i), i.m_ShipSpeedAbsolute = 3; }, 6, 1},
    };
    for (const cSpeedCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_Entity->m_Inputs = {};
        c.m_Group(m_Entity->m_Inputs);
        m_Entity->m_MaxSpeed = c.m_MaxSpeed;
        m_Entity->SetTargetPosition({100000, 0, 0});
        Call();
        EXPECT_FLOAT_EQ(m_Entity->m_WantedTargetSpeed, c.m_WantedTargetSpeed);
        EXPECT_EQ(m_Entity->m_SpeedMultiplier, c.m_SpeedMultiplier);
    }
}

TEST_F(MovementController, InFormationItCatchesUpFarAwayAndSlowsNearItsSteeringPoint)
{
    // The steering point lies ahead of the formation place, by the offset from that place to the target.
    m_Entity->SetTargetAndFormationPosition({1000, 0, 0}, {600, 0, 0});
    Call();
    EXPECT_FLOAT_EQ(m_Entity->m_WantedTargetSpeed, 120) << "more than 300 from the steering point";

    m_Entity->SetPosition({0, 0, 0});
    // An offset below the smallest minimum is used unscaled.
    m_Entity->SetTargetAndFormationPosition({4, 0, 0}, {0, 0, 0});
    Call();
    EXPECT_FLOAT_EQ(m_Entity->m_TargetSpeed, m_Entity->m_WantedTargetSpeed * 0.25f) << "within 8 of it";
}

TEST_F(MovementController, AnIdleEntityDriftsBackToItsFormationPlace)
{
    m_Entity->SetTargetAndFormationPosition({100, 0, 0}, {100, 0, 0});
    m_Entity->ClearTargetPosition();
    m_Entity->m_FormationPosValid = true;
    Call();
    // Half the distance would be 50 a second, beyond the maximum of 30.
    EXPECT_NEAR(m_Entity->GetPosition().x, 30 * 0.05f, 0.1f);
    EXPECT_TRUE(m_Entity->m_FormationPosValid);

    m_Entity->SetPosition({90, 0, 0});
    Call();
    EXPECT_FALSE(m_Entity->m_FormationPosValid) << "settled within the frontier";
}

TEST_F(MovementController, WithoutAccelerationTheSpeedJumps)
{
    m_Entity->SetMaxSpeed(40);
    m_Entity->SetTargetPosition({100000, 0, 0});
    Call();
    EXPECT_EQ(m_Entity->m_Speed, 40.0f);

    m_Entity->ClearTargetPosition();
    Call();
    EXPECT_LT(m_Entity->m_Speed, 40.0f) << "an idle entity brakes by the rule of the normal mode";
}

TEST_F(MovementController, AnIdleEntityTurnsToItsWantedDirectionAndClearsTheFlag)
{
    m_Entity->m_TargetDirection = {0, 1, 0};
    m_Entity->m_SetDirectionNeeded = true;
    // The interpolation takes a share of the remaining angle that shrinks with it, so the last degrees are slow.
    m_Stage.Advance(40, std::chrono::milliseconds(50));

    const tVec3<float> facing = m_Entity->GetModel()->GetWorldMatrix().Row(0);
    EXPECT_FALSE(m_Entity->m_SetDirectionNeeded);
    EXPECT_NEAR(facing.y, 1, 0.01f);
}

TEST_F(MovementController, ARolledEntityThatTurnsToAFixedDirectionLevelsOutOnTheWay)
{
    m_Entity->m_TargetDirection = {0, 1, 0};
    m_Entity->m_SetDirectionNeeded = true;
    m_Entity->m_Roll = 0.5f;
    // The wanted direction stays the same from call to call while the roll dies away.
    m_Stage.Advance(40, std::chrono::milliseconds(50));

    EXPECT_EQ(m_Entity->m_Roll, 0.0f);
    const mat4x4& world = m_Entity->GetModel()->GetWorldMatrix();
    EXPECT_NEAR(world.Row(0).y, 1, 0.01f);
    EXPECT_NEAR(world.Row(2).z, 1, 0.01f) << "it keeps a roll that it no longer has";
}

/// An idle entity that stands in the situation a case sets up; the check reads what one call did.
struct cStandingCase
{
    const char* m_Name;
    std::function<void(cTestMobile&)> m_Setup;
    std::function<void(const cTestMobile&, const quat& before)> m_Check;
};

TEST_F(MovementController, AStandingEntityTakesItsGroupsFactorsTurnsAndStopsRollingAndMoving)
{
    const auto inGroupFacing = [](const tVec3<float>& point) {
        return [point](cTestMobile& entity) {
            entity.m_Inputs.m_IsShip = true;
            entity.m_Inputs.m_InGroup = true;
            entity.m_Inputs.m_SpeedBoostMultiplier = 2;
            entity.m_Inputs.m_ShipSpeed = 50;
            entity.m_Inputs.m_HasAutoAttackTarget = true;
            entity.m_Inputs.m_AutoAttackPoint = point;
        };
    };
    const cStandingCase cases[] = {
        {"faces its target", inGroupFacing({500, 0, 0}),
         [](const cTestMobile& entity, const quat& before) {
             EXPECT_EQ(entity.GetRotation(), before);
             EXPECT_EQ(entity.m_SpeedMultiplier, 3.0f);
         }},
        {"target aside", inGroupFacing({0, 500, 0}),
         [](const cTestMobile& entity, const quat&) {
             EXPECT_GT(entity.GetModel()->GetWorldMatrix().Row(0).y, 0.0f);
             EXPECT_EQ(entity.m_SpeedMultiplier, 3.0f);
         }},
        {"still rolled", [](cTestMobile& entity) { entity.m_Roll = 0.5f; },
         [](const cTestMobile& entity, const quat&) {
             EXPECT_LT(entity.m_Roll, 0.5f);
             EXPECT_GE(entity.m_Roll, 0.0f);
         }},
        {"still coasting", [](cTestMobile& entity) { entity.m_Speed = 10; },
         [](const cTestMobile& entity, const quat&) {
             EXPECT_LT(entity.m_Speed, 10.0f);
             EXPECT_GT(entity.GetPosition().x, 0.0f);
         }},
    };
    for (const cStandingCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        tProductPtr<cTestMobile> entity = m_Stage.CreateMobile("Scout");
        entity->StartScenario();
        Call();
        c.m_Setup(*entity);
        const quat before = entity->GetRotation();
        Call();
        c.m_Check(*entity, before);
        EXPECT_EQ(entity->m_RollTarget, 0.0f);
        EXPECT_EQ(entity->m_TargetSpeed, 0.0f);
        EXPECT_EQ(entity->m_WantedTargetSpeed, 0.0f);
    }
}

/// A change to what a standing entity that faces its target was made from; the check reads the next call.
struct cStandingChange
{
    const char* m_Name;
    std::function<void(cTestMobile&)> m_Change;
    std::function<void(const cTestMobile&, const quat& before)> m_Check;
};

TEST_F(MovementController, AStandingEntityThatFacesItsTargetStillAnswersEachChangeOfWhatItStandsBy)
{
    const auto turned = [](const cTestMobile& entity, const quat& before) { EXPECT_NE(entity.GetRotation(), before); };
    const cStandingChange changes[] = {
        {"target moves aside",
         [](cTestMobile& entity) {
             entity.m_Inputs.m_AutoAttackPoint = {0, 500, 0};
         },
         turned},
        {"moved aside",
         [](cTestMobile& entity) {
             entity.SetPosition({0, -500, 0});
         },
         turned},
        {"turned away", [](cTestMobile& entity) { entity.SetRotation(QuatFromAxAng(Vec3UnitZ, 1)); },
         [](const cTestMobile& entity, const quat&) { EXPECT_NE(entity.GetRotation(), QuatFromAxAng(Vec3UnitZ, 1)); }},
        {"group speeds up", [](cTestMobile& entity) { entity.m_Inputs.m_ShipSpeed = 100; },
         [](const cTestMobile& entity, const quat&) { EXPECT_EQ(entity.m_SpeedMultiplier, 4.0f); }},
    };
    for (const cStandingChange& c : changes)
    {
        SCOPED_TRACE(c.m_Name);
        tProductPtr<cTestMobile> entity = m_Stage.CreateMobile("Scout");
        entity->m_Inputs.m_IsShip = true;
        entity->m_Inputs.m_InGroup = true;
        entity->m_Inputs.m_SpeedBoostMultiplier = 2;
        entity->m_Inputs.m_HasAutoAttackTarget = true;
        entity->m_Inputs.m_AutoAttackPoint = {500, 0, 0};
        entity->StartScenario();
        Call();
        Call();
        ASSERT_EQ(entity->m_SpeedMultiplier, 2.0f);
        c.m_Change(*entity);
        const quat before = entity->GetRotation();
        Call();
        c.m_Check(*entity, before);
    }
}

TEST_F(MovementController, AnEntityLivesUnlessItDiesHidesOrLands)
{
    const std::pair<const char*, std::function<void(cTestMobile&)>> cases[] = {
        {"dying", [](cTestMobile& entity) { entity.m_Status = cSpaceEntity::STATUS_DYING; }},
        {"hidden", [](cTestMobile& entity) { entity.m_Hidden = true; }},
        {"landing", [](cTestMobile& entity) { entity.m_SelfDestroyAndLanding = true; }},
    };
    EXPECT_TRUE(m_Entity->IsAlive());
    for (const auto& [name, change] : cases)
    {
        SCOPED_TRACE(name);
        tProductPtr<cTestMobile> entity = m_Stage.CreateMobile("Scout");
        ASSERT_TRUE(entity->IsAlive());
        change(*entity);
        EXPECT_FALSE(entity->IsAlive());
    }
}

TEST_F(MovementController, AStandingEntityThatTurnsToItsTargetTurnsBackWhenTheTargetCrossesOver)
{
    m_Entity->m_Inputs.m_IsShip = true;
    m_Entity->m_Inputs.m_InGroup = true;
    m_Entity->m_Inputs.m_HasAutoAttackTarget = true;
    m_Entity->m_Inputs.m_AutoAttackPoint = {0, 500, 0};
    const auto facingY = [&] { return m_Entity->GetModel()->GetWorldMatrix().Row(0).y; };
    // The first calls ask for the same rotation while the entity comes nearer to it.
    Call();
    const float first = facingY();
    Call();
    const float second = facingY();
    ASSERT_GT(second, first);
    ASSERT_LT(second, 0.9f) << "the turn must still be under way";

    m_Entity->m_Inputs.m_AutoAttackPoint = {0, -500, 0};
    Call();
    EXPECT_LT(facingY(), second);
}

TEST_F(MovementController, ASpecialMoverSlidesStraightWithoutTurning)
{
    m_Entity->m_Inputs.m_IsShip = true;
    m_Entity->m_Inputs.m_SpecialMove = true;
    const quat before = m_Entity->GetRotation();
    m_Entity->SetTargetPosition({0, 300, 0});
    m_Stage.Advance(2, std::chrono::milliseconds(50));

    EXPECT_EQ(m_Entity->GetRotation(), before);
    EXPECT_EQ(m_Entity->m_RollTarget, 0.0f);
    EXPECT_EQ(m_Entity->GetPosition().x, 0.0f);
    EXPECT_GT(m_Entity->GetPosition().y, 0.0f);
}

/// A landing that starts at the distance given from the planet's surface.
struct cLandingCase
{
    float m_StartDistance;
    float m_EndDistance;
};

TEST_F(MovementController, ALandingShrinksTheShipAndEndsAtItsEndDistance)
{
    for (const cLandingCase c : {cLandingCase{10, 9}, cLandingCase{10.5f, 10}, cLandingCase{40, 10}})
    {
        SCOPED_TRACE(c.m_StartDistance);
        tProductPtr<cTestMobile> ship = m_Stage.CreateMobile("Scout");
        ship->m_Inputs.m_IsShip = true;
        ship->m_LandingPlanetSize = 100;
        ship->m_LandingPlanetPos = {100 + c.m_StartDistance, 0, 0};
        ship->m_SelfDestroyAndLanding = true;
        ship->SetTargetPosition(ship->m_LandingPlanetPos);
        ship->StartScenario();
        cTestMobile* landing = ship.release(); // The timer server destroys it when it lands.

        float smallest = 1;
        int callsInside = 0;
        const auto lands = [&] {
            return GameTimerServer().IsRegistered(MakeCallback<&cMobileEntity::ControllerRefresh>(landing));
        };
        for (int call = 0; call < 200 && lands(); ++call)
        {
            smallest = std::min(smallest, landing->GetSize().x);
            if (Distance(landing->GetPosition(), landing->m_LandingPlanetPos) - 100 < c.m_EndDistance)
                ++callsInside;
            Call();
        }
        EXPECT_FALSE(lands());
        EXPECT_EQ(callsInside, 1) << "it ends in the call after it came within its end distance";
        EXPECT_GE(smallest, 0.05f);
    }
}
TEST(MovementControllerLoad, ALoadedControllerIsTakenOffByHidingInANetworkGame)
{
    cEntityStage stage;
    cEntityStage::WriteType("Scout", "ClassID = 41\n" + MOBILE_KEYS);
    cGame::Get().m_SinglePlayer = 0;
    cGame::Get().Unfreeze();
    cMemberNames names;
    std::vector<std::byte> block;
    {
        tProductPtr<cTestMobile> moving = stage.CreateMobile("Scout");
        moving->StartScenario();
        moving->SetTargetPosition({1000, 0, 0});
        stage.Advance(1, std::chrono::milliseconds(50));
        block = names.Save(*moving);
    }
    tProductPtr<cTestMobile> loaded = stage.CreateMobile("Scout");
    cByteReader reader(block, "test.sav");
    loaded->LoadMembers(reader);
    const auto controller = MakeCallback<&cMobileEntity::ControllerRefresh>(static_cast<cMobileEntity*>(loaded.get()));
    ASSERT_TRUE(GameTimerServer().IsRegistered(controller));

    loaded->SetHidden(true);
    EXPECT_FALSE(GameTimerServer().IsRegistered(controller)) << "no second controller is left behind";
    loaded->SetHidden(false);
    ASSERT_TRUE(GameTimerServer().IsRegistered(controller));
    const float before = loaded->GetPosition().x;
    stage.Advance(1, std::chrono::milliseconds(50));
    // From about half speed, one controller accelerates to full speed within the second; two would go twice as far.
    const float moved = loaded->GetPosition().x - before;

    EXPECT_GT(moved, 50.0f);
    EXPECT_LT(moved, 101.0f);
}
} // namespace
