#include "COMMON/Math/Rotation.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/EffectStage.h"
#include "tests/game/Effects/Support/RibbonReader.h"

using namespace Testing;

namespace
{
constexpr float CLOSE = 1e-3f;
const std::vector<tVec3<float>> ALONG_X{{0, 0, 0}, {40, 0, 0}};

const std::string PROFILE = R"(
    UVOffset = 1, 0.5
    LengthFactor1 = 1, 0.25
    LengthFactor4 = 1, 0.25
    Width1 = 1, -3
    Width2 = 1, 2
    Width3 = 1, 4
    Width4 = 1, 8
    Color2 = 1, 255, 0, 0, 255
    Color3 = 1, 0, 0, 255, 255
    Color4 = 1, 0, 255, 0, 255
)";

struct cExpectedPoint
{
    float m_X, m_U;
    argb m_Color;
};

void ExpectPoints(const std::vector<cEffectStripPoint>& points, const std::vector<cExpectedPoint>& expected)
{
    ASSERT_EQ(points.size(), expected.size());
    for (size_t index = 0; index < points.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_TRUE(Near(points[index].pos, {expected[index].m_X, 0, 0}, CLOSE));
        EXPECT_NEAR(points[index].u, expected[index].m_U, CLOSE);
        EXPECT_TRUE(IsColor(points[index].color, expected[index].m_Color));
    }
}
} // namespace

TEST(Laser, RunsThroughItsFourPoints)
{
    cEffectStage stage;
    stage.Play(MakeEffect("laser", GLOW_SKIN + "UVWindow = 2", PROFILE), ALONG_X);

    const auto points = ReadRibbon(stage.DrawFrame().at(0), stage.m_Camera);
    ExpectPoints(points, {{0, 0.5f, 0xFFFFFF}, {10, 1, 0xFF0000}, {30, 2, 0x0000FF}, {40, 2.5f, 0x00FF00}});
    EXPECT_NEAR(points.at(0).width, 0, CLOSE);
    EXPECT_NEAR(points.at(1).width, 2, CLOSE);
    EXPECT_NEAR(points.at(2).width, 4, CLOSE);
}

TEST(Laser, IsLaidOutOverItsNominalLengthAndEndsAtTheTarget)
{
    const std::pair<float, std::vector<cExpectedPoint>> cases[] = {
        {320, {{0, 0.5f, 0xFFFFFF}, {40, 0.625f, 0xFF7F7F}}},
        {80, {{0, 0.5f, 0xFFFFFF}, {20, 0.75f, 0xFF0000}, {40, 1, 0x7F007F}}},
        {20, {{0, 0.5f, 0xFFFFFF}, {5, 0.75f, 0xFF0000}, {15, 1.25f, 0x0000FF}, {40, 2.5f, 0x00FF00}}}};

    for (const auto& [length, expected] : cases)
    {
        SCOPED_TRACE(length);
        cEffectStage stage;
        stage.Play(MakeEffect("laser", GLOW_SKIN, PROFILE), ALONG_X).AddValue(length);
        ExpectPoints(ReadRibbon(stage.DrawFrame().at(0), stage.m_Camera), expected);
    }
}

TEST(Laser, LastStretchOfNoLengthKeepsItsOwnValues)
{
    cEffectStage stage;
    stage.Play(MakeEffect("laser", "", "Width3 = 1, 2\nColor4 = 1, 0, 255, 0, 255"), ALONG_X).AddValue(20);

    ExpectPoints(ReadRibbon(stage.DrawFrame().at(0), stage.m_Camera),
                 {{0, 0, 0xFFFFFF}, {0, 0, 0xFFFFFF}, {20, 1, 0xFFFFFF}, {40, 1, 0x00FF00}});
}

TEST(Beams, OnlyTheLaserPremultipliesBeforeItLimits)
{
    // With the vibration at its crest, the colour is (1.6, 0.8, 0, 0.5).
    const std::string tracks = R"(
        Length = 1, 10
        Color1 = 1, 204, 204, 0, 127.5
        SrcColor = 1, 204, 204, 0, 127.5
        VibrantColorOffset = 1, 90
        VibrantColorAmplitude = 1, 204, 0, 0, 0)";

    for (const auto& [kind, color] :
         {std::pair<const char*, argb>{"laser", 0x7FCC6600}, {"cross", 0x7F7F6600}, {"span", 0x7F7F6600}})
    {
        SCOPED_TRACE(kind);
        cEffectStage stage;
        stage.Play(MakeEffect(kind, GLOW_SKIN + "EnableAlphaPreMul = 1", tracks), ALONG_X).AddVector(Vec3UnitX);

        const argb drawn = stage.DrawFrame().at(0).Vertices<cTexturedVertex>().at(0).color;
        EXPECT_TRUE(IsColor(drawn, color));
        EXPECT_EQ(drawn.Alpha(), color.Alpha());
    }
}

