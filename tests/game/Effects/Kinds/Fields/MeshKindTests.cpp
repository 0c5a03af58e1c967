#include "COMMON/Scene/Meshes/Dynamic3dObject.h"
#include "game/Effects/Kinds/Fields/MeshSubEffect.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/EffectStage.h"

using namespace Testing;

namespace
{
constexpr float CLOSE = 1e-3f;
const std::vector<tVec3<float>> ALONG_X{{5, 6, 7}, {15, 6, 7}};

const cMeshSubEffect& PartOf(const cEffect& effect)
{
    return dynamic_cast<const cMeshSubEffect&>(*effect.GetSubEffects().at(0));
}

/// Those that are drawn, after a frame.
std::span<const cTexturedVertex> ShownVertices(cEffectStage& stage, const cEffect& effect)
{
    stage.DrawFrame();
    cBase3dObject& mesh = *PartOf(effect).GetMesh().GetBase();
    const auto vertices = mesh.GetVertexBuffer().LockAs<cTexturedVertex>(
        mesh.m_Sections.IsEmpty() ? 0 : mesh.m_Sections[0].m_VertexCount);
    mesh.GetVertexBuffer().Unlock();
    return vertices;
}

/// In the plane of x and z.
tVec3<float> RimAt(float degrees)
{
    return tVec3<float>(Cos(DegToRad(degrees)), 0, -Sin(DegToRad(degrees))) * 10;
}
} // namespace

TEST(Scanner, OpensInWholeStepsAndALastPartialOne)
{
    struct cCase
    {
        std::string m_Slice;
        size_t m_Triangles;
        float m_HalfAngle, m_LastStart, m_LastU;
    };
    const cCase cases[] = {{"95", 10, 47.5f, 42.5f, 90 / 95.0f},
                           {"90", 10, 45, 45, 1},
                           {"-3", 1, 0, 0, 0},
                           {"400", 36, 180, 170, 35 / 36.0f}};

    for (const cCase& fan : cases)
    {
        SCOPED_TRACE(fan.m_Slice);
        cEffectStage stage;
        cEffect& scanner = stage.Play(MakeEffect("scanner", WHITE_SKIN, "SliceSize = 1, " + fan.m_Slice), ALONG_X);
        scanner.AddVector({0, 0, 2});

        const auto vertices = ShownVertices(stage, scanner);
        ASSERT_EQ(vertices.size(), 3 * fan.m_Triangles);
        const auto last = vertices.last(3);
        EXPECT_TRUE(Near(vertices[1].position, RimAt(-fan.m_HalfAngle), CLOSE));
        EXPECT_EQ(last[0].position, Vec3Zero);
        EXPECT_TRUE(Near(last[1].position, RimAt(fan.m_LastStart), CLOSE));
        EXPECT_TRUE(Near(last[2].position, RimAt(fan.m_HalfAngle), CLOSE));
        EXPECT_TRUE(Near(tVec4(last[1].tu, last[1].tv, last[2].tu, last[2].tv), {fan.m_LastU, 1 - fan.m_LastU, 1, 0}));
    }
}

TEST(Scanner, NodsAboutItsVectorAndStandsAtTheFirstAnchor)
{
    cEffectStage stage;
    cEffect& scanner = stage.Play(MakeEffect("scanner", WHITE_SKIN + "EnableAlphaPreMul = 1", R"(
        Nod = 1, 90
        SrcColor = 1, 1020, 102, -50, 127.5
        DstColor = 1, 0, 0, 255, 255)"),
                                  ALONG_X);
    EXPECT_TRUE(ShownVertices(stage, scanner).empty());

    scanner.AddVector(Vec3UnitZ);
    const auto vertices = ShownVertices(stage, scanner);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_TRUE(Near(vertices[1].position, {0, -10, 0}, CLOSE));
    EXPECT_EQ(vertices[0].color, argb(0x7FFF3300));
    EXPECT_EQ(vertices[1].color, argb(0xFF0000FF));

    cModel& model = PartOf(scanner).GetModel();
    EXPECT_EQ(model.GetWorldPosition(), ALONG_X[0]);
    EXPECT_EQ(model.GetBounds(), (box3{Vec3One * -5, Vec3One * 5}));

    cScene elsewhere;
    stage.m_Owner.m_Model->SetScene(&elsewhere);
    scanner.OnOwnerMoved();
    EXPECT_EQ(model.GetScene(), &elsewhere);
}

TEST(Sonar, GapAndOffsetDecideWhereThePlanesStand)
{
    const std::pair<std::string, std::vector<float>> cases[] = {{"Gap = 1, 3\nOffset = 1, 4", {1, 4.3333f, 7.6667f}},
                                                                {"Gap = 1, 3\nOffset = 1, -1", {2, 7}},
                                                                {"Gap = 1, 0.01", {0, 2.5f, 5, 7.5f}},
                                                                {"Gap = 1, 30\nOffset = 1, 20", {}}};
    for (const auto& [tracks, distances] : cases)
    {
        SCOPED_TRACE(tracks);
        cEffectStage stage;
        cEffect& sonar = stage.Play(MakeEffect("sonar", WHITE_SKIN + "MaxPlaneNum = 4", tracks), ALONG_X);

        const auto vertices = ShownVertices(stage, sonar);
        ASSERT_EQ(vertices.size(), 4 * distances.size());
        for (size_t plane = 0; plane < distances.size(); ++plane)
            EXPECT_NEAR(vertices[4 * plane].position.x, distances[plane], CLOSE);
        EXPECT_EQ(PartOf(sonar).GetModel().GetBounds().max, Vec3One * 10);
    }
}

TEST(Sonar, PlanesSwellTurnAndFadeAlongTheRow)
{
    // The second plane is 5 along: on a crest, half way to the far size, and a quarter turn on.
    cEffectStage stage;
    cEffect& sonar = stage.Play(MakeEffect("sonar", WHITE_SKIN + "MaxPlaneNum = 2", R"(
        SrcSizeFactor = 1, 1
        DstSizeFactor = 1, 3
        MinAmplitude = 1, 4
        MaxAmplitude = 1, 2
        Frequency = 1, 0.05
        Roll = 1, 0.3141593
        SrcColor = 1, 900, 0, 0, 255
        DstColor = 1, 0, 0, 255, 255)"),
                                ALONG_X);

    const auto vertices = ShownVertices(stage, sonar);
    const tVec3<float> corners[] = {{0, 0, -3}, {0, -3, 0}, {0, 0, 3},  {0, 3, 0},
                                    {5, 8, 0},  {5, 0, -8}, {5, -8, 0}, {5, 0, 8}};
    ASSERT_EQ(vertices.size(), std::size(corners));
    for (size_t index = 0; index < vertices.size(); ++index)
        EXPECT_TRUE(Near(vertices[index].position, corners[index], CLOSE)) << index;
    EXPECT_EQ(vertices[4].color, argb(0xFFFF007F));
}
