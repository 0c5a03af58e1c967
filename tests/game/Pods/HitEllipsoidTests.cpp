#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "game/Pods/HitEllipsoid.h"
#include "tests/COMMON/Math/Support/Near.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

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

TEST(HitEllipsoid, AVolumeOnANodeFollowsEveryNewWorldMatrixAndNoOther)
{
    // The stamp of a node's world matrix keeps the volume only while it is the stamp of the matrix that the volume was
    // set from: not after the node moved, nor on another node, nor after a Set from a bare matrix.
    c3dNode node;
    node.SetPosition({100, 0, 0});
    c3dNode other;
    other.SetPosition({300, 0, 0});
    other.GetWorldMatrix();
    cHitEllipsoid ellipsoid;
    const line3 ray{{-20, 0, 0}, {1, 0, 0}};
    const auto hitAfterSet = [&](const c3dNode& on) {
        ellipsoid.Set({10, 5, 5}, on);
        cPoint point;
        EXPECT_EQ(ellipsoid.IntersectRay(&point, nullptr, ray), cHitEllipsoid::RAY_HIT);
        return point;
    };

    EXPECT_TRUE(Near(hitAfterSet(node), {90, 0, 0}, 1e-4f));
    ellipsoid.Set({10, 5, 5}, node);
    EXPECT_TRUE(ellipsoid.IsVolumeWorkedOut()) << "the same matrix keeps what was worked out";
    EXPECT_TRUE(Near(hitAfterSet(other), {290, 0, 0}, 1e-4f)) << "another node";
    node.SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(hitAfterSet(node), {-10, 0, 0}, 1e-4f)) << "a move";
    ellipsoid.Set({10, 5, 5}, mat4x4::FromTranslation({200, 0, 0}));
    EXPECT_TRUE(Near(hitAfterSet(node), {-10, 0, 0}, 1e-4f)) << "a bare matrix in between";
}

/// A node matrix and a size, with the exact map from sphere space to the world in doubles.
struct cShape
{
    const char* m_Name;
    tVec3<float> m_Size;
    mat4x4 m_Node;
    bool m_Bounded; ///< Whether the quick look may turn rays away.

    double Radius() const { return std::max({m_Size.x, m_Size.y, m_Size.z}); }
    double BoundingRadius() const
    {
        double longest = 0;
        for (int axis = 0; axis < 3; ++axis)
            longest = std::max(longest, std::abs(m_Size[axis]) * tVec3<double>(m_Node.Row(axis)).Length());
        return longest;
    }
    double LineDistance(const tVec3<double>& point, const tVec3<double>& unitDirection) const
    {
        const tVec3<double> offset = point - tVec3<double>(m_Node.Translation());
        return (offset - unitDirection * Dot(offset, unitDirection)).Length();
    }

    tVec3<double> ToWorld(const tVec3<double>& sphere) const
    {
        tVec3<double> world(m_Node.Translation());
        for (int axis = 0; axis < 3; ++axis)
            world = world + tVec3<double>(m_Node.Row(axis)) * (sphere[axis] * m_Size[axis] / Radius());
        return world;
    }
    tVec3<double> DirectionToWorld(const tVec3<double>& sphere) const
    {
        return ToWorld(sphere) - tVec3<double>(m_Node.Translation());
    }
};

mat4x4 Turned(const tVec3<float>& axis, float angle, const tVec3<float>& scale, const tVec3<float>& at)
{
    mat4x4 node = Mat4x4FromQuat(QuatFromAxAng(axis.Normalized(), angle));
    for (int row = 0; row < 3; ++row)
        node.SetRow(row, node.Row(row) * scale[row]);
    node.SetTranslation(at);
    return node;
}

struct cAnswer
{
    int m_Result;
    tVec3<float> m_Point{7, 7, 7};
    tVec3<float> m_Normal{7, 7, 7};

    bool operator==(const cAnswer& other) const
    {
        return m_Result == other.m_Result && std::memcmp(&m_Point, &other.m_Point, sizeof m_Point) == 0 &&
               std::memcmp(&m_Normal, &other.m_Normal, sizeof m_Normal) == 0;
    }
};

