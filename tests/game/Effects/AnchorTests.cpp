#include "game/Effects/Anchors/PosEntityNodeSpace.h"
#include "game/Effects/Anchors/PosEntitySpace.h"
#include "game/Effects/Anchors/PosRay.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/TestOwner.h"

#include <gtest/gtest.h>

using namespace Effect;
using namespace Testing;

namespace
{
using cPoint = tVec3<float>;

TEST(EffectAnchors, FollowTheirNodeAndStayWhereItWasLastSeen)
{
    cTestOwner ship;
    const c3dNode& gun = ship.AddDummy("Gun", {0, 1, 0});
    cPosModelSpace onNode(&gun, Vec3UnitZ);
    cPosEntityNodeSpace onEntityNode(ship, &gun, Vec3UnitZ);
    cPosEntitySpace onEntity(ship, Vec3UnitZ);

    ship.Model()->SetPosition({10, 0, 0});
    ship.Model()->SetScale({2, 2, 2});
    EXPECT_EQ(onNode.GetPosition(), cPoint(10, 2, 2));
    EXPECT_EQ(onEntityNode.GetPosition(), cPoint(10, 2, 2));
    EXPECT_EQ(onEntity.GetPosition(), cPoint(10, 0, 2));

    ship.ReplaceModel();
    EXPECT_EQ(onNode.GetPosition(), cPoint(10, 2, 2));
    EXPECT_EQ(onEntityNode.GetPosition(), cPoint(10, 2, 2));
    EXPECT_EQ(onEntity.GetPosition(), Vec3UnitZ);
}

TEST(EffectAnchors, StopWithTheirEntityEvenIfItsModelDriftsOn)
{
    auto ship = std::make_unique<cTestOwner>();
    ship->Model()->SetPosition({10, 0, 0});
    cPosEntitySpace onEntity(*ship, Vec3Zero);
    cPosEntityNodeSpace onEntityNode(*ship, ship->Model(), Vec3Zero);
    {
        const cPosEntitySpace shortLived(*ship, Vec3Zero);
    }
    EXPECT_EQ(ship->Events().GetEvents().size(), 2u);

    const std::unique_ptr<cModel> wreck = std::move(ship->m_Model);
    ship.reset();
    wreck->SetPosition({99, 0, 0});

    EXPECT_EQ(onEntity.GetPosition(), cPoint(10, 0, 0));
    EXPECT_EQ(onEntityNode.GetPosition(), cPoint(10, 0, 0));
}

TEST(EffectAnchors, RayEndsOnItsTargetOrElseAtItsNode)
{
    cTestOwner ship;
    c3dNode& drill = ship.AddDummy("Drill", {1, 0, 0});
    drill.SetScale({3, 3, 3});
    auto rock = std::make_unique<cTestOwner>();
    rock->Model()->SetPosition({20, 0, 0});
    cPosRay ray(*rock, &drill);
    EXPECT_TRUE(Near(ray.GetPosition(), cPoint(19, 0, 0)));

    drill.SetPosition({1, 5, 0});
    EXPECT_EQ(ray.GetPosition(), cPoint(1, 5, 0));

    drill.SetPosition({2, 0, 0});
    rock.reset();
    EXPECT_EQ(ray.GetPosition(), cPoint(2, 0, 0));

    ship.ReplaceModel();
    EXPECT_EQ(ray.GetPosition(), cPoint(2, 0, 0));
}
} // namespace
