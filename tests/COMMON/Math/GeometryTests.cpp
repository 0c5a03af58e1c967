#include "COMMON/Math/Distances.h"
#include "COMMON/Math/RayTests.h"

#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Math/Support/Sampler.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
constexpr tTriangle<float> Corner{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};

/// The least value of a convex function between 0 and `end`, by narrowing the range in thirds.
template <class Function> float Minimum(float end, Function function)
{
    float start = 0;
    for (int i = 0; i < 32; ++i)
    {
        const float third = (end - start) / 3;
        if (function(start + third) < function(end - third))
            end -= third;
        else
            start += third;
    }
    return function(start);
}

tVec3<float> PointOf(const tTriangle<float>& triangle, float s, float t)
{
    return triangle.p0 + (triangle.p1 - triangle.p0) * s + (triangle.p2 - triangle.p0) * t;
}

template <class Function> float MinimumOver(const tTriangle<float>& triangle, Function distanceSq)
{
    return Minimum(
        1, [&](float s) { return Minimum(1 - s, [&](float t) { return distanceSq(PointOf(triangle, s, t)); }); });
}
} // namespace

TEST(Line3, PointsAndDistances)
{
    const line3 line({1, 2, 3}, {2, -1, 0});
    EXPECT_TRUE(Near(line.PointAtX(5), {5, 0, 3}));
    EXPECT_TRUE(Near(line.PointAtY(3), {-1, 3, 3}));
    EXPECT_TRUE(Near(line.PointAtZ(0), line.PointAt(1e6f)));
    EXPECT_FLOAT_EQ(line3(Vec3One, Vec3UnitX).DistanceSqToPoint({-9, 4, 5}), 25);
    EXPECT_FLOAT_EQ(line.Distance({{0, 0, 7}, Vec3UnitY}), 4);
    EXPECT_FLOAT_EQ(line.Distance({{3, 1, 5}, line.direction}), 2);
}

TEST(Distances, PointToRayStopsAtTheOrigin)
{
    const line3 ray(Vec3Zero, {2, 0, 0});
    float r = -1;
    EXPECT_EQ(SqDistPointRay({6, 3, 0}, ray, &r), 9);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(SqDistPointRay({-4, 3, 0}, ray, &r), 25);
    EXPECT_EQ(r, 0);
}

TEST(Distances, RayToSegmentMatchesASearch)
{
    cSampler sampler;
    for (int i = 0; i < 500; ++i)
    {
        const line3 ray{sampler.Vec3(), sampler.Vec3()};
        const line3 segment{sampler.Vec3(), i % 10 == 0 ? ray.direction * sampler.Float() : sampler.Vec3()};
        float r = -1;
        float t = -1;
        const float distanceSq = SqDistRaySegment(ray, segment, &r, &t);
        EXPECT_NEAR(distanceSq, Minimum(1, [&](float u) { return SqDistPointRay(segment.PointAt(u), ray); }), 1e-3)
            << i;
        EXPECT_NEAR(distanceSq, DistanceSq(ray.PointAt(r), segment.PointAt(t)), 1e-4) << i;
    }
}

TEST(Distances, PointAndRayToTriangleMatchASearch)
{
    cSampler sampler;
    for (int i = 0; i < 300; ++i)
    {
        const tTriangle<float> triangle{sampler.Vec3(), sampler.Vec3(), sampler.Vec3()};
        const line3 ray{sampler.Vec3(), i % 10 == 0 ? triangle.p1 - triangle.p0 : sampler.Vec3()};
        const auto toOrigin = [&](const tVec3<float>& p) { return DistanceSq(p, ray.point); };
        const auto toRay = [&](const tVec3<float>& p) { return SqDistPointRay(p, ray); };
        float s = -1;
        float t = -1;

        float distanceSq = SqDistPointTriangle(ray.point, triangle, &s, &t);
        EXPECT_NEAR(distanceSq, MinimumOver(triangle, toOrigin), 1e-3) << i;
        EXPECT_NEAR(distanceSq, toOrigin(PointOf(triangle, s, t)), 1e-4) << i;

        distanceSq = SqDistRayTriangle(ray, triangle, nullptr, &s, &t);
        EXPECT_NEAR(distanceSq, MinimumOver(triangle, toRay), 1e-3) << i;
        EXPECT_NEAR(distanceSq, toRay(PointOf(triangle, s, t)), 1e-4) << i;
    }
}

