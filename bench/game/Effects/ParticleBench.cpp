#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "tests/game/Effects/Support/DrawnQuads.h"

using namespace Testing;

namespace
{
struct cKind
{
    const char* m_Type;
    const char* m_Parameters;
};

constexpr cKind SORTED_SPRITES{"sphere", "EnableSort = 1"};
constexpr cKind STREAKS{"cylinder", "Particle = Span"};
constexpr cKind SURFACE{"surface", "EnableSort = 1\n[Particle]\n{\nMinDuration = 1\nMaxDuration = 2\n}"};

/// Looped effects that are in view, on the null device.
class cParticleStage
{
public:
    cParticleStage()
    {
        cNullGraphics::Device().m_Recording = false;
        m_Stage.m_Owner.AddMesh("deck", {{-40, -40, -10}, {40, -40, -10}, {0, 40, 10}});
    }

    cEffect& Load(const cKind& kind, int count)
    {
        const std::string tracks = Constant({"Scale = 1, 1, 1", "MaxRadius = 40", "MaxTwist = 90", "MaxLength = 40",
                                             "MinSize = 2, 2", "MaxSize = 4, 4", "Color = 255, 255, 255, 255"});
        const std::string parameters = "Looped = 1\nNum = " + std::to_string(count) + "\n" + kind.m_Parameters + "\n";
        cEffect& effect = m_Stage.Load(MakeEffect(kind.m_Type, parameters + GLOW_SKIN, tracks));
        effect.SetSubObject("deck");
        effect.AddPosition<Effect::cPosModelSpace>(m_Stage.m_Owner.Model(), Vec3Zero);
        for (const tVec3<float>& vector : {Vec3UnitY, Vec3UnitX, Vec3UnitY, Vec3UnitZ, Vec3One})
            effect.AddVector(vector);
        effect.Start(true);
        return effect;
    }

    /// Long enough for every trail to be full, and every surface particle to be born.
    void WarmUp()
    {
        for (int frame = 0; frame < 60; ++frame)
            RunFrame(1, 0.02);
    }

    /// Throws unless there were that many draws, of which the mesh makes one.
    void RunFrame(size_t drawCount, double seconds)
    {
        m_Stage.Advance(seconds);
        m_Stage.m_Owner.m_Model->SetPosition({Sin(m_Angle += 0.1f), 0, 0});
        const size_t before = cNullGraphics::Device().m_DrawCount;
        m_Stage.DrawFrame();
        if (cNullGraphics::Device().m_DrawCount - before < drawCount)
            throw std::runtime_error("An effect was not drawn.");
    }

private:
    cEffectStage m_Stage;
    float m_Angle = 0;
};

double MeasureScaling(const cKind& kind)
{
    cParticleStage stage;
    cEffect& few = stage.Load(kind, 1500);
    cEffect& many = stage.Load(kind, 15000);
    stage.WarmUp();

    const auto drawOnly = [&](const cEffect& shown) {
        few.m_hidden = &shown != &few;
        many.m_hidden = &shown != &many;
        stage.RunFrame(2, 0.02);
    };
    return TimeRatio([&] { drawOnly(many); }, [&] { drawOnly(few); }, 51);
}
} // namespace

FIGURE(SortedParticlesScale, "10 times the sorted particles: time ratio", AtMost(12))
{
    return MeasureScaling(SORTED_SPRITES);
}

FIGURE(StreaksScale, "10 times the particles as streaks: time ratio", AtMost(12))
{
    return MeasureScaling(STREAKS);
}

FIGURE(SurfaceParticlesScale, "10 times the particles on a surface: time ratio", AtMost(12))
{
    return MeasureScaling(SURFACE);
}

FIGURE(ParticleAllocations, "Allocations in 100 frames of warmed-up particles, sprites, jets and patches", AtMost(0))
{
    constexpr cKind KINDS[] = {SORTED_SPRITES,
                               STREAKS,
                               SURFACE,
                               {"spray", "EnableFade = 1"},
                               {"sprite", "EnableTestPoint = 1"},
                               {"jet", "MinTime = 0.02\nPointNum = 30"},
                               {"onellipsoid", "MaxHorizontalSection = 200"}};
    cParticleStage stage;
    for (const cKind& kind : KINDS)
        stage.Load(kind, 500);
    stage.WarmUp();

    return CountAllocations([&] {
        for (int frame = 0; frame < 100; ++frame)
            stage.RunFrame(1 + std::size(KINDS), 0.02);
    });
}
