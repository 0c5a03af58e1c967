#include "COMMON/Math/Rotation.h"
#include "COMMON/System/Random.h"
#include "game/Effects/EffectSystem.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/game/Effects/Support/DrawnQuads.h"

#include <algorithm>

using namespace Testing;

namespace
{
constexpr float TOLERANCE = 1e-3f;

const std::string UNIT_SCALE = Constant({"Scale = 1, 1, 1"});
const std::string SIZE_2_BY_1 = Constant({"MinSize = 2, 1", "MaxSize = 2, 1"});
const std::string RADIUS_10 = Constant({"MinRadius = 10", "MaxRadius = 10"});
const std::string LENGTH_20 = Constant({"MinLength = 20", "MaxLength = 20"});
const std::string SPAN = "Particle = \"Span\"\n";

class Emitter : public testing::Test
{
protected:
    /// Stops the emitters before it. Every one draws the same random numbers.
    cEffect& Play(const std::string& type, const std::string& parameters, const std::string& tracks,
                  const tVec3<float>& anchor = Vec3Zero)
    {
        m_Stage.m_Owner.m_Effects.StopAll();
        cEffect& effect = m_Stage.Load(MakeEffect(type, parameters + "\n" + WHITE_SKIN, tracks, 400), {anchor});
        RandomSeedChannel(EFFECT_RANDOM_CHANNEL, SEED);
        effect.Start(true);
        return effect;
    }

    /// The first random fractions that an emitter draws.
    static std::array<float, 8> GetFractions()
    {
        RandomSeedChannel(EFFECT_RANDOM_CHANNEL, SEED);
        std::array<float, 8> fractions;
        std::ranges::generate(fractions, RandomFraction);
        return fractions;
    }

    tVec3<float> DrawFirstCenter() { return DrawQuads(m_Stage).at(0).Center(); }

    struct cStreak
    {
        tVec3<float> m_Start;
        tVec3<float> m_End;
        float m_Width;
    };

    /// In the world.
    cStreak DrawFirstStreak()
    {
        const auto vertices = m_Stage.DrawFrame().at(0).Vertices<cTexturedVertex>();
        const mat4x4 toWorld = mat4x4(m_Stage.m_Camera.GetWorldMatrix()).Invert();
        return {toWorld.TransformPoint((vertices[0].position + vertices[1].position) / 2),
                toWorld.TransformPoint((vertices[2].position + vertices[4].position) / 2),
                Distance(vertices[0].position, vertices[1].position)};
    }

    static constexpr int SEED = 7;
    cEffectStage m_Stage;
};
} // namespace

TEST_F(Emitter, EachShapePlacesAParticleByItsRandomNumbers)
{
    const auto u = GetFractions();
    const tVec2<float> outward(Cos(u[0] * TwoPi), Sin(u[0] * TwoPi));
    const std::pair<const char*, tVec3<float>> cases[] = {
        {"cylinder", {outward * (10 + 10 * u[2]), -4 + 8 * u[1]}},
        {"sphere", tVec3<float>(u[2] - 0.5f, u[1] - 0.5f, u[0] - 0.5f).Normalized() * (10 + 10 * u[3])},
        {"spray", {outward * (10 + 10 * u[2]) * u[1], 30 * u[2]}}};

    for (const auto& [type, local] : cases)
    {
        Play(type, "",
             Constant({"Scale = 2, 1, 0.5", "RelPos = 0, 0, 3", "MinRadius = 10", "MaxRadius = 20", "MinHeigth = -4",
                       "MaxHeigth = 4", "MaxLength = 30"}),
             {5, 0, 0});
        const auto quads = DrawQuads(m_Stage);
        ASSERT_EQ(quads.size(), 100u) << type;
        EXPECT_TRUE(Near(quads[0].Center(), tVec3<float>(5, 0, 3) + local * tVec3<float>(2, 1, 0.5f), TOLERANCE))
            << type;
    }
}

TEST_F(Emitter, ParticleTakesItsOwnRollSizeAndColor)
{
    const auto u = GetFractions();
    cEffect& effect = Play(
        "sphere", "MaxRollStart = 90\nMinRollSpeed = 0\nMaxRollSpeed = 20\nEnableAlphaPreMul = 1",
        Constant({"Scale = 2, 3, 1", "MinSize = 1, 1", "MaxSize = 5, 2", "MinColor = 0, 255, 0, 0",
                  "MaxColor = 255, 255, 0, 255", "VibrantColorOffset = 90", "VibrantColorAmplitude = 0, 255, 51, 0"}));
    m_Stage.AdvanceTo(effect, 0.5f);
    const cDrawnQuad quad = DrawQuads(m_Stage).at(0);

    const float roll = DegToRad(90 * u[4] + 2 * 20 * u[5]);
    const mat4x4& view = m_Stage.m_Camera.GetWorldMatrix();
    EXPECT_TRUE(Near(view.TransformDirection(quad.Across().Normalized()), {Cos(roll), Sin(roll), 0}, TOLERANCE));
    EXPECT_TRUE(Near(view.TransformDirection(quad.Up().Normalized()), {-Sin(roll), Cos(roll), 0}, TOLERANCE));
    EXPECT_TRUE(Near(quad.Size(), {2 * (1 + 4 * u[6]), 3 * (1 + u[6])}, TOLERANCE));
    EXPECT_TRUE(IsColor(quad.Color(), frgba(u[7], 1, 0.2f, 1) * u[7]));
    EXPECT_EQ(quad.Cell(), tVec4(0, 0, 1, 1));
}

