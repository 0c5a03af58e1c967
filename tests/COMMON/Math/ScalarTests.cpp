#include "COMMON/Math/Scalar.h"

#include "tests/COMMON/Math/Support/Near.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sleef.h>

TEST(Scalar, FunctionsAgreeWithTheCLibraryToRounding)
{
    const auto check = []<class T>(T x, double tolerance) {
        const std::pair<T, T> results[] = {{Sin(x), std::sin(x)},
                                           {Cos(x), std::cos(x)},
                                           {Tan(x), std::tan(x)},
                                           {Asin(x), std::asin(x)},
                                           {Acos(x), std::acos(x)},
                                           {Atan(x), std::atan(x)},
                                           {Exp(x), std::exp(x)},
                                           {Log(x), std::log(x)},
                                           {Log10(x), std::log10(x)},
                                           {Atan2(x, T(-2)), std::atan2(x, T(-2))},
                                           {Pow(x, T(2.5)), std::pow(x, T(2.5))}};
        for (const auto& [ours, theirs] : results)
            EXPECT_NEAR(ours, theirs, tolerance);
    };
    check(0.3f, 5e-7);
    check(0.3, 1e-15);
    EXPECT_NEAR(FastSin(Pi / 6), 0.5000622f, 1e-6);
}

TEST(Scalar, SineAndCosineOfZeroKeepTheBitsOfTheSeries)
{
    for (const float zero : {0.0f, -0.0f})
    {
        EXPECT_EQ(std::bit_cast<uint32_t>(Sin(zero)), std::bit_cast<uint32_t>(Sleef_cinz_sinf1_u10purec(zero)));
        EXPECT_EQ(std::bit_cast<uint32_t>(Cos(zero)), std::bit_cast<uint32_t>(Sleef_cinz_cosf1_u10purec(zero)));
    }
    EXPECT_TRUE(std::signbit(Sin(-0.0f)));
}

TEST(Scalar, ArcCosineNearOneKeepsTheBitsOfTheSeries)
{
    const auto expectSeriesBits = [](float cosine) {
        const float series = Sleef_cinz_acosf1_u10purec(cosine);
        EXPECT_EQ(std::bit_cast<uint32_t>(Acos(cosine)), std::bit_cast<uint32_t>(series)) << cosine;
    };
    // Every float from 1 down to well past those that are looked up, then the far side of 1.
    const uint32_t oneBits = std::bit_cast<uint32_t>(1.0f);
    for (uint32_t steps = 0; steps < 40000; ++steps)
        expectSeriesBits(std::bit_cast<float>(oneBits - steps));
    for (uint32_t steps = 1; steps < 4; ++steps)
        expectSeriesBits(std::bit_cast<float>(oneBits + steps));
    for (const float cosine : {0.0f, -0.0f, 0.5f, -1.0f, -0.99999994f, std::nanf("")})
        expectSeriesBits(cosine);
}

TEST(Scalar, FloatToIntIsDefinedForEveryInput)
{
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    const std::pair<float, int32_t> cases[] = {{2.9f, 2},
                                               {-2.9f, -2},
                                               {2147483520.0f, 2147483520},
                                               {2147483648.0f, INT32_MAX},
                                               {-2147483648.0f, INT32_MIN},
                                               {Infinity, INT32_MAX},
                                               {-Infinity, INT32_MIN},
                                               {std::nanf(""), 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FloatToInt(value), expected) << value;

    EXPECT_EQ(FloatToInt<uint32_t>(-1.0f), 0u);
    EXPECT_EQ(FloatToInt<uint32_t>(4294967294.5), 4294967294u);
    EXPECT_EQ(FloatToInt<int64_t>(1e30), INT64_MAX);
}

TEST(Scalar, ApproachStopsAtTheTargetFromEitherSide)
{
    const struct
    {
        float start, step, expected;
    } cases[] = {{0, -0.25f, 0.25f}, {0, 5, 1}, {2, 0.25f, 1.75f}, {2, -5, 1}, {1, 5, 1}};
    for (auto [value, step, expected] : cases)
    {
        ApproachValue(value, 1, step);
        EXPECT_EQ(value, expected);
    }

    tVec3<float> position;
    ApproachVec3PerAxis(position, {9, -9, 1}, {1, 2, 3});
    EXPECT_TRUE(Near(position, {1, -2, 1}));
}

TEST(Scalar, UpperBoundWinsWhenBoundsCross)
{
    EXPECT_TRUE(Near(tVec4(5, -1, 2, 3).Clamp(0, 3), {3, 0, 2, 3}));
    EXPECT_TRUE(Near(tVec4(5, -1, 2, 3).Clamp(2, 1), Vec4One));
}

TEST(Vec3, DegenerateInputsHaveDefinedResults)
{
    EXPECT_EQ(Vec3Zero.Normalized(), Vec3Zero);
    EXPECT_EQ(Vec3Perpendicular(Vec3UnitX, {2, 0, 0}), Vec3UnitZ);
    EXPECT_EQ(Vec3Perpendicular(Vec3UnitY, Vec3UnitY), Vec3NegUnitZ);
    EXPECT_EQ(Vec3Perpendicular(Vec3Zero, Vec3One), Vec3Zero);
    EXPECT_FALSE(Vec3IsEqual(Vec3Zero, {0, 0.5f, 0}, 0.5f));
    EXPECT_TRUE(Vec3IsSameDirection(Vec3One, Vec3One * 3, 1e-6f));
    EXPECT_FALSE(Vec3IsSameDirection(Vec3One, -Vec3One, 1e-6f));
}
