#include "COMMON/Graphics/Ribbons/Ribbon.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

#include <gmock/gmock.h>

#include <numbers>

namespace
{
class Ribbon : public cNullGraphicsTest
{
protected:
    ~Ribbon() override { cGfxApi::BatchBendThreshold = m_FormerThreshold; }

    /// White points of half-width 1 whose u is their number, seen by a camera that looks along z with a right angle.
    static std::vector<cTexturedVertex> Draw(const std::vector<tVec3<float>>& positions, int startIndex = 0)
    {
        std::vector<cBatchPoint> points;
        for (const tVec3<float>& position : positions)
            points.push_back({position, ArgbWhite, 1, static_cast<float>(points.size())});
        return DrawPoints(points, startIndex);
    }

    static std::vector<cTexturedVertex> DrawPoints(std::span<const cBatchPoint> points, int startIndex = 0)
    {
        cCameraView camera;
        camera.m_Projection = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, -0.01f, 0}};
        Draws().clear();
        cGfxApi::DrawBatch(points, camera, nullptr, 100, startIndex);
        return Draws().empty() ? std::vector<cTexturedVertex>() : Draws()[0].Vertices<cTexturedVertex>();
    }

    static float HalfWidthAt(const std::vector<cTexturedVertex>& vertices, size_t point)
    {
        return Distance(vertices.at(3 * point).position, vertices.at(3 * point + 1).position);
    }

private:
    float m_FormerThreshold = cGfxApi::BatchBendThreshold;
};

TEST_F(Ribbon, SegmentIsFourTrianglesAcrossTheLine)
{
    const auto vertices = Draw({{0, 0, 20}, {10, 0, 20}});

    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_THAT(Draws()[0].m_Corners, testing::ElementsAre(0, 1, 4, 0, 4, 3, 0, 3, 5, 0, 5, 2));
    EXPECT_EQ(vertices[1].position, tVec3<float>(0, 1, 20));
    EXPECT_EQ(vertices[5].position, tVec3<float>(10, -1, 20));
    EXPECT_THAT((std::array{vertices[3].tv, vertices[4].tv, vertices[5].tv, vertices[5].tu}),
                testing::ElementsAre(0.5f, 0, 1, 101));
    EXPECT_EQ(Draw({{0, 0, 20}, {10, 0, 20}}, -3).at(0).tu, 101);
}

TEST_F(Ribbon, IsCutAtTheNearPlane)
{
    const float near = cGfxApi::BatchNearZ;
    const cBatchPoint entering[] = {{{0, 5, -9}, ArgbBlack, 1, 0},
                                    {{0, 1, near - 2}, ArgbBlack, 1, 10},
                                    {{1, 0, near + 2}, ArgbWhite, 3, 20},
                                    {{-1, 0, -5}, ArgbWhite, 1, 30}};
    auto vertices = DrawPoints(entering);
    ASSERT_EQ(vertices.size(), 9u);
    EXPECT_NEAR(vertices[0].position.z, near, 1e-6);
    EXPECT_EQ(vertices[0].color, argb(255, 127, 127, 127));
    EXPECT_FLOAT_EQ(vertices[0].tu, 115);
    EXPECT_FLOAT_EQ(HalfWidthAt(vertices, 0), 2);
    EXPECT_EQ(vertices[6].position, tVec3<float>(-1, 0, near));

    vertices = Draw({{0, 0, near + 3}, {1, 0, near - 1}, {0, 1, 9}});
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_FLOAT_EQ(vertices[3].tu, 100.75f);
}

TEST_F(Ribbon, DrawsNothingThatCannotBeSeen)
{
    const std::vector<tVec3<float>> cases[] = {{},
                                               {{0, 0, 5}},
                                               {{0, 0, -5}, {1, 0, -1}},
                                               {{0, 0, cGfxApi::BatchNearZ}, {1, 0, 5}},
                                               {{1, 0, 5}, {2, 0, 10}},
                                               {{9, 0, 5}, {9, 3, 5}}};
    for (const auto& positions : cases)
        EXPECT_TRUE(Draw(positions).empty()) << &positions - cases;
    EXPECT_FALSE(Draw({{9, 0, 5}, {-9, 0, 5}}).empty());
}

TEST_F(Ribbon, DropsPointsThatBendTooLittle)
{
    const std::vector<tVec3<float>> nearlyStraight = {{0, 0, 20}, {5, 0.1f, 20}, {10, 0, 20}};
    EXPECT_EQ(Draw(nearlyStraight).size(), 6u);
    cGfxApi::BatchBendThreshold = 0;
    EXPECT_EQ(Draw(nearlyStraight).size(), 9u);
}

TEST_F(Ribbon, JointsWidenAndDistantPointsStayVisible)
{
    EXPECT_FLOAT_EQ(HalfWidthAt(Draw({{0, 0, 20}, {10, 0, 20}, {10, 10, 20}}), 1), std::numbers::sqrt2_v<float>);
    EXPECT_FLOAT_EQ(HalfWidthAt(Draw({{0, 0, 20}, {10, 0, 20}, {0, 1, 20}}), 1), 2);
    EXPECT_EQ(Draw({{0, 0, 20}, {10, 0, 20}, {0, 0, 20}}).at(4).position, tVec3<float>(9, 0, 20));
    EXPECT_FLOAT_EQ(HalfWidthAt(Draw({{0, 0, 1e4f}, {1000, 0, 1e4f}}), 1), 25);
}

TEST_F(Ribbon, TooManyPointsFor16BitIndicesAreSplitWithoutAGap)
{
    constexpr uint32_t COUNT = 30000;
    cGfxApi::BatchBendThreshold = 0;
    std::vector<tVec3<float>> positions;
    for (uint32_t point = 0; point < COUNT; ++point)
        positions.emplace_back(static_cast<float>(point) / COUNT, 0, 2);

    const auto first = Draw(positions);

    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].m_PrimitiveCount + Draws()[1].m_PrimitiveCount, 4 * (COUNT - 1));
    EXPECT_EQ(std::ranges::max(Draws()[0].m_Corners), first.size() - 1);
    EXPECT_EQ(Draws()[1].Vertices<cTexturedVertex>()[0].tu, first.back().tu);
}
} // namespace