TEST(RayTests, TriangleIsHitOnlyInsideAndAhead)
{
    tVec3<float> point;
    tVec3<float> normal;
    ASSERT_TRUE(FindRayTriangle({{0, 0, 4}, {0.25f, 0.5f, -2}}, Corner, point, normal));
    EXPECT_TRUE(Near(point, {0.5f, 1, 0}));
    EXPECT_TRUE(Near(normal, Vec3UnitZ));
    EXPECT_FALSE(TestRayTriangle({{0.5f, 1, 4}, Vec3UnitZ}, Corner));
    EXPECT_FALSE(TestRayTriangle({{1.5f, 1, 4}, Vec3NegUnitZ}, Corner));
    EXPECT_TRUE(TestRayTriangle({{-1, 1, 0}, Vec3UnitX}, Corner));
}

TEST(RayTests, BoxGivesTheEntryPoint)
{
    const box3 box{-Vec3One, Vec3One};
    const std::pair<line3, std::optional<tVec3<float>>> cases[] = {{{{0.5f, 0, 0}, Vec3Zero}, tVec3<float>(0.5f, 0, 0)},
                                                                   {{{-5, 0, 0}, {9, 0, 0}}, -Vec3UnitX},
                                                                   {{{2, 0, 4}, {-1, 0, -2}}, tVec3<float>(0.5f, 0, 1)},
                                                                   {{{-5, 0, 0}, -Vec3UnitX}, std::nullopt},
                                                                   {{{-5, 2, 0}, Vec3UnitX}, std::nullopt},
                                                                   {{{-5, 0, 0}, {1, 1, 0}}, std::nullopt}};
    for (const auto& [ray, entry] : cases)
    {
        tVec3<float> point;
        EXPECT_EQ(FindRayBox(ray, box, point), entry.has_value());
        EXPECT_TRUE(Near(point, entry.value_or(Vec3Zero)));
    }
}

TEST(RayTests, SphereCountsTheHitsAhead)
{
    const sphere3 sphere{{0, 0, 0}, 3};
    const struct
    {
        tVec3<float> origin;
        int count;
        tVec3<float> first;
        bool lineHits;
    } cases[] = {{{-5, 0, 0}, 2, {-3, 0, 0}, true},
                 {{0, 0, 0}, 1, {3, 0, 0}, true},
                 {{-5, 3, 0}, 1, {0, 3, 0}, true},
                 {{5, 0, 0}, 0, {}, true},
                 {{-5, 4, 0}, 0, {}, false}};
    for (const auto& test : cases)
    {
        const line3 ray(test.origin, {2, 0, 0});
        int count = -1;
        std::array<tVec3<float>, 2> points;
        EXPECT_EQ(FindRaySphere(ray, sphere, count, points), test.count > 0);
        EXPECT_EQ(count, test.count);
        EXPECT_TRUE(Near(points[0], test.first));
        EXPECT_EQ(TestRaySphere(ray, sphere), test.count > 0);
        EXPECT_EQ(LineIntersectsSphere({sphere.center, sphere.radius}, ray), test.lineHits);
    }
}

TEST(RayTests, StubShapeIsNeverHit)
{
    const line3 ray(Vec3Zero, Vec3UnitX);
    const sphere3 around{Vec3Zero, 3};
    tVec3<float> point(7, 8, 9);
    EXPECT_FALSE(FindRayStub(ray, around, point));
    EXPECT_EQ(point, tVec3<float>(7, 8, 9));
    EXPECT_FALSE(TestRayStub(ray, around));
}

TEST(Triangle, LineMeetsThePlaneAnywhereUnlessParallel)
{
    tVec3<double> hit;
    EXPECT_TRUE(Corner.IntersectLineTrianglePlane(tVec3<double>(8, 10, 4), {9, 10, 2}, hit));
    EXPECT_FALSE(Corner.IntersectLineTrianglePlane(tVec3<double>(5, 5, 1), {6, 5, 1}, hit));
    EXPECT_EQ(hit, tVec3<double>(10, 10, 0));
}

TEST(Triangle, AreasInSpaceAndInProjection)
{
    const tTriangle<double> triangle{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    EXPECT_NEAR(triangle.TriangleArea3D(), 3.5, 1e-12);
    EXPECT_NEAR(triangle.TriangleAreaYZ(), 3, 1e-12);
    EXPECT_NEAR(triangle.TriangleAreaXZ(), 1.5, 1e-12);
    EXPECT_NEAR(triangle.TriangleAreaXY(), 1, 1e-12);
    EXPECT_EQ(Corner.TriangleAreaXZ(), 0);
}
