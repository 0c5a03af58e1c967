#include "content/Generator/Space/Planets.h"

#include "content/Generator/Meshes/Coarsening.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"
#include "content/Generator/Space/Grounds.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

namespace
{
constexpr float RADIUS = 125;

/// The layers above the ground, against its radius.
constexpr float AIR_SCALE = 1.09f, LOW_CLOUD_SCALE = 1.004f, HIGH_CLOUD_SCALE = 1.008f;

struct cPlanet
{
    const char* m_Name;
    Globe::cGround (*m_GroundAt)(const Point3&);
    int m_TextureSide;
    frgba m_Air;
    const char* m_Material = "planet_norm.mat";
    const char* m_Clouds = "planet_haze.dds";
};

/// A quarter of a disc with its centre at the top left, which materials look up by the normal as the camera sees it.
cCanvas PaintByRadius(int size, const std::function<frgba(float)>& colorAt)
{
    return cCanvas::FromFunction(size, size, [&](tVec2<float> uv) { return colorAt(uv.Length()); });
}

/// Its colour is the glow, and its alpha a thin bright line along the horizon.
cCanvas PaintAir(const frgba& color)
{
    return PaintByRadius(256, [&](float radius) {
        const float height = radius * AIR_SCALE - 1;
        const float glow = height < 0 ? 0.03f + 0.22f * Exp(height * 6) + 0.35f * Exp(height * 26)
                                      : 0.6f * Exp(-height * 40) * SmoothStep(0.99f, 0.95f, radius);
        return WithAlpha(color * glow, 0.16f * Bell(height + 0.002f, 0.012f));
    });
}

cSceneBuilder BuildLayers(const cPlanet& planet, const std::string& stem, bool hasLights)
{
    cSceneBuilder scene;
    const int ground = scene.AddMaterial({.m_Name = std::string("Ground '") + planet.m_Material + "'",
                                          .m_BaseTexture = {stem + ".dds"},
                                          .m_EmissiveTexture = {hasLights ? stem + "_lights.dds" : "planet_dark.dds"}});
    const int air = scene.AddMaterial({.m_Name = "Air 'planet_air.mat'", .m_BaseTexture = {stem + "_air.dds"}});
    const int clouds = scene.AddMaterial({.m_Name = "Clouds 'planet_clouds.mat'",
                                          .m_BaseTexture = {planet.m_Clouds},
                                          .m_EmissiveTexture = {"planet_limb.dds"}});

    // Each layer is lit at its vertices, and its coarser levels are drawn from afar (see Coarsening).
    const auto addLayer = [&](const char* name, const cPrimitiveDesc& shell,
                              const std::vector<cPrimitiveDesc>& coarser) {
        const int mesh = scene.AddMesh({shell});
        scene.AddMeshLevels(mesh, Coarsening::MakeLevels(coarser, true));
        scene.AddNode({.m_Name = name, .m_Mesh = mesh});
    };
    const auto globes = [](std::initializer_list<int> divisions, float radius, int material) {
        std::vector<cPrimitiveDesc> shells;
        for (const int division : divisions)
            shells.push_back(Globe::Mesh(division, radius, material));
        return shells;
    };
    // Even divisions keep a vertex at the middle of every side of the cube, and so the box of the finest level.
    addLayer("Sphere01", Globe::Mesh(18, RADIUS, ground), globes({12, 8, 6, 4}, RADIUS, ground));
    // The air is drawn by its normals alone, and those of a globe are a little off at the cube's corners. Segments
    // by fours and rings by twos keep its box.
    addLayer("Sphere02", Shapes::Sphere(RADIUS * AIR_SCALE, 56, 28, air),
             {Shapes::Sphere(RADIUS * AIR_SCALE, 40, 20, air), Shapes::Sphere(RADIUS * AIR_SCALE, 24, 12, air),
              Shapes::Sphere(RADIUS * AIR_SCALE, 16, 8, air)});
    for (const auto& [name, scale] : {std::pair{"Sphere03", LOW_CLOUD_SCALE}, std::pair{"Sphere04", HIGH_CLOUD_SCALE}})
        addLayer(name, Globe::Mesh(12, RADIUS * scale, clouds), globes({8, 6, 4}, RADIUS * scale, clouds));
    return scene;
}

void MakePlanet(const cOutput& output, const cPlanet& planet)
{
    const std::string stem = std::string("planet_") + planet.m_Name;
    const Globe::cGroundMaps maps = Globe::PaintGround(planet.m_TextureSide, planet.m_GroundAt);
    output.Write("gfx/textures/" + stem + ".dds", maps.m_Surface);
    if (maps.m_Lights)
        output.Write("gfx/textures/" + stem + "_lights.dds", maps.m_Lights->Halved());
    output.Write("gfx/textures/" + stem + "_air.dds", PaintAir(planet.m_Air), eDdsPixels::Exact);
    output.WriteInFullDetail("gfx/spaceentity/planet/" + stem + ".bmod",
                             BuildLayers(planet, stem, maps.m_Lights.has_value()));
}
} // namespace

