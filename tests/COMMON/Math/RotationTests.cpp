#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"

#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Math/Support/Sampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
/// The counter-clockwise turn about one axis, built without the code under test.
mat4x4 Turn(int axis, float angle)
{
    const int j = (axis + 1) % 3;
    const int k = (axis + 2) % 3;
    mat4x4 turn = IdentityMat4x4;
    turn.m[j][j] = turn.m[k][k] = std::cos(angle);
    turn.m[j][k] = std::sin(angle);
    turn.m[k][j] = -std::sin(angle);
    return turn;
}

mat4x4 InOrder(const mat4x4& first, const mat4x4& second, const mat4x4& third)
{
    return Concatenate(Concatenate(first, second), third);
}
} // namespace

TEST(Rotation, EveryFormTurnsTheDocumentedWay)
{
    cSampler sampler;
    for (int i = 0; i < 100; ++i)
    {
        const tVec3<float> a = sampler.Vec3(2 * TwoPi);
        EXPECT_TRUE(Near(Mat4x4FromQuat(QuatFromAxAng(Vec3UnitZ, a.z)), Turn(2, -a.z)));
        EXPECT_TRUE(Near(Mat4x4FromAngles(a), InOrder(Turn(2, a.z), Turn(0, -a.y), Turn(1, a.x))));
        EXPECT_TRUE(Near(Mat4x4FromQuat(QuatFromAngles(a)), InOrder(Turn(0, a.x), Turn(1, a.y), Turn(2, a.z))));
        EXPECT_TRUE(
            Near(Mat4x4FromQuat(QuatFromYawPitchRoll(a)), InOrder(Turn(1, -a.x), Turn(0, -a.y), Turn(2, -a.z))));
    }
}

TEST(Rotation, ConversionsRoundTrip)
{
    cSampler sampler;
    for (int i = 0; i < 200; ++i)
    {
        const quat q = sampler.Rotation();
        const mat4x4 matrix = Mat4x4FromQuat(q);
        const quat back = QuatFromMat4x4(matrix);
        EXPECT_TRUE(Near(Dot(q, back) < 0 ? back * -1 : back, q));
        EXPECT_TRUE(Near(QuatFromAxAng(AxAngFromQuat(q * 3)), q));
        EXPECT_TRUE(Near(Mat4x4FromQuat(QuatFromYawPitchRoll(AnglesFromMat4x4(matrix))), matrix, 1e-4f));
    }
    EXPECT_TRUE(Near(AxAngFromQuat(QuatIdentity), Vec4Zero));
    EXPECT_TRUE(Near(AxAngFromQuat({0, 0, 0, -1}), {0, 0, 0, TwoPi}));
    EXPECT_TRUE(Near(EulerFromQuat(QuatFromYawPitchRoll({0.3f, 0.2f, 0.1f})), {0.3f, 0.2f, 0.1f}, 1e-3f));
}

TEST(Rotation, AnglesSurviveAPitchOfAQuarterTurn)
{
    cSampler sampler;
    for (int i = 0; i < 200; ++i)
    {
        const tVec3<float> angles{sampler.Float(Pi), i % 2 == 0 ? HalfPi : -HalfPi, sampler.Float(Pi)};
        const mat4x4 matrix = Mat4x4FromQuat(QuatFromYawPitchRoll(angles));
        EXPECT_TRUE(Near(Mat4x4FromQuat(QuatFromYawPitchRoll(AnglesFromMat4x4(matrix))), matrix));
    }
}

TEST(Rotation, ObjectMatricesScaleThenTurnThenMove)
{
    const tVec3<float> position(7, 8, 9);
    const tVec3<float> scale(2, 3, 4);
    const mat4x4 expected = InOrder(mat4x4::FromScale(scale), Turn(2, 1), mat4x4::FromTranslation(position));
    EXPECT_TRUE(Near(AnglesObjectMatrix(position, Vec3UnitZ, scale), expected));
    EXPECT_TRUE(Near(QuatObjectMatrix(position, QuatFromAngles(Vec3UnitZ), scale), expected));
    EXPECT_TRUE(Near(QuatObjectMatrix(Vec3Zero, {2, 0, 0, 0}, Vec3One), mat4x4::FromScale({1, -7, -7})));
}

