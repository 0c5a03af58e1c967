#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "tests/tools/Lathewise/Support/ExportHelpers.h"
#include "tools/Lathewise/Exporter/Lod/MeshPreparation.h"
#include "tools/Lathewise/Exporter/Lod/PhaseBuilder.h"
#include "tools/Lathewise/Exporter/Lod/SelectionOrder.h"
#include "tools/Lathewise/Exporter/Lod/Simplifier.h"
#include "tools/Lathewise/Exporter/Lod/TriangleGeometry.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

#include <gmock/gmock.h>
#include <numeric>
#include <random>

using namespace Testing;
using testing::ElementsAre;

namespace
{
cLodMesh Prepare(const cPrimitiveDesc& shape, const mat4x4& costTransform = IdentityMat4x4)
{
    const cHostScene scene = ToHostScene(MakeSceneOf({shape}));
    cMaterialList materials;
    return PrepareMesh({.m_Mesh = *scene.m_Nodes[0]->m_Object->m_Mesh, .m_CostTransform = costTransform}, materials);
}

cPrimitiveDesc MakeSheet(int cells, float roughness)
{
    return Shapes::Surface(cells, cells, [=](float u, float v) {
        return Shapes::cSurfacePoint{{u * 8, -v * 8, roughness * Sin(u * 9) * Cos(v * 7)}, Vec3UnitZ};
    });
}

std::optional<cLodCollapse> ScanForCheapest(std::span<const cLodEdge> edges)
{
    std::optional<cLodCollapse> best;
    for (int edge = 0; edge < std::ssize(edges); ++edge)
    {
        for (const int end : {0, 1})
        {
            const float cost = edges[edge].m_Costs[end];
            if (cost >= 0 && (!best || cost < best->m_Cost))
                best = {cost, edge, end};
        }
    }
    return best;
}

/// The area of the shadow that the level's faces cast along an axis, from the side that they face.
float GetShadowArea(const Bmod::cShape& shape, const Bmod::cLevel& level, int axis)
{
    const std::vector<uint16_t> indices = level.GetIndices();
    float area = 0;
    for (size_t i = 0; i < indices.size(); i += 3)
    {
        const auto corner = [&](size_t k) { return shape.m_Vertices[indices[i + k]].m_Position; };
        area += std::max(Cross(corner(1) - corner(0), corner(2) - corner(0))[axis] / 2, 0.0f);
    }
    return area;
}
} // namespace

TEST(Lod, CornerNormalsSumExactlyTheFacesThatShareAGroupWhenTheyMeet)
{
    // Four faces with a right angle at the origin, each with its own texture coordinates there. A new vertex starts
    // from the sum of the latest vertex that it smooths with, then takes what the later corners of its groups add.
    const std::array<Point3, 4> normals{Vec3UnitZ, Vec3UnitY, Vec3UnitX, Point3(1, 1, 0).Normalized()};
    cHostMesh mesh{{Vec3Zero, Vec3UnitX, Vec3UnitY, Vec3UnitZ, Point3(1, -1, 0).Normalized()},
                   {{{0, 1, 2}, 1}, {{0, 3, 1}, 3}, {{0, 2, 3}, 2}, {{0, 3, 4}, 1}}};
    cHostCornerData coords{{Vec3Zero, Vec3UnitX, Vec3UnitY, Vec3UnitZ}, {}};
    for (int face = 0; face < 4; ++face)
        coords.m_Faces.push_back({face, 0, 0});
    mesh.m_MapChannels = {{}, coords};
    cMaterialList materials;
    const cLodMesh lod = PrepareMesh({.m_Mesh = mesh}, materials);

    const std::array<std::vector<int>, 4> summed{{{0, 1, 3}, {0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2, 3}}};
    for (int face = 0; face < 4; ++face)
    {
        EXPECT_POINT(lod.m_Faces[face].m_Normal, normals[face]);
        Point3 expected;
        for (const int other : summed[face])
            expected = expected + normals[other];
        EXPECT_POINT(lod.m_Vertices[lod.m_Faces[face].m_Vertices[0]].m_Normal, expected.Normalized()) << face;
    }
}

