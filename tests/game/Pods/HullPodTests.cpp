#include "COMMON/Datatypes/ByteReader.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
/// A type with a main hull, a section that carries the turret, a drive and a weapon on the turret.
class HullPods : public testing::Test
{
protected:
    HullPods()
    {
        stage.AddPod("Body", "hull", "Hull pod").AddItem("SubObject", "HULL");
        cIASection& section = stage.AddPod("Body", "section", "Armor pod");
        section.AddItem("SubObject", "Body");
        section.AddItem("MaxHPPercent", 20);
        section.AddItem("EllipsoidSize", 5, 5, 5);
        section.AddItem("RepairPercent", 50);
        cIASection& drive = stage.AddPod("Drive", "engine", "Drive pod");
        drive.AddItem("SubObject", "Engine");
        drive.AddItem("MaxHPPercent", 10);
        drive.AddItem("EllipsoidSize", 2, 2, 2);
        drive.AddItem("StunTime", 3);
        cIASection& weapon = stage.AddPod("Weapon", "gun", "Laser cannon");
        weapon.AddItem("TurretObjName", "Turret");
        weapon.AddItem("BarellObjName", "Barrel");
        weapon.AddItem("MuzzleObjName", "Muzzle");
        weapon.AddItem("MaxHPPercent", 5);
        weapon.AddItem("EllipsoidSize", 1, 1, 1);
    }

    cBodyPod& Hull(cTestHull& ship) const { return ship.Pod<cBodyPod>(0); }
    cBodyPod& Section(cTestHull& ship) const { return ship.Pod<cBodyPod>(1); }
    cDrivePod& Drive(cTestHull& ship) const { return ship.Pod<cDrivePod>(2); }
    cWeaponPod& Weapon(cTestHull& ship) const { return ship.Pod<cWeaponPod>(3); }

    cPodStage stage;
};

TEST_F(HullPods, TheMainHullIsTheOwnersHull)
{
    cTestHull& ship = stage.MakeHull();
    cBodyPod& hull = Hull(ship);
    ASSERT_TRUE(hull.IsHullPod());
    EXPECT_EQ(hull.GetMaxHP(), 1000);
    ship.m_Modifiers[MODIFIER_ARMOR_ABSORB] = 25;
    hull.UpdateFromInvention();

    hull.DamageHP(100, nullptr);
    EXPECT_FLOAT_EQ(ship.m_HullDamage, 75);
    EXPECT_FLOAT_EQ(hull.GetHP(), 925);
    EXPECT_EQ(hull.m_HP, 1000); // Its own hit points are not used.

    hull.RepairHP(100, 1);
    EXPECT_FLOAT_EQ(hull.GetHP(), 925);
}

TEST_F(HullPods, ArmourLeavesAtLeastATenthOfAHit)
{
    cTestHull& ship = stage.MakeHull();
    cBodyPod& section = Section(ship);
    const std::pair<float, float> cases[] = {{0, 1}, {50, 0.5f}, {95, 0.1f}, {-50, 1.5f}};
    for (const auto& [armour, factor] : cases)
    {
        ship.m_Modifiers[MODIFIER_ARMOR_ABSORB] = armour;
        section.UpdateFromInvention();
        EXPECT_FLOAT_EQ(section.m_DamageFactor, factor) << armour;
    }
}

TEST_F(HullPods, ADestroyedSectionTakesThePodsMountedBelowItAndTheShipGoesOn)
{
    cTestHull& ship = stage.MakeHull();
    cBodyPod& section = Section(ship);
    ASSERT_FLOAT_EQ(section.GetHP(), 200);
    ASSERT_TRUE(Weapon(ship).IsWorking());

    section.DamageHP(150, nullptr);
    EXPECT_TRUE(section.IsWorking());
    EXPECT_FLOAT_EQ(ship.m_HullDamage, 150);
    section.DamageHP(80, nullptr);
    EXPECT_FALSE(section.IsWorking());
    EXPECT_FALSE(section.m_Enable);
    EXPECT_EQ(section.m_HP, 0);

    // The weapon hangs below the section's node and dies with it; the drive does not.
    EXPECT_FALSE(Weapon(ship).IsWorking());
    EXPECT_EQ(Weapon(ship).m_HP, 0);
    EXPECT_TRUE(Drive(ship).IsWorking());
    EXPECT_TRUE(ship.IsAlive());

    // A dead section ignores further hits, and so does the hull behind it.
    const float hullDamage = ship.m_HullDamage;
    section.DamageHP(10, nullptr);
    EXPECT_EQ(ship.m_HullDamage, hullDamage);
}

TEST_F(HullPods, RepairNeedsTheHullShareAndRevivesADestroyedSection)
{
    cTestHull& ship = stage.MakeHull();
    cBodyPod& section = Section(ship);
    section.Kill();
    ASSERT_FALSE(section.IsWorking());

    ship.m_HP = 400; // 40 % of the hull: below the section's RepairPercent of 50.
    section.RepairHP(100, 1);
    EXPECT_FALSE(section.IsWorking());

    ship.m_HP = 600;
    section.RepairHP(100, 1);
    EXPECT_TRUE(section.m_Enable);
    EXPECT_FLOAT_EQ(section.GetHP(), 20); // A tenth of the hull repairs a tenth of the section's 200.
    // The weapon below it is switched on again, but without hit points it does not work yet.
    EXPECT_TRUE(Weapon(ship).m_Enable);
    EXPECT_FALSE(Weapon(ship).IsWorking());

    // A stunned section keeps its hit points until the stun is over.
    section.m_StunCount = 5;
    section.RepairHP(100, 1);
    EXPECT_FLOAT_EQ(section.GetHP(), 20);
}