TEST(Rotation, ObjectMatricesHaveTheBitsOfTheirElementsWorkedOutOneAtATime)
{
    // Each element as the rotation of a quaternion defines it, scaled by its row, in floats. Zeros of both signs and
    // quaternions of any length show a sum or a difference taken otherwise, or a lane that took another's factor.
    const auto expected = [](const tVec3<float>& position, const quat& q, const tVec3<float>& scale) {
        const auto [x, y, z, w] = q;
        const tVec3<float> rows[3] = {
            tVec3<float>(1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)) * scale.x,
            tVec3<float>(2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)) * scale.y,
            tVec3<float>(2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)) * scale.z};
        return mat4x4::FromAxes(rows[0], rows[1], rows[2], position);
    };
    constexpr std::array<float, 7> elements = {-0.0f, 0.0f, 0.5f, -0.5f, 1, 0.70710677f, -3};
    cSampler sampler;
    const auto pick = [&] { return elements[static_cast<size_t>((sampler.Float() + 1) / 2 * elements.size())]; };
    for (int i = 0; i < 300; ++i)
    {
        // Every third case takes arbitrary elements, the others elements of the table.
        const bool arbitrary = i % 3 == 0;
        const tVec4 v = arbitrary ? sampler.Vec4() : tVec4{pick(), pick(), pick(), pick()};
        const quat q{v.x, v.y, v.z, v.w};
        const tVec3<float> position = sampler.Vec3(100);
        const tVec3<float> scale = arbitrary ? sampler.Vec3(4) : tVec3<float>(pick(), pick(), pick());
        const mat4x4 matrix = QuatObjectMatrix(position, q, scale);
        const mat4x4 reference = expected(position, q, scale);
        EXPECT_EQ(std::memcmp(&matrix, &reference, sizeof matrix), 0) << "case " << i;
        const tVec3<float> axisX = QuatObjectAxisX(q, scale.x);
        EXPECT_EQ(std::memcmp(&axisX, &matrix.m[0], sizeof axisX), 0) << "case " << i;
    }
}

TEST(Rotation, RotateToAxisAimsAndRolls)
{
    cSampler sampler;
    for (int i = 0; i < 100; ++i)
    {
        const tVec3<float> direction = sampler.Vec3(10);
        const mat4x4 aimed = Mat4x4FromQuat(RotateToAxis(direction, 0, Vec3UnitX));
        EXPECT_TRUE(Near(aimed.Row(0), direction.Normalized()));
        EXPECT_TRUE(Near(Mat4x4FromQuat(RotateToAxis(direction, 1, Vec3UnitX)), Concatenate(Turn(0, -1), aimed)));
    }
    EXPECT_EQ(RotateToAxis({1, 0.0005f, 0}, 0, Vec3UnitX), QuatIdentity);
    EXPECT_EQ(RotateToAxis(-Vec3UnitX, 0, Vec3UnitX), quat(0, 0, 1, 0));
}

