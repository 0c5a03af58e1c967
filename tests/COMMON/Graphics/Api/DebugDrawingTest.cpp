#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Math/Scalar.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"

using namespace cGfxApi;
using cPoint = tVec3<float>;

namespace
{
class DebugDrawing : public cNullGraphicsTest
{
protected:
    DebugDrawing()
    {
        Testing::WriteFile("shaders/materials/PlanetOrbit.mat", "[Technique]\n{\n[Pass]\n{\n[Layer]\n{\n}\n}\n}\n");
    }

    static cPoint InWorld(const cRecordedDraw& draw, size_t vertex)
    {
        return draw.m_State.Get(eTransform::World).TransformPoint(draw.Vertices<cPoint>().at(vertex));
    }

    static std::vector<cColorVertex> ArcOfLength(float length)
    {
        cPoint normal = Vec3UnitZ;
        DrawOrbitArcs({}, {}, normal, 1, ArgbWhite, 0, length, 0, ORBIT_ARC_FIRST, true);
        return Draws().back().Vertices<cColorVertex>();
    }
};
} // namespace

TEST_F(DebugDrawing, QueuedShapesWaitForAFullFrameAndKeepTheirMatrices)
{
    const mat4x4 view = mat4x4::FromTranslation({1, 2, 3});
    QueueLine({}, Vec3One, IdentityMat4x4, view, IdentityMat4x4, SolidRedPass);
    QueueBox({{}, {1, 2, 3}}, IdentityMat4x4, IdentityMat4x4, IdentityMat4x4, SolidWhitePass);
    QueueSphere({{}, 1}, IdentityMat4x4, IdentityMat4x4, IdentityMat4x4, SolidWhitePass);
    EndRender(false);
    EXPECT_TRUE(Draws().empty());

    EndRender();
    EndRender();
    std::vector<uint32_t> counts;
    for (const cRecordedDraw& draw : Draws())
        counts.push_back(draw.m_PrimitiveCount);
    ASSERT_EQ(counts, (std::vector<uint32_t>{40, 20, 12, 1}));
    EXPECT_EQ(InWorld(Draws()[2], 2), cPoint(0, 0, 3));
    EXPECT_EQ(Draws()[3].m_State.Get(eTransform::View), view);
    EXPECT_EQ(Draws()[3].m_State.Get(eRenderState::TextureFactor), 0xFFFF0000);
}

TEST_F(DebugDrawing, CirclesLieAboutTheirNormalOrFaceTheCamera)
{
    cPoint normal{0, 0, 5};
    DrawCircle({}, {1, 1, 1}, normal, 2, ArgbWhite);
    EXPECT_EQ(normal, Vec3UnitZ);
    EXPECT_LT(Distance(InWorld(Draws()[0], 0), {-1, 1, 1}), 1e-5f);
    EXPECT_LT(Distance(InWorld(Draws()[0], 16), {1, -1, 1}), 1e-5f);

    SetCameraTransforms({mat4x4::FromTranslation({0, 0, 7})});
    DrawViewCircle({{0, 0, 10}, 2});
    EXPECT_LT(Distance(InWorld(Draws()[1], 6), {2, 0, 3}), 1e-5f);
}

TEST_F(DebugDrawing, OrbitArcsStartBesideThePlanetAndRunApart)
{
    cPoint normal = Vec3NegUnitZ;
    DrawPlanetOrbit({}, {}, normal, 10, ArgbWhite, {0, 10, 0}, 1, 4, ORBIT_ARC_FIRST | ORBIT_ARC_SECOND, false);
    ASSERT_EQ(Draws().size(), 2u);

    const float gap = 0.4f * Pi / 4;
    for (const int arc : {0, 1})
    {
        const auto onOrbit = [side = arc == 0 ? 1 : -1](float angle) {
            return cPoint(side * Sin(angle), Cos(angle), 0) * 10;
        };
        EXPECT_LT(Distance(InWorld(Draws()[arc], 0), onOrbit(gap)), 1e-4f);
        EXPECT_LT(Distance(InWorld(Draws()[arc], 11), onOrbit(gap + 1)), 1e-4f);
    }
}

TEST_F(DebugDrawing, ALongerArcKeepsTheAlphasOfTheShorter)
{
    ArcOfLength(1);
    const std::vector<cColorVertex> longer = ArcOfLength(2);
    EXPECT_EQ(longer[9].color.Alpha(), 29);
    EXPECT_EQ(longer[10].color.Alpha(), 129);
    EXPECT_EQ(longer.back().color, argb(0x0000FF00));

    for (const auto& [length, points] : {std::pair{Pi, 34u}, {1e30f, 65u}, {-1.0f, 2u}})
        EXPECT_EQ(ArcOfLength(length).size(), points);
}

TEST_F(DebugDrawing, ProjectionGivesOneCodeAtMost)
{
    const cCameraView camera{.m_Projection = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 1}, {}}};
    const std::pair<cPoint, int> cases[] = {{{1.05f, 0.5f, 1}, 0}, {{0.5f, -1.15f, 1}, 8}, {{1.15f, -1.15f, 1}, 1},
                                            {{-3, 3, 2}, 2},       {{0, 3, 2}, 4},         {{-3, 0, -1}, 1}};
    tVec4 projected;
    for (const auto& [point, code] : cases)
        EXPECT_EQ(ProjectToScreen(camera, point, projected), code);
    EXPECT_EQ(projected, tVec4(-3 / 0.0001f, 0, 0, 0));
}

TEST_F(DebugDrawing, ScreenQuadsAreDrawnFromFarToNear)
{
    const cCameraView camera{.m_ScreenCenter = {400, 300}, .m_ScreenHalfSize = {400, 300}};
    for (const float z : {0.25f, -1.0f, 0.75f})
        AddScreenQuad(camera, IdentityMat4x4, {0, 0, z}, 0.5f, ArgbWhite, 0, 1, 2, 0);
    FlushScreenQuads();
    FlushScreenQuads();

    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].m_PrimitiveCount, 4u);
    const cTexturedScreenVertex first = Draws()[0].Vertices<cTexturedScreenVertex>()[Draws()[0].m_Corners[0]];
    EXPECT_EQ(cPoint(first.x, first.y, first.z), cPoint(200, 375, 0.75f));
}
