#include "content/Generator/EffectTextures.h"

#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/Canvas.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"

// Most are white with the shape in their alpha, and get their colour from the effect. Each takes a point from -1 to 1;
// in those for ribbons, x runs along the ribbon.
namespace
{
using cPoint = tVec2<float>;

frgba Light(float strength)
{
    return WithAlpha(FrgbaWhite, Saturate(strength));
}

/// Takes a shape to nothing before the edge of its quad can show.
float Vignette(float distance)
{
    return SmoothStep(0.96f, 0.6f, distance);
}

/// From about 0 to 1. It repeats along x, on which it has `knots` features, and has `strands` of them across.
float RibbonNoise(uint32_t seed, cPoint at, int knots, float strands)
{
    const cNoiseField noise{.m_Seed = seed, .m_Octaves = 4, .m_Period = knots};
    return Saturate(0.5f + noise.Fractal({(at.x + 1) / 2 * static_cast<float>(knots), at.y * strands / 2, 0.37f}));
}

/// Heaped like a cauliflower: 1 on top of a heap, 0 in the creases.
float Billows(uint32_t seed, cPoint at)
{
    const cNoiseField noise{.m_Seed = seed, .m_Octaves = 4};
    const tVec3<float> point = noise.Warp({at * 2.4f, 0.5f}, 0.35f);
    return Saturate(1.05f - 0.75f * noise.Cells(point).m_Nearest - 0.35f * noise.Cells(point * 2.7f).m_Nearest +
                    0.35f * noise.Fractal(point * 3));
}

/// 0 on the walls of a honeycomb whose cells are one unit across, and 0.5 in the middle of a cell.
float DistanceToCellWall(cPoint at)
{
    constexpr cPoint PITCH{1, 1.7320508f};
    const auto depthInLattice = [&](cPoint point) {
        const float x = std::abs(std::remainder(point.x, PITCH.x));
        const float y = std::abs(std::remainder(point.y, PITCH.y));
        return 0.5f - std::max(x, (x + y * PITCH.y) / 2);
    };
    return std::max(depthInLattice(at), depthInLattice(at + PITCH / 2));
}

frgba Glow(cPoint at)
{
    const float radius = at.Length();
    return Light((0.6f * Bell(radius, 0.2f) + 0.45f * Bell(radius, 0.52f)) * Vignette(radius));
}

frgba Flash(cPoint at)
{
    const float radius = at.Length();
    const cNoiseField noise{.m_Seed = 11, .m_Octaves = 2};
    const float rayLength = 0.3f + 0.3f * Square(Saturate(0.4f + noise.Fractal({at.Normalized() * 7, 0.5f})));
    return Light((Bell(radius, 0.13f) + 0.9f * Exp(-2.6f * radius / rayLength)) * Vignette(radius));
}

frgba Ring(cPoint at)
{
    const float radius = at.Length();
    const float rim = Bell(radius - 0.86f, 0.025f) + 0.45f * Square(Square(LinearStep(0.3f, 0.86f, radius)));
    return Light(rim * SmoothStep(0.93f, 0.85f, radius));
}

frgba Fire(cPoint at)
{
    const float radius = at.Length();
    const float billows = Billows(21, at);
    const float heat = Saturate(1.25f * billows + 0.1f - 0.55f * radius);
    const frgba embers = Lerp(Brightened(Palette::Rust, 0.6f), Palette::Ember, LinearStep(0, 0.35f, heat));
    const frgba flames = Lerp(embers, Palette::Amber, LinearStep(0.3f, 0.62f, heat));
    return WithAlpha(Lerp(flames, Palette::Sunlight, LinearStep(0.58f, 0.95f, heat)),
                     SmoothStep(0.75f, 0.2f, radius - 0.45f * (billows - 0.5f)) * Vignette(radius));
}

frgba Smoke(cPoint at)
{
    const float radius = at.Length();
    const float billows = Billows(22, at);
    return WithAlpha(Grey(0.4f + 0.6f * billows),
                     SmoothStep(0.85f, 0.05f, radius - 0.6f * (billows - 0.5f)) * Vignette(radius));
}

frgba Shield(cPoint at)
{
    const float radius = at.Length();
    const float wall = DistanceToCellWall(at * 6.5f);
    const float cells = 0.16f + 0.3f * Bell(wall, 0.2f) + 0.7f * Bell(wall, 0.055f);
    return Light(cells * SmoothStep(0.96f, 0.15f, radius) + 0.7f * Bell(radius, 0.2f));
}

/// A drop, with its head at the right.
frgba Spark(cPoint at)
{
    const float body = Square(LinearStep(-0.95f, 0.6f, at.x)) * SmoothStep(0.97f, 0.6f, at.x);
    return Light(1.3f * body * Bell(at.y, 0.15f + 0.35f * body) * Vignette(std::abs(at.y)));
}

frgba Beam(cPoint at)
{
    const float ripple = RibbonNoise(31, at, 4, 3);
    return Light((0.55f * Bell(at.y, 0.17f) + (0.25f + 0.55f * ripple) * Bell(at.y, 0.5f)) * Vignette(std::abs(at.y)));
}

frgba Vapor(cPoint at)
{
    const float curls = RibbonNoise(32, at, 12, 3);
    const float across = std::abs(at.y);
    return WithAlpha(Grey(0.6f + 0.4f * curls),
                     SmoothStep(0.85f, 0, across - 0.9f * (curls - 0.5f)) * (0.4f + 0.6f * curls) * Vignette(across));
}

/// A sharp front at the bottom, which drags streaks behind it.
frgba Wave(cPoint at)
{
    const float streaks = RibbonNoise(33, at, 10, 1.2f);
    const float wake = Square(LinearStep(-0.95f, 0.8f, at.y)) * (0.1f + 0.9f * Square(streaks) + 0.2f * at.y);
    return Light((wake + (0.35f + 0.6f * streaks) * Bell(at.y - 0.76f, 0.09f)) * SmoothStep(0.96f, 0.8f, at.y));
}

frgba Lightning(cPoint at)
{
    const float core = Bell(at.y, 0.22f);
    const float sheath = 0.5f * Square(LinearStep(0.97f, 0, std::abs(at.y)));
    return WithAlpha(Lerp(Palette::Ice, FrgbaWhite, core), Lerp(sheath, 1.0f, core));
}

constexpr struct
{
    std::string_view m_Name;
    int m_Width;
    int m_Height;
    frgba (*m_ColorAt)(cPoint);
} TEXTURES[] = {
    {"gfx/effects/glow.dds", 128, 128, Glow},       {"gfx/effects/flash.dds", 256, 256, Flash},
    {"gfx/effects/ring.dds", 256, 256, Ring},       {"gfx/effects/fire.dds", 128, 128, Fire},
    {"gfx/effects/smoke.dds", 128, 128, Smoke},     {"gfx/effects/shield.dds", 256, 256, Shield},
    {"gfx/effects/spark.dds", 64, 32, Spark},       {"gfx/effects/beam.dds", 128, 64, Beam},
    {"gfx/effects/vapor.dds", 256, 32, Vapor},      {"gfx/effects/wave.dds", 256, 128, Wave},
    {"gfx/textures/villam.dds", 32, 32, Lightning},
};
} // namespace

void MakeEffectTextures(const cOutput& output)
{
    for (const auto& texture : TEXTURES)
    {
        const auto colorAt = [&](cPoint uv) { return texture.m_ColorAt(uv * 2 - Vec2One); };
        output.Write(texture.m_Name, cCanvas::FromFunction(texture.m_Width, texture.m_Height, colorAt));
    }
}
