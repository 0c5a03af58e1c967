#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Grids/CollisionGrid.h"
#include "COMMON/Scene/Grids/ColorGrid.h"
#include "COMMON/Scene/Scene.h"
#include "tests/COMMON/Graphics/Support/Throws.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>
#include <random>

namespace
{

using cMesh = std::vector<tTriangle<float>>;

/// The surface over u and v from 0 to 1, facing the way of du x dv.
cMesh Tessellate(int steps, const std::function<tVec3<float>(float, float)>& surface)
{
    const auto at = [&](int u, int v) { return surface(static_cast<float>(u) / steps, static_cast<float>(v) / steps); };
    cMesh mesh;
    for (int u = 0; u < steps; ++u)
    {
        for (int v = 0; v < steps; ++v)
        {
            mesh.push_back({at(u, v), at(u + 1, v), at(u + 1, v + 1)});
            mesh.push_back({at(u, v), at(u + 1, v + 1), at(u, v + 1)});
        }
    }
    return mesh;
}

TEST(CollisionGrid, AgreesWithATestOfEveryTriangle)
{
    const auto egg = [](float u, float v) {
        const float latitude = (v - 0.5f) * 3.1f;
        return tVec3<float>(9 * Cos(u * TwoPi) * Cos(latitude), 4 * Sin(u * TwoPi) * Cos(latitude), Sin(latitude));
    };
    const auto sheet = [](float u, float v) { return tVec3<float>(16 * u - 8, 8 * v - 4, 0); };
    const box3 eggBox{{-9, -4, -1}, {9, 4, 1}};

    // The last sheet lies on the border between two layers of cells.
    const std::pair<cMesh, box3> cases[] = {{Tessellate(24, egg), eggBox},
                                            {Tessellate(16, sheet), {{-8, -4, 0}, {8, 4, 0}}},
                                            {Tessellate(16, sheet), eggBox}};
    std::mt19937 random(1);
    std::uniform_real_distribution<float> draw(-1, 1);
    for (const auto& [mesh, box] : cases)
    {
        cCollisionGrid grid;
        EXPECT_FALSE(grid.IntersectRay({Vec3UnitZ, Vec3NegUnitZ}));
        grid.Build(box, mesh);

        int hits = 0;
        for (int i = 0; i < 3000; ++i)
        {
            const tVec3<float> from = tVec3<float>{draw(random), draw(random), draw(random)}.Normalized() * 20;
            const tVec3<float> to = tVec3<float>{draw(random), draw(random), draw(random)} * eggBox.max;
            const line3 ray(from, (to - from).Normalized());

            std::optional<cMeshHit> expected;
            for (size_t k = 0; k < mesh.size() && !expected; ++k)
                expected = IntersectRayTriangle(ray, mesh[k]);

            const std::optional<cMeshHit> hit = grid.IntersectRay(ray);
            ASSERT_EQ(hit.has_value(), expected.has_value()) << i;
            ASSERT_TRUE(!hit || Near(hit->m_Point, expected->m_Point, 0.01f)) << i;
            hits += hit.has_value();
        }
        EXPECT_GT(hits, 800);
    }
}

TEST(CollisionGrid, TheNearestFrontFaceWinsEvenBehindTheOrigin)
{
    const auto floorAt = [](float z) { return tTriangle<float>{{0, 0, z}, {4, 0, z}, {0, 4, z}}; };
    cCollisionGrid grid;
    grid.Build({Vec3Zero, {4, 4, 4}}, {floorAt(0), floorAt(3)});

    EXPECT_EQ(grid.IntersectRay({{1, 0, 9}, Vec3NegUnitZ}).value().m_Point, tVec3<float>(1, 0, 3));
    EXPECT_EQ(grid.IntersectRay({{1, 1, 2}, Vec3NegUnitZ}).value().m_Point, tVec3<float>(1, 1, 3));
    EXPECT_EQ(grid.IntersectRay({{1, 1, 1}, Vec3NegUnitZ}).value().m_Normal, Vec3UnitZ);
    EXPECT_FALSE(grid.IntersectRay({{1, 1, -9}, Vec3UnitZ}));
    EXPECT_FALSE(grid.IntersectRay({{1, 1, 1}, Vec3Zero}));
}

TEST(ColorGrid, SourcesFadeSaturateAndAreBlended)
{
    cColorGrid grid;
    grid.Init({4, 1, 1}, {Vec3Zero, {40, 10, 10}});
    grid.AddSource(Vec3Zero, {0, 200, 40, 0}, 20);
    grid.AddSource(Vec3Zero, {0, 200, 0, 8}, 20);
    grid.Rebuild();
    grid.Rebuild();

    const std::pair<float, argb> cases[] = {{-7, {255, 255, 40, 8}},
                                            {0, {255, 255, 40, 8}},
                                            {10, {255, 200, 20, 4}},
                                            {15, {255, 100, 10, 2}},
                                            {500, ArgbBlack}};
    for (const auto& [x, color] : cases)
        EXPECT_EQ(grid.Sample({x, 3, 3}).value, color.value) << x;
}

TEST(ColorGrid, ASceneSavesItsGridAndRefusesDamagedFiles)
{
    cScene scene;
    scene.AddGridSource(Vec3Zero, {0, 100, 10, 0}, 5000);
    scene.RebuildGrid();
    scene.SaveGrid("level.grd");
    const std::string file = Testing::ReadFile("level.grd");
    EXPECT_EQ(file.size(), 36u + 64 * 64 * 8 * 3);
    EXPECT_EQ(file.substr(36 + 64 * 64 * 4 * 3, 3), std::string("\0\x0A\x64", 3));

    cScene other;
    other.m_AmbientColor = {0, 200, 200, 200};
    other.LoadGrid("level.grd");
    for (const std::string& damaged : {file.substr(0, file.size() - 1), std::string(12, '\x7F') + file.substr(12),
                                       std::string(4, '\xFF') + file.substr(4), file.substr(0, 20)})
    {
        Testing::WriteFile("damaged.grd", damaged);
        EXPECT_THAT([&] { other.LoadGrid("damaged.grd"); }, Testing::ThrowsNaming("damaged.grd"));
    }
    EXPECT_EQ(other.GetAmbientAt(Vec3Zero).value, argb(255, 255, 210, 200).value);
}

} // namespace