TEST(Lod, LevelsOfAClosedMeshShrinkAndKeepTheOutline)
{
    for (const cPrimitiveDesc& primitive :
         {Shapes::Sphere(50, 48, 24), Shapes::Torus(40, 12, 64, 24), Shapes::Sphere(5, 30, 20)})
    {
        const Bmod::cShape shape = ExportAndRead(MakeSceneOf({primitive})).m_Nodes[0].m_Shapes[0];
        const std::vector<Bmod::cLevel>& levels = shape.m_Levels;
        ASSERT_GT(levels.size(), 8u);
        for (size_t i = 1; i < levels.size(); ++i)
        {
            const Bmod::cSection& section = levels[i].m_Sections.at(0);
            EXPECT_LT(section.m_Indices.size(), levels[i - 1].GetIndices().size());
            EXPECT_GT(levels[i].m_Threshold, levels[i - 1].m_Threshold);
            EXPECT_EQ(std::ranges::min(section.m_Indices), section.m_FirstVertex);
            EXPECT_EQ(std::ranges::max(section.m_Indices) + 1u, section.m_EndVertex);
            ASSERT_LE(section.m_EndVertex, shape.m_Vertices.size());
            if (section.m_Indices.size() * 4 < levels[0].GetIndices().size())
                continue;
            for (const int axis : {0, 1, 2})
                EXPECT_NEAR(GetShadowArea(shape, levels[i], axis) / GetShadowArea(shape, levels[0], axis), 1.0f, 0.05f);
        }
        EXPECT_LT(levels.back().m_Sections[0].m_EndVertex, shape.m_Vertices.size() / 4);
    }
}

TEST(Lod, EachMaterialKeepsItsOwnFacesAtEveryLevel)
{
    cSceneBuilder scene;
    const int small = scene.AddMaterial({"'small'"});
    const int large = scene.AddMaterial({"'large'"});
    scene.AddNode({.m_Mesh = scene.AddMesh({Shapes::Sphere(10, 12, 6, small), Shapes::Sphere(20, 12, 6, large),
                                            Shapes::Sphere(9, 12, 6, small)})});

    const Bmod::cShape shape = ExportAndRead(scene).m_Nodes[0].m_Shapes[0];
    for (const Bmod::cLevel& level : shape.m_Levels)
    {
        ASSERT_EQ(level.m_Sections.size(), 2u);
        for (const Bmod::cSection& section : level.m_Sections)
            for (const uint16_t index : section.m_Indices)
                ASSERT_EQ(shape.m_Vertices[index].m_Position.Length() > 15, section.m_Material == large);
    }
    EXPECT_EQ(ExportAndRead(scene, "#plain.bmod").m_Nodes[0].m_Shapes[0].m_Levels.size(), 1u);
}

TEST(Lod, IndexedGraphAgreesWithPlainScansAfterEveryCollapse)
{
    for (const cPrimitiveDesc& shape : {Shapes::Torus(10, 3, 20, 12), MakeSheet(14, 1.0f), MakeSheet(10, 0.0f)})
    {
        cLodMesh mesh = Prepare(shape);
        cSimplifier simplifier(mesh, [] { ADD_FAILURE() << "absurd cost"; });
        const cEdgeGraph& graph = simplifier.GetGraph();
        do
        {
            ASSERT_EQ(graph.FindCheapest(), ScanForCheapest(graph.GetEdges()));
            std::set<std::array<int, 2>> liveEdges;
            for (const cLodEdge& edge : graph.GetEdges())
                ASSERT_TRUE(edge.m_Positions[0] == cLodEdge::NONE || liveEdges.insert(edge.m_Positions).second);
            ASSERT_EQ(std::ssize(liveEdges), graph.GetLiveEdgeCount());
        } while (!simplifier.CollapseCheapestEdge());
        EXPECT_GT(mesh.m_Steps.size(), 50u);
    }
}

TEST(Lod, SelectionOrderShufflesEqualKeysAsThePlainSortDoes)
{
    std::mt19937 random(1);
    for (const unsigned distinct : {2, 5, 1000})
    {
        std::vector<int> keys(300);
        std::ranges::generate(keys, [&] { return static_cast<int>(random() % distinct); });
        std::vector<int> plain(keys.size());
        std::iota(plain.begin(), plain.end(), 0);
        for (auto place = plain.begin(); place != plain.end(); ++place)
            std::iter_swap(place,
                           std::ranges::min_element(place, plain.end(), {}, [&](int index) { return keys[index]; }));
        EXPECT_EQ(GetSelectionOrder(keys), plain);
    }
}

