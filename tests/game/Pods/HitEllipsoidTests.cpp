#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Math/Rotation.h"
#include "game/Pods/HitEllipsoid.h"
#include "tests/COMMON/Math/Support/Near.h"

#include <gtest/gtest.h>

namespace
{
using cPoint = tVec3<float>;

cHitEllipsoid MakeEllipsoid(const mat4x4& node = IdentityMat4x4)
{
    cHitEllipsoid ellipsoid;
    ellipsoid.Set({10, 5, 5}, node);
    return ellipsoid;
}

TEST(HitEllipsoid, DistanceIsMeasuredAlongTheLineFromTheCentre)
{
    const cHitEllipsoid ellipsoid = MakeEllipsoid();
    const std::pair<cPoint, float> cases[] = {
        {{0, 8, 0}, 3},  {{12, 0, 0}, 2}, {{20, 0, 0}, 10},
        {{0, 4, 0}, -1}, {{0, 0, 5}, 0},  {{12, 8, 0}, std::sqrt(52.0f)},
    };
    for (const auto& [point, expected] : cases)
        EXPECT_NEAR(ellipsoid.GetDistance(point), expected, 1e-4f) << point.x << ", " << point.y << ", " << point.z;
}

TEST(HitEllipsoid, PointsOnTheSurfaceAreNotInside)
{
    const cHitEllipsoid ellipsoid = MakeEllipsoid();
    const std::pair<cPoint, bool> cases[] = {
        {{0, 4.9f, 0}, true}, {{0, 5, 0}, false}, {{9.9f, 0, 0}, true}, {{6, 4, 0}, false}, {{0, 0, 0}, true},
    };
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(ellipsoid.IsPointInside(point), inside) << point.x << ", " << point.y;
}

TEST(HitEllipsoid, RaysReportTheNearerCrossing)
{
    const cHitEllipsoid ellipsoid = MakeEllipsoid();
    struct cCase
    {
        line3 m_Ray;
        int m_Result;
        cPoint m_Point;
        cPoint m_Normal;
    };
    const cCase cases[] = {
        {{{-20, 0, 0}, {1, 0, 0}}, cHitEllipsoid::RAY_HIT, {-10, 0, 0}, {-1, 0, 0}},
        {{{-20, 0, 0}, {2, 0, 0}}, cHitEllipsoid::RAY_HIT, {-10, 0, 0}, {-1, 0, 0}},
        {{{-20, 3, 0}, {1, 0, 0}}, cHitEllipsoid::RAY_HIT, {-8, 3, 0}, {-0.5547f, 0.83205f, 0}},
        {{{0, 0, 0}, {1, 0, 0}}, cHitEllipsoid::RAY_STARTS_INSIDE, {0, 0, 0}, {0, 0, 0}},
        {{{20, 0, 0}, {1, 0, 0}}, cHitEllipsoid::RAY_STARTS_INSIDE, {20, 0, 0}, {1, 0, 0}},
    };
    for (const cCase& c : cases)
    {
        cPoint point, normal;
        EXPECT_EQ(ellipsoid.IntersectRay(&point, &normal, c.m_Ray), c.m_Result) << c.m_Ray.point.x;
        EXPECT_TRUE(Near(point, c.m_Point, 1e-4f));
        EXPECT_TRUE(Near(normal, c.m_Normal, 1e-4f));
    }
}

TEST(HitEllipsoid, MissesLeaveTheOutputsAloneAndBareQueriesOnlyTestTheOrigin)
{
    const cHitEllipsoid ellipsoid = MakeEllipsoid();
    cPoint point(7, 7, 7), normal(7, 7, 7);
    EXPECT_EQ(ellipsoid.IntersectRay(&point, &normal, {{-20, 6, 0}, {1, 0, 0}}), cHitEllipsoid::RAY_MISS);
    EXPECT_EQ(ellipsoid.IntersectRay(&point, &normal, {{-20, 0, 0}, {0, 0, 0}}), cHitEllipsoid::RAY_MISS);
    EXPECT_EQ(point, cPoint(7, 7, 7));
    EXPECT_EQ(normal, cPoint(7, 7, 7));

    // Moving away from the volume: with outputs it counts as starting inside, without them as a hit.
    EXPECT_EQ(ellipsoid.IntersectRay(nullptr, nullptr, {{20, 0, 0}, {1, 0, 0}}), cHitEllipsoid::RAY_HIT);
    EXPECT_EQ(ellipsoid.IntersectRay(nullptr, nullptr, {{1, 0, 0}, {1, 0, 0}}), cHitEllipsoid::RAY_STARTS_INSIDE);
}

TEST(HitEllipsoid, FollowsATurnedAndMovedNode)
{
    // A quarter turn about z carries local x onto world y.
    mat4x4 node = mat4x4::FromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {100, 0, 0});
    const cHitEllipsoid ellipsoid = MakeEllipsoid(node);

    cPoint point, normal;
    EXPECT_EQ(ellipsoid.IntersectRay(&point, &normal, {{100, -20, 0}, {0, 1, 0}}), cHitEllipsoid::RAY_HIT);
    EXPECT_TRUE(Near(point, {100, -10, 0}, 1e-4f));
    EXPECT_TRUE(Near(normal, {0, -1, 0}, 1e-4f));
    EXPECT_TRUE(ellipsoid.IsPointInside({100, 9, 0}));
    EXPECT_TRUE(ellipsoid.IsPointInside({96, 0, 0}));
    EXPECT_FALSE(ellipsoid.IsPointInside({94, 0, 0}));
}

TEST(HitEllipsoid, ASetAfterAMoveOrALoadWorksTheVolumeOutAgain)
{
    const mat4x4 away = mat4x4::FromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {100, 0, 0});
    cHitEllipsoid ellipsoid = MakeEllipsoid();
    const line3 ray{{-20, 0, 0}, {1, 0, 0}};
    cPoint point;
    const auto hitAt = [&](const mat4x4& node) {
        ellipsoid.Set({10, 5, 5}, node);
        EXPECT_EQ(ellipsoid.IntersectRay(&point, nullptr, ray), cHitEllipsoid::RAY_HIT);
        return point;
    };
    EXPECT_TRUE(Near(hitAt(away), {90, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(hitAt(IdentityMat4x4), {-10, 0, 0}, 1e-4f));

    // A loaded volume replaces what the last Set worked out, though that Set's input comes again.
    cByteWriter saved;
    MakeEllipsoid(away).Save(saved);
    cByteReader reader(saved.GetBytes(), "ellipsoid");
    ellipsoid.Load(reader);
    EXPECT_TRUE(Near(hitAt(IdentityMat4x4), {-10, 0, 0}, 1e-4f));
}
} // namespace
