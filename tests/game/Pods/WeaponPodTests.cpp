#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/GameLogic/Game.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace Testing;

namespace
{
TEST(WeaponDebugView, FansTakeStepsOfAtMostTenDegreesAroundTheNode)
{
    c3dNode parent;
    parent.SetPosition({0, 0, 500});
    c3dNode child;
    child.SetParent(&parent);
    child.SetPosition({10, 0, 0});
    const c3dNode* node = &child;
    const quat none = QuatFromAxAng({0, 0, 1}, 0);
    struct cCase
    {
        float m_First, m_Last;
        size_t m_Points;
    };
    // The node's world position, then one point at each end of the steps.
    for (const cCase& c : {cCase{-Pi, Pi, 39}, cCase{-5 * Pi / 180, 5 * Pi / 180, 4}, cCase{0, HalfPi, 12}})
    {
        const std::vector<tVec3<float>> points =
            cWeaponPod::AngleSectorPoints(*node, none, {0, 0, 1}, {1, 0, 0}, c.m_First, c.m_Last, 100);
        ASSERT_EQ(points.size(), c.m_Points) << c.m_Last;
        EXPECT_EQ(points.front(), tVec3<float>(10, 0, 500));
        for (size_t i = 1; i < points.size(); ++i)
        {
            EXPECT_NEAR((points[i] - points.front()).Length(), 100, 0.01f) << c.m_Last << " " << i;
            EXPECT_NEAR(points[i].z, 500, 0.01f) << "a sweep about z stays in the node's plane";
        }
    }
    const std::vector<tVec3<float>> quarter =
        cWeaponPod::AngleSectorPoints(*node, none, {0, 0, 1}, {1, 0, 0}, 0, HalfPi, 100);
    EXPECT_NEAR(quarter[1].x, 110, 0.01f) << "the sweep starts along the radius direction";
    EXPECT_NEAR(std::abs(quarter.back().y), 100, 0.01f) << "and ends a quarter turn further";
}

TEST(WeaponAngles, AreFittedToTheTurningRange)
{
    struct cCase
    {
        float m_Angle, m_Current, m_Min, m_Max;
        bool m_HalfTurn;
        bool m_Fits;
        float m_Result;
    };
    const cCase cases[] = {
        // A full circle winds on with the current angle and stays within half a turn of it.
        {0.5f, 7.0f, -Pi, Pi, true, true, 0.5f + TwoPi},
        {3.0f, -3.0f, -Pi, Pi, true, true, 3.0f - TwoPi},
        // Limits are inclusive for the direct fit.
        {HalfPi, 0, -HalfPi, HalfPi, false, true, HalfPi},
        {-HalfPi, 0, -HalfPi, HalfPi, false, true, -HalfPi},
        // A target straight behind a turret of -90 to 90 degrees: the half turn points it forward.
        {Pi, 0, -HalfPi, HalfPi, true, true, 0},
        {Pi, 0, -HalfPi, HalfPi, false, false, Pi},
        // Neither a whole nor a half turn brings it inside a narrow range.
        {2.0f, 0, -0.5f, 0.5f, true, false, 0},
        {2.0f, 0, -1.5f, 1.5f, true, true, 2.0f - Pi},
    };
    for (const cCase& c : cases)
    {
        float angle = c.m_Angle;
        EXPECT_EQ(FitAngleToRange(angle, c.m_Current, c.m_Min, c.m_Max, c.m_HalfTurn), c.m_Fits) << c.m_Angle;
        if (c.m_Fits)
        {
            EXPECT_NEAR(angle, c.m_Result, 1e-5f) << c.m_Angle;
        }
    }
}

/// Two hulls of a type with a hull section and a weapon on a turret, the shooter at the origin.
class WeaponPods : public testing::Test
{
protected:
    WeaponPods()
    {
        cPodStage::WriteShotType("TestShot");
        cGameParameters& parameters = cGameParameters::Get();
        parameters.WeaponTurretDamper = 0.5f;
        parameters.BulletFireRangeFactor = 1.5f;
        parameters.WeaponAccuracyAngle = 10;

        cIASection& section = stage.AddPod("Body", "section", "Armor pod");
        section.AddItem("SubObject", "Body");
        section.AddItem("MaxHPPercent", 20);
        section.AddItem("EllipsoidSize", 5, 5, 5);
        weapon = &stage.AddPod("Weapon", "gun", "Laser cannon");
        weapon->AddItem("TurretObjName", "Turret");
        weapon->AddItem("BarellObjName", "Barrel");
        weapon->AddItem("MuzzleObjName", "Muzzle");
        weapon->AddItem("MaxHPPercent", 5);
        weapon->AddItem("EllipsoidSize", 1, 1, 1);
        weapon->AddItem("DelayForLostTarget", 3);
    }

    ~WeaponPods() override { cGameParameters::Destroy(); }

    /// Arms the shooter's weapon as an invention would.
    cWeaponPod& Arm(cTestHull& ship, size_t place = 1)
    {
        cWeaponPod& gun = ship.Pod<cWeaponPod>(place);
        cShotParameters& shot = gun.m_ShotParameters;
        shot.m_Unset = false;
        shot.m_BulletName = "TestShot";
        shot.m_Range = 500;
        shot.m_StartSpeed = 10;
        shot.m_TurretSpeed = 0.05f;
        shot.m_BarellSpeed = 0.05f;
        shot.m_ShootAngle = 0.05f;
        shot.m_ReloadTime = 1;
        shot.m_Damage = 12;
        shot.m_Kill = 3;
        return gun;
    }

    cPodStage stage;
    cIASection* weapon = nullptr;
};

TEST_F(WeaponPods, BindsTurretBarrelAndMuzzleAndAimsFromTheTurret)
{
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = ship.Pod<cWeaponPod>(1);
    EXPECT_EQ(gun.m_TurretName, "TURRET");
    EXPECT_EQ(gun.m_BarellName, "BARREL");
    ASSERT_EQ(gun.m_Muzzles.size(), 1u);
    EXPECT_EQ(gun.GetBoundNode(), gun.m_Turret.Get());
    EXPECT_FLOAT_EQ(gun.m_HP, 50);
    EXPECT_TRUE(gun.IsWorking());
    // Until an invention arms it, it takes no target.
    cTestHull& target = stage.MakeHull({200, 0, 0});
    EXPECT_FALSE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
}

TEST_F(WeaponPods, ANodeThatTheModelLacksIsReportedWithTheTypeAndItsModel)
{
    cIASection& second = stage.AddPod("Weapon", "gun2", "Laser cannon");
    second.AddItem("TurretObjName", "Turret1");
    second.AddItem("BarellObjName", "Barrel");
    second.AddItem("MuzzleObjName", "Muzzle");
    second.AddItem("EllipsoidSize", 1, 1, 1);
    stage.Type().m_Model = "models/hull.mdl";
    Testing::ContinueAfterErrors();
    const cLogCapture errors(ErrorLog);
    cWeaponPod& gun = stage.MakeHull().Pod<cWeaponPod>(2);
    ASSERT_EQ(errors.GetLines().size(), 1u) << errors.GetText();
    EXPECT_TRUE(errors.GetText().ends_with("Turret(Turret1) subobject not found in  (model models/hull.mdl)\n"))
        << errors.GetText();
    // The barrel that the model has carries both angles.
    EXPECT_EQ(gun.m_TurretName, "BARREL");
}

// A barrel that is neither its turret nor the turret's child, a muzzle that is neither its barrel nor the barrel's
// child, a turret without a barrel: building the weapon reports each, and the check of the type's model refuses the
// same model beforehand, naming the node and where it hangs.
TEST(WeaponPodModel, TheModelCheckRefusesWhatBuildingTheWeaponReports)
{
    const struct
    {
        const char* m_Turret;
        const char* m_Barrel;
        const char* m_Muzzle;
        const char* m_Reported; ///< Empty for a model that carries the weapon.
        const char* m_Refused;
    } cases[] = {
        {"Turret", "Barrel", "Muzzle", "", ""},
        {"Turret", "Barrel", "Barrel", "", ""},
        {"", "Barrel", "Muzzle", "", ""},
        {"Turret", "Body", "Muzzle", "Bad model hierarchy(Turret:Body)",
         "its weapon 'gun' needs the node 'Body' of its model models/hull.mdl under 'Turret', which has it under "
         "'HULL'"},
        {"Body", "Turret", "Muzzle", "Bad model hierarchy(Turret:Muzzle)",
         "its weapon 'gun' needs the node 'Muzzle' of its model models/hull.mdl under 'Turret', which has it under "
         "'BARREL'"},
        {"", "Barrel", "Engine", "Bad model hierarchy(Barrel:Engine)",
         "needs the node 'Engine' of its model models/hull.mdl under 'Barrel', which has it under 'HULL'"},
        {"Turret", "", "Muzzle", "Bad model hierarchy(Need Barell)",
         "its weapon 'gun' has the turret 'Turret' and no barrel"},
    };
    for (const auto& [turret, barrel, muzzle, reported, refused] : cases)
    {
        SCOPED_TRACE(std::string(turret) + "/" + barrel + "/" + muzzle);
        cPodStage stage;
        cIASection& weapon = stage.AddPod("Weapon", "gun", "Laser cannon");
        for (const auto& [key, name] : {std::pair{"TurretObjName", turret}, {"BarellObjName", barrel}})
            if (*name)
                weapon.AddItem(key, name);
        weapon.AddItem("MuzzleObjName", muzzle);
        weapon.AddItem("EllipsoidSize", 1, 1, 1);
        stage.Type().m_Model = "models/hull.mdl";

        std::string refusal;
        try
        {
            RequireTypeModelNodes(stage.Type(), *MakeHullModel(), "models/hull.mdl");
        }
        catch (const cFileException& error)
        {
            refusal = error.GetDetail();
        }
        EXPECT_THAT(refusal, testing::HasSubstr(refused));
        EXPECT_EQ(refusal.empty(), !*refused);

        Testing::ContinueAfterErrors();
        const cLogCapture errors(ErrorLog);
        stage.MakeHull();
        EXPECT_THAT(errors.GetText(), testing::HasSubstr(reported));
        EXPECT_EQ(errors.GetText().empty(), !*reported) << errors.GetText();
    }
}

TEST_F(WeaponPods, FiresAtATargetInReachOnceAlignedAndReloads)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cWeaponPod& gun = Arm(ship);

    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
    EXPECT_EQ(gun.GetTargetPod(), &target.Pod<cBodyPod>(0));

