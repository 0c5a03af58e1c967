#include "COMMON/Scene/Models/DynamicModel.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"

#include <cmath>

using namespace Testing;

namespace
{
struct DepthReach : cNullGraphicsTest, cLitScene
{
    DepthReach() { Device().m_Recording = true; }

    /// The rectangles of the depth clears that the next frame makes.
    std::vector<cPixelRect> DepthClearsOfAFrame()
    {
        Device().m_Clears.clear();
        DrawFrame();
        std::vector<cPixelRect> rects;
        for (const cRecordedClear& clear : Device().m_Clears)
            if (clear.m_Flags & CLEAR_DEPTH)
                rects.push_back(clear.m_Rect);
        return rects;
    }

    static bool Holds(const cPixelRect& rect, const tVec4& pixel)
    {
        return pixel.x >= rect.Left && pixel.x <= rect.Right && pixel.y >= rect.Top && pixel.y <= rect.Bottom;
    }
};
} // namespace

TEST_F(DepthReach, ASceneClearsDepthOnlyAroundWhatItsPassesCanCover)
{
    const auto box = LoadBoxModel({2, 2, 2});
    box->SetScene(&m_Scene);
    Look({0, -20, 0});

    // Off the centre in x and in z, so that a mirrored rectangle would miss the box.
    box->SetPosition({-6, 0, 4});
    const std::vector<cPixelRect> rects = DepthClearsOfAFrame();
    ASSERT_EQ(rects.size(), 1u);
    const cPixelRect reach = rects[0];
    for (int corner = 0; corner < 8; ++corner)
    {
        const tVec3<float> point{corner & 1 ? -5.0f : -7.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 5.0f : 3.0f};
        EXPECT_TRUE(Holds(reach, m_Camera.Project(point))) << corner << ": " << testing::PrintToString(reach);
    }
    EXPECT_LT((reach.Right - reach.Left) * (reach.Bottom - reach.Top), 800 * 600 / 10);
    EXPECT_LT(reach.Right, 400) << "left of the centre";
    EXPECT_LT(reach.Bottom, 300) << "above it";

    // A box around the eye may cover any pixel; an empty scene covers none.
    box->SetPosition({0, -20, 0});
    EXPECT_EQ(DepthClearsOfAFrame(), (std::vector<cPixelRect>{{0, 0, 800, 600}}));
    box->SetScene(nullptr);
    EXPECT_TRUE(DepthClearsOfAFrame().empty());

    // Once something has looked beyond the part, the rest costs more than a whole clear: the next frames clear whole.
    box->SetScene(&m_Scene);
    box->SetPosition({-6, 0, 4});
    EXPECT_EQ(DepthClearsOfAFrame().size(), 1u);
    Device().SetRenderState(eRenderState::ZEnable, eDepthMode::UseZ);
    const cScreenVertex corners[] = {{0, 0, 0.5f, 1, 0}, {10, 0, 0.5f, 1, 0}, {0, 10, 0.5f, 1, 0}};
    Device().SetVertexFormat(cScreenVertex::FVF);
    Device().DrawPrimitiveUP(ePrimitive::TriangleList, 1, corners, sizeof(cScreenVertex));
    EXPECT_EQ(DepthClearsOfAFrame(), (std::vector<cPixelRect>{{0, 0, 800, 600}}));
}