TEST(Lod, CostIgnoresTheNodesTurnAndDoublesWhenABorderTears)
{
    for (const mat4x4& transform : {IdentityMat4x4, Mat4x4FromQuat(QuatFromAxAng(Vec3UnitX, Pi))})
    {
        cLodMesh mesh = Prepare(MakeSheet(2, 0.0f), transform);
        const cSimplifier simplifier(mesh, [] {});
        const auto at = [&](float x, float y) {
            return static_cast<int>(std::ranges::find(mesh.m_OutputPositions, Point3(x, -y, 0)) -
                                    mesh.m_OutputPositions.begin());
        };
        EXPECT_NEAR(simplifier.CollapseCost(at(4, 4), at(4, 0)), 0.0f, 0.01f);
        EXPECT_NEAR(simplifier.CollapseCost(at(4, 0), at(0, 0)), 0.0f, 0.01f);
        EXPECT_NEAR(simplifier.CollapseCost(at(4, 0), at(4, 4)), 2 * std::sqrt(2 * 16.0f),
                    0.01f); // Loses an area of 16.
    }
}

TEST(Lod, PositionOnVeryManyFacesIsNeverRemoved)
{
    constexpr int SPOKES = 5000;
    cPrimitiveDesc fan{.m_Positions = {Vec3Zero}};
    for (int spoke = 0; spoke < SPOKES; ++spoke)
    {
        const float angle = 2 * Pi * static_cast<float>(spoke) / SPOKES;
        fan.m_Positions.push_back({Cos(angle), Sin(angle), 0});
        fan.m_Indices.insert(fan.m_Indices.end(), {0, 1 + static_cast<uint32_t>(spoke), 1 + (spoke + 1u) % SPOKES});
    }
    cLodMesh mesh = Prepare(fan);
    const cSimplifier simplifier(mesh, [] {});
    const auto at = [&](const Point3& point) {
        return static_cast<int>(std::ranges::find(mesh.m_OutputPositions, point) - mesh.m_OutputPositions.begin());
    };
    const int rim = at(fan.m_Positions[1]);
    ASSERT_LT(std::max(rim, at(Vec3Zero)), std::ssize(mesh.m_OutputPositions));
    EXPECT_LT(simplifier.CollapseCost(at(Vec3Zero), rim), 0.0f);
    EXPECT_GE(simplifier.CollapseCost(rim, at(Vec3Zero)), 0.0f);
}

TEST(Lod, InterpolationIsLinearBeyondTheTriangleAndOffItsPlane)
{
    const CornerValues corners = {Vec3Zero, Vec3UnitX, Vec3UnitY};
    const CornerValues doubled = {Vec3Zero, Vec3UnitX * 2, Vec3UnitY * 2};
    for (const Point3& point :
         {Vec3Zero, Vec3UnitY, Point3(0.2f, 0.3f, 0), Point3(-3, -1, 0), Point3(1, -1, 0), Point3(2, 1, 0.5f)})
        EXPECT_POINT(cTriangleInterpolator(corners, point).Interpolate(doubled), point * 2);
}

TEST(Lod, PhasesComeAtGrowingThresholdsAndLagOneStepBehind)
{
    cLodMesh mesh{.m_Vertices = {{}}, .m_Faces = std::vector<cLodFace>(6, {.m_Visible = true})};
    mesh.m_Steps = {{0.0f, {0}}, {0.0f, {1}}, {0.12f, {2}}, {0.125f, {3}}, {0.2f, {4}}};
    cPhaseBuilder(mesh).BuildPhases(std::array{cLodMaterialRun{0, 6, 0}});

    std::vector<std::pair<float, int>> phases;
    for (const cLodPhase& phase : mesh.m_Phases)
        phases.emplace_back(phase.m_Threshold, (phase.m_Levels[0].m_EndIndex - phase.m_Levels[0].m_FirstIndex) / 3);
    EXPECT_THAT(phases,
                ElementsAre(std::pair(0.0f, 5), std::pair(0.1f * 1.3f, 3), std::pair(0.1f * 1.3f * 1.3f * 1.3f, 2)));
}

TEST(Lod, RoundingInAFlatMeshIsNoAbsurdCost)
{
    for (int slope = 1; slope <= 40; ++slope)
    {
        cPrimitiveDesc sheet = MakeSheet(4, 0.0f);
        for (Point3& position : sheet.m_Positions)
            position.z = position.x * static_cast<float>(slope) / 8;
        sheet.m_TextureCoords = {std::vector(sheet.m_Positions.size(), Vec2Zero)};
        cLodMesh mesh = Prepare(sheet);
        cSimplifier(mesh, [slope] { ADD_FAILURE() << "slope " << slope; });
    }
}
