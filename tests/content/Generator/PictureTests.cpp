#include "content/Generator/Dice.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/Canvas.h"
#include "content/Generator/Pictures/NoiseField.h"

#include <gtest/gtest.h>

namespace
{
float CoveredArea(const cCanvas& canvas)
{
    float area = 0;
    for (const frgba& pixel : canvas.GetPixels())
        area += pixel.a;
    return area;
}

TEST(Canvas, ShapesCoverTheirTrueArea)
{
    const cShape box = cShape::Box({20.3f, 24.6f}, {50.3f, 44.6f});
    const std::pair<cShape, float> cases[] = {
        {box, 600},
        {box.Turned({32, 32}, 1), 600},
        {box - cShape::Circle({35, 35}, 5), 600 - 25 * Pi},
        {box | box.Moved({-15, 0}), 900},
        {box & box.Moved({-15, 0}), 300},
        {box.Moved({-35.3f, 0}), 300},
        {cShape::ChamferedBox({10, 10}, {50, 50}, 10), 1400},
        {cShape::Circle({32, 32}, 20).Outline(3), 120 * Pi},
        {cShape::Polygon({{10, 10}, {30, 30}, {50, 10}, {30, 50}}), 400},
    };
    for (const auto& [shape, area] : cases)
        EXPECT_NEAR(CoveredArea(cCanvas(64, 64).Fill(shape, FrgbaWhite)), area, area / 100);
}

TEST(Canvas, SmoothEdgesOnAClearGroundKeepThePaintsColor)
{
    cCanvas canvas(4, 4);
    canvas.Fill(cShape::Box({-9, -9}, {1.5f, 9}), frgba(1, 0.5f, 0, 1));
    EXPECT_EQ(canvas.At(1, 1), frgba(1, 0.5f, 0, 0.5f));
}

TEST(Canvas, BlurringAndHalvingKeepTheAverage)
{
    cCanvas canvas(16, 8);
    canvas.At(0, 0) = FrgbaWhite;
    EXPECT_NEAR(CoveredArea(canvas.Blurred(3)), 1, 1e-4);
    EXPECT_EQ(CoveredArea(canvas.Halved().Halved().Halved().Halved()), 1.0f / (16 * 8));
}

TEST(NoiseField, TilesWithoutASeam)
{
    const cNoiseField field{.m_Seed = 7, .m_Period = 3};
    cDice dice(1);
    float strongest = 0;
    for (int i = 0; i < 200; ++i)
    {
        const tVec3<float> point = dice.Direction() * 2;
        const tVec3<float> twin = point + tVec3<float>(3, -6, 0);
        EXPECT_NEAR(field.Fractal(point), field.Fractal(twin), 1e-3);
        EXPECT_EQ(field.Cells(point).m_Bits, field.Cells(twin).m_Bits);
        strongest = std::max(strongest, std::abs(field.Fractal(point)));
    }
    EXPECT_GT(strongest, 0.4f);
}
} // namespace