    stage.Advance(0.1);
    ASSERT_EQ(gun.m_BulletContainer.size(), 1u);
    const auto* shot = static_cast<const cTestShot*>(gun.m_BulletContainer[0]);
    EXPECT_EQ(shot->m_Launches, 1);
    EXPECT_EQ(shot->GetTargetEntity(), &target);
    EXPECT_EQ(shot->GetSourceEntity(), &ship);
    EXPECT_FLOAT_EQ(shot->m_FireRange, 750);
    EXPECT_FLOAT_EQ(shot->m_Damage, 12);
    EXPECT_FLOAT_EQ(shot->m_Kill, 3);

    // The next shot waits one to 1.2 reload times, and takes a new projectile while the first still flies.
    EXPECT_GT(gun.m_DelayForFire, 49.0f);
    EXPECT_LE(gun.m_DelayForFire, 60.0f);
    stage.Advance(0.9);
    EXPECT_EQ(gun.m_BulletContainer.size(), 1u);
    stage.Advance(0.4);
    ASSERT_EQ(gun.m_BulletContainer.size(), 2u);

    // A projectile that has landed serves again.
    static_cast<cTestShot*>(gun.m_BulletContainer[0])->Land();
    stage.Advance(1.3);
    EXPECT_EQ(gun.m_BulletContainer.size(), 2u);
    EXPECT_EQ(static_cast<const cTestShot*>(gun.m_BulletContainer[0])->m_Launches, 2);
}

TEST_F(WeaponPods, AProjectileTypeThatCannotBeHadFiresNothingAndThePlayGoesOn)
{
    // A design of a level or a save can name a projectile that the game's data lacks; its first shot ended the program.
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cWeaponPod& gun = Arm(ship);
    gun.m_ShotParameters.m_BulletName = "NoSuchShot";
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
    stage.Advance(3);
    EXPECT_TRUE(gun.m_BulletContainer.empty());
    EXPECT_EQ(gun.GetTargetEntity(), &target);
}

TEST_F(WeaponPods, EveryKindOfWeaponFires)
{
    for (const char* kind : {"Ion turret", "Proton blaster", "Quantum cannon", "Launcher missile", "Launcher torpedo"})
    {
        cPodStage other;
        cIASection& section = other.AddPod("Weapon", "gun", kind);
        section.AddItem("TurretObjName", "Turret");
        section.AddItem("BarellObjName", "Barrel");
        section.AddItem("MuzzleObjName", "Muzzle");
        section.AddItem("MaxHPPercent", 5);
        section.AddItem("EllipsoidSize", 1, 1, 1);
        cIASection& body = other.AddPod("Body", "section", "Armor pod");
        body.AddItem("SubObject", "Body");
        body.AddItem("MaxHPPercent", 20);
        body.AddItem("EllipsoidSize", 5, 5, 5);
        cTestHull& ship = other.MakeHull();
        cTestHull& target = other.MakeHull({200, 0, 0});
        cWeaponPod& gun = Arm(ship, 0);
        ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY)) << kind;
        other.Advance(0.1);
        EXPECT_EQ(gun.m_BulletContainer.size(), 1u) << kind;
    }
}

TEST_F(WeaponPods, ReleasedProjectilesEndByTheirFlightInANetworkGameAndByTheirDrawingAlone)
{
    cGame::Get().Unfreeze(); // A new game stands frozen until its level runs.
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    for (const bool singlePlayer : {true, false})
    {
        cGame::Get().m_SinglePlayer = singlePlayer ? 1 : 0;
        cWeaponPod& gun = Arm(ship);
        ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
        gun.m_DelayForFire = 0;
        stage.Advance(0.1);
        ASSERT_EQ(gun.m_BulletContainer.size(), 1u);
        // Its flight is over, but it is still drawn.
        auto* shot = static_cast<cTestShot*>(gun.m_BulletContainer[0]);
        shot->m_ActiveRefresh = false;
        const int id = shot->GetID();

        gun.ClearBulletContainer();
        EXPECT_TRUE(gun.m_BulletContainer.empty());
        cBulletEntity* left = FindProductByID<cBulletEntity>(id);
        EXPECT_EQ(left != nullptr, singlePlayer);
        if (left)
        {
            EXPECT_TRUE(left->m_EnableAutoDestruct);
            left->SetVisible(false); // The drawing walk hides it, and it goes.
            EXPECT_EQ(FindProductByID<cBulletEntity>(id), nullptr);
        }
    }
    cGame::Destroy();
}

TEST_F(WeaponPods, AProjectileThatGoesByOtherMeansLeavesThePool)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cWeaponPod& gun = Arm(ship);
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
    stage.Advance(0.1);
    ASSERT_EQ(gun.m_BulletContainer.size(), 1u);

    // As the end of a level destroys every entity in the holder's order.
    gun.m_BulletContainer[0]->DeleteSelf();
    EXPECT_TRUE(gun.m_BulletContainer.empty());
    gun.m_DelayForFire = 0;
    stage.Advance(0.1);
    EXPECT_EQ(gun.m_BulletContainer.size(), 1u);
}

TEST_F(WeaponPods, TurnsAtItsSpeedWithinItsLimits)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({10, 200, 0});
    cWeaponPod& gun = Arm(ship);

    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
    EXPECT_NEAR(gun.m_TargetTurretAngle, -HalfPi, 0.02f);
    float previous = gun.m_TurretAngle;
    float before = gun.m_TimeAbsolute;
    for (int frame = 0; frame < 10; ++frame)
    {
        stage.Advance(0.02, 0.02);
        // Each fiftieth of a second of the weapon's time turns it by at most its speed.
        const float limit = 0.05f * 50 * (gun.m_TimeAbsolute - before);
        EXPECT_LE(std::abs(gun.m_TurretAngle - previous), limit + 1e-5f);
        previous = gun.m_TurretAngle;
        before = gun.m_TimeAbsolute;
    }
    EXPECT_TRUE(gun.m_BulletContainer.empty());
    stage.Advance(2);
    EXPECT_NEAR(gun.m_TurretAngle, gun.m_TargetTurretAngle, 0.05f);
    EXPECT_FALSE(gun.m_BulletContainer.empty());
    // The turret carries the muzzle round to the target.
    const tVec3<float> forward = gun.m_Muzzles[0].Get()->GetWorldMatrix().Row(0);
    EXPECT_GT(forward.y, 0.99f);
}

