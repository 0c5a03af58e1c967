#include "COMMON/Math/Mat3x3.h"
#include "COMMON/Math/Mat4x4d.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Math/SquareMatrix.h"
#include "COMMON/Math/ViewMatrices.h"

#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Math/Support/Sampler.h"

#include <array>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

namespace
{
const mat4x4 QuarterTurnThenShift = mat4x4::FromAxes(Vec3UnitY, -Vec3UnitX, Vec3UnitZ, {5, 0, 0});
}

TEST(Mat4x4, ProductsApplyTheirFirstOperandSecond)
{
    const mat4x4 local = mat4x4::FromTranslation(Vec3UnitX);
    const mat4x4 world = mat4x4().Mul_4x4(QuarterTurnThenShift, local);
    EXPECT_TRUE(Near(world.Translation(), {5, 1, 0}));
    EXPECT_TRUE(Near(Concatenate(local, QuarterTurnThenShift), world));
    EXPECT_EQ(mat4x4d().Mul(mat4x4d(QuarterTurnThenShift), mat4x4d(local)).TransformPoint({}), tVec3<double>(5, 1, 0));

    mat4x4 projective = local;
    projective.m[0][3] = 7;
    EXPECT_TRUE(Near(projective.LinearMul(QuarterTurnThenShift, projective), world));
}

TEST(Mat4x4, ProductsKeepEveryBitOfTheRowByColumnSumsAlsoInPlace)
{
    // The rounding of arbitrary elements shows a sum taken in another order, or a row read after it was overwritten.
    cSampler sampler;
    for (int i = 0; i < 20; ++i)
    {
        const mat4x4 a = sampler.Matrix();
        const mat4x4 b = sampler.Matrix();
        const mat4x4 expected = SquareMatrix::Product(b, a);
        const auto same = [&](const mat4x4& product) { return std::memcmp(&product, &expected, sizeof expected) == 0; };

        EXPECT_TRUE(same(mat4x4().Mul_4x4(a, b)));
        mat4x4 intoA = a;
        EXPECT_TRUE(same(intoA.Mul_4x4(intoA, b)));
        mat4x4 intoB = b;
        EXPECT_TRUE(same(intoB.Mul_4x4(a, intoB)));
    }
}

TEST(Mat4x4, ProductsKeepTheSignsOfZerosAndTheInfinitiesOfTheSums)
{
    // Affine matrices made of zeros of both signs: a product that left out a term known to be zero, or took the terms
    // in another order, turns some sum of negative zeros positive. The infinities make the not-a-numbers of 0 x inf.
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr std::array<float, 8> elements = {-0.0f, 0.0f, -0.0f, 1, -1, 2.5f, inf, -inf};
    cSampler sampler;
    const auto pick = [&](size_t count) { return elements[static_cast<size_t>((sampler.Float() + 1) / 2 * count)]; };
    const auto matrix = [&](size_t count) {
        mat4x4 result = IdentityMat4x4;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                result.m[r][c] = pick(count);
        return result;
    };
    for (int i = 0; i < 400; ++i)
    {
        // The first half stays finite, as world matrices do.
        const size_t count = i < 200 ? elements.size() - 2 : elements.size();
        const mat4x4 a = matrix(count);
        const mat4x4 b = matrix(count);
        const mat4x4 expected = SquareMatrix::Product(b, a);
        const mat4x4 product = mat4x4().Mul_4x4(a, b);
        EXPECT_EQ(std::memcmp(&product, &expected, sizeof expected), 0) << "case " << i;
    }
}

TEST(Mat4x4, ElementWiseOperationsWorkInPlace)
{
    mat4x4 a = QuarterTurnThenShift;
    a.Add(a, IdentityMat4x4).Mul_Float(a, {1, 2, 3, 0});
    EXPECT_TRUE(Near(a, mat4x4().Set(1, 2, 0, 0, -1, 2, 0, 0, 0, 0, 6, 0, 5, 0, 0, 0)));
}

TEST(Mat4x4, GeneralInversesUndoTheMatrix)
{
    cSampler sampler;
    for (int i = 0; i < 200; ++i)
    {
        const mat4x4 a = i == 0 ? QuarterTurnThenShift : sampler.Matrix();
        if (std::abs(mat4x4::Determinant(a)) < 0.05f)
            continue;
        EXPECT_TRUE(Near(Concatenate(a, mat4x4(a).Invert()), IdentityMat4x4, 1e-4f));
        EXPECT_TRUE(Near(Concatenate(a, mat4x4().InvertAdjoint(a)), IdentityMat4x4, 1e-4f));
    }
    EXPECT_EQ(mat4x4::Determinant(mat4x4::FromScale({2, 3, -4})), -24);
    EXPECT_FALSE(std::isfinite(mat4x4::FromAxes({1, 2, 3}, {1, 2, 3}, Vec3UnitZ).Invert().m[0][0]));
}

