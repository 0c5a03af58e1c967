#include "content/Generator/Space/Grounds.h"

#include "content/Generator/Dice.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"

using Globe::cGround;
using namespace Palette;

namespace
{
/// Bowls with raised rims, about `frequency` of them to a radius.
float Craters(const Point3& direction, float frequency, uint32_t seed)
{
    const cNoiseField::cCell cell = cNoiseField{seed}.Cells(direction * frequency);
    const float radius = Lerp(0.25f, 0.55f, BitsToFraction(Scramble(cell.m_Bits)));
    const float out = cell.m_Nearest / radius;
    const float profile = 0.35f * SmoothStep(1.5f, 1, out) - SmoothStep(1, 0.6f, out);
    return profile * radius / frequency * SmoothStep(0, 0.15f, cell.m_Second - cell.m_Nearest);
}

/// 1 along the borders of plates, and 0 from `width` away.
float Cracks(const Point3& point, float width, uint32_t seed)
{
    const cNoiseField::cCell cell = cNoiseField{seed}.Cells(point);
    return Square(LinearStep(width, 0, cell.m_Second - cell.m_Nearest));
}

frgba CityLights(const Point3& direction, float habitability)
{
    if (habitability <= 0)
        return Grey(0);
    const float settled = habitability * SmoothStep(-0.25f, 0.45f, cNoiseField{14, 2}.Fractal(direction * 6));
    const float towns = SmoothStep(0.15f, 0.75f, cNoiseField{15, 3, 0.9f}.Fractal(direction * 60) + 0.25f * settled);
    const float roads = Cracks(direction * 22, 0.1f, 16);
    const float light = settled * (1.3f * towns + 0.4f * roads);
    return Brightened(Lerp(Amber, Sunlight, Saturate(light - 0.4f)), Saturate(light));
}
} // namespace

cGround Grounds::Earth(const Point3& direction)
{
    static const cGradient SEA = {
        {-0.4f, Lerp(Navy, Ocean, 0.4f)}, {-0.09f, Ocean}, {-0.02f, Lerp(Ocean, Teal, 0.5f)}, {0, Teal}};
    static const cGradient LAND = {{-0.45f, Brightened(Moss, 0.55f)},
                                   {-0.05f, Moss},
                                   {0.2f, Lerp(Moss, Sand, 0.5f)},
                                   {0.45f, Brightened(Sand, 0.8f)},
                                   {0.9f, Brightened(Lerp(Sand, Rust, 0.35f), 0.8f)}};

    const float altitude = cNoiseField{10, 8, 0.55f}.Fractal(direction * 1.5f) - 0.05f;
    const float detail = cNoiseField{11, 4, 0.65f}.Fractal(direction * 11);
    const float latitude = std::abs(direction.z);
    const float frost = SmoothStep(0.93f, 0.95f, latitude + 0.07f * detail + 0.2f * altitude);
    const float shore = SmoothStep(-0.004f, 0.004f, altitude);

    cGround ground{SEA(altitude)};
    if (shore > 0)
    {
        const float peaks = Square(cNoiseField{12, 4}.Ridged(direction * 7)) * SmoothStep(0.05f, 0.35f, altitude);
        const float drought =
            cNoiseField{13, 2}.Fractal(direction * 2.4f) + 0.45f * Bell(latitude - 0.35f, 0.2f) - 0.2f;
        frgba land = Lerp(LAND(drought + 0.35f * detail), Lerp(Sand, Gunmetal, 0.55f), SmoothStep(0.2f, 0.6f, peaks));
        land = Lerp(land, Ivory, 0.7f * SmoothStep(0.66f, 1, peaks + 0.15f * latitude + 0.3f * detail));
        ground = {
            Lerp(ground.m_Color, WithAlpha(land, 0), shore), 0.014f * peaks + 0.003f * detail * shore,
            CityLights(direction, shore * SmoothStep(0.3f, 0.02f, altitude) * SmoothStep(0.85f, 0.65f, latitude))};
    }
    ground.m_Color = Lerp(ground.m_Color, WithAlpha(Lerp(Palette::Ice, Steel, 0.65f + 0.5f * detail), 0), frost);
    return ground;
}

cGround Grounds::Desert(const Point3& direction)
{
    static const cGradient STRATA = {{-0.6f, Brightened(Rust, 0.6f)},
                                     {-0.25f, Rust},
                                     {-0.03f, Lerp(Rust, Sand, 0.55f)},
                                     {0.2f, Lerp(Rust, Sand, 0.8f)},
                                     {0.65f, Sand}};

    const Point3 blown = cNoiseField{20, 1}.Warp(direction * Point3(1.8f, 1.8f, 2.6f), 0.16f);
    const float altitude = cNoiseField{21, 7, 0.58f}.Fractal(blown);
    const float canyon = SmoothStep(0.72f, 0.92f, cNoiseField{22, 4}.Ridged(blown * 1.2f));
    const float frost = SmoothStep(0.955f, 0.975f, std::abs(direction.z) + 0.07f * altitude);
    const float mesas = SmoothStep(-0.12f, -0.06f, altitude) + SmoothStep(0.22f, 0.27f, altitude);
    return {Lerp(STRATA(altitude + 0.1f - 0.55f * canyon), Ivory, frost),
            0.022f * altitude + 0.002f * mesas - 0.006f * canyon + 0.1f * Craters(direction, 7, 23)};
}