/// Turns the weapon to angles that move, come back and meet a new rest rotation, and checks after each that its nodes
/// hold the turns of the present angles.
void ExpectAimNodesToFollowTheAngles(cPodStage& stage, cWeaponPod& gun)
{
    struct cStep
    {
        float m_Turret;
        float m_Barrel;
        float m_RestTilt; ///< A new rest rotation of the turret, about x; 0 keeps it.
    };
    const cStep steps[] = {{0.3f, 0.2f, 0},    {0.3f, -0.1f, 0},     {0, 0, 0},       {0.3f, 0.2f, 0},
                           {0.3f, 0.2f, 0.4f}, {-0.4f, 0.2f, -0.2f}, {-0.4f, 0.6f, 0}};
    const bool oneNode = gun.m_Turret.Get() == gun.m_Barell.Get();
    for (const cStep& step : steps)
    {
        gun.m_TargetTurretAngle = step.m_Turret;
        gun.m_TargetBarellAngle = step.m_Barrel;
        if (step.m_RestTilt != 0)
            gun.SetTurretRestRotation(QuatFromAxAng(Vec3UnitX, step.m_RestTilt));
        stage.Advance(0.5, 0.02);
        const quat turret = QuatMultiply(QuatFromAxAng(Vec3UnitZ, gun.m_TurretAngle), gun.m_TurretRestRotation);
        const quat barrelTurn = QuatFromAxAng(Vec3UnitY, gun.m_BarellAngle);
        if (oneNode)
            EXPECT_EQ(gun.m_Turret.Get()->GetRotation(), QuatMultiply(barrelTurn, turret)) << step.m_Turret;
        else
        {
            EXPECT_EQ(gun.m_Turret.Get()->GetRotation(), turret) << step.m_Turret;
            EXPECT_EQ(gun.m_Barell.Get()->GetRotation(), QuatMultiply(barrelTurn, gun.m_BarellRestRotation))
                << step.m_Barrel;
        }
    }
}

TEST_F(WeaponPods, TurretAndBarrelHoldTheTurnsOfThePresentAngles)
{
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = Arm(ship);
    ASSERT_NE(gun.m_Turret.Get(), gun.m_Barell.Get());
    ExpectAimNodesToFollowTheAngles(stage, gun);
}

TEST_F(WeaponPods, ABarrelWithoutATurretHoldsTheTurnsOfBothPresentAngles)
{
    weapon->GetItem("TurretObjName")->GetValues().clear();
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = Arm(ship);
    ASSERT_EQ(gun.m_Turret.Get(), gun.m_Barell.Get());
    ExpectAimNodesToFollowTheAngles(stage, gun);

    // One that cannot turn still sets its node while the angles differ from the wanted ones: a new rest rotation
    // shows though the angles stand.
    gun.m_ShotParameters.m_TurretSpeed = 0;
    gun.m_ShotParameters.m_BarellSpeed = 0;
    gun.m_TargetTurretAngle = gun.m_TurretAngle + 1;
    gun.SetTurretRestRotation(QuatFromAxAng(Vec3UnitX, 0.7f));
    stage.Advance(0.1, 0.02);
    const quat turret = QuatMultiply(QuatFromAxAng(Vec3UnitZ, gun.m_TurretAngle), gun.m_TurretRestRotation);
    const quat both = QuatMultiply(QuatFromAxAng(Vec3UnitY, gun.m_BarellAngle), turret);
    EXPECT_EQ(gun.m_Turret.Get()->GetRotation(), both);
    // So does a turn of the node by something else, as an animation could make, although the angles stand.
    gun.m_Turret.Get()->SetRotation(QuatFromAxAng(Vec3UnitX, 1));
    stage.Advance(0.02, 0.02);
    EXPECT_EQ(gun.m_Turret.Get()->GetRotation(), both);
}

TEST_F(WeaponPods, ItsNodesAreWhereThePresentAnglesPutThemWhetherReadBetweenTurnsOrNot)
{
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = Arm(ship);
    c3dNode& turret = *gun.m_Turret.Get();
    c3dNode& barrel = *gun.m_Barell.Get();
    const c3dNode& muzzle = *gun.m_Muzzles.front().Get();
    const float targets[] = {0.8f, -0.4f, 0.1f};
    for (const bool readBetweenTurns : {false, true})
    {
        for (const float target : targets)
        {
            gun.m_TargetTurretAngle = target;
            gun.m_TargetBarellAngle = target / 2;
            for (int step = 0; step < 6; ++step)
            {
                stage.Advance(0.02, 0.02);
                if (readBetweenTurns)
                    muzzle.GetWorldMatrix();
                // Something else turns the turret meanwhile, as an animation could: the next turn puts it back.
                if (step == 2)
                    turret.SetRotation(QuatFromAxAng(Vec3UnitX, 1));
            }
            const mat4x4 seen = muzzle.GetWorldMatrix();
            turret.SetRotation(QuatMultiply(QuatFromAxAng(Vec3UnitZ, gun.m_TurretAngle), gun.m_TurretRestRotation));
            barrel.SetRotation(QuatMultiply(QuatFromAxAng(Vec3UnitY, gun.m_BarellAngle), gun.m_BarellRestRotation));
            EXPECT_EQ(seen, muzzle.GetWorldMatrix()) << readBetweenTurns << " " << target;
        }
    }
}

/// Brings the weapon's angles within a bit of the wanted ones, so that every turn nudges them by less than their last
/// bit and leaves them standing, then disturbs its nodes in each way that the turn must answer: after each turn the
/// nodes hold the rotations that the standing angles make.
void ExpectStandingAnglesToKeepTheirNodes(cPodStage& stage, cWeaponPod& gun)
{
    gun.m_TargetTurretAngle = 0.3f;
    gun.m_TargetBarellAngle = 0.2f;
    stage.Advance(1, 0.02);
    cGameParameters::Get().WeaponTurretDamper = 0.25f;
    gun.m_TargetTurretAngle = std::nextafter(gun.m_TurretAngle, 1.0f);
    gun.m_TargetBarellAngle = std::nextafter(gun.m_BarellAngle, 1.0f);
    c3dNode& turret = *gun.m_Turret.Get();
    c3dNode& barrel = *gun.m_Barell.Get();
    const bool oneNode = &turret == &barrel;
    const std::pair<const char*, std::function<void()>> disturbances[] = {
        {"none", [] {}},
        {"turret turned by something else", [&] { turret.SetRotation(QuatFromAxAng(Vec3UnitX, 1)); }},
        {"read", [&] { turret.GetRotation(), barrel.GetRotation(); }},
        {"barrel turned by something else", [&] { barrel.SetRotation(QuatFromAxAng(Vec3UnitZ, 1)); }},
        {"none again", [] {}},
        {"new turret rest", [&] { gun.SetTurretRestRotation(QuatFromAxAng(Vec3UnitX, 0.4f)); }},
        {"new barrel rest", [&] { gun.SetBarellRestRotation(QuatFromAxAng(Vec3UnitZ, 0.3f)); }},
        {"both turned, then read",
         [&] {
             turret.SetRotation(QuatFromAxAng(Vec3UnitY, 1));
             barrel.SetRotation(QuatFromAxAng(Vec3UnitY, 2));
             turret.GetRotation();
         }},
    };
    for (const auto& [what, disturb] : disturbances)
    {
        const float turretAngle = gun.m_TurretAngle;
        const float barrelAngle = gun.m_BarellAngle;
        disturb();
        stage.Advance(0.02, 0.02);
        ASSERT_EQ(gun.m_TurretAngle, turretAngle) << what;
        ASSERT_EQ(gun.m_BarellAngle, barrelAngle) << what;
        const quat turretTurn = QuatMultiply(QuatFromAxAng(Vec3UnitZ, turretAngle), gun.m_TurretRestRotation);
        const quat barrelTurn = QuatFromAxAng(Vec3UnitY, barrelAngle);
        if (oneNode)
            EXPECT_EQ(turret.GetRotation(), QuatMultiply(barrelTurn, turretTurn)) << what;
        else
        {
            EXPECT_EQ(turret.GetRotation(), turretTurn) << what;
            EXPECT_EQ(barrel.GetRotation(), QuatMultiply(barrelTurn, gun.m_BarellRestRotation)) << what;
        }
    }
}

TEST_F(WeaponPods, AnglesThatStandWithinABitKeepTheirNodesTurnedToThem)
{
    cTestHull& ship = stage.MakeHull();
    ExpectStandingAnglesToKeepTheirNodes(stage, Arm(ship));
}

TEST_F(WeaponPods, AnglesThatStandWithinABitKeepTheirOneNodeTurnedToThem)
{
    weapon->GetItem("TurretObjName")->GetValues().clear();
    cTestHull& ship = stage.MakeHull();
    ExpectStandingAnglesToKeepTheirNodes(stage, Arm(ship));
}