TEST(Mat4x4, ShortcutInversesAgreeWithTheGeneralOne)
{
    const quat rotation = cSampler().Rotation();
    mat4x4 rigid = QuatObjectMatrix({4, -5, 6}, rotation, Vec3One);
    mat4x4 scaled = QuatObjectMatrix({4, -5, 6}, rotation, {2, 3, 0.5f});
    EXPECT_TRUE(Near(mat4x4(rigid).InvertOrthonormal(), mat4x4(rigid).Invert()));
    EXPECT_TRUE(Near(mat4x4(scaled).InvertOrthogonal(), mat4x4(scaled).Invert()));
}

TEST(Mat3x3, OperatorsFollowTheOrderOfTheLargerMatrix)
{
    const mat3x3 turn = mat3x3().Set(0, 1, 0, -1, 0, 0, 5, 0, 1);
    const mat3x3 shift = mat3x3().Set(1, 0, 0, 0, 1, 0, 1, 0, 1);
    EXPECT_TRUE(Near((turn * shift).TransformPoint(Vec2Zero), {5, 1}));
    EXPECT_TRUE(Near((turn * tVec2<float>(2, 3)).TransformPoint(Vec2One), {2, 2}));
    EXPECT_EQ(Inverse3x3(turn) * turn, IdentityMat3x3);
    EXPECT_EQ(turn + shift - turn, shift);
}

TEST(ViewMatrices, LookAtPutsTheTargetAheadAndTheWorldsZUp)
{
    const mat4x4 view = Mat4x4LookAt({1, 2, 3}, {5, 2, 3});
    EXPECT_TRUE(Near(view.TransformPoint({5, 2, 3}), {0, 0, 4}));
    EXPECT_TRUE(Near(view.TransformPoint({1, 3, 5}), {1, 2, 0}));
    EXPECT_TRUE(Near(Mat4x4LookAt(Vec3One, Vec3One).Column(2), Vec3UnitY));
}

TEST(ViewMatrices, LookingStraightDownFromAnyHeightKeepsThreeAxes)
{
    for (int height = 1; height <= 200; ++height)
        EXPECT_NEAR(mat4x4::Determinant(Mat4x4LookAt(Vec3UnitZ * static_cast<float>(height), Vec3Zero)), 1, 1e-5)
            << height;
}

TEST(ViewMatrices, ScaleAlongDirectionStretchesWithoutTurning)
{
    const mat4x4 stretch = Mat4x4ScaleAlongDirection({1, 1, 0}, {4, 5, 0}, {2, 3, 4});
    EXPECT_TRUE(Near(stretch.TransformPoint({-4, 3, 0}), {-8, 6, 0}));
    EXPECT_TRUE(Near(stretch.TransformPoint(Vec3UnitZ), {0, 0, 3}));
    EXPECT_TRUE(Near(stretch.TransformPoint({3, 4, 0}), {12, 16, 0}));
}

TEST(ViewMatrices, PerspectiveMirrorsXAndUnprojectsInDoublePrecision)
{
    const mat4x4 projection = Mat4x4Perspective(HalfPi, 2, 1, 101);
    EXPECT_TRUE(Near(projection.Transform({2, 1, 1, 1}), {-1, 1, 0, 1}));
    EXPECT_TRUE(Near(tVec3<float>(mat4x4d(projection).Invert().ProjectPoint({-1, 1, 1})), {202, 101, 101}, 1e-3f));
}

TEST(ViewMatrices, AProjectionIsPerspectiveWhereverWDependsOnThePoint)
{
    mat4x4 orthographic = mat4x4::FromScale({0.01f, 0.02f, 0.001f});
    orthographic.SetTranslation({0.5f, -0.5f, 0.25f});
    mat4x4 wFromX = IdentityMat4x4;
    wFromX.m[0][3] = 0.5f;
    wFromX.m[3][3] = 0;
    const std::vector<std::tuple<const char*, mat4x4, bool>> cases = {
        {"the camera's projection", Mat4x4Perspective(HalfPi, 2, 1, 101), true},
        {"the identity", IdentityMat4x4, false},
        {"an orthographic projection", orthographic, false},
        {"w taken from x alone", wFromX, true},
    };
    for (const auto& [name, projection, expected] : cases)
        EXPECT_EQ(IsPerspective(projection), expected) << name;
}