TEST_F(Emitter, LayoutChangesOnlyWithARestart)
{
    cEffect& effect = Play("sphere", "", UNIT_SCALE + RADIUS_10);
    const tVec3<float> first = DrawFirstCenter();
    m_Stage.AdvanceTo(effect, 0.5f);
    EXPECT_EQ(DrawFirstCenter(), first);
    effect.Start(true);
    EXPECT_NE(DrawFirstCenter(), first);
}

TEST_F(Emitter, TwistFollowsTheEffectsAgeWhateverTheDelay)
{
    const auto u = GetFractions();
    for (const auto& [twist, fraction] : {std::pair("Random", u[3]), std::pair("Radius", u[2])})
    {
        Play("cylinder", "Delay = 1\nTwist = " + std::string(twist),
             UNIT_SCALE + RADIUS_10 + Constant({"MaxTwist = 90"}));
        EXPECT_TRUE(DrawQuads(m_Stage).empty());
        m_Stage.Advance(2);
        const float angle = u[0] * TwoPi + DegToRad(2 * 90 * fraction);
        EXPECT_TRUE(Near(DrawFirstCenter(), {10 * Cos(angle), 10 * Sin(angle), 0}, TOLERANCE)) << twist;
    }
}

TEST_F(Emitter, SprayTakesItsAxisFromTheNodeAVectorOrTheSurface)
{
    const std::string tracks = UNIT_SCALE + LENGTH_20;
    m_Stage.m_Owner.m_Model->SetRotation(QuatFromAngles({0, HalfPi, 0}));

    Play("spray", "", tracks);
    EXPECT_TRUE(Near(DrawFirstCenter(), {20, 0, 0}, TOLERANCE));

    Play("spray", "EnableParent = 0", tracks);
    EXPECT_TRUE(Near(DrawFirstCenter(), {0, 0, 20}, TOLERANCE));

    cEffect& directed = Play("spray", "EnableDirected = 1", tracks);
    EXPECT_TRUE(DrawQuads(m_Stage).empty());
    directed.AddVector({0, 3, 4});
    EXPECT_TRUE(Near(DrawFirstCenter(), {0, 12, 16}, TOLERANCE));

    // A wall that faces along y.
    m_Stage.m_Owner.AddMesh("wall", {{0, 5, 0}, {0, 5, 1}, {1, 5, 0}});
    cEffect& onSurface = Play("spray", "EnableOnSurface = 1", tracks);
    onSurface.ClearPositions();
    onSurface.SetSubObject("wall");
    onSurface.Start(true);
    EXPECT_NEAR(DrawFirstCenter().y, 25, TOLERANCE);
}

TEST_F(Emitter, StreaksEndAtTheirParticlesAndAreHalfAsWide)
{
    for (const std::string type : {"cylinder", "sphere", "spray"})
    {
        const std::string tracks = UNIT_SCALE + RADIUS_10 + LENGTH_20 + Constant({"MinSize = 2, 3", "MaxSize = 2, 3"});
        Play(type, "", tracks);
        const tVec3<float> particle = DrawFirstCenter();

        Play(type, SPAN, tracks);
        const cStreak streak = DrawFirstStreak();
        const tVec3<float> direction = type == "spray" ? Vec3UnitZ : particle.Normalized();
        EXPECT_TRUE(Near(streak.m_End, particle, TOLERANCE)) << type;
        EXPECT_TRUE(Near(streak.m_Start, particle - direction * 3, TOLERANCE)) << type;
        EXPECT_NEAR(streak.m_Width, 1, TOLERANCE) << type;
    }
}

TEST_F(Emitter, StreaksOfSpheresAndSpraysAreScaledAfterTheyAreTurned)
{
    const std::string shape = RADIUS_10 + LENGTH_20 + SIZE_2_BY_1;
    const std::string turnedAndScaled = shape + Constant({"Scale = 2, 1, 1", "Rotate = 0, 0, 90"});
    for (const std::string type : {"cylinder", "sphere", "spray"})
    {
        Play(type, "", shape + UNIT_SCALE);
        const auto [x, y, z] = DrawFirstCenter();
        const tVec3<float> scaledFirst(-y, 2 * x, z), turnedFirst(-2 * y, x, z);

        Play(type, "", turnedAndScaled);
        EXPECT_TRUE(Near(DrawFirstCenter(), scaledFirst, TOLERANCE)) << type;
        Play(type, SPAN, turnedAndScaled);
        EXPECT_TRUE(Near(DrawFirstStreak().m_End, type == "cylinder" ? scaledFirst : turnedFirst, TOLERANCE)) << type;
    }
}