TEST_F(WeaponPods, AWeaponThatGoesLeavesItsNodesTurnedToItsLastAngles)
{
    // A second weapon on the same turret and barrel turns them and goes before anything reads them, as a building
    // that is sold or a pod that a load replaces: the nodes keep the rotations of its last angles and ask it nothing
    // more.
    cTestHull& ship = stage.MakeHull();
    const cWeaponPod& first = Arm(ship);
    tProductPtr<cPod> pod = CreatePodFromDescription(*ship.GetBase()->m_PodDescriptions.at(1), ship);
    auto* second = KindCast<cWeaponPod>(pod.get());
    ASSERT_NE(second, nullptr);
    second->m_ShotParameters = first.m_ShotParameters;
    second->m_HP = first.m_HP;
    c3dNode& turret = *second->m_Turret.Get();
    c3dNode& barrel = *second->m_Barell.Get();
    ASSERT_EQ(&turret, first.m_Turret.Get());
    ASSERT_NE(&turret, &barrel);

    second->m_TargetTurretAngle = 0.6f;
    second->m_TargetBarellAngle = -0.3f;
    stage.Advance(0.1, 0.02);
    ASSERT_NE(second->m_TurretAngle, 0);
    ASSERT_NE(second->m_BarellAngle, 0);
    const quat turretTurn = QuatMultiply(QuatFromAxAng(Vec3UnitZ, second->m_TurretAngle), second->m_TurretRestRotation);
    const quat barrelTurn = QuatMultiply(QuatFromAxAng(Vec3UnitY, second->m_BarellAngle), second->m_BarellRestRotation);
    pod.reset();
    EXPECT_EQ(turret.GetRotation(), turretTurn);
    EXPECT_EQ(barrel.GetRotation(), barrelTurn);
}

TEST_F(WeaponPods, AnglesThatStandWithinABitTakeBackNodesThatAnotherWeaponTurned)
{
    // Two weapons on one turret and barrel: the second turns the nodes and stops while the first's angles stand within
    // a bit of where it wants them. The first's next nudge tells the nodes of its angles again.
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& first = Arm(ship);
    tProductPtr<cPod> pod = CreatePodFromDescription(*ship.GetBase()->m_PodDescriptions.at(1), ship);
    auto* second = KindCast<cWeaponPod>(pod.get());
    ASSERT_NE(second, nullptr);
    second->m_ShotParameters = first.m_ShotParameters;
    second->m_HP = first.m_HP;
    c3dNode& turret = *first.m_Turret.Get();
    c3dNode& barrel = *first.m_Barell.Get();
    ASSERT_EQ(&turret, second->m_Turret.Get());

    first.m_TargetTurretAngle = 0.3f;
    first.m_TargetBarellAngle = 0.2f;
    stage.Advance(1, 0.02);
    cGameParameters::Get().WeaponTurretDamper = 0.25f;
    first.m_TargetTurretAngle = std::nextafter(first.m_TurretAngle, 1.0f);
    first.m_TargetBarellAngle = std::nextafter(first.m_BarellAngle, 1.0f);
    stage.Advance(0.02, 0.02);

    second->m_TargetTurretAngle = -0.6f;
    second->m_TargetBarellAngle = -0.3f;
    stage.Advance(0.1, 0.02);
    ASSERT_NE(second->m_TurretAngle, first.m_TurretAngle);
    second->m_TargetTurretAngle = second->m_TurretAngle;
    second->m_TargetBarellAngle = second->m_BarellAngle;
    const float turretAngle = first.m_TurretAngle;
    const float barrelAngle = first.m_BarellAngle;
    stage.Advance(0.02, 0.02);
    ASSERT_EQ(first.m_TurretAngle, turretAngle);
    ASSERT_EQ(first.m_BarellAngle, barrelAngle);
    EXPECT_EQ(turret.GetRotation(), QuatMultiply(QuatFromAxAng(Vec3UnitZ, turretAngle), first.m_TurretRestRotation));
    EXPECT_EQ(barrel.GetRotation(), QuatMultiply(QuatFromAxAng(Vec3UnitY, barrelAngle), first.m_BarellRestRotation));
}

TEST_F(WeaponPods, ATurnFoundIdleLeavesTheAnglesAndNodesAsTheFullTurnDoes)
{
    // Each case brings a weapon near its wanted angles, lets one turn settle whether its nodes follow them, then sets
    // the damper and the turret's speed and may give the turret a new rest. Wherever the quick answer says that the
    // next turn is idle, that turn must leave the bits of the angles and the nodes' turns as they are; and it is idle
    // for the turns that a battle makes most.
    struct cCase
    {
        const char* m_What;
        int m_TurretOffset; ///< Units in the last place of the wanted turret angle beyond the present one.
        float m_FarTurret;  ///< Radians to add to the wanted turret angle besides.
        float m_Damper;
        float m_TurretSpeed;
        bool m_NewRest; ///< A new rest rotation of the turret before the turn, so that its node no longer follows.
        bool m_Idle;
    };
    const float endless = std::numeric_limits<float>::infinity();
    const cCase cases[] = {
        {"standing where wanted", 0, 0, 0.25f, 0.05f, false, true},
        {"a nudge below the last bit", 1, 0, 0.25f, 0.05f, false, true},
        {"a nudge below the last bit after a new rest", 1, 0, 0.25f, 0.05f, true, false},
        {"standing where wanted after a new rest", 0, 0, 0.25f, 0.05f, true, true},
        {"a turret that cannot turn", 0, 0.5f, 0.25f, 0, false, true},
        {"a move", 0, 0.5f, 0.25f, 0.05f, false, false},
        {"a move of whole bits", 8, 0, 1, 0.05f, false, false},
        {"standing where wanted with an endless damper", 0, 0, endless, 0.05f, false, false},
    };
    const float steps = 50 * 0.02f;
    for (const cCase& test : cases)
    {
        cGameParameters::Get().WeaponTurretDamper = 0.5f;
        cTestHull& ship = stage.MakeHull();
        cWeaponPod& gun = Arm(ship);
        gun.m_TargetTurretAngle = 0.3f;
        gun.m_TargetBarellAngle = 0.2f;
        stage.Advance(1, 0.02);
        gun.m_TargetBarellAngle = gun.m_BarellAngle;
        gun.m_TargetTurretAngle = gun.m_TurretAngle;
        for (int unit = 0; unit < test.m_TurretOffset; ++unit)
            gun.m_TargetTurretAngle = std::nextafter(gun.m_TargetTurretAngle, 1.0f);
        gun.m_TargetTurretAngle += test.m_FarTurret;
        cGameParameters::Get().WeaponTurretDamper = 0.25f;
        stage.Advance(0.02, 0.02);
        cGameParameters::Get().WeaponTurretDamper = test.m_Damper;
        gun.m_ShotParameters.m_TurretSpeed = test.m_TurretSpeed;
        if (test.m_NewRest)
            gun.SetTurretRestRotation(QuatFromAxAng(Vec3UnitX, 0.4f));
        const uint32_t turretBits = std::bit_cast<uint32_t>(gun.m_TurretAngle);
        const uint32_t barrelBits = std::bit_cast<uint32_t>(gun.m_BarellAngle);
        const bool idle = gun.IsTurnIdle(steps);
        EXPECT_EQ(idle, test.m_Idle) << test.m_What;
        stage.Advance(0.02, 0.02);
        if (!idle)
            continue;
        EXPECT_EQ(std::bit_cast<uint32_t>(gun.m_TurretAngle), turretBits) << test.m_What;
        EXPECT_EQ(std::bit_cast<uint32_t>(gun.m_BarellAngle), barrelBits) << test.m_What;
        if (test.m_NewRest)
            continue;
        EXPECT_EQ(gun.m_Turret.Get()->GetRotation(),
                  QuatMultiply(QuatFromAxAng(Vec3UnitZ, gun.m_TurretAngle), gun.m_TurretRestRotation))
            << test.m_What;
        EXPECT_EQ(gun.m_Barell.Get()->GetRotation(),
                  QuatMultiply(QuatFromAxAng(Vec3UnitY, gun.m_BarellAngle), gun.m_BarellRestRotation))
            << test.m_What;
    }
}

/// The angles that point the test hull's turret, which turns about z at (10, 0, 0) of the hull, and its barrel, which
/// tilts one unit further out, at the point.
std::pair<float, float> AnglesTowards(const cTestHull& ship, const tVec3<float>& point)
{
    mat4x4 toShip = ship.GetModel()->GetWorldMatrix();
    toShip.InvertOrthogonal();
    const tVec3<float> fromTurret = toShip.TransformPoint(point) - tVec3<float>{10, 0, 0};
    const float across = std::hypot(fromTurret.x, fromTurret.y);
    return {-std::atan2(fromTurret.y, fromTurret.x), std::atan2(fromTurret.z, across - 1)};
}