TEST(Rotation, RotateToAxisWithAKeptTurnGivesTheBitsOfTheSteps)
{
    // The steps of the rotation, written out without a kept turn.
    const auto stepByStep = [](const tVec3<float>& direction, float roll) {
        const tVec3<float> target = direction.Normalized();
        const bool isNarrow = target.x > 0;
        const tVec3<float> start = isNarrow ? Vec3UnitX : -Vec3UnitX;
        quat turn = isNarrow ? QuatIdentity : quat(0, 0, 1, 0);
        const float angle = Acos(std::clamp(Dot(target, start), -1.0f, 1.0f));
        if (angle > 0.001f)
            turn = QuatMultiply(turn, QuatFromAxAng(Cross(target, start).Normalized(), angle));
        return QuatMultiply(turn, QuatFromAxAng(target, roll));
    };
    const auto expectSameBits = [](const quat& a, const quat& b) {
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.x << " " << a.y << " " << a.z << " " << a.w;
    };

    // One kept turn through them all, in this order: pairs that share the cosine with the axis, wide and narrow turns,
    // turns too small to make, the axis, its opposite and no direction at all.
    const std::pair<tVec3<float>, float> cases[] = {{{0.3f, 0.5f, 0.2f}, 0},  {{0.3f, -0.5f, -0.2f}, 0.4f},
                                                    {{-0.3f, 0.5f, 0.2f}, 0}, {{-0.3f, -0.5f, -0.2f}, 0},
                                                    {{1, 0.0005f, 0}, 0},     {{1, -0.0005f, 0}, -0.2f},
                                                    {{1, 0, 0}, 0},           {{-1, 0, 0}, 0},
                                                    {{0, 0, 0}, 0},           {{0, 1, 0}, 0},
                                                    {{0, -1, 0}, 0.1f},       {{0.3f, 0.5f, 0.2f}, 0}};
    cAxisTurn kept;
    for (const auto& [direction, roll] : cases)
        expectSameBits(RotateToAxis(direction, roll, Vec3UnitX, kept), stepByStep(direction, roll));

    cSampler sampler;
    for (int i = 0; i < 200; ++i)
    {
        const tVec3<float> direction = sampler.Vec3(10);
        const float roll = i % 3 == 0 ? 0 : sampler.Float();
        expectSameBits(RotateToAxis(direction, roll, Vec3UnitX, kept), stepByStep(direction, roll));
        expectSameBits(RotateToAxis({direction.x, -direction.y, -direction.z}, roll, Vec3UnitX, kept),
                       stepByStep({direction.x, -direction.y, -direction.z}, roll));
    }

    // Each call with a kept turn of its own, as one ship after another asks: the same cosines come back after others,
    // and enough of them that they push each other out of what is remembered.
    std::vector<tVec3<float>> directions;
    for (int i = 0; i < 2000; ++i)
        directions.push_back(sampler.Vec3(10));
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < directions.size(); i += pass + 1)
        {
            cAxisTurn own;
            const tVec3<float>& d = directions[i];
            expectSameBits(RotateToAxis({d.x, d.z, -d.y}, 0, Vec3UnitX, own), stepByStep({d.x, d.z, -d.y}, 0));
        }
}

TEST(Rotation, TurnsAboutAnAxisHaveTheBitsOfTheirSeriesAlsoWhenTheyComeBack)
{
    const auto expectSameBits = [](const quat& a, const quat& b) {
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.x << " " << a.y << " " << a.z << " " << a.w;
    };
    const auto bySeries = [](const tVec3<float>& axis, float angle) {
        const tVec3<float> v = axis * Sin(angle * 0.5f);
        return quat(v.x, v.y, v.z, Cos(angle * 0.5f));
    };

    // Signed zeros, the smallest angles, whole and large turns, angles a unit in the last place apart; then enough
    // angles, each met again after others, that they push each other out of what is remembered.
    std::vector<float> angles = {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-7f, Pi, -Pi, 2 * Pi, 1000.0f, -12345.5f};
    for (float angle = 1; angles.size() < 1000;)
        angles.push_back(angle = std::nextafter(angle, 2.0f));
    cSampler sampler;
    for (int i = 0; i < 2000; ++i)
        angles.push_back(sampler.Float(7));
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < angles.size(); i += pass + 1)
        {
            const tVec3<float> axis = i % 2 ? Vec3UnitZ : tVec3<float>(0.6f, -0.8f, 0);
            expectSameBits(QuatFromAxAng(axis, angles[i]), bySeries(axis, angles[i]));
        }
}

TEST(Rotation, SlerpTakesTheShorterArcAndDoesNotNormalise)
{
    const quat quarterTurn = QuatFromAxAng(Vec3UnitZ, HalfPi);
    EXPECT_TRUE(Near(Slerp(QuatIdentity, quarterTurn, 0.5f), {0, 0, 0.38265f, 0.92380f}));
    EXPECT_TRUE(Near(Slerp(QuatIdentity, quarterTurn * -1, 1), quarterTurn));
    EXPECT_TRUE(Near(Slerp(QuatIdentity, QuatIdentity * -1, 0.3f), QuatIdentity));
}
