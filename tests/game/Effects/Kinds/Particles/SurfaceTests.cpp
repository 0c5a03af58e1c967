#include "COMMON/Scene/Meshes/3dObject.h"
#include "game/Effects/EffectSystem.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/DrawnQuads.h"

#include <algorithm>

using namespace Testing;

namespace
{
constexpr float TOLERANCE = 1e-3f;

/// Born at the start, and alive to the end.
const std::string WHOLE_LIFE = "MinDuration = 100\nMaxDuration = 100\n";

class Surface : public testing::Test
{
protected:
    /// On a triangle in the plane y = 5 that faces the camera.
    cEffect& Play(const std::string& parameters, const std::string& particle,
                  const std::string& tint = Constant({"Color = 255, 255, 255, 255"}))
    {
        m_Stage.m_Owner.m_Effects.StopAll();
        cEffect& effect = m_Stage.Load(
            MakeEffect("surface", parameters + "\n" + WHITE_SKIN + "[Particle]\n{\n" + particle + "\n}", tint, 1000));
        effect.SetSubObject("wall");
        effect.Start(true);
        return effect;
    }

    cEffectStage m_Stage;
    c3dObject& m_Wall = m_Stage.m_Owner.AddMesh("wall", {{0, 5, 0}, {20, 5, 0}, {0, 5, 20}});
};
} // namespace

TEST_F(Surface, ParticlesHoverOverTheMeshAsHighAsTheyAreLarge)
{
    m_Wall.SetPosition({-30, 0, 0});
    Play("EnableDirected = 1",
         WHOLE_LIFE + Constant({"MinDistance = 1", "MaxDistance = 3", "MinSize = 1, 2", "MaxSize = 3, 6"}));
    m_Stage.LookAt({40, -100, 30}, Vec3Zero);

    const auto quads = DrawQuads(m_Stage);
    ASSERT_EQ(quads.size(), 100u);
    for (const cDrawnQuad& quad : quads)
    {
        const tVec3<float> onMesh = quad.Center() + tVec3<float>(30, 0, 0);
        const float height = 5 - onMesh.y;
        EXPECT_TRUE(onMesh.x > -TOLERANCE && onMesh.z > -TOLERANCE && onMesh.x + onMesh.z < 20 + TOLERANCE);
        EXPECT_TRUE(Near(quad.Size(), {height, 2 * height}, TOLERANCE));
        EXPECT_NEAR(std::abs(quad.Across().y) + std::abs(quad.Up().y), 0, TOLERANCE) << "it lies flat";
    }
}

TEST_F(Surface, TracksRunOverAParticlesLifeUnderTheEffectsTint)
{
    cEffect& effect = Play("TextureNum = 4\nUVColumn = 2\nUVRow = 2\nEnableAlphaPreMul = 1",
                           WHOLE_LIFE + "Texture = 0, 0\nTexture = 1, 1\n" +
                               Constant({"MinColor = 255, 0, 0, 255", "MaxColor = 255, 0, 0, 255",
                                         "VibrantColorAmplitude = 0, 102, 0, 0", "VibrantColorOffset = 1.5708"}),
                           "Color = 0, 255, 255, 255, 0\nColor = 1, 255, 255, 255, 255");
    m_Stage.AdvanceTo(effect, 0.6f);
    const cDrawnQuad quad = DrawQuads(m_Stage).at(0);
    EXPECT_EQ(quad.Cell(), tVec4(0, 0.5f, 0.5f, 1));
    EXPECT_TRUE(IsColor(quad.Color(), frgba(0.6f, 0.24f, 0, 0.6f)));
}

TEST_F(Surface, EachParticleLivesOnceForItsShareOfTheEffect)
{
    Play("", "MinDuration = 10\nMaxDuration = 10");
    size_t sightings = 0;
    for (int frame = 0; frame < 100; ++frame, m_Stage.Advance(0.1))
        sightings += DrawQuads(m_Stage).size();
    EXPECT_NEAR(static_cast<double>(sightings), 100 * 10, 2);

    Play("Looped = 1", "MinDuration = 0\nMaxDuration = 0");
    m_Stage.Advance(15);
    EXPECT_TRUE(DrawQuads(m_Stage).empty());
}

TEST_F(Surface, LoopRevivesParticlesElsewhereUnlessTheyAreStatic)
{
    for (const bool isStatic : {false, true})
    {
        Play("Looped = 1\nEnableStaticPos = " + std::to_string(isStatic),
             WHOLE_LIFE + "MinSize = 0, 0, 0\nMinSize = 1, 8, 8\nMaxSize = 0, 0, 0\nMaxSize = 1, 8, 8");
        const tVec3<float> before = DrawQuads(m_Stage).at(0).Center();
        m_Stage.Advance(22.5);
        const cDrawnQuad revived = DrawQuads(m_Stage).at(0);
        EXPECT_EQ(Distance(revived.Center(), before) < TOLERANCE, isStatic);
        EXPECT_TRUE(Near(revived.Size(), {2, 2}, TOLERANCE));

        m_Stage.Advance(1);
        EXPECT_TRUE(Near(DrawQuads(m_Stage).at(0).Center(), revived.Center(), TOLERANCE));
    }
}

TEST_F(Surface, SortsThinsAndFades)
{
    m_Stage.LookAt({-100, 0, 0}, Vec3Zero);
    SetParticleFactor(0.25f);
    Play("EnableSort = 1", WHOLE_LIFE);
    const auto sorted = DrawQuads(m_Stage);
    EXPECT_EQ(sorted.size(), 25u);
    EXPECT_TRUE(std::ranges::is_sorted(sorted, std::greater(), [](const cDrawnQuad& quad) { return quad.Center().x; }));

    // Sorted, these distances would leave every particle in full view.
    Play("EnableFade = 1\n[Fade]\n{\nHideFar = 110\nVisibleFar = 900\n}", WHOLE_LIFE);
    const auto near = DrawQuads(m_Stage);
    EXPECT_TRUE(!near.empty() && near.size() < 25);
    for (const cDrawnQuad& quad : near)
        EXPECT_LE(Distance(quad.Center(), m_Stage.m_Camera.m_Eye), 110);
}

TEST_F(Surface, CopesWithHugeCountsAndMissingParts)
{
    Play("Num = 1000000", WHOLE_LIFE);
    EXPECT_EQ(DrawQuads(m_Stage).size(), 16384u);

    Play("Texture = \"\"", WHOLE_LIFE);
    EXPECT_TRUE(DrawQuads(m_Stage).empty());
    Play("", WHOLE_LIFE).SetSubObject("missing");
    EXPECT_TRUE(DrawQuads(m_Stage).empty());

    m_Stage.m_Owner.AddDummy("mast", {0, 0, 9});
    cEffect& onDummy = Play("EnableSort = 1", WHOLE_LIFE);
    onDummy.SetSubObject("mast");
    onDummy.Start(true);
    EXPECT_EQ(DrawQuads(m_Stage).at(99).Center(), tVec3<float>(0, 0, 9));
}
