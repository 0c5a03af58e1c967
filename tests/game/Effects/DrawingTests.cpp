#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "game/Effects/Drawing/EffectBillboard.h"
#include "game/Effects/Drawing/EffectLineStrip.h"
#include "game/Effects/Drawing/EffectQuadBatch.h"
#include "game/Effects/Drawing/EffectScreenLine.h"
#include "game/Effects/Drawing/WireShapes.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/EffectStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
constexpr argb RED = 0xFFFF0000;
constexpr argb BLUE = 0xFF0000FF;

const std::vector<cRecordedDraw>& Draw(cEffectStage& stage, auto& band)
{
    band.Render({stage.m_Scene, stage.m_Camera});
    return stage.DrawFrame();
}

float WidthAt(const std::vector<cTexturedVertex>& vertices, size_t first)
{
    return Distance(vertices.at(first).position, vertices.at(first + 1).position);
}

TEST(EffectRibbon, LiesAcrossItsPathAndIsAsWideAtEachPointAsThatPointIs)
{
    cEffectStage stage;
    cEffectLineStrip ribbon;
    ribbon.m_uOffset = 0.5f;
    ribbon.m_uScale = 2;
    ribbon.m_vOffset = 0.25f;
    ribbon.m_points = {{RED, {-10, 0, 0}, 2, 0}, {0x80818283, {0, 0, 0}, 6, 1}, {BLUE, {10, 0, 0}, 50, 2}};

    const auto& draws = Draw(stage, ribbon);

    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].m_Primitive, ePrimitive::TriangleStrip);
    const auto vertices = draws[0].Vertices<cTexturedVertex>();
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_NEAR(WidthAt(vertices, 0), 2, 1e-4);
    EXPECT_NEAR(WidthAt(vertices, 2), 6, 1e-4);
    EXPECT_NEAR(WidthAt(vertices, 4), 50, 1e-4) << "the last point too";
    EXPECT_NEAR(std::abs(vertices[2].position.y), 3, 1e-4);
    EXPECT_EQ(std::tuple(vertices[3].color, vertices[3].tu, vertices[3].tv), std::tuple(argb(0x80818283), 2.5f, 1.25f));
}

TEST(EffectRibbon, IsCutIntoRunsAtTheNearPlane)
{
    cEffectStage stage;
    cEffectLineStrip ribbon;
    ribbon.m_points = {{RED, {-10, 1, 0}, 2, 0}, {BLUE, {0, -199, 5}, 6, 1}, {RED, {10, 51, 0}, 2, 2}};

    const auto& draws = Draw(stage, ribbon);

    // The second run is farther away, and so is drawn first.
    ASSERT_EQ(draws.size(), 2u);
    const auto first = draws[1].Vertices<cTexturedVertex>();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_NEAR(first[0].position.z, 101, 1e-3);
    EXPECT_NEAR(first[2].position.z, stage.m_Camera.m_Near, 1e-3);
    EXPECT_NEAR(first[2].tu, 0.5f, 1e-4);
    EXPECT_TRUE(IsColor(first[2].color, argb(0x7F007F)));
    EXPECT_NEAR(WidthAt(draws[0].Vertices<cTexturedVertex>(), 0), 4.4f, 1e-3);

    ribbon.m_points = {{RED, {0, -150, 0}, 2, 0}, {RED, {5, -120, 0}, 2, 1}};
    EXPECT_TRUE(Draw(stage, ribbon).empty());
}

