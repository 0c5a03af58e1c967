#include "content/Generator/Ships/Plating.h"

#include "content/Generator/Dice.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"

#include <array>

namespace
{
constexpr cSpot LARGEST_PLATE = {38, 20};
constexpr cSpot WINDOW_PITCH = {6, 8};
constexpr float SOLAR_CELL_SIZE = 9;

frgba Unlit(const frgba& color, float brightness = 1)
{
    return WithAlpha(color * brightness, 0);
}

/// 0 in the middle of each period, and half the period at its ends.
float Wave(float position, float period)
{
    return std::abs(position - period * (std::floor(position / period) + 0.5f));
}

/// Of a box that has a corner at the origin; negative outside.
float DepthInside(cSpot spot, cSpot size)
{
    return std::min({spot.x, spot.y, size.x - spot.x, size.y - spot.y});
}

/// Cuts the face in two again and again, and gives the pixel as one of the plate that it ends up on.
cFacePixel FindPlate(cFacePixel plate)
{
    while (plate.m_Size.x > LARGEST_PLATE.x || plate.m_Size.y > LARGEST_PLATE.y)
    {
        const int axis = plate.m_Size.x / LARGEST_PLATE.x > plate.m_Size.y / LARGEST_PLATE.y ? 0 : 1;
        const float cut = std::floor(plate.m_Size[axis] * Lerp(0.3f, 0.7f, BitsToFraction(plate.m_Seed)));
        const bool isBeyond = plate.m_Spot[axis] > cut;
        plate.m_Spot[axis] -= isBeyond ? cut : 0;
        plate.m_Size[axis] = isBeyond ? plate.m_Size[axis] - cut : cut;
        plate.m_Seed = Scramble(plate.m_Seed + 1 + isBeyond);
    }
    return plate;
}

/// The brightness of a hatch or a grille, which a few plates have.
float Fixture(const cFacePixel& plate, float choice)
{
    const float depth = DepthInside(plate.m_Spot, plate.m_Size) - 4;
    if (depth < 0 || std::min(plate.m_Size.x, plate.m_Size.y) < 13)
        return 1;
    if (choice < 0.12f)
        return depth < 1 ? 0.68f : 0.94f;
    if (choice < 0.24f && plate.m_Spot.x < 17 && plate.m_Spot.y < 10)
        return Wave(plate.m_Spot.x, 3) < 0.6f ? 0.95f : 0.45f;
    return 1;
}

frgba Plates(const frgba& color, const cFacePixel& pixel)
{
    const cFacePixel plate = FindPlate(pixel);
    cDice dice(plate.m_Seed);
    float brightness = pixel.m_IsRound ? dice.Between(0.93f, 1) : dice.Between(0.86f, 1);
    if (!pixel.m_IsRound)
    {
        brightness *= dice.Chance(0.07f) ? 0.78f : 1;
        brightness *= Fixture(plate, dice.Fraction());
    }

    const float fromSeam = std::min(plate.m_Spot.x, plate.m_Spot.y);
    if (pixel.m_EdgeDistance < 1.2f)
        return pixel.m_IsRound ? Unlit(color, 0.88f) : Unlit(Lerp(color, Palette::Ice, 0.2f));
    return Unlit(color, brightness * (fromSeam < 1 ? 0.6f : 1));
}

frgba Windows(const frgba& color, const cFacePixel& pixel)
{
    // The rows are centred on the wall, and an odd number of them puts one in the middle.
    const cSpot spot = pixel.m_Spot - cSpot(0, std::floor(pixel.m_Size.y / 2) - WINDOW_PITCH.y / 2);
    const bool isPane = Wave(spot.x, WINDOW_PITCH.x) < 2 && Wave(spot.y, WINDOW_PITCH.y) < 1;
    if (!isPane || pixel.m_EdgeDistance < 1.4f)
        return Plates(color, pixel);

    const int column = FloatToInt(spot.x / WINDOW_PITCH.x), row = FloatToInt(std::floor(spot.y / WINDOW_PITCH.y));
    const uint32_t rowSeed = pixel.m_Seed + static_cast<uint32_t>(row) * 1009;
    cDice cabin(rowSeed + static_cast<uint32_t>(column)), corridor(~rowSeed + static_cast<uint32_t>(column / 4));
    if (corridor.Chance(0.25f) || cabin.Chance(0.15f))
        return Unlit(Palette::Night);
    return corridor.Chance(0.2f) ? Palette::Ice : Lerp(Palette::Amber, Palette::Sunlight, cabin.Between(0.2f, 0.8f));
}

frgba Vents(const frgba& color, const cFacePixel& pixel)
{
    if (pixel.m_EdgeDistance < 2)
        return Plates(color, pixel);
    return Unlit(color, Lerp(1.1f, 0.2f, LinearStep(0.5f, 1.5f, Wave(pixel.m_Spot.x, 4))));
}

frgba Ribs(const frgba& color, const cFacePixel& pixel)
{
    if (pixel.m_EdgeDistance < 3)
        return Unlit(color, pixel.m_EdgeDistance < 2 ? 1 : 0.55f);
    return Unlit(color, Lerp(1.0f, 0.7f, LinearStep(1, 2.5f, Wave(pixel.m_Spot.x, 6))));
}

frgba Hazard(const frgba& color, const cFacePixel& pixel)
{
    return Unlit(Lerp(color, Palette::Gunmetal, LinearStep(2.5f, 3.5f, Wave(pixel.m_Spot.x + pixel.m_Spot.y, 12))));
}

frgba Cells(const frgba& color, const cFacePixel& pixel)
{
    if (pixel.m_EdgeDistance < 1.5f)
        return Unlit(Palette::Steel);
    const cSpot cell = pixel.m_Spot / SOLAR_CELL_SIZE;
    if (std::min(cell.x - std::floor(cell.x), cell.y - std::floor(cell.y)) < 1 / SOLAR_CELL_SIZE)
        return WithAlpha(Lerp(color, Palette::Steel, 0.55f), 0.2f);
    cDice dice(pixel.m_Seed + static_cast<uint32_t>(FloatToInt(cell.x) + 97 * FloatToInt(cell.y)));
    return WithAlpha(Lerp(color, Palette::Navy, dice.Between(0.1f, 0.6f)), 0.3f);
}

frgba Glass(const frgba& color, const cFacePixel& pixel)
{
    if (pixel.m_EdgeDistance < 0.9f)
        return Unlit(Palette::Gunmetal);
    return WithAlpha(color * Lerp(1.15f, 0.55f, Saturate(pixel.m_Spot.y / pixel.m_Size.y)), 0.65f);
}

frgba Garden(const frgba& color, const cFacePixel& pixel)
{
    if (pixel.m_EdgeDistance < 0.7f)
        return Unlit(Palette::Steel);

    const float land = cNoiseField{.m_Seed = 5, .m_Gain = 0.7f}.Fractal(pixel.m_Place / 50);
    const float lamps = SmoothStep(0.45f, 0.7f, cNoiseField{6}.Smooth(pixel.m_Place / 2.5f)) * Bell(land, 0.12f);
    const frgba ground = Lerp(Palette::Ocean, color * (0.7f + land), SmoothStep(-0.16f, -0.1f, land));
    return Lerp(WithAlpha(Lerp(ground, Palette::Teal, 0.2f), 0.5f), Palette::Sunlight, lamps);
}

frgba Glow(const frgba& color, const cFacePixel& pixel)
{
    const float heat = SmoothStep(0, std::min(pixel.m_Size.x, pixel.m_Size.y) * 0.4f + 1, pixel.m_EdgeDistance);
    return Lerp(Brightened(color, 0.85f), Lerp(color, FrgbaWhite, 0.8f), heat * heat);
}
} // namespace

frgba PaintFinish(const cFinish& finish, const cFacePixel& pixel)
{
    // In the order of ePattern.
    constexpr std::array PAINTERS = {Plates, Plates, Windows, Vents, Ribs, Hazard, Cells, Glass, Garden, Glow};
    return PAINTERS[static_cast<size_t>(finish.m_Pattern)](finish.m_Color, pixel);
}
