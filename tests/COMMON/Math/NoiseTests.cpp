#include "COMMON/Math/Noise.h"

#include <gtest/gtest.h>

namespace
{
constexpr cNoise OneOctave{1, 0};
}

TEST(Noise, LatticeValuesAreFixed)
{
    EXPECT_NEAR(cNoise::Hash1(0), -0.28179, 1e-5);
    EXPECT_NEAR(cNoise::Hash1(1), -0.22637, 1e-5);
    EXPECT_NEAR(cNoise::Hash1(-1), 0.90013, 1e-5);
    EXPECT_EQ(cNoise::Hash4(1, -2, 3, 4), cNoise::Hash1(1 - 2 * 59 + 3 * 3469 + 4 * 205391));
}

TEST(Noise, EveryKindPassesThroughTheLatticeValues)
{
    const float expected[] = {cNoise::Hash1(2), cNoise::Hash2(2, -5), cNoise::Hash3(2, -5, 7),
                              cNoise::Hash4(2, -5, 7, -1)};
    const tVec4 p(2, -5, 7, -1);
    const cNoise& n = OneOctave;
    const float results[][4] = {{n.Linear1(p.x), n.Linear2(p.XYZ().XY()), n.Linear3(p.XYZ()), n.Linear4(p)},
                                {n.Cosine1(p.x), n.Cosine2(p.XYZ().XY()), n.Cosine3(p.XYZ()), n.Cosine4(p)},
                                {n.Cubic1(p.x), n.Cubic2(p.XYZ().XY()), n.Cubic3(p.XYZ()), n.Cubic4(p)}};
    for (const auto& kind : results)
        for (int axes = 0; axes < 4; ++axes)
            EXPECT_NEAR(kind[axes], expected[axes], 1e-5);
}

TEST(Noise, InterpolatesWithinTheCell)
{
    const auto h = [](int y) { return cNoise::Hash2(4, y); };
    const tVec2<float> p(4, -2.75f);
    EXPECT_NEAR(OneOctave.Linear2(p), h(-3) + (h(-2) - h(-3)) * 0.25f, 1e-6);
    EXPECT_NEAR(OneOctave.Cosine2(p), h(-3) + (h(-2) - h(-3)) * 0.1464466f, 1e-6);
    EXPECT_NEAR(OneOctave.Cubic2(p), (-9 * h(-4) + 57 * h(-3) + 19 * h(-2) - 3 * h(-1)) / 64, 1e-6);
}

TEST(Noise, OctavesDoubleTheFrequencyAndNegativeCountsAddNothing)
{
    const tVec3<float> p(0.3f, 1.7f, -4.1f);
    EXPECT_FLOAT_EQ((cNoise{2, 0.5f}.Cubic3(p)), cNoise::CubicOctave3(p) + 0.5f * cNoise::CubicOctave3(p * 2));
    EXPECT_EQ((cNoise{-1, 0.5f}.Cubic3(p)), 0);
    EXPECT_LE(std::abs(OneOctave.Linear1(-1e30f)), 1);
}