TEST_F(WeaponPods, EveryLockAimsFromWhereTheShipAndItsTargetStandNow)
{
    struct cSituation
    {
        float m_ShipTurn; ///< About z.
        tVec3<float> m_ShipPosition;
        tVec3<float> m_TargetPosition;
    };
    const cSituation situations[] = {
        {0, {0, 0, 0}, {200, 40, 30}},     {0, {0, 0, 0}, {200, 40, 30}},       {0.6f, {0, 0, 0}, {200, 40, 30}},
        {0.6f, {0, 50, 0}, {200, 40, 30}}, {0.6f, {0, 50, 0}, {150, -80, -20}}, {0, {0, 0, 0}, {200, 40, 30}},
    };
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull(situations[0].m_TargetPosition);
    cWeaponPod& gun = Arm(ship);
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
    for (const cSituation& situation : situations)
    {
        ship.SetRotation(QuatFromAxAng(Vec3UnitZ, situation.m_ShipTurn));
        ship.SetPosition(situation.m_ShipPosition);
        target.SetPosition(situation.m_TargetPosition);
        // Long enough for a lock, too short for the turret to turn the muzzle far.
        stage.Advance(0.25, 0.05);
        ASSERT_EQ(gun.GetTargetEntity(), &target);
        const auto [turret, barrel] = AnglesTowards(ship, gun.GetTargetPod()->GetSubObjectPosition());
        EXPECT_NEAR(std::remainder(gun.m_TargetTurretAngle - turret, TwoPi), 0, 1e-4f) << situation.m_ShipTurn;
        EXPECT_NEAR(gun.m_TargetBarellAngle, barrel, 1e-4f) << situation.m_TargetPosition.z;
    }
}

TEST_F(WeaponPods, TheLockLeadsAMovingTargetToWhereTheShotMeetsIt)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cWeaponPod& gun = Arm(ship);
    // Shots fly at the start speed times 100: 1000 units a second.
    const float shotSpeed = 1000;
    // Across the line of fire the lead is widest; straight away from the weapon there is none to the side.
    for (const tVec3<float> heading : {tVec3<float>{0, 1, 0}, tVec3<float>{1, 0, 0}})
    {
        const float speed = 300;
        target.SetPosition({200, 0, 0});
        target.MoveTo(target.GetPosition() + heading * 100000, speed);
        ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
        const tVec3<float> velocity = target.GetVelocity();
        ASSERT_EQ(velocity, heading * speed);
        // Where a shot from the weapon's node meets the target: its flight time found by stepping towards it.
        const tVec3<float> aimed = gun.GetTargetPod()->GetSubObjectPosition();
        const tVec3<float> from = gun.GetSubObjectPosition();
        float time = 0;
        for (int i = 0; i < 100; ++i)
            time = (aimed + velocity * time - from).Length() / shotSpeed;
        const tVec3<float> meeting = aimed + velocity * time;
        const auto [turret, barrel] = AnglesTowards(ship, meeting);
        EXPECT_NEAR(std::remainder(gun.m_TargetTurretAngle - turret, TwoPi), 0, 1e-4f) << heading.x << heading.y;
        EXPECT_NEAR(gun.m_TargetBarellAngle, barrel, 1e-4f) << heading.x << heading.y;
        if (heading.y > 0)
        {
            EXPECT_LT(gun.m_TargetTurretAngle, AnglesTowards(ship, aimed).first - 0.1f) << "ahead of the target";
        }
        gun.SetTarget(nullptr, cWeaponPod::TARGET_ANY);
    }
}

TEST_F(WeaponPods, ATurretThatCannotTurnFarEnoughDropsItsTarget)
{
    weapon->AddItem("TurretMinAngle", -45);
    weapon->AddItem("TurretMaxAngle", 45);
    cTestHull& ship = stage.MakeHull();
    cTestHull& aside = stage.MakeHull({10, 200, 0});
    cTestHull& ahead = stage.MakeHull({200, 20, 0});
    cWeaponPod& gun = Arm(ship);
    EXPECT_FALSE(gun.SetTarget(&aside, cWeaponPod::TARGET_ANY));
    EXPECT_EQ(gun.GetTargetEntity(), nullptr);
    EXPECT_TRUE(gun.SetTarget(&ahead, cWeaponPod::TARGET_ANY));
}

TEST_F(WeaponPods, AimsAtThePodThatItsLineOfFireMeetsAndNotThroughAnotherShip)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({300, 0, 0});
    cWeaponPod& gun = Arm(ship);
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));

    // What a shot along the lock's line meets is the pod aimed at.
    const tVec3<float> muzzle = gun.m_Muzzles[0].Get()->GetWorldMatrix().Translation();
    const tVec3<float> aim = gun.GetTargetPod()->GetSubObjectPosition();
    cRayHit hit;
    ASSERT_TRUE(cBulletEntity::NewRayIntersect(hit, line3(muzzle, (aim - muzzle) / Distance(aim, muzzle)), &target,
                                               &ship, ship.GetSolarSystemID()));
    EXPECT_EQ(hit.m_Entity, &target);
    EXPECT_EQ(hit.m_Pod, gun.GetTargetPod());
    EXPECT_NEAR(hit.m_Position.x, 295, 0.01f);

    // A ship in between blocks the line: the lock fails and the target is dropped.
    stage.MakeHull({150, 0, 0});
    stage.Advance(0.3);
    EXPECT_EQ(gun.GetTargetEntity(), nullptr);
    EXPECT_FALSE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
}

TEST_F(WeaponPods, ALostWeaponTurnsBackToRestAfterItsDelayWithoutUndoingWholeTurns)
{
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = Arm(ship);
    for (const auto& [current, rest] : {std::pair{7.0f, TwoPi}, std::pair{-1.0f, 0.0f}})
    {
        gun.m_TurretAngle = current;
        gun.m_TargetTurretAngle = current;
        gun.m_DelayForLostTarget = 3;
        stage.Advance(0.02, 0.01);
        EXPECT_EQ(gun.m_TargetTurretAngle, current);
        stage.Advance(0.01, 0.01);
        EXPECT_FLOAT_EQ(gun.m_TargetTurretAngle, rest);
        EXPECT_EQ(gun.m_DelayForLostTarget, 0);
    }
}

TEST_F(WeaponPods, DropsATargetOutOfRangeOrDestroyed)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& far = stage.MakeHull({2000, 0, 0});
    cTestHull& near = stage.MakeHull({100, 0, 0});
    cWeaponPod& gun = Arm(ship);

    EXPECT_FALSE(gun.SetTarget(&far, cWeaponPod::TARGET_ANY));
    EXPECT_EQ(gun.GetTargetEntity(), nullptr);

    ASSERT_TRUE(gun.SetTarget(&near, cWeaponPod::TARGET_ANY));
    near.Death();
    EXPECT_EQ(gun.GetTargetEntity(), nullptr);
    EXPECT_FALSE(gun.m_VisibleTarget);
}

TEST_F(WeaponPods, ChoosesTheNearestWorkingPodOfThePartOrElseABodyPod)
{
    // Places: 0 the section, 1 the gun, 2 and 3 two drives on the same node.
    for (const char* id : {"engine", "spare"})
    {
        cIASection& drive = stage.AddPod("Drive", id, "Drive pod");
        drive.AddItem("SubObject", "Engine");
        drive.AddItem("MaxHPPercent", 10);
    }
    struct cCase
    {
        int m_Part;
        std::vector<size_t> m_Disabled;
        int m_Chosen; ///< The place, or -1 for none.
    };
    const cCase cases[] = {
        {cWeaponPod::TARGET_ANY, {}, 0},
        {cWeaponPod::TARGET_WEAPONS, {}, 1},
        {cWeaponPod::TARGET_WEAPONS, {1}, 0},
        // Equally near: the first in pod order.
        {cWeaponPod::TARGET_DRIVES, {}, 2},
        {cWeaponPod::TARGET_DRIVES, {2}, 3},
        {cWeaponPod::TARGET_DRIVES, {2, 3}, 0},
        {cWeaponPod::TARGET_DRIVES, {0, 2, 3}, -1},
        {7, {}, 0},
    };
    for (const cCase& c : cases)
    {
        cTestHull& target = stage.MakeHull({300, 0, 0});
        for (size_t place : c.m_Disabled)
            target.Pod<cSurfacePod>(place).m_Enable = false;
        const cSurfacePod* chosen = cWeaponPod::ChooseTargetPod(&target, c.m_Part, {0, 0, 0});
        const cSurfacePod* expected = c.m_Chosen < 0 ? nullptr : &target.Pod<cSurfacePod>(size_t(c.m_Chosen));
        EXPECT_EQ(chosen, expected) << "part " << c.m_Part << ", " << c.m_Disabled.size() << " disabled";
    }
    EXPECT_EQ(cWeaponPod::ChooseTargetPod(nullptr, cWeaponPod::TARGET_ANY, {}), nullptr);
}

