#include "COMMON/Platform/Gpu/Vertices.h"
#include "game/GUI/GuiHelper.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

namespace
{
class InterfaceDrawing : public cNullGraphicsTest
{
protected:
    InterfaceDrawing() : cNullGraphicsTest(1024, 768) {}

    /// Every line drawn since the last call, as its two vertices.
    std::vector<cScreenVertex> TakeLineVertices()
    {
        std::vector<cScreenVertex> vertices;
        for (const cRecordedDraw& draw : Draws())
            if (draw.m_Primitive == ePrimitive::LineList)
                for (const cScreenVertex& vertex : draw.Vertices<cScreenVertex>())
                    vertices.push_back(vertex);
        Draws().clear();
        return vertices;
    }
};
} // namespace

TEST_F(InterfaceDrawing, LinesAreScaledFromTheVirtualScreen)
{
    cGuiHelper::DrawLine(0, 0, 800, 600, argb(0xFF102030), argb(0x80FFFFFF));
    const std::vector<cScreenVertex> line = TakeLineVertices();
    ASSERT_EQ(line.size(), 2u);
    EXPECT_FLOAT_EQ(line[1].x, 1024);
    EXPECT_FLOAT_EQ(line[1].y, 768);
    EXPECT_EQ(line[0].color, argb(0xFF102030));
    EXPECT_EQ(line[1].color, argb(0x80FFFFFF));
}

TEST_F(InterfaceDrawing, SelectionBoxRunsThroughTheMiddleOfEachSide)
{
    const argb corner(0xFFFFFFFF);
    const argb middle(0u);
    cGuiHelper::DrawSelectionBox(0, 0, 400, 300, middle, corner);
    const std::vector<cScreenVertex> lines = TakeLineVertices();
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_FLOAT_EQ(lines[1].x, 200 * 1.28f);
    EXPECT_EQ(lines[1].color, middle);
    EXPECT_EQ(lines[2].color, middle);
    EXPECT_EQ(lines[3].color, corner);
    EXPECT_FLOAT_EQ(lines[3].x, 400 * 1.28f);
    EXPECT_FLOAT_EQ(lines[15].y, 0);
}

TEST_F(InterfaceDrawing, LevelBarFillsRowsDownToItsPercentage)
{
    const argb filled(0xFF00FF00);
    const argb empty(0xFF400000);
    const std::pair<float, int> cases[] = {{0, 0}, {50, 5}, {100, 10}};
    for (const auto& [percent, filledRows] : cases)
    {
        cGuiHelper::DrawLevelBar(10, 10, 20, 20, percent, filled, empty);
        const std::vector<cScreenVertex> lines = TakeLineVertices();
        ASSERT_EQ(lines.size(), 40u);
        int rows = 0;
        for (size_t i = 0; i < lines.size(); i += 4)
            rows += lines[i + 1].color == filled ? 1 : 0;
        EXPECT_EQ(rows, filledRows) << percent;
        EXPECT_EQ(lines[0].color, argb(0u));
    }
}