TEST_F(Emitter, SortsFromBackToFrontOnlyIfAsked)
{
    const auto isBackToFront = [this](const char* parameters, const std::string& tracks) {
        Play("sphere", parameters, UNIT_SCALE + tracks);
        const auto quads = DrawQuads(m_Stage);
        EXPECT_EQ(quads.size(), 100u);
        return std::ranges::is_sorted(quads, std::greater(), [](const cDrawnQuad& quad) { return quad.Center().y; });
    };
    EXPECT_FALSE(isBackToFront("", RADIUS_10));
    EXPECT_TRUE(isBackToFront("EnableSort = 1", RADIUS_10));
    EXPECT_TRUE(isBackToFront("EnableSort = 1", "")) << "all in one place";
}

TEST_F(Emitter, FadesByDistanceWithinTheSortedBand)
{
    const std::string band =
        "EnableFade = 1\n[Fade]\n{\nHideFar = 20\nVisibleFar = 120\nVisibleNear = 900\nHideNear = 1000\n}";
    const std::pair<float, int> cases[] = {{10, -1}, {70, 127}, {500, 255}, {950, 127}, {1001, -1}};
    for (const auto& [distance, alpha] : cases)
    {
        Play("sphere", band, UNIT_SCALE + SIZE_2_BY_1, {0, distance - 100, 0});
        const auto quads = DrawQuads(m_Stage);
        EXPECT_EQ(quads.empty() ? -1 : int{quads[0].Color().Alpha()}, alpha) << distance;
    }
}

TEST_F(Emitter, CountFollowsTheParticleFactorUpToWhatIndicesReach)
{
    const std::tuple<const char*, float, size_t> cases[] = {
        {"Num = 101", 0.5f, 50}, {"Num = -5", 1, 0}, {"Num = 1000000", 0.25f, 16384}, {"Particle = Blob", 1, 0}};
    for (const auto& [parameters, factor, count] : cases)
    {
        SetParticleFactor(factor);
        Play("cylinder", parameters, UNIT_SCALE);
        EXPECT_EQ(DrawQuads(m_Stage).size(), count) << parameters;
    }

    // A few streaks are seen end on and left out.
    Play("cylinder", SPAN + "Num = 1000000", UNIT_SCALE + SIZE_2_BY_1);
    const size_t streaks = m_Stage.DrawFrame().at(0).Vertices<cTexturedVertex>().size() / 6;
    EXPECT_LE(streaks, 16384u);
    EXPECT_GT(streaks, 16000u);
}

TEST_F(Emitter, DrawsNothingOutOfViewHiddenOrWithoutWhatItNeeds)
{
    Play("sphere", "", UNIT_SCALE + RADIUS_10, {0, 0, 65});
    EXPECT_FALSE(m_Stage.DrawFrame().empty()) << "its edge is in view";
    Play("sphere", "", UNIT_SCALE + RADIUS_10, {0, 0, 75});
    EXPECT_TRUE(m_Stage.DrawFrame().empty());

    Play("sphere", "", UNIT_SCALE).m_hidden = true;
    EXPECT_TRUE(m_Stage.DrawFrame().empty());
    Play("sphere", "", UNIT_SCALE).ClearPositions();
    EXPECT_TRUE(m_Stage.DrawFrame().empty());
    Play("sphere", "", UNIT_SCALE).SetSubObject("missing");
    EXPECT_TRUE(m_Stage.DrawFrame().empty());

    // Only streaks have a pass of their own to fall back on.
    Play("sphere", "Material = \"\"", UNIT_SCALE + SIZE_2_BY_1);
    EXPECT_TRUE(m_Stage.DrawFrame().empty());
    Play("sphere", SPAN + "Material = \"\"\nTexture = \"\"", UNIT_SCALE + SIZE_2_BY_1);
    EXPECT_EQ(m_Stage.DrawFrame().size(), 1u);
}

TEST_F(Emitter, TextureTrackStepsThroughTheSequence)
{
    WriteTga("gfx/puffs/a.tga");
    WriteTga("gfx/puffs/b.tga");
    for (const std::string& style : {std::string(), SPAN})
    {
        cEffect& effect = Play("sphere", style + "EnableTextureSeq = 1\nTexture = \"gfx/puffs/a.tga\"",
                               UNIT_SCALE + SIZE_2_BY_1 + "Texture = 0, 0\nTexture = 1, 2");
        const auto textureAt = [&](float t) {
            m_Stage.AdvanceTo(effect, t);
            return m_Stage.DrawFrame().at(0).m_State.m_Textures[0];
        };
        const auto first = textureAt(0.1f);
        EXPECT_NE(textureAt(0.3f), first);
        EXPECT_EQ(textureAt(0.6f), first);
    }
}
