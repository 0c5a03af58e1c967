#include "content/Generator/Ships/Structures.h"

#include "content/Generator/Meshes/Motions.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"
#include "content/Generator/Ships/Craft.h"
#include "content/Generator/Ships/Fittings.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

using namespace Forms;
using namespace Fittings;

namespace
{
constexpr float GATE_RADIUS = 150;

cSolid StationWheel()
{
    const cSolid rim = Lathe(36,
                             {{-5, 124, Finish::Deck},
                              {-10, 130, Finish::Deck},
                              {-10, 143, Finish::Deck},
                              {-5, 150, Finish::Cabins},
                              {5, 150},
                              {10, 143, Finish::Blue},
                              {10, 139},
                              {10, 130},
                              {5, 124, Finish::Cabins},
                              {-5, 124}},
                             Finish::Armour);
    const cSolid hub = Lathe(12, {{-9, 20}, {-6, 34, Finish::Cabins}, {6, 34}, {9, 20}}, Finish::Metal);
    const cSolid spoke = Strut({30, 3.6f, 0}, {126, 3.6f, 0}, 2.2f, Finish::Metal).Mirrored() +
                         Block({18, 13, 8}, 1.4f, Finish::Deck).Moved({78, 0, 0}) +
                         Block({35, 17, 25}, 2.4f, Finish::Orange).Faced(Vec3UnitX, Finish::Cabins).Moved({137, 0, 0});
    return (rim + hub).Upright() + spoke.Around(Vec3UnitZ, 6);
}

cSolid StationSpindle()
{
    return Lathe(12,
                 {{-128, 0, Finish::Plasma},
                  {-112, 7, Finish::Frame},
                  {-110, 13, Finish::Vents},
                  {-92, 17, Finish::Frame},
                  {-88, 11, Finish::Frame},
                  {-58, 11, Finish::Deck},
                  {-50, 27, Finish::Cabins},
                  {-32, 27},
                  {-22, 18, Finish::Frame},
                  {22, 18, Finish::Deck},
                  {38, 46, Finish::Cabins},
                  {48, 46, Finish::Frame},
                  {48, 50},
                  {56, 42},
                  {58, 20, Finish::Cabins},
                  {76, 16, Finish::Frame},
                  {78, 23, Finish::Glass},
                  {85, 21},
                  {91, 9},
                  {91, 0}},
                 Finish::Armour)
        .Upright();
}

cCanvas PaintWhirl()
{
    const cNoiseField wisps{.m_Seed = 51, .m_Octaves = 4};
    const cGradient colors = {{0, Grey(0)},
                              {0.22f, Brightened(Palette::Violet, 0.5f)},
                              {0.5f, Palette::Ocean},
                              {0.85f, Brightened(Palette::Cyan, 0.8f)},
                              {1.4f, Palette::Ice}};
    return cCanvas::FromFunction(512, 512, [&](tVec2<float> uv) {
        const tVec2<float> spot = uv * 2 - Vec2One;
        const float radius = spot.Length();
        const float angle = Atan2(spot.y, spot.x) + 2.2f * Log(radius + 0.08f);
        const float arms = wisps.Ridged({Cos(angle) * 1.3f, Sin(angle) * 1.3f, radius * 1.5f});
        return colors((arms * arms * (0.95f - 0.45f * radius) + 0.6f * Bell(radius, 0.16f)) *
                      SmoothStep(1, 0.8f, radius));
    });
}

/// A shallow funnel that opens along x, towards the sign of `depth`.
cPrimitiveDesc Funnel(float depth, int material)
{
    const auto pointAt = [=](float u, float v) {
        const tVec2<float> spot(2 * u - 1, 1 - 2 * v);
        return Shapes::cSurfacePoint{Point3(-depth * Bell(spot.Length(), 0.45f), spot.x, spot.y) * GATE_RADIUS,
                                     Vec3UnitX};
    };
    return Shapes::Surface(12, 12, pointAt, material);
}
} // namespace

void MakeStation(const cOutput& output)
{
    cCraft station("station", 1024);
    station += StationSpindle();
    station += Tank(7, 30, Finish::Orange).Upright().Moved({17, 0, -73}).Around(Vec3UnitZ, 6);
    station += Mast(48).Moved({0, 0, 91});

    const cSolid dock = Block({50, 12, 9}, 1.4f, Finish::Deck).Moved({46, 0, 0}) +
                        Block({30, 32, 17}, 2.6f, Finish::Armour).Faced(Vec3UnitX, Finish::Lamp).Moved({80, 0, 0}) +
                        Plinth({16, 18, 1.5f}, Finish::Hazard).Moved({80, 0, 8.5f});
    station += dock.Moved({0, 0, -41}).Around(Vec3UnitZ, 2);
    station += SolarWing(4, {40, 19}).Moved({0, 22, -41}).Mirrored();

    station.AddRotor("Wheel", StationWheel(), Vec3Zero, Vec3UnitZ, 1);
    station.AddTurrets({22, 22, 58}, 7, 2);
    station.AddTurrets({-22, 22, 58}, 7, 2);
    station.AddBeacons({0, 0, 139.5f}, 2.2f);
    station.AddBeacons({0, 116, -41}, 1.8f);
    station.Write(output);
}

