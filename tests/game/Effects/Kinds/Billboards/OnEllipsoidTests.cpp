#include "game/Effects/Anchors/PosModelSpace.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/DrawnQuads.h"

using namespace Testing;

namespace
{
constexpr float TOLERANCE = 1e-3f;

const std::string FOUR_BY_TWO = "MinHorizontalSection = 4\nMaxHorizontalSection = 4\n"
                                "MinVerticalSection = 2\nMaxVerticalSection = 2\n";

class OnEllipsoid : public testing::Test
{
protected:
    /// A shot along y hits at y = -20 a shield around the owner, whose radii are 10 along x, 20 along y and 30 along z.
    cEffect& Play(const std::string& parameters, const std::string& tracks = Constant({"Size = 16, 8"}),
                  const tVec3<float>& hit = {0, -20, 0})
    {
        m_Stage.m_Owner.m_Effects.StopAll();
        cEffect& effect = m_Stage.Play(MakeEffect("onellipsoid", parameters + "\n" + WHITE_SKIN, tracks));
        effect.AddPosition<Effect::cPosModelSpace>(m_Stage.m_Owner.Model(), hit);
        effect.AddPosition<Effect::cPosModelSpace>(m_Stage.m_Owner.Model(), Vec3Zero);
        for (const tVec3<float>& vector : {Vec3UnitY, Vec3UnitY, Vec3UnitZ, Vec3UnitX, tVec3<float>(20, 30, 10)})
            effect.AddVector(vector);
        return effect;
    }

    std::vector<cTexturedVertex> Draw() { return m_Stage.DrawFrame().at(0).Vertices<cTexturedVertex>(); }

    cEffectStage m_Stage;
};
} // namespace

TEST_F(OnEllipsoid, PullsTheGridOntoTheSurfaceTowardsTheCentre)
{
    Play(FOUR_BY_TWO);
    const cRecordedDraw draw = m_Stage.DrawFrame().at(0);
    const auto vertices = draw.Vertices<cTexturedVertex>();
    ASSERT_EQ(vertices.size(), 15u);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const tVec3<float> flat(8 - 4 * static_cast<float>(i % 5), -20, 4 - 4 * static_cast<float>(i / 5));
        const tVec3<float> point = vertices[i].position;
        EXPECT_TRUE(Near(point.Normalized(), flat.Normalized(), TOLERANCE)) << i;
        EXPECT_NEAR(tVec3<float>(point.x / 10, point.y / 20, point.z / 30).Length(), 1, TOLERANCE) << i;
    }

    ASSERT_EQ(draw.m_PrimitiveCount, 16u);
    EXPECT_EQ(std::vector(draw.m_Corners.end() - 6, draw.m_Corners.end()),
              (std::vector<uint32_t>{8, 9, 13, 9, 14, 13}));
}

TEST_F(OnEllipsoid, PointsInsideStayAndRollTurnsThem)
{
    Play("", Constant({"Size = 4, 2", "Roll = 90"}), {0, -5, 0});
    EXPECT_TRUE(Near(Draw().at(0).position, {-1, -5, 2}, TOLERANCE));
}

TEST_F(OnEllipsoid, FollowsItsAnchorsOnlyIfRefreshed)
{
    for (const bool refreshed : {true, false})
    {
        m_Stage.m_Owner.m_Model->SetPosition(Vec3Zero);
        cEffect& effect = Play("EnableParamRefresh = " + std::to_string(refreshed), "");
        Draw();
        m_Stage.m_Owner.m_Model->SetPosition({7, 0, 0});
        EXPECT_NEAR(Draw()[0].position.x, refreshed ? 7 : 0, TOLERANCE);
        effect.Start(true);
        EXPECT_NEAR(Draw()[0].position.x, 7, TOLERANCE);
    }
}

TEST_F(OnEllipsoid, GridThinsWithDistanceAndStaysWithinItsIndices)
{
    Play("MinHorizontalSection = 16\nMaxHorizontalSection = 4\nMinVerticalSection = 4\nMaxVerticalSection = 16");
    const std::pair<float, uint32_t> cases[] = {{0, 16}, {45, 16}, {170, 7}, {5000, 4}};
    for (const auto& [distance, sections] : cases)
    {
        m_Stage.LookAt({0, -distance, 0}, Vec3UnitY);
        EXPECT_EQ(m_Stage.DrawFrame().at(0).m_PrimitiveCount, 2 * sections * sections) << distance;
    }

    Play("MinHorizontalSection = 1000000\nMaxHorizontalSection = 1000000\nMinVerticalSection = 900\n"
         "MaxVerticalSection = 900");
    const cRecordedDraw& huge = m_Stage.DrawFrame().at(0);
    EXPECT_EQ(std::ranges::max(huge.m_Corners) + 1, huge.Vertices<cTexturedVertex>().size());
}

TEST_F(OnEllipsoid, ShowsATurnedWindowOfAnAtlasCellInOneColor)
{
    Play("EnableTextureMtx = 1\nTextureNum = 4\nUVColumn = 2\nUVRow = 2\nEnableAlphaPreMul = 1",
         Constant({"Texture = 0.5", "UVCenter = 0.5, 0.5", "UVWindow = 1, 0.5", "UVRoll = 1.5708",
                   "Color = 255, 127.5, 0, 127.5"}));
    const auto vertices = Draw();
    EXPECT_TRUE(Near(tVec2(vertices.at(0).tu, vertices[0].tv), {0.375f, 0.5f}, TOLERANCE));
    EXPECT_TRUE(Near(tVec2(vertices.at(1).tu, vertices[1].tv), {0.375f, 1}, TOLERANCE));
    EXPECT_TRUE(Near(tVec2(vertices.at(3).tu, vertices[3].tv), {0.125f, 1}, TOLERANCE));
    EXPECT_EQ(vertices[2].color, argb(0x7F7F3F00));
}

TEST_F(OnEllipsoid, DrawsNothingWithoutWhatItNeeds)
{
    Play("").ClearPositions();
    EXPECT_TRUE(m_Stage.DrawFrame().empty());
    Play("").ClearVectors();
    EXPECT_TRUE(m_Stage.DrawFrame().empty());
    for (const char* parameters : {"Material = \"\"", "EnableTextureMtx = 1\nTexture = \"\""})
    {
        Play(parameters);
        EXPECT_TRUE(m_Stage.DrawFrame().empty()) << parameters;
    }
}
