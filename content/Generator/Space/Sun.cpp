#include "content/Generator/Space/Sun.h"

#include "content/Generator/Meshes/Globe.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

namespace
{
constexpr float SUN_RADIUS = 1000;

/// Where the sun's rim lies in the picture of its corona; effects/flares/sun.flr sizes that to match.
constexpr float RIM = 0.25f;

/// Light on black, by the place from -1 to 1. It fades out towards the circle that fits the picture.
cCanvas PaintGlare(int size, const std::function<frgba(tVec2<float> spot, float radius)>& lightAt)
{
    return cCanvas::FromFunction(size, size, [&](tVec2<float> uv) {
        const tVec2<float> spot = uv * 2 - Vec2One;
        return WithAlpha(lightAt(spot, spot.Length()) * SmoothStep(0.98f, 0.55f, spot.Length()), 1);
    });
}

frgba Corona(tVec2<float> spot, float radius)
{
    const cNoiseField streamers{.m_Seed = 31, .m_Octaves = 4, .m_Gain = 0.6f};
    const float reach = 1 + 0.55f * streamers.Fractal({spot.Normalized() * 2.6f, radius * 0.8f});
    const float height = std::max(radius - RIM, 0.0f) / reach;
    const frgba light = Palette::Sunlight * (0.4f * Exp(-height * 34)) + Palette::Amber * (0.6f * Exp(-height * 11)) +
                        Palette::Ember * (0.25f * Exp(-height * 5));
    return light * Lerp(0.2f, 1.0f, SmoothStep(RIM * 0.8f, RIM * 1.15f, radius));
}

frgba Halo(tVec2<float>, float radius)
{
    return FrgbaWhite * (0.55f * Bell(radius, 0.16f) + 0.55f * Exp(-radius * 3.6f));
}

frgba Rays(tVec2<float> spot, float radius)
{
    const cNoiseField spokes{.m_Seed = 32, .m_Octaves = 2, .m_Gain = 0.8f};
    const float spoke = Square(Saturate(spokes.Fractal({spot.Normalized() * 5, 0.5f}) + 0.25f));
    const float light = 0.8f * spoke * Exp(-radius * 7) + 0.6f * Bell(spot.y, 0.007f) * Exp(-radius * 3.4f);
    return FrgbaWhite * (light * SmoothStep(0.04f, 0.1f, radius));
}

frgba Ghost(tVec2<float>, float radius)
{
    return FrgbaWhite * (SmoothStep(0.62f, 0.56f, radius) * (0.5f + radius * radius * 1.4f));
}

frgba Star(tVec2<float>, float radius)
{
    return FrgbaWhite * (1.3f * Bell(radius, 0.3f) + 0.2f * Bell(radius, 0.65f));
}

/// Dimmer than it looks, for the flare adds its light.
frgba SurfaceAt(const Point3& direction)
{
    static const cGradient HEAT = {{-1, Lerp(Palette::Ember, Palette::Sand, 0.5f)}, {0.6f, Palette::Sunlight}};
    const cNoiseField plasma{.m_Seed = 33, .m_Octaves = 4, .m_Gain = 0.65f};
    return Brightened(HEAT(plasma.Fractal(direction * 7)), 0.8f);
}
} // namespace

void MakeSun(const cOutput& output)
{
    output.Write("gfx/textures/sun.dds", Globe::Paint(256, SurfaceAt));

    cSceneBuilder scene;
    const int plasma = scene.AddMaterial({.m_Name = "Plasma 'sun.mat'", .m_BaseTexture = {"sun.dds"}});
    scene.AddNode({.m_Name = "Body", .m_Mesh = scene.AddMesh({Globe::Mesh(14, SUN_RADIUS, plasma)})});
    scene.AddNode({.m_Name = "FLARE_Sun 'sun.flr'", .m_FlareSize = SUN_RADIUS * 1.05f});
    output.WriteInFullDetail("gfx/spaceentity/sun/sun.bmod", scene);
}

void MakeGlares(const cOutput& output)
{
    output.Write("gfx/textures/flare/corona.dds", PaintGlare(512, Corona));
    output.Write("gfx/textures/flare/halo.dds", PaintGlare(128, Halo));
    output.Write("gfx/textures/flare/rays.dds", PaintGlare(512, Rays));
    output.Write("gfx/textures/flare/ghost.dds", PaintGlare(64, Ghost));
    output.Write("gfx/textures/sky_star.dds", PaintGlare(32, Star));
}
