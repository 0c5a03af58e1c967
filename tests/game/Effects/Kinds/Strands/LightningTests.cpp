#include "COMMON/System/Random.h"
#include "game/Effects/Kinds/Strands/LightningEffect.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/BeamSamples.h"

#include <set>

using namespace Testing;

TEST(LightningBolt, MiddleStraysByThreeDrawsAndIsThenSmoothed)
{
    // Of 3 points, the range of 2 counts as 32 steps of 45 / 450 and 45 / 225.
    RandomSeed(5);
    tVec3<float> stray;
    for (const auto& [axis, limit] : {std::pair{0, 3200}, {1, 6400}, {2, 6400}})
        stray[axis] = static_cast<float>(Random(0, -limit, limit)) / 1000;

    RandomSeed(5);
    const cLightningEffect bolt({.m_End = {45, 0, 0}, .m_PointCount = 3, .m_BranchCount = 2});
    EXPECT_TRUE(Near(bolt.GetPoints().at(1).position, tVec3<float>(22.5f, 0, 0) + stray / 3));
    EXPECT_TRUE(bolt.GetBranches().empty());
    EXPECT_EQ(cLightningEffect({.m_PointCount = 0}).GetPoints().size(), 2u);
}

TEST(LightningBolt, FadesToItsTipAndBranchesForwards)
{
    const tVec3<float> start(5, 0, 0);
    const tVec3<float> direction(0, 0.6f, -0.8f);
    const cLightningEffect bolt({start, start + direction * 90, 0xC8FF6400, 0.9f, 10, 30, 20});

    const std::vector<cBatchPoint>& points = bolt.GetPoints();
    ASSERT_EQ(points.size(), 30u);
    EXPECT_EQ(points[0].position, start);
    EXPECT_EQ(points[29].position, start + direction * 90);
    EXPECT_EQ(points[1].color, argb(0xB4E55A00));
    EXPECT_EQ(points[28].u, 112);
    EXPECT_EQ(points[28].halfWidth, 10);
    EXPECT_EQ(points[29].halfWidth, 0);

    ASSERT_EQ(bolt.GetBranches().size(), 20u);
    for (const cLightningEffect& branch : bolt.GetBranches())
    {
        const std::vector<cBatchPoint>& twig = branch.GetPoints();
        ASSERT_EQ(twig.size(), 10u);
        const auto fork = std::ranges::find(points, twig[0].position, &cBatchPoint::position);
        ASSERT_TRUE(fork >= points.begin() + 6 && fork <= points.begin() + 24);
        EXPECT_EQ(twig[0].color, fork->color);
        EXPECT_EQ(twig[1].color.Red(), static_cast<int>(fork->color.Red() * (0.9f * 0.9f)));
        EXPECT_NEAR(Dot(twig[9].position - twig[0].position, direction), 49.5f, 10.6f);
        EXPECT_TRUE(branch.GetBranches().empty());
    }
}

TEST(Lightning, StrikesAnewInEveryFrameWhateverVisibleAndDelaySay)
{
    for (const auto& [count, draws] : {std::pair{"Num = 3", 12u}, {"Num = -5", 4u}})
    {
        cEffectStage stage;
        WriteBeamResources();
        stage.LookAt({0, -2000, 0}, Vec3Zero);
        stage.Play(MakeEffect("lightning", std::string("Visible = 0\nDelay = 5\n") + count), {Vec3Zero});

        std::set<std::vector<std::byte>> shapes;
        for (int frame = 0; frame < 2; ++frame)
            for (const cRecordedDraw& draw : stage.DrawFrame())
                shapes.insert(draw.m_VertexBytes);
        EXPECT_EQ(shapes.size(), 2 * draws) << count;

        const argb color = stage.DrawFrame().at(0).Vertices<cTexturedVertex>().at(0).color;
        EXPECT_TRUE(IsColor(color, 0x6464FF, 0));
        EXPECT_GE(color.Alpha(), 128);
    }
}
