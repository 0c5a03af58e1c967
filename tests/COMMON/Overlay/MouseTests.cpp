#include "COMMON/Overlay/Mouse.h"

#include "COMMON/Platform/Gpu/Vertices.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Overlay/Support/OverlayFiles.h"

namespace
{
using cPoint = tVec2<float>;

class Mouse : public cNullGraphicsTest
{
protected:
    Mouse() : cNullGraphicsTest(1280, 960) {}

    cMouse& m_Mouse = cMouse::Get();
};
} // namespace

TEST_F(Mouse, VirtualPositionSurvivesTheEchoOfItsMoveAndAReplayOfItsPixel)
{
    for (int x = 0; x < 800; ++x)
    {
        const tVec2<int> position(x, x * 3 / 4);
        m_Mouse.SetVirtualPosition(position.x, position.y);
        const tVec2<int> pixel = MouseState().GetPixel();
        MouseState().SetPixel(pixel.x, pixel.y);
        MouseState().UpdatePosition();
        ASSERT_EQ(MouseState().m_Position.x, x);

        m_Mouse.SetPosition(-1, -1);
        m_Mouse.SetPosition(pixel.x, pixel.y);
        ASSERT_EQ(MouseState().GetWholePosition(), position);
    }
}

TEST_F(Mouse, DrawsItsShapeAroundTheHotSpot)
{
    m_Mouse.SetPosition(160, 320);
    m_Mouse.Draw();
    EXPECT_TRUE(Draws().empty());

    for (const auto& [scales, pixelsPerPixel] : {std::pair(true, 1.6f), std::pair(false, 1.0f)})
    {
        Testing::LoadOverlay(scales);
        m_Mouse.Draw();
        const auto corners = Draws().back().Vertices<cTexturedScreenVertex>();
        EXPECT_NEAR(corners.front().x, 160 - 2 * pixelsPerPixel, 0.6);
        EXPECT_NEAR(corners.front().y, 320 - 4 * pixelsPerPixel, 0.6);
        EXPECT_NEAR(corners.back().x - corners.front().x, 16 * pixelsPerPixel, 1);
    }

    m_Mouse.SetCursor("UpDown");
    m_Mouse.SetCursor("sima");
    EXPECT_EQ(m_Mouse.GetCursorName(), "UpDown");
    EXPECT_EQ(m_Mouse.GetCursorSize(), cPoint(8, 32));

    Draws().clear();
    m_Mouse.Hide();
    m_Mouse.Draw();
    EXPECT_TRUE(Draws().empty());
}

TEST_F(Mouse, TouchesEdgesOnlyWhileItIsShownInAnActiveWindowUnderThePointer)
{
    const auto edgesAt = [&](int x, int y) {
        m_Mouse.SetPosition(x, y);
        return std::string(m_Mouse.IsAtLeftEdge() ? "L" : "") + (m_Mouse.IsAtRightEdge() ? "R" : "") +
               (m_Mouse.IsAtTopEdge() ? "T" : "") + (m_Mouse.IsAtBottomEdge() ? "B" : "");
    };
    EXPECT_EQ(edgesAt(0, 959), "LB");
    EXPECT_EQ(edgesAt(1290, -3), "RT");
    EXPECT_EQ(edgesAt(1278, 1), "");
    EXPECT_EQ(edgesAt(1291, 971), "");

    m_Mouse.Activate(false);
    EXPECT_EQ(edgesAt(0, 959), "");
    m_Mouse.Activate(true);
    m_Mouse.SetPointerInWindow(false);
    EXPECT_EQ(edgesAt(-4, 959), "");
    m_Mouse.SetPointerInWindow(true);
    EXPECT_EQ(edgesAt(0, 959), "LB");
    m_Mouse.Hide();
    EXPECT_EQ(edgesAt(1279, 0), "");
}

TEST_F(Mouse, FrozenPositionStaysWhileTheCursorMovesOn)
{
    m_Mouse.SetVirtualPosition(30, 40);
    m_Mouse.SetFrozen(true);
    m_Mouse.SetVirtualPosition(50, 60);
    EXPECT_EQ(m_Mouse.GetFrozenPosition(), tVec2<int>(30, 40));
    EXPECT_EQ(MouseState().m_Position, cPoint(50, 60));
}
