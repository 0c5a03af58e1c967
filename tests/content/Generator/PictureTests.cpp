#include "content/Generator/Dice.h"
#include "content/Generator/Interface/Panels.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/Canvas.h"
#include "content/Generator/Pictures/NoiseField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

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

// A scroll bar's arrows are buttons of 14 to 20 units: each state keeps a lit edge around a body and a light in its
// middle, as a button of a caption's size keeps its frame.
TEST(ButtonLook, SmallButtonsKeepALitEdgeAndBodyInEveryState)
{
    const auto brightest = [](const cCanvas& picture) {
        float most = 0;
        for (const frgba& pixel : picture.GetPixels())
            most = std::max(most, std::max({pixel.r, pixel.g, pixel.b}) * pixel.a);
        return most;
    };
    for (const int size : {14, 16, 20})
        for (const eButtonState state : {eButtonState::Normal, eButtonState::Lit, eButtonState::Pressed})
        {
            SCOPED_TRACE(testing::Message() << size << " units, state " << static_cast<int>(state));
            const cCanvas small = DrawButton(size, size, state);
            EXPECT_GT(brightest(small), 0.3f);
            const frgba middle = small.At(size / 2, size / 2);
            EXPECT_GT(middle.a, 0.9f) << "the body covers the middle";
            EXPECT_LT(small.At(0, 0).a, 0.5f) << "the corner lies outside the body";
        }
    const cCanvas caption = DrawButton(120, 37, eButtonState::Normal);
    EXPECT_GT(brightest(caption), 0.3f);
}

// A caption of the plain font is drawn from 7 units below its button's top and needs about 16 units of body: on a
// button 26 units high the usual glow left 12, and the frame's lower edge ran through the letters.
TEST(ButtonLook, AButtonOfACaptionsHeightHasABodyThatHoldsTheCaption)
{
    for (const int height : {26, 28, 30, 37})
    {
        const cCanvas button = DrawButton(96, height, eButtonState::Normal);
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < height; ++y)
            if (button.At(48, y).a > 0.9f)
                std::tie(top, bottom) = std::pair(top < 0 ? y : top, y);
        EXPECT_GE(bottom - top + 1, 16) << height << " units high";
        EXPECT_LE(top, 7) << height << " units high";
    }
}
