#include "content/Generator/Ships/Civilians.h"

#include "content/Generator/Dice.h"
#include "content/Generator/Ships/Craft.h"
#include "content/Generator/Ships/Fittings.h"

using namespace Forms;
using namespace Fittings;

namespace
{
constexpr float FAR = 1000;

/// A saucer of radius 30 with a glass roof.
cSolid Habitat()
{
    constexpr cFinish GARDEN{Palette::Moss, ePattern::Garden};

    const cSolid saucer = Lathe(24,
                                {{-13, 0, Finish::Frame},
                                 {-13, 8, Finish::Deck},
                                 {-9, 20, Finish::Deck},
                                 {-3, 30, Finish::Frame},
                                 {-2.4f, 28.6f, Finish::Cabins},
                                 {1.4f, 28.6f, Finish::Frame},
                                 {2, 30},
                                 {5.5f, 26.5f},
                                 {6.5f, 22.5f, Finish::Frame},
                                 {6, 21}},
                                Finish::Armour);
    const cSolid dome = Lathe(18, {{5, 21.4f}, {11, 19}, {15.4f, 15}, {18.4f, 10}, {20, 4.5f}}, GARDEN);
    const cSolid crown = Lathe(12, {{19.5f, 5.2f}, {21, 4.6f}, {21.6f, 2}, {21.6f, 0}}, Finish::Metal);
    return (saucer + dome.Smoothed() + crown).Upright();
}

/// Two layers of two containers on each side of the spine.
cSolid CargoBay(cDice& dice)
{
    constexpr frgba COLORS[] = {Finish::Orange.m_Color, Finish::Blue.m_Color, Palette::Teal,
                                Palette::Ivory,         Palette::Rust,        Palette::Steel};

    cSolid bay;
    for (const float y : {-13.2f, -6.2f, 6.2f, 13.2f})
    {
        for (const float z : {-3.5f, 3.5f})
        {
            const cFinish finish{COLORS[dice.Below(std::size(COLORS))], ePattern::Ribs};
            const bool isUnloaded = dice.Chance(0.25f) && std::abs(y) > 10 && z > 0;
            if (!isUnloaded)
                bay += Loft(Profile::Chamfered(0.15f, 0.15f), {{-7.6f, 3.3f, 3.3f}, {7.6f, 3.3f, 3.3f}}, finish)
                           .Moved({0, y, z});
        }
    }
    return bay;
}
} // namespace

void MakeColoniser(const cOutput& output)
{
    cCraft ship("coloniser", 1024);
    ship += Habitat().Moved({32, 0, 0});
    ship += Loft(Profile::Chamfered(0.5f, 0.5f),
                 {{-60, 7, 5.5f, 0, Finish::Frame},
                  {-56, 10, 7.5f},
                  {-42, 10, 7.5f, 0, Finish::Deck},
                  {-36, 4, 4, 0, Finish::Frame},
                  {-10, 4, 4, 0, Finish::Deck},
                  {-5, 8, 6},
                  {12, 11, 6}},
                 Finish::Armour)
                .Faced(Vec3UnitY, Finish::Cabins, 15);
    ship += Tank(4.8f, 27, Finish::Armour).Moved({-23, 6, 6}).Around(Vec3UnitX, 4);
    ship += Lathe(16, {{-1.4f, 12}, {-1, 14}, {1, 14}, {1.4f, 12}, {-1.4f, 12}}, Finish::Frame).Moved({-23, 0, 0});
    ship += Bridge({11, 10, 3.6f}).Moved({-2, 0, 6});
    ship += Clutter({12, 9}, 2.2f, 11).Moved({-49, 0, 7.5f});
    ship += SolarWing(3, {15, 8}).Turned(Vec3UnitX, 14).Moved({-49, 6, 0}).Mirrored();
    ship += Mast(11).Moved({-5, 0, 9.6f});

    ship.AddStripe({{-33, -FAR, -FAR}, {-29, FAR, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{-17, -FAR, -FAR}, {-13, FAR, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{45, -1, -FAR}, {FAR, 6, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{26, 20, -FAR}, {38, FAR, FAR}, Finish::Blue.m_Color});
    ship.AddDrives({-68, 4.8f, 0}, 4.6f, 10);
    ship.AddBeacons({32, 0, 22.4f}, 0.9f);
    ship.AddBeacons({-49, 36, 7.5f}, 0.8f);
    ship.Write(output);
}

void MakeTransport(const cOutput& output)
{
    constexpr int BAY_COUNT = 4;
    constexpr Point3 FIRST_BAY = {-25, 0, 0}, BAY_STEP = {18, 0, 0};

    cCraft ship("transport", 1024);
    cDice dice(4);
    for (int bay = 0; bay < BAY_COUNT; ++bay)
        ship += CargoBay(dice).Moved(FIRST_BAY + BAY_STEP * static_cast<float>(bay));
    const cSolid bulkhead = Loft(Profile::Chamfered(0.35f, 0.7f), {{-0.8f, 15, 8.6f}, {0.8f, 15, 8.6f}}, Finish::Frame);
    ship += bulkhead.Faced(Vec3UnitZ, Finish::Hazard).Moved(FIRST_BAY - BAY_STEP / 2).Repeated(BAY_COUNT + 1, BAY_STEP);
    ship += Block({78, 4.4f, 12}, 0.7f, Finish::Deck).Moved({2, 0, 0});
    ship += Strut({-36, 1.1f, 7}, {40, 1.1f, 7}, 0.7f, Finish::Metal).Mirrored();

    ship += Loft(Profile::Chamfered(0.4f, 0.5f),
                 {{38, 6, 5, 0, Finish::Frame}, {42, 9.5f, 7}, {52, 9.5f, 7}, {60, 6.5f, 4, -2}, {63, 4, 2, -2.6f}},
                 Finish::Armour)
                .Faced(Vec3UnitY, Finish::Cabins, 10)
                .Faced(Vec3UnitX, Finish::Lamp, 5);
    ship += Bridge({12, 12, 4}).Moved({48, 0, 7}) + Mast(9).Moved({45, 0, 11});

    ship +=
        Loft(Profile::Chamfered(0.35f, 0.5f),
             {{-56, 11, 6, 0, Finish::Frame}, {-53, 14, 8}, {-41, 14, 8, 0, Finish::Deck}, {-35, 8, 5}}, Finish::Armour)
            .Faced(Vec3UnitY, Finish::Vents, 10);
    ship += Clutter({11, 16}, 2.4f, 12).Moved({-47, 0, 8});
    ship += Tank(3.4f, 17, Finish::Orange).Moved({-47, 16.4f, 0}).Mirrored();

    ship.AddStripe({{54, -FAR, -FAR}, {58, FAR, FAR}, Finish::Orange.m_Color});
    ship.AddStripe({{-51, 9.4f, -FAR}, {-43, FAR, FAR}, Finish::Blue.m_Color});
    ship.AddDrives({-64, 6, 0}, 5.4f, 10);
    ship.AddBeacons({45, 0, 20.2f}, 0.8f);
    ship.Write(output);
}