TEST_F(WeaponPods, HoldsSubscriptionsOnlyToTheTargetThatItHolds)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& far = stage.MakeHull({2000, 0, 0});
    cTestHull& near = stage.MakeHull({100, 0, 0});
    cWeaponPod& gun = Arm(ship);
    const auto subscriptions = [&gun](const cSpaceEntity& target) {
        return std::ranges::count_if(target.GetEvents().GetEvents(), [&gun](const auto& event) {
            return !event->m_Removed && event->Calls(&gun, cEventFunction::Of<&cWeaponPod::OnTargetDeath>());
        });
    };
    const size_t farEvents = far.GetEvents().GetEvents().size();

    // A lock that fails leaves the target's subscriptions as they were.
    EXPECT_FALSE(gun.SetTarget(&far, cWeaponPod::TARGET_ANY));
    EXPECT_EQ(far.GetEvents().GetEvents().size(), farEvents);

    ASSERT_TRUE(gun.SetTarget(&near, cWeaponPod::TARGET_ANY));
    EXPECT_EQ(subscriptions(near), 1);
    EXPECT_EQ(near.GetEvents().GetEvents().back()->m_ID, ENTITY_EVENT_DESTROYED);

    // Offered a target out of reach, it lets go of the one it held and holds nothing.
    EXPECT_FALSE(gun.SetTarget(&far, cWeaponPod::TARGET_ANY));
    EXPECT_EQ(subscriptions(near), 0);
    EXPECT_EQ(subscriptions(far), 0);
    EXPECT_EQ(gun.GetTargetEntity(), nullptr);
    EXPECT_EQ(gun.GetTargetPod(), nullptr);

    // The same through a pod that the caller chose.
    ASSERT_TRUE(gun.ChangeTarget(&near, &near.Pod<cSurfacePod>(0)));
    EXPECT_EQ(subscriptions(near), 1);
    EXPECT_FALSE(gun.ChangeTarget(&far, &far.Pod<cSurfacePod>(0)));
    EXPECT_EQ(subscriptions(near), 0);
    EXPECT_EQ(far.GetEvents().GetEvents().size(), farEvents);
}

TEST_F(WeaponPods, ARoundOfOffersEndsAsOfferingEveryCandidateInTurnDoes)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& far = stage.MakeHull({2000, 0, 0});
    cTestHull& hidden = stage.MakeHull({300, 0, 0});
    stage.MakeHull({150, 0, 0});
    cTestHull& near = stage.MakeHull({200, 20, 0});
    cWeaponPod& gun = Arm(ship);
    const auto reset = [&gun] {
        gun.SetTarget(nullptr, cWeaponPod::TARGET_ANY);
        gun.m_TimeLockTarget = -1;
        gun.m_DelayForLostTarget = 0;
        gun.m_TargetTurretAngle = 0;
        gun.m_TargetBarellAngle = 0;
    };
    const auto state = [&gun] {
        return std::tuple(gun.GetTargetEntity(), gun.GetTargetPod(), gun.m_VisibleTarget, gun.m_TimeLockTarget,
                          gun.m_DelayForLostTarget, gun.m_TargetTurretAngle, gun.m_TargetBarellAngle);
    };
    // Out of range, behind another hull, in reach: each list is offered twice, as a ship's lists share a round.
    const std::vector<std::pair<std::vector<cSpaceEntity*>, cSpaceEntity*>> cases{
        {{&far, &hidden, &far, &hidden}, nullptr},
        {{&hidden, &hidden, &near}, &near},
        {{&far, &near, &far}, &near},
        {{&hidden, &far, &hidden, &near, &hidden}, &near},
    };
    for (const auto& [candidates, taken] : cases)
    {
        reset();
        for (int pass = 0; pass < 2; ++pass)
            for (cSpaceEntity* candidate : candidates)
                if (!gun.m_VisibleTarget)
                    gun.SetTarget(candidate, cWeaponPod::TARGET_ANY);
        const auto offeredInTurn = state();
        EXPECT_EQ(gun.GetTargetEntity(), taken);

        reset();
        cSpaceEntity::cOfferRound round(ship.GetWorldPosition());
        for (int pass = 0; pass < 2; ++pass)
            ship.AssignWeaponTargets({&gun}, candidates, cWeaponPod::TARGET_ANY, round);
        EXPECT_EQ(state(), offeredInTurn);
    }
}

/// Hands a weapon its target again from within a firing of the target's own events, as an owner does that hears of a
/// change to what it shoots at.
struct cRetargeting : cRoot
{
    void OnChange() { m_Held = m_Gun->ChangeTarget(m_Target, &m_Target->Pod<cSurfacePod>(0)); }

    cWeaponPod* m_Gun = nullptr;
    cTestHull* m_Target = nullptr;
    bool m_Held = false;
};

TEST_F(WeaponPods, TakesItsTargetAgainDuringAFiringOfItsEventsWithOneSubscription)
{
    constexpr int CHANGE = 77; // An event of the test's own.
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({100, 0, 0});
    cWeaponPod& gun = Arm(ship);
    cRetargeting owner;
    owner.m_Gun = &gun;
    owner.m_Target = &target;
    target.GetEvents().Add(cEvent::Make<&cRetargeting::OnChange>(CHANGE, &owner));
    // Every record of the weapon's, live or removed and awaiting the end of a firing.
    const auto records = [&] {
        return std::ranges::count_if(target.GetEvents().GetEvents(), [&gun](const auto& event) {
            return event->Calls(&gun, cEventFunction::Of<&cWeaponPod::OnTargetDeath>());
        });
    };
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));

    // The firing keeps the record that the change removes until it ends, and the lock holds again.
    target.GetEvents().Fire(CHANGE);
    EXPECT_TRUE(owner.m_Held);
    EXPECT_EQ(gun.GetTargetEntity(), &target);
    EXPECT_EQ(records(), 1);

    // A lock that fails during the firing leaves no record behind once it ends.
    gun.m_ShotParameters.m_Range = 1;
    target.GetEvents().Fire(CHANGE);
    EXPECT_FALSE(owner.m_Held);
    EXPECT_EQ(gun.GetTargetEntity(), nullptr);
    EXPECT_EQ(records(), 0);
}

TEST_F(WeaponPods, ADestroyedWeaponStopsButItsShipGoesOn)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cWeaponPod& gun = Arm(ship);
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));

    gun.m_ShotParameters.m_PodDamageFactor = 0.5f;
    gun.DamageHP(40, nullptr);
    EXPECT_FLOAT_EQ(gun.m_HP, 30);
    EXPECT_FLOAT_EQ(ship.m_HullDamage, 20);
    gun.DamageHP(100, nullptr);
    EXPECT_EQ(gun.m_HP, 0);
    EXPECT_FALSE(gun.IsWorking());
    EXPECT_EQ(gun.GetTargetEntity(), nullptr);
    EXPECT_TRUE(ship.IsAlive());

    stage.Advance(2);
    EXPECT_TRUE(gun.m_BulletContainer.empty());
    EXPECT_EQ(gun.m_TimeAbsolute, 0);
}

TEST_F(WeaponPods, AStunnedWeaponStandsStillForItsShareOfTheStunTime)
{
    weapon->AddItem("StunTime", 2);
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cWeaponPod& gun = Arm(ship);
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));

    gun.m_ShotParameters.m_StunTimeFactor = 0.5f;
    gun.StunDefault();
    EXPECT_EQ(gun.m_StunCount, 100);
    EXPECT_FALSE(gun.IsWorking());
    const float time = gun.m_TimeAbsolute;
    stage.Advance(0.9);
    EXPECT_EQ(gun.m_TimeAbsolute, time);
    EXPECT_TRUE(gun.m_BulletContainer.empty());
    EXPECT_EQ(gun.GetTargetEntity(), &target); // It keeps its target until it works again.
    stage.Advance(0.3);
    EXPECT_TRUE(gun.IsWorking());
    EXPECT_FALSE(gun.m_BulletContainer.empty());

    gun.m_ShotParameters.m_StunTimeFactor = 0;
    gun.StunDefault();
    EXPECT_TRUE(gun.IsWorking());
}

