#include "COMMON/Graphics/Materials/MaterialPass.h"
#include "COMMON/Scene/Passes/PassPool.h"
#include "COMMON/Scene/Passes/RenderPassIndexedPrimitive.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <gmock/gmock.h>

namespace
{

struct Pass : cNullGraphicsTest, cStage
{
    /// The pass is told from others by the x of its world matrix.
    tPassHandle<cRenderPassIndexedPrimitive> MakePass(const cMaterialPass& material, float depth, float label)
    {
        auto pass = cRenderPassIndexedPrimitive::Take();
        pass->SetDrawParameters(ePrimitive::TriangleList, 0, 3, 1, nullptr, eIndexFormat::Index16, m_Vertices,
                                cColorVertex::FVF, sizeof(cColorVertex));
        pass->SetPassState(material);
        pass->m_World = mat4x4::FromTranslation({label, 0, 0});
        pass->m_View = IdentityMat4x4;
        pass->m_Projection = m_Camera.GetProjection();
        pass->m_Depth = depth;
        return pass;
    }

    static std::vector<float> DrawnLabels()
    {
        std::vector<float> labels;
        for (const cRecordedDraw& draw : Draws())
            labels.push_back(draw.m_State.Get(eTransform::World).Translation().x);
        return labels;
    }

    cColorVertex m_Vertices[3]{};
    cMaterialPass m_Opaque;
};

TEST_F(Pass, GroupsAreDrawnInOrderAndOnlyTheBlendedOneIsSorted)
{
    cMaterialPass early, late, replacing, blended;
    early.RenderEffect = -4;
    late.RenderEffect = 99;
    replacing.AlphaBlendEnable = blended.AlphaBlendEnable = 1;
    blended.DestBlend = eBlend::One;

    auto firstOfEquals = MakePass(blended, 5, 5);
    m_Scene.AddRenderPass(MakePass(late, 100, 9));
    m_Scene.AddRenderPass(MakePass(blended, -1, 8));
    m_Scene.AddRenderPass(MakePass(blended, NAN, 7));
    m_Scene.AddRenderPass(MakePass(blended, 5, 6));
    m_Scene.AddRenderPass(std::move(firstOfEquals));
    m_Scene.AddRenderPass(MakePass(blended, 50, 4));
    m_Scene.AddRenderPass(MakePass(replacing, 1, 2));
    m_Scene.AddRenderPass(MakePass(m_Opaque, 2, 3));
    m_Scene.AddRenderPass(MakePass(early, 0, 1));
    DrawFrame();
    DrawFrame();

    EXPECT_THAT(DrawnLabels(), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
}

TEST_F(Pass, EachGetsItsOwnViewAndTheCamerasComesBack)
{
    auto shifted = MakePass(m_Opaque, 0, 0);
    shifted->m_View.SetTranslation({3, 0, 0});
    m_Scene.AddRenderPass(MakePass(m_Opaque, 0, 0));
    m_Scene.AddRenderPass(std::move(shifted));
    DrawFrame();

    EXPECT_EQ(Draws().at(0).m_State.Get(eTransform::View), IdentityMat4x4);
    EXPECT_EQ(Draws().at(1).m_State.Get(eTransform::View).Translation().x, 3);
    EXPECT_EQ(State().Get(eTransform::View), m_Camera.GetWorldMatrix());
}

TEST_F(Pass, ThePoolKeepsWhatFramesNeedAndGivesBackABurst)
{
    Device().m_Recording = false;
    for (int i = 0; i < 5000; ++i)
        m_Scene.AddRenderPass(MakePass(m_Opaque, 0, 0));
    DrawFrame();
    EXPECT_EQ(cPrimitivePassPool::Get().GetFreeCount(), 5000u);

    for (int i = 0; i < 2 * cPrimitivePassPool::DRAWS_BETWEEN_TRIMS; ++i)
        DrawFrame();
    EXPECT_EQ(cPrimitivePassPool::Get().GetFreeCount(), 4096u);
}

TEST_F(Pass, MarkersLearnTheirResultUnlessTheyAreOutOfView)
{
    cOcclusionMarker inView, behind, beside;
    auto doomed = std::make_unique<cOcclusionMarker>();
    auto doomedLater = std::make_unique<cOcclusionMarker>();
    behind.SetVisible(true);
    m_Scene.AddOcclusionMarker({0, 10, 0}, *doomed);
    m_Scene.AddOcclusionMarker({0, 10, 1}, *doomedLater);
    m_Scene.AddOcclusionMarker({1, 10, 0}, inView);
    m_Scene.AddOcclusionMarker({0, -10, 0}, behind);
    m_Scene.AddOcclusionMarker({10, 10, 0}, beside);
    EXPECT_EQ(m_Scene.GetOcclusionMarkers().GetCount(), 3);

    doomed.reset();
    DrawFrame();
    doomedLater.reset();
    EXPECT_TRUE(inView.IsVisible());
    EXPECT_TRUE(behind.IsVisible());
    EXPECT_FALSE(beside.IsVisible());

    Draws().clear();
    m_Scene.m_OcclusionMarkersEnabled = false;
    m_Scene.AddOcclusionMarker({1, 10, 0}, inView);
    DrawFrame();
    EXPECT_FALSE(inView.IsVisible());
    EXPECT_TRUE(Draws().empty());
}

} // namespace
