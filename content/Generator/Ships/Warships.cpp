#include "content/Generator/Ships/Warships.h"

#include "content/Generator/Ships/Craft.h"
#include "content/Generator/Ships/Fittings.h"

using namespace Forms;
using namespace Fittings;

namespace
{
constexpr float FAR = 1000;

/// A chevron right across the craft.
cStripe Band(float from, float to, const cFinish& paint, float sweep)
{
    return {{from, -FAR, -FAR}, {to, FAR, FAR}, paint.m_Color, sweep};
}

/// An outline in x and height, stood up on its edge and leant outwards.
cSolid Fin(const cOutline& outline, float thickness, float lean)
{
    return Slab(outline, thickness, thickness, Finish::Armour).Turned(Vec3UnitX, 90 - lean);
}

/// A hull of three layers: armour above, a recessed band of cabins, and a darker keel.
/// The sections give the armour's half width and half height; it lies on top of the band.
cSolid LayeredHull(const std::vector<cSection>& plan, float bandHeight, float deck)
{
    std::vector<cSection> armour, band, keel;
    for (const cSection& section : plan)
    {
        const float lift = bandHeight / 2 + section.m_HalfHeight;
        const float recess = std::min(bandHeight * 0.3f, section.m_HalfWidth / 2);
        armour.push_back({section.m_X, section.m_HalfWidth, section.m_HalfHeight, lift, section.m_Finish});
        keel.push_back({section.m_X, section.m_HalfWidth * 0.96f, section.m_HalfHeight, lift});
        band.push_back({section.m_X, section.m_HalfWidth - recess, bandHeight / 2});
    }
    band.back().m_X -= bandHeight / 8;
    const cSolid cabins = Loft({{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, band, Finish::Cabins);
    return Loft(Profile::Roof(deck), armour, Finish::Armour).Faced(-Vec3UnitZ, Finish::Frame) +
           cabins.Faced(-Vec3UnitX, Finish::Vents) +
           Loft(Profile::Roof(deck), keel, Finish::Deck).Turned(Vec3UnitX, 180);
}

/// An armoured housing for an engine of radius 1, which ends at the origin and has an intake in front.
cSolid Nacelle(float length)
{
    return Loft(Profile::Chamfered(0.45f, 0.45f),
                {{0, 1.05f, 1.05f, 0, Finish::Frame},
                 {0.35f, 1.25f, 1.2f},
                 {length * 0.6f, 1.25f, 1.2f, 0, Finish::Vents},
                 {length * 0.72f, 1.15f, 1.1f},
                 {length, 0.85f, 0.7f, 0, Finish::Frame},
                 {length - 0.2f, 0.65f, 0.5f}},
                Finish::Armour)
        .Faced(Vec3UnitX, Finish::Plasma, 5);
}
} // namespace

void MakeFighter(const cOutput& output)
{
    cCraft ship("fighter", 512);
    ship += Loft(Profile::Lens(0.5f),
                 {{-8.5f, 1.2f, 0.7f, 0, Finish::Frame},
                  {-6.5f, 2.2f, 1.3f, 0.1f},
                  {-1, 2.3f, 1.45f, 0.1f},
                  {4.5f, 1.55f, 1.05f},
                  {10, 0.7f, 0.45f, -0.3f, Finish::Frame},
                  {12.5f, 0.15f, 0.08f, -0.45f}},
                 Finish::Armour);
    ship += Loft(Profile::Chamfered(0.55f, 0.6f),
                 {{-5.5f, 0.4f, 0.3f, 1.3f, Finish::Deck},
                  {0.6f, 0.95f, 0.9f, 1.4f},
                  {3.4f, 0.9f, 0.9f, 1.2f},
                  {6.6f, 0.4f, 0.25f, 0.6f}},
                 Finish::Glass);

    const cSolid wing = Slab({{-7, 0}, {-1.2f, 0}, {-0.8f, 3}, {-6.4f, 3}}, 0.7f, 0.5f, Finish::Deck) +
                        Slab({{-6.8f, 2}, {-1.2f, 2}, {2.6f, 7.6f}, {0, 7.6f}}, 0.55f, 0.5f, Finish::Armour) +
                        Tank(0.45f, 5.5f, Finish::Deck).Moved({1, 7.7f, 0});
    ship += wing.Turned(Vec3UnitX, -8).Moved({0, 2.6f, 0}).Mirrored();
    ship += Slab({{4, 1}, {7.5f, 0.7f}, {4.9f, 3.2f}, {3.8f, 3.2f}}, 0.3f, 0.25f, Finish::Orange).Mirrored();
    ship += Nacelle(7).Scaled(1.1f).Moved({-8, 2.7f, 0.2f}).Mirrored();
    ship += Fin({{-7.6f, 0}, {-3.6f, 0}, {-8, 3.6f}, {-9.4f, 3.6f}}, 0.3f, 25).Moved({0, 2.8f, 1.2f}).Mirrored();

    ship.AddStripe({{-FAR, 7.6f, -FAR}, {FAR, 9, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{-FAR, 6.9f, -FAR}, {FAR, 7.3f, FAR}, Finish::Blue.m_Color});
    ship.AddStripe({{-FAR, 2, 3.2f}, {FAR, FAR, FAR}, Finish::Blue.m_Color});
    ship.AddStripe({{6, -1, -FAR}, {FAR, 0.45f, FAR}, Finish::Blue.m_Color});
    ship.AddDrives({-9.6f, 2.7f, 0.2f}, 1.15f, 3);
    ship.AddGuns({7.5f, 10.22f, -1.07f}, 4.5f);
    ship.Write(output);
}

void MakeCorvette(const cOutput& output)
{
    cCraft ship("corvette", 512);
    ship +=
        LayeredHull({{-24, 5, 1.3f}, {-20, 6.5f, 1.9f}, {-7, 6.5f, 1.9f}, {-1, 3.8f, 1.3f}, {20, 3.4f, 1.1f}}, 2, 0.6f);

    const cOutline head = {{30, -4}, {30, 4}, {24, 14}, {18.5f, 14}, {16, 4}, {16, -4}, {18.5f, -14}, {24, -14}};
    ship += Slab(head, 2.2f, 1.4f, Finish::Armour).Moved({0, 0, 1.9f});
    ship += Slab(head, 2.2f, 0.05f, Finish::Cabins).Scaled(0.9f).Moved({2.2f, 0, 0.2f});
    ship += Slab(head, 2.2f, 1.4f, Finish::Deck).Moved({0, 0, -1.5f});
    ship += Loft(Profile::Chamfered(0.6f, 0.45f),
                 {{11, 0.4f, 0.8f},
                  {17, 1.5f, 3.2f, 0, Finish::Vents},
                  {20, 1.5f, 3.2f},
                  {24.5f, 1.5f, 3.2f},
                  {28.5f, 0.9f, 1.1f}},
                 Finish::Blue)
                .Moved({0, 14, 0.2f})
                .Mirrored();

    ship += Bridge({9, 7, 2.8f}).Moved({-11, 0, 4.8f});
    ship += Clutter({5, 6}, 1.6f, 3).Moved({-18, 0, 4.8f});
    ship += Mast(7).Moved({-13, 0, 7.5f});
    ship += Tank(1.4f, 13, Finish::Orange).Moved({7, 4.4f, -1.6f}).Mirrored();
    ship += Nacelle(6.5f).Scaled(2.2f).Moved({-24, 8.4f, -0.5f}).Mirrored();
    ship += Fin({{-23, 0}, {-14, 0}, {-24, 7}, {-27.5f, 7}}, 0.6f, 50).Moved({0, 9.5f, 1}).Mirrored();

    ship.AddStripe({{14, 8, -FAR}, {FAR, 10.5f, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{-FAR, 13, 3}, {0, FAR, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{-5, -1, -FAR}, {FAR, 1.3f, FAR}, Finish::Blue.m_Color});
    ship.AddStripe({{-20, -FAR, -FAR}, {-16.5f, FAR, 2.4f}, Finish::Blue.m_Color});
    ship.AddDrives({-29, 0, 0}, 3.3f, 7);
    ship.AddDrives({-27, 8.4f, -0.5f}, 2.2f, 5);
    ship.AddTurrets({5, 0, 3.8f}, 2.5f, 2);
    ship.AddGuns({34, 14, 0.2f}, 8.5f);
    ship.AddBeacons({-13, 0, 14.6f}, 0.5f);
    ship.Write(output);
}

void MakeCruiser(const cOutput& output)
{
    cCraft ship("cruiser", 512);
    ship += LayeredHull({{-58, 10, 2.4f},
                         {-52, 14, 3.4f},
                         {-24, 14, 3.4f},
                         {-18, 10.5f, 3, 0, Finish::Deck},
                         {-4, 10.5f, 3},
                         {2, 16, 3},
                         {14, 16, 3},
                         {52, 7, 1.7f},
                         {72, 1.6f, 0.5f}},
                        3.4f, 0.55f);
    ship += Tank(2.4f, 19, Finish::Metal).Moved({-11, 11.5f, 0}).Mirrored();
    ship += Fin({{-6, 0}, {34, 0}, {8, 11}, {0, 11}}, 1.4f, 180).Moved({0, 0, -5.5f});

    ship +=
        Loft(Profile::Roof(0.7f),
             {{-52, 5, 1.5f, 10}, {-47, 6.5f, 2.6f, 11}, {-30, 6.5f, 2.6f, 11}, {-21, 4, 0.8f, 8.6f}}, Finish::Deck);
    ship += Block({11, 5.5f, 6}, 0.6f, Finish::Cabins).Moved({-39, 0, 15});
    ship += Bridge({15, 15, 4}).Moved({-37, 0, 17.5f});
    ship += Mast(13).Moved({-41, 0, 21.5f});
    ship += Clutter({13, 10}, 2.2f, 5).Moved({-11, 0, 7.7f});
    ship += Clutter({26, 2.4f}, 1.8f, 6).Moved({-38, 6.6f, 8.5f}).Mirrored();
    ship.AddRotor("Radar", Dish(2.6f).Turned(Vec3UnitY, -25), {-34, 0, 23.8f}, Vec3UnitZ, 6);
    ship += Strut({-34, 0, 21}, {-34, 0, 23.8f}, 0.45f, Finish::Frame);

    const cSolid pylon = Slab({{-52, 10}, {-26, 10}, {-40, 25}, {-54, 25}}, 2.6f, 1.2f, Finish::Deck);
    ship += pylon.Faced(Vec3UnitZ, Finish::Vents, 5).Moved({0, 0, -1}).Mirrored();
    ship += Nacelle(9.5f).Scaled(4).Moved({-62, 27, -1}).Mirrored();
    ship += Fin({{-60, 0}, {-44, 0}, {-60, 9}, {-65, 9}}, 0.9f, 20).Moved({0, 28, 3.4f}).Mirrored();

    ship.AddStripe(Band(46, 54, Finish::Orange, 1));
    ship.AddStripe(Band(41.5f, 43.5f, Finish::Blue, 1));
    ship.AddStripe({{-56, 20, -FAR}, {-47, FAR, FAR}, Finish::Blue.m_Color});
    ship.AddStripe({{-FAR, 20, 9}, {FAR, FAR, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{-50, 9.5f, 3}, {26, 11.5f, 9}, Finish::Blue.m_Color});
    ship.AddDrives({-66, 5.4f, 0}, 5, 11);
    ship.AddDrives({-67, 27, -1}, 4, 8);
    ship.AddTurrets({27, 0, 7}, 4, 2);
    ship.AddTurrets({8, 0, 8.6f}, 4.6f, 2);
    ship.AddBeacons({-41, 0, 34.6f}, 0.8f);
    ship.AddBeacons({-64, 31.2f, 12}, 0.8f);
    ship.Write(output);
}

void MakeBattleship(const cOutput& output)
{
    cCraft ship("battleship", 1024);
    ship +=
        LayeredHull({{-112, 24, 4}, {-102, 33, 6}, {-52, 33, 6}, {-36, 24, 6}, {10, 22, 6}, {34, 12, 3.5f}}, 8, 0.62f);
    ship += LayeredHull({{-30, 6, 2}, {-14, 13, 4.6f}, {56, 13, 4.6f}, {104, 9, 3.2f}, {134, 2.5f, 0.8f}}, 5.5f, 0.55f)
                .Moved({0, 24, -1})
                .Mirrored();

    const cSolid coil = Lathe(8, {{0, 4}, {0.8f, 6.6f}, {4, 6.6f}, {4.8f, 4}}, Finish::Frame);
    ship += Strut({25, 0, -1}, {92, 0, -1}, 3.6f, Finish::Plasma) + coil.Moved({38, 0, -1}).Repeated(5, {11, 0, 0});
    ship += Block({5, 26, 3}, 0.6f, Finish::Deck).Moved({51.4f, 0, -1}).Repeated(2, {22, 0, 0});

    ship += LayeredHull({{-98, 11, 1}, {-92, 15, 1.8f}, {-58, 15, 1.8f}, {-40, 7, 1}}, 4.5f, 0.75f).Moved({0, 0, 19});
    ship += Block({20, 11, 16}, 1.2f, Finish::Cabins).Moved({-76, 0, 30});
    ship += Bridge({24, 30, 6.5f}).Moved({-73, 0, 36});
    ship += Mast(22).Moved({-80, 0, 42.5f}) + Mast(13).Moved({-77, 8, 42.5f}).Mirrored();
    ship += Clutter({44, 5}, 3.4f, 8).Moved({-76, 17.6f, 16}).Mirrored();
    ship += Clutter({22, 11}, 3.4f, 9).Moved({46, 24, 10.9f}).Mirrored();
    ship += Fin({{-96, 0}, {-30, 0}, {-72, 22}, {-92, 22}}, 3, 180).Moved({0, 0, -14});

    const cSolid wing = Slab({{-108, 0}, {-30, 0}, {-88, 48}, {-122, 48}}, 7, 3, Finish::Deck) +
                        Slab({{-98, 0}, {-44, 0}, {-88, 38}, {-108, 38}}, 11, 4, Finish::Armour) +
                        Clutter({22, 14}, 3.4f, 10).Moved({-84, 15, 5.5f}) +
                        Fin({{-136, -17}, {-112, -17}, {-72, 0}, {-112, 21}, {-140, 21}}, 3.4f, 0).Moved({0, 48, 0});
    ship += wing.Turned(Vec3UnitX, -9).Moved({0, 26, -1}).Mirrored();
    ship += Nacelle(7).Scaled(6.5f).Moved({-116, 38, -9}).Mirrored();

    ship.AddStripe(Band(112, 128, Finish::Orange, 1));
    ship.AddStripe(Band(103, 108, Finish::Blue, 1));
    ship.AddStripe({{-FAR, 53, -FAR}, {0, 66, FAR}, Finish::Blue.m_Color});
    ship.AddStripe({{-112, 68, -FAR}, {-104, FAR, FAR}, Finish::Blue.m_Color});
    ship.AddStripe({{-FAR, 66, -FAR}, {-118, FAR, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{-12, 16, 9.6f}, {88, 32, 12}, Palette::Slate});
    ship.AddStripe({{-100, 24, 6}, {-46, 29, 17}, Finish::Blue.m_Color});
    ship.AddStripe({{-44, -1, 0}, {40, 7, 17}, Finish::Blue.m_Color});
    ship.AddDrives({-127, 0, 0}, 10, 20);
    ship.AddDrives({-122, 18, 0}, 7, 16);
    ship.AddDrives({-125, 38, -9}, 6.5f, 14);
    ship.AddTurrets({4, 0, 16.6f}, 7.5f, 3);
    ship.AddTurrets({-26, 0, 18}, 7.5f, 3);
    ship.AddTurrets({70, 24, 10.8f}, 5.5f, 2);
    ship.AddTurrets({16, 25, 11.5f}, 5.5f, 2);
    ship.AddGuns({104, 0, -1}, 34);
    ship.AddBeacons({-80, 0, 64.6f}, 1.3f);
    ship.AddBeacons({134.5f, 24, 2.5f}, 1.1f);
    ship.Write(output);
}