TEST_F(WeaponPods, MissesByARandomErrorOnlyAsOftenAsItsMissChance)
{
    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({200, 0, 0});
    cWeaponPod& gun = Arm(ship);
    ASSERT_TRUE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));

    stage.Advance(3);
    EXPECT_EQ(gun.m_TurretAccuracy, 0);
    EXPECT_EQ(gun.m_BarellAccuracy, 0);

    gun.m_ShotParameters.m_MissChance = 1;
    bool erred = false;
    for (int second = 0; second < 5; ++second)
    {
        stage.Advance(1);
        const float half = 0.5f * 10 * Pi / 180;
        EXPECT_LE(std::abs(gun.m_TurretAccuracy), half);
        EXPECT_LE(std::abs(gun.m_BarellAccuracy), half);
        erred = erred || gun.m_TurretAccuracy != 0;
    }
    EXPECT_TRUE(erred);
}

TEST_F(WeaponPods, APlanetWeaponWithoutMuzzlesNeverTakesATarget)
{
    cBasePlanet planetType;
    cIASection root;
    cIASection& section = root.AddSection("Weapon");
    section.AddItem("ID", "gun");
    section.AddItem("pod_type", "Laser turret");
    section.AddItem("MaxHPPercent", 5);
    section.AddItem("EllipsoidSize", 1, 1, 1);
    const std::unique_ptr<cBasePod> description = CreatePodDescription(planetType, section, {}, {}, true);

    cTestHull& ship = stage.MakeHull();
    cTestHull& target = stage.MakeHull({100, 0, 0});
    const tProductPtr<cPod> pod = CreatePodFromDescription(*description, ship);
    cWeaponPod& gun = *KindCast<cWeaponPod>(pod.get());
    gun.RestoreHP();
    gun.m_ShotParameters.m_Unset = false;
    gun.m_ShotParameters.m_Range = 500;
    EXPECT_FALSE(gun.SetTarget(&target, cWeaponPod::TARGET_ANY));
    stage.Advance(1);
    EXPECT_TRUE(gun.m_BulletContainer.empty());
}
} // namespace

namespace
{
/// What a weapon's quick barrel fit said of a sweep of aim points: how many it was sure of and how many of those it
/// refused; where it was sure and the barrel's frame says otherwise, the test fails.
struct cQuickFitTally
{
    int m_Sure = 0;
    int m_Refused = 0;
};

/// A situation of the ship and weapon that the quick barrel fit is asked in.
struct cFitSituation
{
    const char* m_Name;
    quat m_ShipTurn;
    tVec3<float> m_ShipPosition;
    tVec3<float> m_ShipScale;
    float m_BarellMin; ///< Degrees.
    float m_BarellMax;
    float m_TurretMin;
    float m_TurretMax;
    float m_BarellAngle; ///< Radians, where the barrel stands.
    float m_TurretAngle;
    quat m_TurretRest;
    quat m_BarellRest;
    bool m_CanBeSure; ///< False where the frames or limits leave the quick fit nothing to be sure of.
    bool m_Refuses;   ///< Whether limits that the turret's turn cannot make up for refuse some aim points.
};

cQuickFitTally SweepQuickBarrelFits(cPodStage& stage, cTestHull& ship, cWeaponPod& gun, const cFitSituation& s)
{
    cBaseWeaponPod* description = nullptr;
    for (const auto& pod : stage.m_Type->m_PodDescriptions)
        if (auto* found = KindCast<cBaseWeaponPod>(pod.get()))
            description = found;
    description->m_BarellMinAngle = s.m_BarellMin * Pi / 180;
    description->m_BarellMaxAngle = s.m_BarellMax * Pi / 180;
    description->m_TurretMinAngle = s.m_TurretMin * Pi / 180;
    description->m_TurretMaxAngle = s.m_TurretMax * Pi / 180;
    ship.SetRotation(s.m_ShipTurn);
    ship.SetPosition(s.m_ShipPosition);
    ship.GetModel()->SetScale(s.m_ShipScale);
    gun.m_BarellAngle = s.m_BarellAngle;
    gun.m_TurretAngle = s.m_TurretAngle;
    gun.SetTurretRestRotation(s.m_TurretRest);
    gun.SetBarellRestRotation(s.m_BarellRest);

    const mat4x4& shipWorld = ship.GetModel()->GetWorldMatrix();
    const tVec3<float> turret = shipWorld.TransformPoint({10, 0, 0});
    std::vector<tVec3<float>> aims{turret};
    for (const float distance : {3.0f, 60.0f, 900.0f})
        for (int azimuth = 0; azimuth < 360; azimuth += 30)
            for (const float elevation : {-91.0f, -89.5f, -60.0f, -20.0f, -11.0f, -9.0f, 0.0f, 29.0f, 31.0f, 70.0f,
                                          89.5f, 90.0f, 90.5f, 120.0f, 180.0f})
            {
                const float a = azimuth * Pi / 180, e = elevation * Pi / 180;
                aims.push_back(turret +
                               tVec3<float>{std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)} *
                                   distance);
            }

    cQuickFitTally tally;
    for (const tVec3<float>& aim : aims)
    {
        const cWeaponPod::cFitAnswers answers = gun.WeighFits(aim);
        if (!answers.m_TurretFits || answers.m_Sure == cWeaponPod::eSureFit::UNKNOWN)
            continue;
        ++tally.m_Sure;
        const bool fits = answers.m_Sure == cWeaponPod::eSureFit::FITS;
        tally.m_Refused += fits ? 0 : 1;
        EXPECT_EQ(fits, answers.m_BarellFits) << s.m_Name << " at " << aim.x << ", " << aim.y << ", " << aim.z;
    }
    return tally;
}

void ExpectQuickBarrelFitsToBeTheFramesFits(cPodStage& stage, cWeaponPod& gun, cTestHull& ship)
{
    const quat none = QuatIdentity;
    const quat turned = QuatFromAxAng(tVec3<float>{1, 2, 3}.Normalized(), 0.9f);
    const quat tilted = QuatFromAxAng(Vec3UnitX, 0.7f);
    const quat leaning = QuatFromAxAng(Vec3UnitZ, 0.3f);
    const quat stretched = QuatScale(tilted, 1.01f);
    const tVec3<float> far{5000, -3000, 800};
    const cFitSituation situations[] = {
        {"plain", none, {}, {1, 1, 1}, -90, 90, -180, 180, 0, 0, none, none, true, false},
        {"turned far away", turned, far, {1, 1, 1}, -90, 90, -180, 180, 0.4f, -2, none, none, true, false},
        {"scaled", turned, far, {2.5f, 2.5f, 2.5f}, -90, 90, -180, 180, -0.3f, 1, none, none, true, false},
        {"narrow barrel", turned, far, {1, 1, 1}, -10, 30, -180, 180, 0, 0, tilted, leaning, true, true},
        {"narrow turret", none, far, {1, 1, 1}, -60, 45, -45, 45, 0.2f, 0.3f, none, leaning, true, true},
        {"wound turret", turned, {}, {1, 1, 1}, -90, 90, -180, 180, 0, 40, tilted, none, true, false},
        {"barrel all round", turned, far, {1, 1, 1}, -180, 180, -180, 180, 0, 0, none, none, true, false},
        {"unevenly scaled", turned, far, {1, 2, 1}, -90, 90, -180, 180, 0, 0, none, none, false, false},
        {"barrel beyond its limits", none, {}, {1, 1, 1}, -10, 30, -180, 180, 1, 0, none, none, false, false},
        {"limits near a half turn", none, {}, {1, 1, 1}, -179.9f, 179.9f, -180, 180, 0, 0, none, none, false, false},
        {"rest off unit length", none, {}, {1, 1, 1}, -90, 90, -180, 180, 0, 0, stretched, none, false, false},
        {"scaled far down", none, {}, {1e-4f, 1e-4f, 1e-4f}, -90, 90, -180, 180, 0, 0, none, none, false, false},
    };
    for (const cFitSituation& situation : situations)
    {
        const cQuickFitTally tally = SweepQuickBarrelFits(stage, ship, gun, situation);
        // Of the 541 aim points, those near the turret of a ship far from the origin, beyond the turret's limits or
        // near the barrel's are left to the frame.
        EXPECT_EQ(tally.m_Sure > 150, situation.m_CanBeSure) << situation.m_Name;
        EXPECT_EQ(tally.m_Sure == 0, !situation.m_CanBeSure) << situation.m_Name;
        if (situation.m_Refuses)
        {
            EXPECT_GT(tally.m_Refused, 100) << situation.m_Name;
        }
    }
}
} // namespace

TEST_F(WeaponPods, TheQuickBarrelFitIsSureOnlyOfWhatTheBarrelsFrameSays)
{
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = Arm(ship);
    ASSERT_NE(gun.m_Turret.Get(), gun.m_Barell.Get());
    ExpectQuickBarrelFitsToBeTheFramesFits(stage, gun, ship);
}

