#include "COMMON/Datatypes/ByteWriter.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ShieldPod.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Testing;

namespace
{
class ShieldPods : public testing::Test
{
protected:
    ShieldPods()
    {
        cIASection& section = stage.AddPod("Shield", "shield", "Shield pod");
        section.AddItem("SubObject", "Body");
        section.AddItem("EllipsoidSize", 20, 20, 20);
        section.AddItem("StunTime", 4);
        ship = &stage.MakeHull();
        ship->m_Modifiers[MODIFIER_SHIELD_ENABLE] = 1;
        ship->m_Modifiers[MODIFIER_SHIELD_GOESUP] = 25;
        ship->m_Modifiers[MODIFIER_SHIELD_ABSORB] = 60;
        Shield().UpdateFromInvention();
    }

    cShieldPod& Shield() const { return ship->Pod<cShieldPod>(0); }

    cPodStage stage;
    cTestHull* ship = nullptr;
};

TEST_F(ShieldPods, ATenthToAllOfAHitGetsThrough)
{
    struct cCase
    {
        float m_Absorb;
        float m_LaserAbsorb;
        float m_Passes; ///< Of 100 without a projectile.
    };
    // Modifiers: SHIELD_ABSORB, SHIELD_LASER_ABSORB.
    const cCase cases[] = {{60, 0, 40}, {95, 0, 10}, {0, 0, 100}, {-50, 0, 100}};
    for (const cCase& c : cases)
    {
        ship->m_Modifiers[MODIFIER_SHIELD_ABSORB] = c.m_Absorb;
        ship->m_Modifiers[MODIFIER_SHIELD_LASER_ABSORB] = c.m_LaserAbsorb;
        Shield().UpdateFromInvention();
        EXPECT_FLOAT_EQ(Shield().AbsorbDamage(100, nullptr), c.m_Passes) << c.m_Absorb;
    }
    EXPECT_FLOAT_EQ(Shield().m_Absorb, 1.5f);
}

TEST_F(ShieldPods, WorksOnlyWhileTheHullHoldsItsLineAndComesBackWithRepairs)
{
    cShieldPod& shield = Shield();
    ASSERT_TRUE(shield.IsWorking());

    shield.DamageHP(500, nullptr); // 40 % of it reaches the hull: 200.
    EXPECT_FLOAT_EQ(ship->m_HullDamage, 200);
    EXPECT_TRUE(shield.IsWorking());
    shield.DamageHP(150, nullptr); // 60 reach the hull, which falls to 740: below the line of 750.
    EXPECT_FLOAT_EQ(ship->m_HP, 740);
    EXPECT_FALSE(shield.IsWorking());

    // Down, it lets everything through.
    shield.DamageHP(100, nullptr);
    EXPECT_FLOAT_EQ(ship->m_HP, 640);
    EXPECT_FLOAT_EQ(shield.AbsorbDamage(100, nullptr), 100);

    ship->RepairHP(200, -1);
    EXPECT_TRUE(shield.IsWorking());
}

TEST_F(ShieldPods, AStunTakesItDownForItsTime)
{
    cShieldPod& shield = Shield();
    ship->m_Modifiers[MODIFIER_SHIELD_STUNTIME] = 50;
    shield.UpdateFromInvention();
    shield.StunDefault();
    EXPECT_EQ(shield.m_StunCount, 200);
    EXPECT_FALSE(shield.IsWorking());
    stage.Advance(2.05);
    EXPECT_TRUE(shield.IsWorking());

    ship->m_Modifiers[MODIFIER_SHIELD_STUNTIME] = 100;
    shield.UpdateFromInvention();
    shield.StunDefault();
    EXPECT_TRUE(shield.IsWorking());
}

/// Listed before the shield that encloses them: a section at the centre and a drive 10 along -x.
void AddShieldedHullPods(cPodStage& stage)
{
    cIASection& section = stage.AddPod("Body", "section", "Armor pod");
    section.AddItem("SubObject", "Body");
    section.AddItem("MaxHPPercent", 20);
    section.AddItem("EllipsoidSize", 5, 5, 5);
    cIASection& drive = stage.AddPod("Drive", "engine", "Drive pod");
    drive.AddItem("SubObject", "Engine");
    drive.AddItem("MaxHPPercent", 10);
    drive.AddItem("EllipsoidSize", 2, 2, 2);
    cIASection& shield = stage.AddPod("Shield", "shield", "Shield pod");
    shield.AddItem("SubObject", "Body");
    shield.AddItem("EllipsoidSize", 20, 20, 20);
}

/// With its shield switched on.
cTestHull& MakeShieldedHull(cPodStage& stage)
{
    cTestHull& hull = stage.MakeHull();
    hull.m_Modifiers[MODIFIER_SHIELD_ENABLE] = 1;
    hull.Pod<cShieldPod>(2).UpdateFromInvention();
    return hull;
}

TEST(ShieldPodQueries, AShieldCatchesWhatMeetsItAndOnlyWhatNoOtherPodHolds)
{
    cPodStage stage;
    AddShieldedHullPods(stage);
    cTestHull& ship = MakeShieldedHull(stage);
    ASSERT_TRUE(ship.Pod<cShieldPod>(2).IsWorking());
    const cPod* const sectionPod = &ship.Pod<cSurfacePod>(0);
    const cPod* const drivePod = &ship.Pod<cSurfacePod>(1);
    const cPod* const shieldPod = &ship.Pod<cSurfacePod>(2);

    struct cRayCase
    {
        const char* m_What;
        line3 m_Ray;
        const cPod* m_Pod;
    };
    const cRayCase rays[] = {
        {"met from outside", line3({0, 100, 0}, {0, -1, 0}), shieldPod},
        {"starting inside it, the section ahead", line3({0, 15, 0}, {0, -1, 0}), sectionPod},
        {"starting inside it, the drive ahead", line3({-10, 15, 0}, {0, -1, 0}), drivePod},
        {"starting inside it, no other pod on the line", line3({0, 15, 0}, {1, 0, 0}), nullptr},
        {"starting inside it, the section behind", line3({0, -15, 0}, {0, -1, 0}), sectionPod},
        {"starting inside the section", line3({0, 1, 0}, {1, 0, 0}), sectionPod},
        {"passing it by", line3({0, 100, 0}, {1, 0, 0}), nullptr},
    };
    for (const cRayCase& ray : rays)
    {
        tVec3<float> point;
        EXPECT_EQ(ship.FindPodHitByRay(ray.m_Ray, &point), ray.m_Pod) << ray.m_What;
        // The quicker walk finds a pod exactly when the full one does.
        EXPECT_EQ(ship.FindAnyPodHitByRay(ray.m_Ray) != nullptr, ray.m_Pod != nullptr) << ray.m_What;
    }

    struct cPointCase
    {
        tVec3<float> m_Point;
        const cPod* m_Pod;
    };
    const cPointCase points[] = {
        {{0, 0, 0}, sectionPod}, {{-10, 1, 0}, drivePod}, {{0, 15, 0}, shieldPod}, {{0, 30, 0}, nullptr}};
    for (const cPointCase& point : points)
        EXPECT_EQ(ship.FindPodAt(point.m_Point), point.m_Pod) << point.m_Point.y;
}

TEST(ShieldPodQueries, AskingOnlyWhetherARayMeetsAPodStopsAtTheFirstPodThatItMeets)
{
    // A pod's volume stays where the last query that asked it left it.
    cPodStage stage;
    AddShieldedHullPods(stage);
    cTestHull& fully = MakeShieldedHull(stage);
    cTestHull& quickly = MakeShieldedHull(stage);
    constexpr size_t PODS = 3;
    const auto volumes = [](const cTestHull& hull) {
        std::array<std::vector<std::byte>, PODS> saved;
        for (size_t i = 0; i < PODS; ++i)
        {
            cByteWriter writer;
            const cPod& pod = hull.Pod<cPod>(i);
            if (const auto* body = KindCast<cBodyPod>(&pod))
                body->m_Ellipsoid.Save(writer);
            else if (const auto* drive = KindCast<cDrivePod>(&pod))
                drive->m_Ellipsoid.Save(writer);
            else
                KindCast<cShieldPod>(&pod)->m_Ellipsoid.Save(writer);
            saved[i].assign(writer.GetBytes().begin(), writer.GetBytes().end());
        }
        return saved;
    };

    struct cRayCase
    {
        const char* m_What;
        line3 m_Ray;     ///< From the hull's centre.
        int m_PodsAsked; ///< By the quicker walk, in the pods' order: the section, the drive, the shield.
    };
    // Each from a new place of both hulls, so that a volume that a query moves differs from one that it leaves.
    const cRayCase rays[] = {
        {"the section met, then the shield ahead", line3({0, 100, 0}, {0, -1, 0}), 1},
        {"the section met, then the drive that it starts in", line3({-10, 0.5f, 0}, {1, 0, 0}), 1},
        {"the section met from inside the shield, the drive behind", line3({-15, 0, 0}, {1, 0, 0}), 1},
        {"starting inside the shield alone", line3({0, 15, 0}, {1, 0, 0}), 3},
        {"passing everything by", line3({0, 100, 0}, {1, 0, 0}), 3},
        {"the drive met first, beside the section", line3({-10, -20, 0}, {0, 1, 0}), 2},
    };
    float step = 0;
    for (const cRayCase& ray : rays)
    {
        step += 1;
        const tVec3<float> place(37 * step, -11 * step, 5 * step);
        const line3 placed(place + ray.m_Ray.point, ray.m_Ray.direction);
        fully.SetPosition(place);
        quickly.SetPosition(place);
        const auto before = volumes(quickly);
        tVec3<float> point, normal;
        const bool met = fully.FindPodHitByRay(placed, &point, &normal) != nullptr;
        EXPECT_EQ(quickly.FindAnyPodHitByRay(placed) != nullptr, met) << ray.m_What;
        const auto after = volumes(quickly);
        const auto full = volumes(fully);
        for (size_t i = 0; i < PODS; ++i)
            EXPECT_EQ(after[i], static_cast<int>(i) < ray.m_PodsAsked ? full[i] : before[i])
                << ray.m_What << ", pod " << i;
    }
}
} // namespace
