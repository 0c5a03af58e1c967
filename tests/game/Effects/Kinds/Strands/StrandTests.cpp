#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Noise.h"
#include "game/Effects/EffectSystem.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/EffectStage.h"
#include "tests/game/Effects/Support/RibbonReader.h"

#include <array>
#include <set>

using namespace Testing;

namespace
{
constexpr float CLOSE = 2e-3f;
const std::vector<tVec3<float>> ALONG_X{{0, 0, 0}, {40, 0, 0}};
const std::string NOISE = "Section = 4\nNoiseOctave = 2\nNoisePersistence = 0.5\nNoiseScale = 0.01, 0.02, 0.03, 0.04\n";

/// Where strand 1 of the next instance will read the noise, for the origin and a `NoiseW` of 0.
tVec4 PredictNoiseOffset()
{
    const std::minstd_rand before = cEffectSystem::Get().m_Scatter;
    tVec4 offset;
    for (const int axis : {3, 2, 1, 0, 3, 2, 1, 0})
        offset[axis] += ScatterFraction() * 16384;
    cEffectSystem::Get().m_Scatter = before;
    return offset;
}

constexpr cNoise TWO_OCTAVES{2, 0.5f};
constexpr tVec4 SCALE{0.01f, 0.02f, 0.03f, 0.04f};
} // namespace

TEST(Plasma, IsPushedAsideByTheChosenNoiseUpToAQuarterOfItsLength)
{
    for (const auto& [name, noise] :
         {std::pair{"Linear", &cNoise::Linear4}, {"Cosine", &cNoise::Cosine4}, {"Cubic", &cNoise::Cubic4}})
    {
        SCOPED_TRACE(name);
        cEffectStage stage;
        const tVec4 at = PredictNoiseOffset() + tVec4(20, 0, 0, 7);
        stage.Play(MakeEffect("plasma", NOISE + "NoiseType = \"" + name + "\"", R"(
            Amplitude = 1, 100
            SrcAmplitudeFactor = 1, 5
            DstAmplitudeFactor = 1, 1
            NoiseW = 1, 7)"),
                   ALONG_X);

        const auto points = ReadRibbon(stage.DrawFrame().at(0), stage.m_Camera);
        const float side = (TWO_OCTAVES.*noise)(at * SCALE);
        const float down = (TWO_OCTAVES.*noise)(tVec4(at.z, at.y, at.x, at.w) * SCALE);
        EXPECT_TRUE(Near(points.at(0).pos, ALONG_X[0], CLOSE));
        EXPECT_TRUE(Near(points.at(2).pos, {20, 10 * side, -10 * down}, CLOSE));
        EXPECT_TRUE(Near(points.at(4).pos, ALONG_X[1], CLOSE));
    }
}

TEST(Plasma, WidthAndColourRunThroughTheMiddleAndStraightBetweenKeys)
{
    cEffectStage stage;
    cEffect& plasma = stage.Play(MakeEffect("plasma", "Section = 4\nEnableAlphaPreMul = 1", R"(
        SrcWidth = 1, -2
        MidWidth = 0, 0
        MidWidth = 0.5, 8
        MidWidth = 1, 0
        DstWidth = 1, 2
        SrcColor = 1, 1020, 0, 0, 127.5
        MidColor = 0, 0, 0, 0, 255
        MidColor = 0.5, 0, 200, 0, 255
        MidColor = 1, 0, 0, 0, 255
        DstColor = 1, 0, 0, 200, 255)"),
                                 ALONG_X);
    stage.AdvanceTo(plasma, 0.25f);

    const auto points = ReadRibbon(stage.DrawFrame().at(0), stage.m_Camera);
    ASSERT_EQ(points.size(), 5u);
    const float widths[] = {0, 2, 4, 3};
    for (size_t index = 0; index < std::size(widths); ++index)
        EXPECT_NEAR(points[index].width, widths[index], CLOSE);
    EXPECT_EQ(points[0].color, argb(0x7FFF0000));
    EXPECT_TRUE(IsColor(points[2].color, 0x006400));
    EXPECT_TRUE(IsColor(points[3].color, 0x003264));
    EXPECT_EQ(points[3].u, 0.75f);
}

TEST(Wave, StaysOnItsLineAndSwellsWithTheNoise)
{
    const std::pair<const char*, std::array<float, 5>> cases[] = {
        {"", {0, 0.78033f, 1, 0.92678f, 1}},
        {"\nDstAmplitudeFactor = 1, 1", {0, 0.70711f, 1, 0.70711f, 0}},
    };
    for (const auto& [destinationFactor, envelopes] : cases)
    {
        SCOPED_TRACE(destinationFactor);
        cEffectStage stage;
        const tVec4 offset = PredictNoiseOffset();
        stage.Play(
            MakeEffect("wave", NOISE, std::string("Amplitude = 1, 8\nSrcAmplitudeFactor = 1, 1") + destinationFactor),
            ALONG_X);

        const auto points = ReadRibbon(stage.DrawFrame().at(0), stage.m_Camera);
        ASSERT_EQ(points.size(), envelopes.size());
        for (size_t index = 0; index < envelopes.size(); ++index)
        {
            const tVec3<float> place(10.0f * index, 0, 0);
            const float noise = TWO_OCTAVES.Linear4((offset + tVec4(place, 0)) * SCALE);
            EXPECT_TRUE(Near(points[index].pos, place, CLOSE));
            EXPECT_NEAR(points[index].width, std::abs(0.5f * noise + 0.5f) * 4 * envelopes[index], CLOSE) << index;
        }
    }
}

TEST(Strands, SectionsAreNeverShorterThanTheStrandIsWide)
{
    for (const auto& [kind, track, pointCount] : {std::tuple{"plasma", "MidWidth = 1, 1", 21u},
                                                  {"plasma", "DstWidth = 1, 8", 6u},
                                                  {"plasma", "SrcWidth = 1, 80", 2u},
                                                  {"wave", "Amplitude = 1, 1", 21u},
                                                  {"wave", "Amplitude = 1, 16", 3u}})
    {
        cEffectStage stage;
        stage.Play(MakeEffect(kind, "Section = 20", track), ALONG_X);
        EXPECT_EQ(ReadRibbon(stage.DrawFrame().at(0), stage.m_Camera).size(), pointCount) << kind << ": " << track;
    }
}

TEST(Strands, EachKeepsAShapeOfItsOwnUntilTheSceneHasDrawn)
{
    for (const auto& [kind, count] : {std::pair{"plasma", "Num = 3"}, {"wave", "Number = 3"}})
    {
        cEffectStage stage;
        stage.Play(MakeEffect(kind, NOISE + count, "Amplitude = 1, 8"), ALONG_X);

        std::set<std::vector<std::byte>> shapes;
        for (const cRecordedDraw& draw : stage.DrawFrame())
            shapes.insert(draw.m_VertexBytes);
        EXPECT_EQ(shapes.size(), 3u) << kind;
    }
}

TEST(Strands, AnUnknownNoiseIsRefused)
{
    cEffectStage stage;
    EXPECT_THROW(stage.Load(MakeEffect("plasma", "NoiseType = \"cubic\"")), cException);
}
