#include "content/Generator/Ships/Fittings.h"

#include "content/Generator/Dice.h"

using namespace Forms;

cSolid Fittings::Engine(float radius, float length)
{
    constexpr int SIDES = 12;
    constexpr cFinish THROAT{Lerp(Palette::Ocean, Palette::Cyan, 0.25f), ePattern::Glass};

    const float end = length / radius;
    const cSolid bell = Lathe(SIDES,
                              {{0.3f, 0.66f, THROAT},
                               {0, 0.8f, Finish::Metal},
                               {0, 0.9f},
                               {0.55f, 1.02f},
                               {0.6f, 0.86f, Finish::Plasma},
                               {0.72f, 0.86f},
                               {0.76f, 1, Finish::Deck},
                               {end - 0.3f, 1},
                               {end, 0.6f},
                               {end, 0}},
                              Finish::Frame);
    const cSolid flame = Loft(Profile::Round(SIDES), {{0.3f, 0.66f, 0.66f}}, Finish::Plasma);
    return (bell.Smoothed() + flame).Scaled(radius);
}

cSolid Fittings::Gun(float length)
{
    const std::vector<cRing> rings = {
        {-1, 0.075f}, {-0.55f, 0.07f}, {-0.52f, 0.04f, Finish::Metal}, {-0.12f, 0.034f}, {-0.11f, 0.052f},
        {0, 0.048f},  {0, 0}};
    return Lathe(6, rings, Finish::Frame).Smoothed().Scaled(length);
}

cSolid Fittings::TurretRing()
{
    return Lathe(12, {{-0.5f, 1.12f}, {0.08f, 1.05f}, {0.2f, 0.85f}, {0.2f, 0}}, Finish::Frame).Upright();
}

cSolid Fittings::TurretHouse()
{
    return Loft(Profile::Roof(0.65f),
                {{-1.1f, 0.6f, 0.22f, 0.48f},
                 {-0.7f, 0.9f, 0.34f, 0.54f, Finish::Orange},
                 {-0.4f, 0.9f, 0.34f, 0.54f},
                 {0.4f, 0.9f, 0.34f, 0.54f},
                 {1, 0.66f, 0.14f, 0.34f}},
                {Palette::Ivory});
}

cSolid Fittings::Dish(float radius)
{
    const cSolid bowl = Lathe(
        14, {{-0.15f, 0}, {-0.05f, 0.5f}, {0.25f, 1}, {0.3f, 0.97f}, {0.1f, 0.6f}, {0, 0.2f}, {0, 0}}, Finish::Metal);
    const cSolid feed = Strut({0.15f, 0, 0.7f}, {0.75f, 0, 0}, 0.025f, Finish::Frame).Around(Vec3UnitX, 3) +
                        Strut({0.68f, 0, 0}, {0.85f, 0, 0}, 0.08f, Finish::Orange);
    return (bowl.Smoothed() + feed).Scaled(radius);
}

cSolid Fittings::Tank(float radius, float length, const cFinish& finish)
{
    const float end = length / radius / 2;
    const std::vector<cRing> rings = {{-end, 0},        {0.12f - end, 0.5f},  {0.42f - end, 0.87f}, {0.85f - end, 1},
                                      {end - 0.85f, 1}, {end - 0.42f, 0.87f}, {end - 0.12f, 0.5f},  {end, 0}};
    return Lathe(12, rings, finish).Smoothed().Scaled(radius);
}

cSolid Fittings::Mast(float height)
{
    const cSolid pole = Lathe(4, {{0, 0.07f}, {0.3f, 0.04f}, {0.32f, 0.02f}, {1, 0.012f}, {1, 0}}, Finish::Metal);
    return (pole.Upright() + Strut({0, -0.16f, 0.62f}, {0, 0.16f, 0.62f}, 0.014f, Finish::Metal)).Scaled(height);
}

cSolid Fittings::Bridge(const Point3& size)
{
    const Point3 half = size / 2;
    const auto deck = [&](float scale, float thickness, float bevel, const cFinish& finish) {
        cOutline outline = {{1, -0.45f}, {1, 0.45f}, {0.35f, 1}, {-1, 0.8f}, {-1, -0.8f}, {0.35f, -1}};
        for (tVec2<float>& corner : outline)
            corner = corner * half.XY() * scale;
        return Slab(outline, thickness * size.z, bevel * size.z, finish);
    };
    return deck(1, 0.3f, 0.15f, Finish::Armour).Moved({0, 0, 0.1f * size.z}) +
           deck(0.86f, 0.6f, 0.01f, Finish::Cabins).Moved({0, 0, 0.5f * size.z}) +
           deck(1, 0.3f, 0.25f, Finish::Armour).Moved({0, 0, 0.88f * size.z});
}

cSolid Fittings::SolarWing(int panelCount, tVec2<float> panelSize)
{
    const float pitch = panelSize.y * 1.08f, thickness = panelSize.y * 0.04f;
    const float span = pitch * (static_cast<float>(panelCount) + 0.55f);
    const cSolid panel =
        Loft(Profile::Lens(0.96f),
             {{-panelSize.x / 2, panelSize.y / 2, thickness}, {panelSize.x / 2, panelSize.y / 2, thickness}},
             Finish::Orange)
            .Faced(Vec3UnitZ, Finish::Solar, 5)
            .Faced(-Vec3UnitZ, Finish::Solar, 5);
    return panel.Moved({0, pitch, 0}).Repeated(panelCount, {0, pitch, 0}) +
           Strut(Vec3Zero, {0, span, 0}, thickness * 2, Finish::Metal);
}

cSolid Fittings::Clutter(tVec2<float> area, float size, uint32_t seed)
{
    constexpr cFinish FINISHES[] = {Finish::Metal, Finish::Metal, Finish::Deck, Finish::Frame, Finish::Vents};

    cDice dice(seed);
    cSolid clutter;
    for (int left = FloatToInt(area.x * area.y / Square(size) * 0.5f) + 1; left > 0; --left)
    {
        const Point3 box = Point3{dice.Between(0.7f, 2), dice.Between(0.4f, 1), dice.Between(0.15f, 0.55f)} * size;
        const tVec2<float> place =
            tVec2<float>{dice.Between(-0.5f, 0.5f), dice.Between(-0.5f, 0.5f)} * (area - box.XY());
        clutter += Plinth(box, FINISHES[dice.Below(std::size(FINISHES))]).Moved({place, 0});
    }
    return clutter;
}