void MakeSatellite(const cOutput& output)
{
    constexpr cFinish FOIL{Lerp(Palette::Amber, Palette::Sand, 0.4f)};

    cCraft satellite("satellite", 512);
    satellite += Lathe(8,
                       {{-7.5f, 0, Finish::Frame},
                        {-7.5f, 2, FOIL},
                        {-5.5f, 3.8f, FOIL},
                        {-2.2f, 3.8f, Finish::Frame},
                        {-2, 3.2f, Finish::Plasma},
                        {-1.5f, 3.2f, Finish::Frame},
                        {-1.3f, 4.6f},
                        {2.4f, 4.6f, Finish::Blue},
                        {4, 3.2f, Finish::Deck},
                        {4, 0}},
                       Finish::Armour)
                     .Upright();
    satellite += SolarWing(3, {8, 4.6f}).Turned(Vec3UnitY, 22).Moved({0, 3.4f, 0.5f}).Mirrored();
    satellite += Tank(1.2f, 5, Finish::Metal).Upright().Moved({-4.8f, 1.4f, -1.5f}).Mirrored();
    satellite += Block({1.6f, 2.6f, 2}, 0.25f, Finish::Frame).Faced(Vec3UnitX, Finish::Lamp).Moved({4.6f, 0, 0.5f});
    satellite += Strut({0, 0, -7}, {0, 0, -10.5f}, 0.4f, Finish::Frame);
    satellite.AddRotor("Radar", Dish(3.8f).Turned(Vec3UnitY, 40), {0, 0, -10.8f}, Vec3UnitZ, 3);
    satellite.AddTurrets({0, 0, 4.2f}, 2.5f, 2);
    satellite.AddBeacons({0, 21.2f, 0.5f}, 0.4f);
    satellite.Write(output);
}

void MakeJumpNode(const cOutput& output)
{
    cCraft gate("jumpnode", 1024);
    gate += Lathe(36,
                  {{-4, 150, Finish::Frame},
                   {-11, 156, Finish::Deck},
                   {-11, 166},
                   {-5, 174, Finish::Cabins},
                   {5, 174},
                   {11, 166, Finish::Deck},
                   {11, 156, Finish::Frame},
                   {4, 150, Finish::Plasma},
                   {-4, 150}},
                  Finish::Armour);
    const cSolid claw = Loft(Profile::Lens(0.55f),
                             {{-78, 2, 2, 148, Finish::Orange},
                              {-52, 9, 8, 161},
                              {-18, 17, 17, 168, Finish::Blue},
                              {18, 17, 17, 168},
                              {52, 9, 8, 161, Finish::Orange},
                              {78, 2, 2, 148}},
                             Finish::Armour) +
                        Lathe(6, {{126, 0, Finish::Plasma}, {140, 5}, {141, 8}, {154, 11}}, Finish::Frame).Upright() +
                        Mast(34).Moved({0, 0, 185});
    gate += claw.Around(Vec3UnitX, 6);

    std::vector<cMotionDesc> motions;
    cSceneBuilder scene = gate.Assemble(output, motions);
    output.Write("gfx/textures/whirl.dds", PaintWhirl());
    const int light = scene.AddMaterial({.m_Name = "Whirl 'whirl.mat'", .m_BaseTexture = {"whirl.dds"}});
    for (const auto& [name, depth, turns] : {std::tuple("Whirl1", 0.08f, 3), std::tuple("Whirl2", -0.08f, 5)})
    {
        const int whirl = scene.AddNode({.m_Name = name, .m_Mesh = scene.AddMesh({Funnel(depth, light)})});
        motions.push_back(Motions::Spin(whirl, Vec3UnitX, turns, cCraft::IDLE_SECONDS));
    }
    scene.AddNode({.m_Name = "FLARE_Core 'drive.flr'", .m_FlareSize = 18.0f});
    scene.AddAnimation("Idle", motions);
    output.Write("gfx/spaceentity/jumpnode/jumpnode.bmod", scene);
}
