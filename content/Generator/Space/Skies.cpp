#include "content/Generator/Space/Skies.h"

#include "content/Generator/Dice.h"
#include "content/Generator/Meshes/Globe.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

namespace
{
/// The engine draws it a hundred times as large.
constexpr float RADIUS = 8;
constexpr int STAR_COUNT = 10000;

struct cSky
{
    std::string m_Name;
    uint32_t m_Seed;
    int m_TextureSide;
    Point3 m_Pole;   ///< Of the galaxy, along whose equator gas and stars gather.
    cGradient m_Gas; ///< Two kinds of it, by density.
    cGradient m_Veil;
};

frgba NebulaAt(const cSky& sky, const Point3& direction)
{
    const auto field = [&](uint32_t number, int octaves, float gain) {
        return cNoiseField{sky.m_Seed + number, octaves, gain};
    };

    const float region = field(0, 1, 0).Smooth(direction * 1.7f);
    const float kind = field(1, 2, 0.5f).Fractal(direction * 1.4f);
    const Point3 swirled = direction * 2.2f + Point3(region, kind, region * kind) * 0.22f;
    const float band = Bell(Dot(direction, sky.m_Pole) + 0.2f * region, 0.42f);
    const float billows = field(2, 7, 0.62f).Fractal(swirled);
    const float dust = field(3, 6, 0.66f).Fractal(swirled * 1.7f);

    // Gas is brightest where it borders on dust.
    const float shade = 1 + band * (0.22f * Bell(dust + 0.02f, 0.12f) - 0.72f * SmoothStep(0, 0.45f, dust));
    const float density = (0.22f + 0.4f * band) * (1 + 1.25f * billows) * shade;
    return Lerp(sky.m_Gas(density), sky.m_Veil(density), SmoothStep(-0.3f, 0.5f, kind));
}

void AddStar(cPrimitiveDesc& stars, const Point3& direction, float size, const frgba& color)
{
    const Point3 right = Cross(direction, Vec3UnitZ).Normalized() * size;
    const Point3 up = Cross(right, direction);
    const auto first = static_cast<uint32_t>(stars.m_Positions.size());
    for (const tVec2<float> corner : {tVec2<float>(0, 0), {1, 0}, {1, 1}, {0, 1}})
    {
        stars.m_Positions.push_back((direction + right * (2 * corner.x - 1) + up * (2 * corner.y - 1)) * RADIUS);
        stars.m_TextureCoords[0].push_back(corner);
        stars.m_Colours.emplace_back(color.r, color.g, color.b);
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3})
        stars.m_Indices.push_back(first + corner);
}

cPrimitiveDesc ScatterStars(const cSky& sky, int material)
{
    const cGradient tints = {{0, Lerp(Palette::Cyan, Palette::Ice, 0.45f)},
                             {0.4f, Palette::Ice},
                             {0.8f, Palette::Sunlight},
                             {1, Lerp(Palette::Amber, Palette::Sunlight, 0.3f)}};

    cDice dice(sky.m_Seed);
    cPrimitiveDesc stars{.m_TextureCoords = {{}}, .m_Material = material};
    for (int i = 0; i < STAR_COUNT; ++i)
    {
        Point3 direction = dice.Direction();
        if (dice.Chance(0.4f))
            direction = (direction - sky.m_Pole * (0.8f * Dot(direction, sky.m_Pole))).Normalized();
        const float rank = dice.Fraction();
        const frgba color = tints(dice.Fraction()) * Lerp(0.2f, 1.0f, Pow(rank, 4.0f));
        AddStar(stars, direction, 0.0024f + 0.0016f * Pow(rank, 8.0f) + 0.006f * Pow(rank, 200.0f), color);
    }
    return stars;
}

void MakeSky(const cOutput& output, const cSky& sky)
{
    const std::string texture = "sky_" + sky.m_Name + ".dds";
    output.Write("gfx/textures/" + texture,
                 Globe::Paint(sky.m_TextureSide, [&](const Point3& to) { return NebulaAt(sky, to); }));

    cSceneBuilder scene;
    const int nebula = scene.AddMaterial({.m_Name = "Nebula 'nebula.mat'", .m_BaseTexture = {texture}});
    const int stars = scene.AddMaterial({.m_Name = "Stars 'stars.mat'", .m_BaseTexture = {"sky_star.dds"}});
    scene.AddNode({.m_Name = "Nebula", .m_Mesh = scene.AddMesh({Globe::Mesh(10, RADIUS, nebula)})});
    scene.AddNode({.m_Name = "Stars", .m_Mesh = scene.AddMesh({ScatterStars(sky, stars)})});
    output.WriteInFullDetail("gfx/spaceentity/sky/" + sky.m_Name + ".bmod", scene);
}
} // namespace

void MakeAzureSky(const cOutput& output)
{
    using namespace Palette;
    MakeSky(output, {"azure",
                     100,
                     384,
                     Point3(0.45f, 0.2f, 0.87f).Normalized(),
                     {{0.1f, Void}, {0.3f, Night}, {0.5f, Navy}, {0.72f, Ocean}, {0.95f, Teal}, {1.5f, Ice}},
                     {{0.1f, Void},
                      {0.32f, Night},
                      {0.55f, Lerp(Night, Violet, 0.45f)},
                      {0.8f, Violet},
                      {1.15f, Rose},
                      {1.7f, Ice}}});
}

void MakeEmberSky(const cOutput& output)
{
    using namespace Palette;
    MakeSky(
        output,
        {"ember",
         230,
         384,
         Point3(-0.4f, 0.3f, 0.85f).Normalized(),
         {{0.1f, Void}, {0.35f, Lerp(Void, Rose, 0.12f)}, {0.65f, Lerp(Night, Rust, 0.42f)}, {1, Rust}, {1.7f, Amber}},
         {{0.1f, Void},
          {0.35f, Night},
          {0.65f, Lerp(Night, Violet, 0.42f)},
          {1, Brightened(Rose, 0.65f)},
          {1.8f, Amber}}});
}