TEST_F(WeaponPods, TheQuickFitOfABarrelWithoutATurretIsSureOnlyOfWhatItsFrameSays)
{
    weapon->GetItem("TurretObjName")->GetValues().clear();
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = Arm(ship);
    ASSERT_EQ(gun.m_Turret.Get(), gun.m_Barell.Get());
    ExpectQuickBarrelFitsToBeTheFramesFits(stage, gun, ship);
}

TEST_F(WeaponPods, TheFitKeptFromLockToLockIsTheFitOfThePresentFramesAnglesAndLimits)
{
    cTestHull& ship = stage.MakeHull();
    cWeaponPod& gun = Arm(ship);
    cBaseWeaponPod* description = nullptr;
    for (const auto& pod : stage.m_Type->m_PodDescriptions)
        if (auto* found = KindCast<cBaseWeaponPod>(pod.get()))
            description = found;
    ASSERT_NE(description, nullptr);
    c3dNode& turret = *gun.m_Turret.Get();
    c3dNode& barrel = *gun.m_Barell.Get();
    const std::array limits{description->m_TurretMinAngle, description->m_TurretMaxAngle, description->m_BarellMinAngle,
                            description->m_BarellMaxAngle};
    const tVec3<float> turretPlace = turret.GetPosition();
    const tVec3<float> barrelPlace = barrel.GetPosition();
    const auto restore = [&] {
        description->m_TurretMinAngle = limits[0];
        description->m_TurretMaxAngle = limits[1];
        description->m_BarellMinAngle = limits[2];
        description->m_BarellMaxAngle = limits[3];
        ship.SetPosition({});
        ship.SetRotation(QuatIdentity);
        gun.m_TurretAngle = 0;
        gun.m_BarellAngle = 0;
        gun.SetTurretRestRotation(QuatIdentity);
        gun.SetBarellRestRotation(QuatIdentity);
        turret.SetPosition(turretPlace);
        barrel.SetPosition(barrelPlace);
    };

    // Each change, made between two fits toward the same aim point, alters what some of the aim points fit.
    struct cChange
    {
        const char* m_Name;
        std::function<void()> m_Apply;
    };
    const cChange changes[] = {
        {"nothing", [] {}},
        {"ship moved",
         [&] {
             ship.SetPosition({0, 0, 40});
         }},
        {"ship turned", [&] { ship.SetRotation(QuatFromAxAng(Vec3UnitY, 0.8f)); }},
        {"turret wound", [&] { gun.m_TurretAngle = 7; }},
        {"barrel tilted", [&] { gun.m_BarellAngle = 1.4f; }},
        {"turret rest", [&] { gun.SetTurretRestRotation(QuatFromAxAng(Vec3UnitX, 0.7f)); }},
        {"barrel rest", [&] { gun.SetBarellRestRotation(QuatFromAxAng(Vec3UnitY, 0.6f)); }},
        {"turret limits", [&] { description->m_TurretMinAngle = -0.8f, description->m_TurretMaxAngle = 0.8f; }},
        {"barrel limits", [&] { description->m_BarellMinAngle = -0.2f, description->m_BarellMaxAngle = 0.5f; }},
        {"turret placed",
         [&] {
             turret.SetPosition(turretPlace + tVec3<float>{0, 0, 30});
         }},
        {"barrel placed",
         [&] {
             barrel.SetPosition(barrelPlace + tVec3<float>{0, 0, 30});
         }},
    };
    int refused = 0;
    for (const cChange& change : changes)
        for (int azimuth = 0; azimuth < 360; azimuth += 45)
            for (const float elevation : {-60.0f, -5.0f, 20.0f, 75.0f})
            {
                restore();
                const float a = azimuth * Pi / 180, e = elevation * Pi / 180;
                const tVec3<float> aim =
                    tVec3<float>{std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)} * 50.0f;
                gun.WeighFits(aim);
                change.m_Apply();
                const cWeaponPod::cFitAnswers answers = gun.WeighFits(aim);
                const bool fits = answers.m_TurretFits && answers.m_BarellFits;
                refused += fits ? 0 : 1;
                ASSERT_EQ(answers.m_KeptFits, fits) << change.m_Name << " " << azimuth << " " << elevation;
                if (answers.m_TurretFits)
                {
                    EXPECT_EQ(std::bit_cast<uint32_t>(answers.m_KeptTurretAngle),
                              std::bit_cast<uint32_t>(answers.m_TurretAngle))
                        << change.m_Name << " " << azimuth << " " << elevation;
                }
                if (fits)
                {
                    EXPECT_EQ(std::bit_cast<uint32_t>(answers.m_KeptBarellAngle),
                              std::bit_cast<uint32_t>(answers.m_BarellAngle))
                        << change.m_Name << " " << azimuth << " " << elevation;
                }
                // The barrel's frame, kept as well, is the one that its nodes and the fitted turret angle make now.
                if (answers.m_TurretFits)
                {
                    EXPECT_EQ(answers.m_FreshBarellFits, answers.m_BarellFits)
                        << change.m_Name << " " << azimuth << " " << elevation;
                    EXPECT_EQ(std::bit_cast<uint32_t>(answers.m_FreshBarellAngle),
                              std::bit_cast<uint32_t>(answers.m_BarellAngle))
                        << change.m_Name << " " << azimuth << " " << elevation;
                }
            }
    EXPECT_GT(refused, 20);
    restore();
}

namespace
{
/// A warship with a hull pod round the "Body" node of the stage's hull model and a gun on its turret.
std::string GunshipType()
{
    return cShipStage::ShipType(2, {{"Model", ""}}) +
           "    [Hull]\n    {\n        [Body]\n        {\n            ID = \"hull\"\n"
           "            pod_type = \"Hull pod\"\n            SubObject = \"Body\"\n            MaxHPPercent = 100\n"
           "            EllipsoidSize = 8, 6, 4\n        }\n        [Weapon]\n        {\n            ID = \"gun\"\n"
           "            pod_type = \"Laser cannon\"\n            TurretObjName = \"Turret\"\n"
           "            BarellObjName = \"Barrel\"\n            MuzzleObjName = \"Muzzle\"\n"
           "            MaxHPPercent = 5\n            EllipsoidSize = 1, 1, 1\n            DelayForLostTarget = 3\n"
           "        }\n    }\n";
}
} // namespace

TEST(WeaponOffers, AShipInTheWayRefusesAnOfferedTargetAsTheWholeLockDoes)
{
    cSandbox sandbox;
    cShipStage::WriteType("Gunship", GunshipType());
    cShipStage stage;
    std::vector<cGroup*> groups;
    for (cEmpire* owner : {&stage.Red(), &stage.Red(), &stage.Blue()})
    {
        groups.push_back(&stage.MakeFleet("Gunship", *owner, 1));
        groups.back()->GetMembers().front()->SetModel(MakeHullModel());
    }
    stage.StartScenario();
    stage.Advance(1);
    const auto ship = [&](size_t group) -> cShip& { return *groups[group]->GetMembers().front(); };
    const auto place = [&](size_t group, const tVec3<float>& point) {
        groups[group]->PlaceAt(point);
        ship(group).SetPosition(point);
    };
    place(0, {0, 0, 0});
    place(2, {1000, 0, 0});
    cWeaponPod& gun = *ship(0).GetWeaponPods().front();
    cShotParameters& shot = gun.m_ShotParameters;
    shot.m_Unset = false;
    shot.m_BulletName = "TestShot";
    shot.m_Range = 2000;
    shot.m_StartSpeed = 10;
    const tVec3<float> muzzle = gun.m_Muzzles.front().Get()->GetWorldPosition();
    const tVec3<float> onTheLine = muzzle + (ship(2).GetWorldPosition() - muzzle) * 0.5f;
    place(1, onTheLine);
    const auto offer = [&](int delay) {
        gun.m_DelayForLostTarget = delay;
        const bool taken = gun.SetTarget(&ship(2), cWeaponPod::TARGET_ANY);
        return std::tuple(taken, gun.GetTargetEntity(), gun.m_VisibleTarget, gun.m_TimeLockTarget,
                          gun.m_DelayForLostTarget, gun.m_TargetTurretAngle, gun.m_TargetBarellAngle);
    };
    // The first offer looks along the whole line and notes the ship in the way, which the second asks first.
    const auto refused = offer(3);
    EXPECT_FALSE(std::get<0>(refused));
    EXPECT_EQ(offer(3), refused);
    // With the wait elsewhere, angles that fit start it again, as they do where the whole line is looked along.
    EXPECT_EQ(offer(0), refused);
    // The ship noted stands aside now: the target is taken.
    place(1, onTheLine + tVec3<float>(0, 300, 0));
    EXPECT_TRUE(std::get<0>(offer(3)));
    EXPECT_EQ(gun.GetTargetEntity(), &ship(2));
}