TEST(HitEllipsoid, TheBoundingSphereTurnsAwayOnlyRaysThatTheEllipsoidMisses)
{
    // The last shape's axes are too far from orthogonal for any bound.
    const cShape shapes[] = {
        {"plain", {10, 5, 5}, IdentityMat4x4, true},
        {"turned far away", {20, 8, 4}, Turned({1, 2, 3}, 0.7f, {1, 1, 1}, {91234.5f, -40321.25f, 70007.75f}), true},
        {"thin and scaled", {3, 8, 0.5f}, Turned({0, 1, 0}, 2.1f, {3, 3, 3}, {-1200, 350, 80}), true},
        {"stretched", {1, 1, 1}, Turned({1, 0, 1}, -1.3f, {2, 0.5f, 1}, {500, 500, -500}), true},
        {"sheared", {4, 4, 4}, mat4x4::FromAxes({1, 0, 0}, {0.99f, 0.14f, 0}, {0, 0, 1}, {10, 20, 30}), false},
    };
    // Lines that pass the surface at these shares of the radius beyond it, in sphere space, from these distances.
    const double clearances[] = {-1e-3, 1e-7, 1e-5, 1e-3, 0.05, 1, 10, 30};
    const double distances[] = {30, 800, 6000};
    std::mt19937 random(25);
    std::uniform_real_distribution<double> spread(-1, 1);
    const auto unit = [&] {
        const tVec3<double> v(spread(random), spread(random), spread(random));
        return v * (1 / v.Length());
    };
    for (const cShape& shape : shapes)
    {
        int turnedAway = 0;
        int wide = 0;             // From near, passing beyond four times the bounding sphere's radius.
        int metAheadUnworked = 0; // Met from afar and told to start outside without the matrices.
        for (int trial = 0; trial < 200; ++trial)
            for (double clearance : clearances)
                for (double distance : distances)
                {
                    const tVec3<double> out = unit();
                    tVec3<double> along = Cross(out, unit());
                    along = along * (1 / along.Length());
                    const tVec3<double> passing = shape.ToWorld(out * (shape.Radius() * (1 + clearance)));
                    tVec3<double> direction = shape.DirectionToWorld(along);
                    direction = direction * (1 / direction.Length());
                    const line3 ray(tVec3<float>(passing - direction * distance), tVec3<float>(direction * 3.0));

                    cHitEllipsoid quick;
                    quick.Set(shape.m_Size, shape.m_Node);
                    cHitEllipsoid direct;
                    direct.Set(shape.m_Size, shape.m_Node);
                    cAnswer quickAnswer, directAnswer;
                    quickAnswer.m_Result = quick.IntersectRay(&quickAnswer.m_Point, &quickAnswer.m_Normal, ray);
                    directAnswer.m_Result =
                        direct.IntersectRayDirectly(&directAnswer.m_Point, &directAnswer.m_Normal, ray);
                    ASSERT_EQ(quickAnswer, directAnswer) << shape.m_Name << ", clearance " << clearance << ", distance "
                                                         << distance << ", trial " << trial;
                    // Turned round, the ray leaves the ellipsoid behind it; from the point where the line passes, it
                    // starts next to or inside it.
                    const line3 askedRays[] = {ray, line3(ray.point, -ray.direction),
                                               line3(tVec3<float>(passing), ray.direction)};
                    for (const line3& asked : askedRays)
                    {
                        cHitEllipsoid looked;
                        looked.Set(shape.m_Size, shape.m_Node);
                        cHitEllipsoid worked;
                        worked.Set(shape.m_Size, shape.m_Node);
                        tVec3<float> point;
                        ASSERT_EQ(looked.DoesRayStartInside(cRayProbe(asked)),
                                  worked.IntersectRayDirectly(&point, nullptr, asked) ==
                                      cHitEllipsoid::RAY_STARTS_INSIDE)
                            << shape.m_Name << ", clearance " << clearance << ", distance " << distance << ", trial "
                            << trial;
                        metAheadUnworked += &asked == askedRays && directAnswer.m_Result == cHitEllipsoid::RAY_HIT &&
                                            distance >= 800 && !looked.IsVolumeWorkedOut();
                    }
                    const bool isWide =
                        distance <= 800 && shape.LineDistance(passing, direction) >= 4 * shape.BoundingRadius();
                    turnedAway += !quick.IsVolumeWorkedOut();
                    wide += isWide;
                    if (isWide && shape.m_Bounded)
                    {
                        EXPECT_FALSE(quick.IsVolumeWorkedOut()) << shape.m_Name << ", trial " << trial;
                    }
                }
        EXPECT_GT(wide, 100) << shape.m_Name;
        if (!shape.m_Bounded)
        {
            EXPECT_EQ(turnedAway, 0) << shape.m_Name;
            EXPECT_EQ(metAheadUnworked, 0) << shape.m_Name;
        }
        else
        {
            EXPECT_GT(metAheadUnworked, 100) << shape.m_Name;
        }
    }
}

/// The ray test written out with the matrix operations, as the volume's description gives it.
cAnswer AnswerWithMatrices(const cHitEllipsoid::cVolume& volume, const line3& ray)
{
    const auto unitOrZero = [](const cPoint& v) {
        const float length = v.Length();
        return length == 0 ? cPoint() : v * (1.0f / length);
    };
    const cPoint origin = volume.m_FromWorld.TransformPoint(ray.point);
    const cPoint direction = unitOrZero(volume.m_FromWorld.TransformDirection(ray.direction));
    const float b = -Dot(origin, direction);
    const float disc = b * b - Dot(origin, origin) + volume.m_RadiusSq;
    cAnswer answer{cHitEllipsoid::RAY_MISS};
    if (disc < 0)
        return answer;
    const float t = b - std::sqrt(disc);
    const cPoint sphereNormal = t < 0 ? origin : origin + direction * t;
    answer.m_Result = t < 0 ? cHitEllipsoid::RAY_STARTS_INSIDE : cHitEllipsoid::RAY_HIT;
    answer.m_Point = t < 0 ? ray.point : volume.m_ToWorld.TransformPoint(sphereNormal);
    answer.m_Normal = unitOrZero(volume.m_NormalToWorld.TransformDirection(sphereNormal));
    return answer;
}