TEST_F(HullPods, AnOwnerWithoutHitPointsRepairsNothing)
{
    cTestHull& ship = stage.MakeHull();
    ship.m_MaxHull = 0;
    Section(ship).Kill();
    Drive(ship).m_HP = 0;
    Weapon(ship).m_HP = 0;
    Section(ship).RepairHP(10, 1);
    Drive(ship).RepairHP(10, 1);
    Weapon(ship).RepairHP(10, 1);
    EXPECT_FALSE(std::isnan(Section(ship).m_HP));
    EXPECT_FALSE(std::isnan(Drive(ship).m_HP));
    EXPECT_FALSE(std::isnan(Weapon(ship).m_HP));
    EXPECT_FALSE(Section(ship).m_Enable) << "a destroyed section is not revived";
}

TEST_F(HullPods, ADriveTakesItsShareOfAHitAndRecoversFromAStun)
{
    cTestHull& ship = stage.MakeHull();
    cDrivePod& drive = Drive(ship);
    ship.m_Modifiers[MODIFIER_ARMOR_ABSORBFORPOD] = 25;
    ship.m_Modifiers[MODIFIER_DRIVE_STUNTIME] = 50;
    drive.UpdateFromInvention();

    drive.DamageHP(40, nullptr);
    EXPECT_FLOAT_EQ(drive.m_HP, 70);
    EXPECT_FLOAT_EQ(ship.m_HullDamage, 30);
    drive.DamageHP(400, nullptr); // More than it has: it stops at 0 but passes the whole share on.
    EXPECT_EQ(drive.m_HP, 0);
    EXPECT_FLOAT_EQ(ship.m_HullDamage, 330);
    drive.DamageHP(40, nullptr);
    EXPECT_FLOAT_EQ(ship.m_HullDamage, 330);

    drive.RepairHP(500, 1);
    EXPECT_FLOAT_EQ(drive.m_HP, 50);
    drive.StunDefault();
    EXPECT_EQ(drive.m_StunCount, 150);
    EXPECT_FALSE(drive.IsWorking());
    stage.Advance(1.6);
    EXPECT_TRUE(drive.IsWorking());
}

TEST_F(HullPods, TheEngineColourIsSavedInOverlappingWords)
{
    cTestHull& ship = stage.MakeHull();
    cDrivePod& drive = Drive(ship);
    drive.SetEngineColor(argb(128, 255, 64, 32));
    const uint32_t whole = argb(128, 255, 64, 32).value;

    cMemberNames names;
    const std::vector<std::byte> block = names.Save(drive);
    cDrivePod copy;
    copy.m_OwnerEntity = &ship;
    cByteReader reader(block, "drive");
    copy.LoadMembers(reader);
    EXPECT_EQ(copy.m_EngineColor.value, whole);
    EXPECT_EQ(copy.m_HP, drive.m_HP);
}
} // namespace

TEST_F(HullPods, APodBoundToNoNodeHasNoHitVolume)
{
    cTestHull& ship = stage.MakeHull();
    cSurfacePod* const pods[] = {&Section(ship), &Drive(ship)};
    for (cSurfacePod* pod : pods)
    {
        const tVec3<float> centre = pod->GetSubObjectPosition();
        const line3 ray(centre - tVec3<float>{100, 0, 0}, {1, 0, 0});
        ASSERT_EQ(pod->IntersectRay(nullptr, nullptr, ray), cSurfacePod::RAY_HIT) << "bound, it is struck";
        ASSERT_TRUE(pod->IsPointInside(centre));

        pod->BindToModel(nullptr);
        EXPECT_EQ(pod->GetDistance(centre), 0);
        EXPECT_FALSE(pod->IsPointInside(centre));
        EXPECT_EQ(pod->IntersectRay(nullptr, nullptr, ray), cSurfacePod::RAY_MISS);
    }
}

TEST(LowPolySections, ARayMeetsTheSimplerMeshOfASectionFromItsFirstShot)
{
    cSandbox sandbox;
    cNullGraphics graphics;
    cPodStage stage;
    cIASection& section = stage.AddPod("Body", "section", "Armor pod");
    section.AddItem("SubObject", "Hull");
    section.AddItem("LowPolyObject", "Hull");
    section.AddItem("MaxHPPercent", 20);
    cTestHull& ship = stage.MakeHull({}, LoadBoxModel());
    cBodyPod& pod = ship.Pod<cBodyPod>(0);
    ASSERT_NE(pod.m_LowPolyNode.Get(), nullptr);

    // The box reaches one unit from the origin along each axis.
    tVec3<float> point, normal;
    ASSERT_EQ(pod.IntersectRay(&point, &normal, line3({-10, 0, 0}, {1, 0, 0})), cSurfacePod::RAY_HIT);
    EXPECT_NEAR(point.x, -1, 1e-4f);
    EXPECT_LT(normal.x, 0) << "the side the ray came from";
    EXPECT_EQ(pod.IntersectRay(&point, &normal, line3({-10, 5, 0}, {1, 0, 0})), cSurfacePod::RAY_MISS);
}