void MakeEarthPlanet(const cOutput& output)
{
    MakePlanet(output, {"earth", Grounds::Earth, 384, Rgb(0x3595FF), "planet_viz.mat", "planet_clouds.dds"});
}

void MakeDesertPlanet(const cOutput& output)
{
    MakePlanet(output, {"desert", Grounds::Desert, 320, Brightened(Lerp(Palette::Sand, Palette::Ember, 0.3f), 0.6f)});
}

void MakeIcePlanet(const cOutput& output)
{
    MakePlanet(output, {"ice", Grounds::Ice, 320, Lerp(Palette::Cyan, Palette::Ocean, 0.6f)});
}

void MakeVolcanicPlanet(const cOutput& output)
{
    MakePlanet(output, {"volcanic", Grounds::Volcanic, 320, Brightened(Palette::Ember, 0.45f), "planet_vulkan.mat"});
}

void MakeGasPlanet(const cOutput& output)
{
    MakePlanet(output, {"gas", Grounds::Gas, 256, Palette::Teal});
}

void MakeBarrenPlanet(const cOutput& output)
{
    MakePlanet(output, {"norm", [](const Point3& to) { return Grounds::Rock(to, 90); }, 320, Palette::Gunmetal});
}

void MakePlanetClouds(const cOutput& output)
{
    cCanvas clouds = Globe::Paint(384, [](const Point3& direction) { return Grey(Grounds::Clouds(direction)); });
    output.Write("gfx/textures/planet_clouds.dds", clouds);
    output.Write("gfx/textures/planet_haze.dds",
                 clouds.Halved().Change([](const frgba& color, cSpot) { return Brightened(color, 0.2f); }));
    output.Write("gfx/textures/planet_limb.dds",
                 PaintByRadius(64, [](float radius) { return Grey(SmoothStep(1, 0.88f, radius)); }), eDdsPixels::Exact);
    output.Write("gfx/textures/planet_dark.dds", cCanvas(4, 4, Grey(0)));
}

void MakeAsteroids(const cOutput& output)
{
    constexpr Point3 HALF_SIZES[] = {{52, 42, 38}, {64, 38, 34}, {30, 26, 17}};

    for (uint32_t number = 1; const Point3& halfSize : HALF_SIZES)
    {
        const uint32_t seed = 200 + 10 * number;
        const std::string name = "asteroid" + std::to_string(number++);
        const auto groundAt = [=](const Point3& direction) { return Grounds::Rock(direction, seed); };
        output.Write("gfx/textures/" + name + ".dds", Globe::PaintGround(192, groundAt).m_Surface);

        cSceneBuilder scene;
        const int stone = scene.AddMaterial({.m_Name = "Stone 'rock.mat'", .m_BaseTexture = {name + ".dds"}});
        const auto radiusAt = [&](const Point3& direction) {
            return 1 + 0.3f * cNoiseField{seed + 5, 3, 0.45f}.Fractal(direction * 0.95f) +
                   1.3f * groundAt(direction).m_Height;
        };
        cPrimitiveDesc rock = Globe::Mesh(18, radiusAt, stone);
        for (Point3& position : rock.m_Positions)
            position = position * halfSize;
        scene.AddNode({.m_Name = "Body", .m_Mesh = scene.AddMesh({rock})});
        output.Write("gfx/spaceentity/asteroid/" + name + ".bmod", scene);
    }
}