TEST(EffectQuadBatch, DrawsOneQuadForEachSegmentThatShows)
{
    cEffectStage stage;
    cEffectQuadBatch batch;
    batch.m_segments = {{{0, 0, 0}, {0, 50, 0}, 2, 2, 0, 1, RED, RED},
                        {{0, -200, 0}, {9, -200, 0}, 2, 2, 0, 1, RED, RED},
                        {{0, 0, 0}, {0, 0, 10}, 2, 8, 0, 1, RED, BLUE}};

    const auto& draws = Draw(stage, batch);

    ASSERT_EQ(draws.size(), 1u);
    const auto vertices = draws[0].Vertices<cTexturedVertex>();
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_NEAR(WidthAt(vertices, 0), 2, 1e-4);
    EXPECT_NEAR(WidthAt(vertices, 4), 8, 1e-4);
    EXPECT_EQ(std::tuple(vertices[4].color, vertices[4].tu, vertices[4].tv), std::tuple(BLUE, 1.0f, 1.0f));
}

TEST(EffectShapes, AppearWhereTheyBelongOnTheRealDevice)
{
    cEffectStage stage(cEffectStage::eDevice::Real, 1024, 768);
    const auto pixelOf = [&](const cPicture& picture, const tVec3<float>& point) {
        const tVec4 pixel = stage.m_Camera.Project(point);
        return picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    };

    cEffectLineStrip ribbon;
    ribbon.m_points = {{RED, {-60, 0, 20}, 8, 0}, {RED, {-40, 0, 40}, 8, 0}, {RED, {-10, 0, 40}, 8, 0}};
    cEffectQuadBatch batch;
    batch.m_segments = {{{20, 0, 20}, {50, 0, 50}, 8, 8, 0, 1, BLUE, BLUE}};
    batch.Render({stage.m_Scene, stage.m_Camera});
    Draw(stage, ribbon);
    DrawWireEllipsoid(stage.m_Camera, mat4x4::FromTranslation({-40, 0, -30}), {20, 5, 10}, ArgbWhite);
    DrawWireCube(stage.m_Camera, mat4x4::FromTranslation({40, 0, -30}), 20, ArgbWhite);

    // Its texture is red at the top, which a quarter turn brings to the right.
    WriteTga("gfx/halves.tga", 8, 8, [](int, int y) { return y < 4 ? RED : BLUE; });
    WriteMaterial("flat.mat");
    cTextureList textures;
    LoadTextureSequence(textures, "halves.tga", false);
    cMaterial material;
    material.Load("flat.mat");
    cEffectBillboard billboard;
    billboard.SetMaterial(material);
    billboard.SetTexture(textures.at(0).Get());
    billboard.m_pos = {400, 300};
    billboard.m_size = {100, 50};
    billboard.m_angle = HalfPi;
    billboard.Render();

    cEffectScreenLine line;
    line.m_start = {300, 550};
    line.m_end = {500, 550};
    line.m_endWidth = 50;
    line.Render();

    const cPicture picture = stage.TakePicture();
    picture.Save("effect-shapes");
    EXPECT_TRUE(IsColor(pixelOf(picture, {-52, 0, 32}), RED));
    EXPECT_TRUE(IsColor(pixelOf(picture, {33, 0, 37}), BLUE));
    EXPECT_TRUE(IsColor(pixelOf(picture, {31, 0, 39}), ArgbBlack));
    EXPECT_TRUE(IsColor(picture.At(512 + 30, 384 + 62), RED));
    EXPECT_TRUE(IsColor(picture.At(512 - 30, 384 - 62), BLUE));
    EXPECT_TRUE(IsColor(picture.At(512 + 34, 384), ArgbBlack));
    EXPECT_TRUE(IsColor(picture.At(636, 704 + 29), ArgbWhite));
    EXPECT_TRUE(IsColor(picture.At(390, 704 + 5), ArgbBlack));

    EXPECT_TRUE(billboard.Contains({350, 275}));
    EXPECT_FALSE(billboard.Contains({450, 300}));
}

TEST(ParticleFactor, FollowsTheLevelWithinItsBounds)
{
    for (const auto& [level, factor] : {std::pair(0, 0.25f), {2, 0.75f}, {5, 1.0f}, {-4, 0.0f}})
    {
        SetParticleLevel(level);
        EXPECT_EQ(GetParticleFactor(), factor);
    }
}
} // namespace