/// The volume as its description builds it, an element at a time.
cHitEllipsoid::cVolume VolumeWithMatrices(const tVec3<float>& size, const mat4x4& node)
{
    cHitEllipsoid::cVolume volume;
    const float largerOfYZ = size.y > size.z ? size.y : size.z;
    volume.m_Radius = size.x > largerOfYZ ? size.x : largerOfYZ;
    volume.m_RadiusSq = volume.m_Radius * volume.m_Radius;
    const float k = 1.0f / volume.m_Radius;
    const float s[3] = {k * size.x, k * size.y, k * size.z};
    volume.m_ToWorld = node;
    volume.m_NormalToWorld = node;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            volume.m_ToWorld.m[row][column] *= s[row];
            volume.m_NormalToWorld.m[row][column] *= 1.0f / s[row];
        }
    volume.m_FromWorld = volume.m_ToWorld;
    volume.m_FromWorld.InvertOrthogonal();
    return volume;
}

TEST(HitEllipsoid, RayAnswersHaveTheBitsOfTheMatrixOperations)
{
    const mat4x4 nodes[] = {
        IdentityMat4x4,
        Turned({1, 2, 3}, 0.7f, {1, 1, 1}, {91234.5f, -40321.25f, 70007.75f}),
        Turned({0, 1, 0}, 2.1f, {3, 3, 3}, {-1200, 350, 80}),
        Turned({1, 0, 1}, -1.3f, {2, 0.5f, 1}, {500, 500, -500}),
    };
    const tVec3<float> sizes[] = {{10, 5, 5}, {3, 8, 0.5f}, {3.5f, 3.5f, 3.5f}};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-1, 1);
    int hits = 0;
    for (const mat4x4& node : nodes)
        for (const tVec3<float>& size : sizes)
            for (int trial = 0; trial < 300; ++trial)
            {
                // Rays from near and afar that aim at points around the ellipsoid, inside and out.
                const cPoint centre = node.Translation();
                const float reach = 12 * size.x * (1 + trial % 3 * 40);
                const cPoint from = centre + cPoint(spread(random), spread(random), spread(random)) * reach;
                const cPoint aim = centre + cPoint(spread(random), spread(random), spread(random)) * (3 * size.y);
                const line3 ray(from, (aim - from) * (trial % 2 ? 1.0f : 0.01f));
                cHitEllipsoid ellipsoid;
                ellipsoid.Set(size, node);
                cAnswer answer;
                answer.m_Result = ellipsoid.IntersectRayDirectly(&answer.m_Point, &answer.m_Normal, ray);
                const cHitEllipsoid::cVolume volume = VolumeWithMatrices(size, node);
                ASSERT_EQ(std::memcmp(&ellipsoid.GetVolume(), &volume, sizeof volume), 0) << "trial " << trial;
                cAnswer expected = AnswerWithMatrices(volume, ray);
                if (expected.m_Result == cHitEllipsoid::RAY_MISS)
                    expected.m_Point = expected.m_Normal = {7, 7, 7};
                ASSERT_EQ(answer, expected) << "trial " << trial;
                hits += answer.m_Result == cHitEllipsoid::RAY_HIT;
            }
    EXPECT_GT(hits, 500);
}

TEST(HitEllipsoid, ATurnedAwayRayLeavesTheVolumeWhereItWasLastSet)
{
    const mat4x4 first = Turned({0, 0, 1}, 0.5f, {1, 1, 1}, {100, 0, 0});
    const mat4x4 second = Turned({0, 1, 0}, 1.5f, {1, 1, 1}, {300, 40, -20});
    const line3 farAway{{-5000, 3000, 0}, {1, 0, 0}};
    const auto saved = [](const cHitEllipsoid& ellipsoid) {
        cByteWriter writer;
        ellipsoid.Save(writer);
        return std::vector<std::byte>(writer.GetBytes().begin(), writer.GetBytes().end());
    };

    cHitEllipsoid asked = MakeEllipsoid(first);
    EXPECT_EQ(asked.IntersectRay(nullptr, nullptr, {{-20, 0, 0}, {1, 0, 0}}), cHitEllipsoid::RAY_HIT);
    asked.Set({10, 5, 5}, second);
    EXPECT_EQ(asked.IntersectRay(nullptr, nullptr, farAway), cHitEllipsoid::RAY_MISS);
    EXPECT_FALSE(asked.IsVolumeWorkedOut());

    cHitEllipsoid setOnce = MakeEllipsoid(second);
    setOnce.GetVolume();
    EXPECT_EQ(saved(asked), saved(setOnce));
    EXPECT_EQ(saved(asked).size(), size_t{cHitEllipsoid::SAVED_BYTES});
}
} // namespace