cGround Grounds::Ice(const Point3& direction)
{
    static const cGradient SHEET = {{-0.6f, Lerp(Ocean, Teal, 0.4f)},
                                    {-0.24f, Lerp(Teal, Steel, 0.3f)},
                                    {-0.2f, Lerp(Steel, Cyan, 0.12f)},
                                    {0.5f, Lerp(Steel, Palette::Ice, 0.55f)}};

    const float snow = cNoiseField{40, 7, 0.6f}.Fractal(direction * 1.8f) + 0.3f * Square(direction.z);
    const Point3 drifted = cNoiseField{41, 2, 0.6f}.Warp(direction * 3, 0.22f);
    const float rifts =
        std::max(Cracks(drifted, 0.07f, 42), 0.6f * Cracks(drifted * 3.3f, 0.12f, 43)) * SmoothStep(0.5f, -0.1f, snow);
    return {Lerp(SHEET(snow), Ocean, 0.85f * rifts), 0.022f * snow - 0.002f * rifts};
}

cGround Grounds::Volcanic(const Point3& direction)
{
    static const cGradient LAVA = {
        {0, Brightened(Crimson, 0.35f)}, {0.35f, Lerp(Rust, Crimson, 0.4f)}, {0.7f, Ember}, {1.2f, Amber}};

    const float altitude = cNoiseField{60, 7, 0.6f}.Fractal(direction * 2);
    const Point3 torn = cNoiseField{61, 2, 0.7f}.Warp(direction * 3.5f, 0.22f);

    const float unrest = SmoothStep(0.12f, -0.35f, altitude);
    const float fine = unrest > 0 ? Cracks(torn * 3.4f, 0.2f, 63) : 0;
    const float lakes = SmoothStep(-0.3f, -0.42f, altitude) * (0.65f + 0.5f * fine);
    const float heat = std::max({Cracks(torn, 0.13f, 62) * (0.14f + unrest), 0.75f * fine * Square(unrest), lakes});

    const frgba basalt = Lerp(Lerp(Gunmetal, Rust, 0.1f + 0.2f * unrest), Slate, 0.5f * Saturate(altitude));
    const float molten = SmoothStep(0.05f, 0.45f, heat);
    return {WithAlpha(Lerp(basalt, LAVA(heat), molten), molten), 0.05f * std::max(altitude, -0.33f)};
}

cGround Grounds::Gas(const Point3& direction)
{
    static const cGradient BELTS = {{-0.7f, Lerp(Navy, Violet, 0.6f)},
                                    {-0.3f, Ocean},
                                    {0, Lerp(Teal, Steel, 0.3f)},
                                    {0.3f, Lerp(Steel, Palette::Ice, 0.5f)},
                                    {0.65f, Lerp(Ivory, Sand, 0.4f)}};

    const Point3 stirred = cNoiseField{70, 2}.Warp(direction * Point3(4, 4, 8), 0.6f);
    const float latitude = direction.z + 0.04f * cNoiseField{71, 4, 0.55f}.Fractal(stirred);
    return {BELTS(cNoiseField{72, 4, 0.65f}.Fractal({direction.XY() * 0.15f, latitude * 4.5f}))};
}

cGround Grounds::Rock(const Point3& direction, uint32_t seed)
{
    static const cGradient STONE = {
        {-0.6f, Lerp(Gunmetal, Sand, 0.1f)}, {-0.1f, Lerp(Gunmetal, Sand, 0.3f)}, {0.7f, Lerp(Slate, Sand, 0.55f)}};

    const float grain = cNoiseField{seed, 7, 0.65f}.Fractal(direction * 1.7f);
    const float craters =
        Craters(direction, 2.6f, seed + 1) + Craters(direction, 6.5f, seed + 2) + Craters(direction, 15, seed + 3);
    return {STONE(grain + 2.5f * craters + 0.1f), 0.018f * grain + 0.42f * craters};
}

float Grounds::Clouds(const Point3& direction)
{
    const Point3 blown = cNoiseField{80, 1}.Warp(direction * Point3(2.4f, 2.4f, 4), 0.55f);
    return SmoothStep(0.05f, 0.6f, cNoiseField{81, 6, 0.68f}.Fractal(blown * 1.3f));
}
