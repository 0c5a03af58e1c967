#include "COMMON/Math/ViewMatrices.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <gmock/gmock.h>

namespace
{

struct Camera : cNullGraphicsTest, cStage
{
};

TEST_F(Camera, ShowsXToTheRightAndZUp)
{
    const float halfHeight = 10 * Tan(DegToRad(30));
    EXPECT_TRUE(Near(m_Scene.ProjectToScreen({0, 10, 0}).XY(), tVec2<float>(400, 300)));
    EXPECT_TRUE(Near(m_Scene.ProjectToScreen({halfHeight, 10, halfHeight}).XY(), tVec2<float>(700, 0), 0.01f));
    EXPECT_LT(m_Scene.ProjectToScreenRhw({0, -10, 0}).w, 0);
}

TEST_F(Camera, APickRayLeadsBackToItsPixelEvenFarFromTheOrigin)
{
    m_Camera.m_Roll = 0.4f;
    Look({70000, 65000, 300}, {70500, 64000, 0});

    for (const tVec2<float>& pixel : {tVec2<float>(400, 300), {13, 580}, {790, 40}})
    {
        const line3 ray = m_Camera.GetPickRay(pixel.x, pixel.y);
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
        EXPECT_TRUE(Near(m_Camera.Project(ray.PointAt(900)).XYZ().XY(), pixel, 0.1f));
    }
}

TEST_F(Camera, ThePlanesAreTheEdgesOfThePicture)
{
    m_Camera.m_Roll = -1;
    Look({5, 6, 7}, {-20, 3, 0});

    const std::pair<tVec2<float>, bool> cases[] = {{{2, 300}, true},  {{-2, 300}, false}, {{798, 2}, true},
                                                   {{802, 2}, false}, {{400, 598}, true}, {{400, 602}, false},
                                                   {{400, -2}, false}};
    for (const auto& [pixel, inside] : cases)
    {
        const tVec3<float> point = m_Camera.GetPickRay(pixel.x, pixel.y).PointAt(100);
        EXPECT_EQ(m_Camera.IsSphereInside({point, 0}), inside) << pixel.x << " " << pixel.y;
        EXPECT_EQ(m_Camera.ClassifySphere({point, 0}), inside ? eVisibility::Inside : eVisibility::Outside);
        EXPECT_EQ(m_Camera.ClassifySphere({point, 2}), eVisibility::Partly);
    }

    const sphere3 beyondFar{m_Camera.GetPickRay(400, 300).PointAt(1100), 50};
    EXPECT_FALSE(m_Camera.IsSphereInside(beyondFar));
    EXPECT_EQ(m_Camera.ClassifySphere(beyondFar), eVisibility::Inside);
}

TEST_F(Camera, NothingStaysStaleAfterANewMatrixOrAspect)
{
    const tVec3<float> point(1, -40, 0);
    EXPECT_FALSE(m_Camera.IsSphereInside({point, 1}));
    EXPECT_LT(m_Camera.Project(point).w, 0);
    EXPECT_EQ(m_Camera.GetEyePosition(), Vec3Zero);

    m_Camera.SetLocalMatrix(Mat4x4LookAt({0, -50, 0}, Vec3Zero));
    EXPECT_TRUE(m_Camera.IsSphereInside({point, 1}));
    EXPECT_FLOAT_EQ(m_Camera.Project(point).w, 0.1f);
    EXPECT_TRUE(Near(m_Camera.GetEyePosition(), tVec3<float>(0, -50, 0)));

    m_Camera.SetRect({0, 0}, {200, 200}, {100, 100});
    m_Camera.Invalidate();
    const float square = m_Camera.Project(point).x - 100;
    m_Camera.SetAspectMode(eAspectMode::Display);
    EXPECT_NEAR(m_Camera.Project(point).x - 100, square * 0.75f, 0.001f);
}

TEST_F(Camera, SendsOnlyTheFogValuesOfItsMode)
{
    m_Camera.m_FogMode = eFogMode::Exp;
    m_Camera.m_FogDensity = 0.5f;
    m_Camera.m_FogStart = 7;
    m_Camera.Apply();

    EXPECT_EQ(State().Get<eFogMode>(eRenderState::FogVertexMode), eFogMode::Exp);
    EXPECT_EQ(State().Get<float>(eRenderState::FogDensity), 0.5f);
    EXPECT_EQ(State().Get<float>(eRenderState::FogStart), 100);
    EXPECT_EQ(State().Get(eRenderState::FogColor), 0xFF804020);
}

} // namespace
