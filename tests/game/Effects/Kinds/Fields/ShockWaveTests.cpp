#include "game/Effects/Anchors/PosModelSpace.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/EffectStage.h"

using namespace Testing;

namespace
{
constexpr float CLOSE = 1e-3f;

const std::string BAND = R"(
    InnerRadius = 1, 10
    CenterRadius = 1, 18
    OuterRadius = 1, 20
    CenterDepth = 1, 4
    InnerColor = 1, 0, 0, 0, 255
    CenterColor = 1, 510, 0, 0, 127.5
)";

std::vector<cTexturedVertex> DrawBand(cEffectStage& stage)
{
    return stage.DrawFrame().at(0).Vertices<cTexturedVertex>();
}
} // namespace

TEST(ShockWave, BandCurvesThroughItsThreeEdgesAndClosesAroundTheAxis)
{
    cEffectStage stage;
    const std::string grid = "MinSectionNum = 4\nMaxSectionNum = 4\nMinRingNum = 5\nMaxRingNum = 5\n";
    stage
        .Play(MakeEffect("shockwave", WHITE_SKIN + grid + "UVWindow = 3\nEnableAlphaPreMul = 1",
                         BAND + "Roll = 1, 90\nRelPos = 1, 1, 0, 0"),
              {{2, 0, 0}})
        .AddVector({0, 0, 7});

    const cRecordedDraw draw = stage.DrawFrame().at(0);
    const auto vertices = draw.Vertices<cTexturedVertex>();
    ASSERT_EQ(vertices.size(), 25u);
    EXPECT_EQ(draw.m_PrimitiveCount, 32u);
    EXPECT_EQ(std::vector(draw.m_Corners.end() - 6, draw.m_Corners.end()),
              (std::vector<uint32_t>{19, 24, 18, 24, 23, 18}));

    const tVec3<float> firstColumn[] = {
        {3, -10, 0}, {3, -14.375f, 2.5f}, {3, -18, 4}, {3, -19.375f, 2.5f}, {3, -20, 0}};
    for (size_t ring = 0; ring < std::size(firstColumn); ++ring)
    {
        EXPECT_TRUE(Near(vertices[ring].position, firstColumn[ring], CLOSE));
        EXPECT_EQ(vertices[20 + ring].position, vertices[ring].position);
        EXPECT_TRUE(Near(tVec2<float>(vertices[20 + ring].tu, vertices[20 + ring].tv), {3, 0.25f * ring}));
    }
    EXPECT_TRUE(Near(vertices[5].position, {-7, 0, 0}, CLOSE));
    EXPECT_EQ(vertices[2].color, argb(0x7F7F0000));
}

TEST(ShockWave, DetailFollowsItsSizeOnTheScreen)
{
    cEffectStage stage;
    stage
        .Play(MakeEffect("shockwave", WHITE_SKIN + "MinSectionNum = 20\nMaxSectionNum = 10\nMaxRingNum = 6", BAND),
              {Vec3Zero})
        .AddVector(Vec3UnitX);

    for (const auto& [distance, sections, rings] : {std::tuple{5000.0f, 10u, 2u}, {55.0f, 15u, 4u}, {0.0f, 20u, 6u}})
    {
        stage.LookAt({0, -distance, 0}, {0, 1, 0});
        const cRecordedDraw draw = stage.DrawFrame().at(0);
        EXPECT_EQ(draw.Vertices<cTexturedVertex>().size(), (sections + 1) * rings);
        EXPECT_EQ(draw.m_PrimitiveCount, 2 * sections * (rings - 1));
    }

    stage.LookAt({0, 15, 0}, {0, 100, 0});
    EXPECT_TRUE(stage.DrawFrame().empty());
}

TEST(ShockWave, FollowsItsAnchorUnlessToldToStayWhereItStarted)
{
    for (const bool follows : {true, false})
    {
        cEffectStage stage;
        cEffect& wave =
            stage.Play(MakeEffect("shockwave", WHITE_SKIN + (follows ? "" : "EnableParamRefresh = 0"), BAND));
        wave.AddPosition<Effect::cPosModelSpace>(stage.m_Owner.Model(), Vec3Zero);
        EXPECT_TRUE(stage.DrawFrame().empty());

        wave.AddVector(Vec3UnitZ);
        EXPECT_EQ(DrawBand(stage).at(0).position.z, 0);

        stage.m_Owner.m_Model->SetPosition({0, 0, 5});
        EXPECT_EQ(DrawBand(stage).at(0).position.z, follows ? 5 : 0);

        wave.Start(true);
        EXPECT_EQ(DrawBand(stage).at(0).position.z, 5);
    }
}
