#include "content/Generator/Space/Sun.h"

#include "content/Generator/Meshes/Coarsening.h"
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

/// A sun's halo and rays in one picture, tinted as they shine, so that the glare over the whole screen is drawn once.
/// The rays fill the picture; the halo is the smaller by HALO_SIZE. Each part is held to full light by itself before
/// the two are added, as it was when each had a picture of its own.
frgba SunGlare(tVec2<float> spot, float radius)
{
    constexpr float HALO_SIZE = 11.0f / 13;
    static constexpr frgba RAY_TINT = Rgb(0xFFE1BE);
    static constexpr frgba HALO_TINT = Rgb(0x6E553C);

    const auto held = [](const frgba& light, float radius) {
        return std::min(light.r * SmoothStep(0.98f, 0.55f, radius), 1.0f);
    };
    const float rays = held(Rays(spot, radius), radius);
    const float halo = held(Halo(spot * (1 / HALO_SIZE), radius / HALO_SIZE), radius / HALO_SIZE);
    const frgba light = RAY_TINT * rays + HALO_TINT * halo;
    return {std::min(light.r, 1.0f), std::min(light.g, 1.0f), std::min(light.b, 1.0f), 1};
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
    const int body = scene.AddMesh({Globe::Mesh(14, SUN_RADIUS, plasma)});
    // The sun is not lit: only its outline tells a coarser level.
    std::vector<cPrimitiveDesc> coarser;
    for (const int divisions : {10, 6, 4})
        coarser.push_back(Globe::Mesh(divisions, SUN_RADIUS, plasma));
    scene.AddMeshLevels(body, Coarsening::MakeLevels(coarser, false));
    scene.AddNode({.m_Name = "Body", .m_Mesh = body});
    scene.AddNode({.m_Name = "FLARE_Sun 'sun.flr'", .m_FlareSize = SUN_RADIUS * 1.05f});
    output.WriteInFullDetail("gfx/spaceentity/sun/sun.bmod", scene);
}

void MakeGlares(const cOutput& output)
{
    output.Write("gfx/textures/flare/corona.dds", PaintGlare(512, Corona));
    output.Write("gfx/textures/flare/halo.dds", PaintGlare(128, Halo));
    output.Write("gfx/textures/flare/sunglare.dds", cCanvas::FromFunction(512, 512, [](tVec2<float> uv) {
                     const tVec2<float> spot = uv * 2 - Vec2One;
                     return SunGlare(spot, spot.Length());
                 }));
    output.Write("gfx/textures/flare/ghost.dds", PaintGlare(64, Ghost));
    output.Write("gfx/textures/sky_star.dds", PaintGlare(32, Star));
}