TEST(Cross, FinsStandAroundTheAxisAndRollWithTime)
{
    cEffectStage stage;
    cEffect& cross = stage.Play(MakeEffect("cross", GLOW_SKIN, PROFILE + "Roll = 0, 0\nRoll = 1, 180"), ALONG_X);

    const cRecordedDraw draw = stage.DrawFrame().at(0);
    const auto vertices = draw.Vertices<cTexturedVertex>();
    ASSERT_EQ(vertices.size(), 20u);
    EXPECT_EQ(draw.m_PrimitiveCount, 24u);
    EXPECT_EQ(std::vector(draw.m_Corners.end() - 6, draw.m_Corners.end()),
              (std::vector<uint32_t>{18, 19, 2, 19, 3, 2}));

    const tVec3<float> thirdPoints[] = {{30, 0, 0}, {30, 4, 0}, {30, 0, -4}, {30, -4, 0}, {30, 0, 4}};
    for (size_t column = 0; column < std::size(thirdPoints); ++column)
    {
        const cTexturedVertex& vertex = vertices[4 * column + 2];
        EXPECT_TRUE(Near(vertex.position, thirdPoints[column], CLOSE));
        EXPECT_EQ(vertex.color, argb(0xFF0000FF));
        EXPECT_TRUE(Near(tVec2<float>(vertex.tu, vertex.tv), {1.25f, column == 0 ? 0.0f : 1.0f}));
    }

    stage.AdvanceTo(cross, 0.5f);
    EXPECT_TRUE(Near(stage.DrawFrame().at(0).Vertices<cTexturedVertex>().at(6).position, {30, 0, -4}, CLOSE));

    stage.LookAt({0, -100, 0}, {0, -200, 0});
    EXPECT_TRUE(stage.DrawFrame().empty());
}

TEST(Cross, FinsShareTheTurnEvenlyAndCollapseOnAVerticalBeam)
{
    const struct
    {
        const char* m_Section;
        std::vector<tVec3<float>> m_Anchors;
        std::vector<tVec3<float>> m_ThirdEdges;
    } cases[] = {{"Section = 2", ALONG_X, {{30, 4, 0}, {30, -2, -3.4641f}, {30, -2, 3.4641f}}},
                 {"Section = 3", {{0, 0, 0}, {0, 0, 40}}, {{0, 0, 30}, {0, 0, 30}, {0, 0, 30}}}};

    for (const auto& [section, anchors, thirdEdges] : cases)
    {
        SCOPED_TRACE(section);
        cEffectStage stage;
        stage.Play(MakeEffect("cross", GLOW_SKIN + section, PROFILE), anchors);

        const auto vertices = stage.DrawFrame().at(0).Vertices<cTexturedVertex>();
        ASSERT_EQ(vertices.size(), 4 * (thirdEdges.size() + 1));
        for (size_t fin = 0; fin < thirdEdges.size(); ++fin)
            EXPECT_TRUE(Near(vertices[4 * (fin + 1) + 2].position, thirdEdges[fin], CLOSE)) << fin;
    }
}

TEST(Span, LiesAheadOfItsPlaceOrBehindItOrAroundIt)
{
    const std::string tracks = R"(
        Length = 1, 10
        UVOffset = 1, 0.25
        SrcWidth = 1, 2
        DstWidth = 1, 6
        DstColor = 1, 0, 255, 0, 255
        RelPos = 1, 0, -3, 0)";

    for (const auto& [key, startX] : {std::pair{"Orientation = \"Forward\"", 23.0f},
                                      {"Orientation = \"Backward\"", 13.0f},
                                      {"", 18.0f},
                                      {"Orientation = \"Sideways\"", 18.0f}})
    {
        SCOPED_TRACE(key);
        cEffectStage stage;
        stage.m_Owner.m_Model->SetPosition({0, 0, 50});
        stage.m_Owner.m_Model->SetRotation(QuatFromAngles({0, 0, HalfPi}));
        stage.Play(MakeEffect("span", GLOW_SKIN + key, tracks), {{20, 0, 0}}).AddVector({5, 0, 0});

        const auto ends = ReadRibbon(stage.DrawFrame().at(0), stage.m_Camera);
        ExpectPoints(ends, {{startX, 0.25f, 0xFFFFFF}, {startX + 10, 1.25f, 0x00FF00}});
        EXPECT_NEAR(ends.at(0).width, 2, CLOSE);
        EXPECT_NEAR(ends.at(1).width, 6, CLOSE);
    }
}
