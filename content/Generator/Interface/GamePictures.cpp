#include "content/Generator/Interface/GamePictures.h"

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Dice.h"
#include "content/Generator/Layout/Look.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Ramps.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Palette;

namespace
{
constexpr int ICON_SIDE = 24;
constexpr float STROKE = 2;

// Icons are drawn around the middle of their square, and reach 9 pixels from it.
constexpr cSpot MIDDLE = {ICON_SIDE / 2.0f, ICON_SIDE / 2.0f};

void WriteInterface(const cOutput& output, const std::string& name, const cCanvas& picture)
{
    output.Write("gfx/interface/" + name + ".tga", picture.Premultiplied());
}

cShape Stroke(cSpot from, cSpot to)
{
    return cShape::Line(MIDDLE + from, MIDDLE + to, STROKE);
}

cShape Ring(float radius)
{
    return cShape::Circle(MIDDLE, radius).Outline(STROKE);
}

/// A glowing emblem on a dark disc, so that it reads over the map and over the panels alike.
cCanvas DrawIcon(const cShape& emblem, const frgba& color, int side = ICON_SIDE)
{
    cCanvas icon(side, side);
    const cSpot middle = icon.GetSize() / 2;
    icon.Fill(cShape::Circle(middle, side / 2.0f - 1), WithAlpha(Void, 0.55f));
    return icon.Glow(emblem, WithAlpha(color, 0.45f), 3).Fill(emblem, color);
}

cShape Chevron(float y)
{
    return Stroke({-7, y + 3}, {0, y - 3}) | Stroke({0, y - 3}, {7, y + 3});
}

cShape Star(cSpot centre, float radius)
{
    std::vector<cSpot> corners;
    for (int i = 0; i < 10; ++i)
    {
        const float angle = Pi * static_cast<float>(i) / 5 - Pi / 2;
        const float reach = i % 2 == 0 ? radius : radius * 0.45f;
        corners.push_back(MIDDLE + centre + cSpot{Cos(angle), Sin(angle)} * reach);
    }
    return cShape::Polygon(corners);
}

/// Rank 0 is an empty socket; 1 to 3 are chevrons, 4 to 6 chevrons under a bar, 7 to 9 gold stars.
cCanvas DrawRank(int rank)
{
    if (rank == 0)
        return DrawIcon(Ring(7), Slate);
    if (rank >= 7)
    {
        cShape stars = Star({0, 0}, 0);
        const int count = rank - 6;
        for (int i = 0; i < count; ++i)
            stars = stars | Star({(static_cast<float>(i) - (count - 1) / 2.0f) * 7, 0}, 4.5f);
        return DrawIcon(stars, Amber);
    }
    const int chevrons = (rank - 1) % 3 + 1;
    cShape shape = Chevron(4);
    for (int i = 1; i < chevrons; ++i)
        shape = shape | Chevron(4 - 4.0f * static_cast<float>(i));
    if (rank >= 4)
        shape = shape | Stroke({-7, -8}, {7, -8});
    return DrawIcon(shape, rank >= 4 ? Ice : Cyan);
}

/// A face in a helmet's visor, in the colours of one of the four kinds of hero.
cCanvas DrawHero(const frgba& color)
{
    constexpr int WIDTH = 36;
    constexpr int HEIGHT = 44;
    cCanvas portrait(WIDTH, HEIGHT);
    const cShape frame = cShape::ChamferedBox({1, 1}, {WIDTH - 1.0f, HEIGHT - 1.0f}, 5);
    portrait.Fill(frame, cPaint::Linear({0, 0}, {0, HEIGHT}, {{0, Navy}, {1, Void}}));
    const cShape shoulders = cShape::Box({5, 31}, {31, 48}, 9);
    const cShape head = cShape::Circle({18, 19}, 8);
    const cShape visor = cShape::Box({12, 16}, {24, 21}, 2);
    portrait.Fill(shoulders, Brightened(color, 0.55f)).Fill(head, Brightened(color, 0.8f));
    portrait.Glow(visor, WithAlpha(Ice, 0.5f), 2).Fill(visor, Ice);
    return portrait.Fill(frame - frame.Grown(-1.2f), color);
}

void MakeIcons(const cOutput& output)
{
    const auto icon = [&](const std::string& name, const cCanvas& picture) {
        WriteInterface(output, "starmap/" + name, picture);
    };
    // The overview's marks of ships and gates, pale so that the owner's colour tints them.
    const auto mark = [](std::vector<cSpot> corners) {
        for (cSpot& corner : corners)
            corner = MIDDLE + corner;
        return cShape::Polygon(corners).Outline(STROKE);
    };
    icon("entityicons/warship", DrawIcon(mark({{0, -8}, {7, 6}, {-7, 6}}), Ice));
    icon("entityicons/capital", DrawIcon(mark({{0, -9}, {8, 0}, {0, 9}, {-8, 0}}) | Ring(2.5f), Ice));
    icon("entityicons/civil", DrawIcon(Ring(7) | cShape::Circle(MIDDLE, 2.5f), Ice));
    icon("entityicons/jumpnode", DrawIcon(Ring(8) | Ring(3.5f), Ice));
    icon("entityicons/jumpnode2", DrawIcon(Ring(8) | Ring(3.5f), Amber));
    icon("entityicons/jumpnode3", DrawIcon(Ring(8) | Stroke({-5, -5}, {5, 5}) | Stroke({-5, 5}, {5, -5}), Slate));

    cShape gear = cShape::Circle(MIDDLE, 5).Outline(STROKE);
    for (int i = 0; i < 6; ++i)
    {
        const float angle = Pi * static_cast<float>(i) / 3;
        const cSpot to{Cos(angle), Sin(angle)};
        gear = gear | Stroke(to * 6, to * 9);
    }
    icon("Gyartas_Icon", DrawIcon(gear, Mint));

    cShape atom = cShape::Circle(MIDDLE, 2.5f);
    for (int i = 0; i < 3; ++i)
    {
        const cShape ellipse = cShape::Box(MIDDLE - cSpot{9, 3.5f}, MIDDLE + cSpot{9, 3.5f}, 3.5f).Outline(1.5f);
        atom = atom | ellipse.Turned(MIDDLE, Pi * static_cast<float>(i) / 3);
    }
    icon("Research_Icon", DrawIcon(atom, Cyan));

    const cShape eye =
        (cShape::Circle(MIDDLE + cSpot{0, 6}, 10) & cShape::Circle(MIDDLE - cSpot{0, 6}, 10)).Outline(STROKE) |
        cShape::Circle(MIDDLE, 2.5f);
    icon("Spy_Icon", DrawIcon(eye, Lerp(Violet, Ice, 0.35f)));

    const cShape warning =
        cShape::Polygon({MIDDLE + cSpot{0, -9}, MIDDLE + cSpot{9, 7}, MIDDLE + cSpot{-9, 7}}).Outline(STROKE) |
        Stroke({0, -3}, {0, 1}) | cShape::Circle(MIDDLE + cSpot{0, 4.5f}, 1.2f);
    icon("Under_Attack_Icon", DrawIcon(warning, Crimson));

    cCanvas fromHq(12, 12);
    const cShape arrow = cShape::Polygon({{2, 6}, {7, 2}, {7, 4.5f}, {11, 4.5f}, {11, 7.5f}, {7, 7.5f}, {7, 10}});
    icon("FromHQ", fromHq.Glow(arrow, WithAlpha(Amber, 0.5f), 1.5f).Fill(arrow, Amber));

    for (int rank = 0; rank <= 9; ++rank)
        icon(rank == 0 ? "kanna" : "rang" + std::to_string(rank), DrawRank(rank));

    const frgba heroColours[] = {Cyan, Amber, Mint, Rose};
    for (int face = 0; face < 4; ++face)
        icon("HeroKep" + std::to_string(face), DrawHero(heroColours[face]));
}

/// The technology tree's inventions, one emblem for each kind, drawn larger than the map's icons.
void MakeTechTreeIcons(const cOutput& output)
{
    const auto icon = [&](const std::string& name, const cShape& emblem, const frgba& color) {
        WriteInterface(output, "techtree/" + name, DrawIcon(emblem, color));
    };
    const auto polygon = [](std::vector<cSpot> corners) {
        for (cSpot& corner : corners)
            corner = MIDDLE + corner;
        return cShape::Polygon(corners).Outline(STROKE);
    };
    icon("ship", polygon({{0, -9}, {7, 7}, {0, 3}, {-7, 7}}), Ice);
    cShape gear = Ring(5);
    for (int i = 0; i < 6; ++i)
    {
        const float angle = Pi * static_cast<float>(i) / 3;
        const cSpot to{Cos(angle), Sin(angle)};
        gear = gear | Stroke(to * 5, to * 9);
    }
    icon("equipment", gear, Mint);
    icon("weapon", Stroke({-8, 8}, {8, -8}) | Ring(3) | Stroke({3, -8}, {8, -8}) | Stroke({8, -8}, {8, -3}), Amber);
    icon("planet", cShape::Circle(MIDDLE, 5) | cShape::Box(MIDDLE - cSpot{10, 1}, MIDDLE + cSpot{10, 1}, 1), Cyan);
    icon("society", Star({0, 0}, 9).Outline(STROKE), Rose);
    icon("people",
         cShape::Circle(MIDDLE + cSpot{-4, -3}, 3).Outline(STROKE) |
             cShape::Circle(MIDDLE + cSpot{4, -3}, 3).Outline(STROKE) | Stroke({-8, 7}, {8, 7}),
         Sand);
}

/// The edges of the technology tree: u runs across an edge, v along it, and the pattern repeats along v.
void MakeTechTreeEdges(const cOutput& output)
{
    const auto edge = [&](const std::string& name, const frgba& color, float pulses) {
        output.Write("gfx/interface/techtree/" + name + ".tga",
                     cCanvas::FromFunction(32, 64, [&](tVec2<float> uv) {
                         const float across = Square(std::max(0.0f, 1 - std::abs(uv.x * 2 - 1)));
                         const float along = 0.55f + 0.45f * Sin(uv.y * TwoPi * pulses);
                         return WithAlpha(color, across * along);
                     }).Premultiplied());
    };
    edge("edge_default", Steel, 1);
    edge("edge_research", Ice, 2);
    edge("edge_select", Ivory, 1);
}

/// Deep space with a veil of gas, and a world whose lit rim rises from a lower corner.
cCanvas DrawSpace(uint32_t seed, int width, int height, const frgba& rim)
{
    cDice dice(seed);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const bool fromLeft = dice.Chance(0.5f);
    const float radius = h * 0.95f;
    const cSpot planet = {fromLeft ? w * 0.2f : w * 0.8f, h + radius * 0.55f};
    const float phase = dice.Between(0, TwoPi);
    cCanvas space = cCanvas::FromFunction(width, height, [&](tVec2<float> uv) {
        const float gas = 0.5f + 0.5f * Sin(uv.x * 4.2f + phase + Sin(uv.y * 3.1f + phase) * 1.7f);
        const float veil = Square(gas) * (1 - uv.y) * 0.45f;
        return Lerp(Lerp(Void, Night, 1 - uv.y), Brightened(rim, 0.35f), veil);
    });
    for (int i = 0; i < width * height / 150; ++i)
    {
        const cSpot spot{dice.Between(0, w), dice.Between(0, h)};
        const float brightness = Square(dice.Fraction());
        space.Fill(cShape::Circle(spot, 0.35f + brightness * 0.9f),
                   WithAlpha(Lerp(Steel, Ice, brightness), 0.25f + brightness * 0.75f));
    }
    const cShape world = cShape::Circle(planet, radius);
    const cSpot sun = planet + cSpot{fromLeft ? radius : -radius, -radius} * 0.6f;
    space.Glow(world, WithAlpha(rim, 0.3f), 30);
    space.Fill(world, cPaint::Radial(sun, radius * 1.5f, {{0, Brightened(rim, 0.55f)}, {0.5f, Navy}, {1, Void}}));
    return space.Fill(
        world.Outline(2),
        cPaint::Radial(sun, radius * 1.4f, {{0, Ice}, {0.6f, WithAlpha(rim, 0.6f)}, {1, WithAlpha(rim, 0)}}));
}

cCanvas Framed(cCanvas picture)
{
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const cShape edge = cShape::ChamferedBox({0.5f, 0.5f}, {width - 0.5f, height - 0.5f}, 8).Outline(1.5f);
    return picture.Fill(edge, Teal);
}
} // namespace

void MakeStarmapPictures(const cOutput& output)
{
    MakeIcons(output);
    MakeTechTreeIcons(output);
    MakeTechTreeEdges(output);
}

void MakeLoadingPictures(const cOutput& output)
{
    // Backgrounds are placed in the middle of the screen, 50 higher for a level; the overlay lies 325 below their top,
    // under the hint, the bar at 254, 447 and the icon at 252, 417.
    constexpr int WIDTH = 512;
    constexpr int HEIGHT = 400;
    const auto write = [&](const std::string& name, const cCanvas& picture) {
        WriteInterface(output, "Loading/" + name, picture);
    };
    write("Start00", Framed(DrawSpace(7, WIDTH, HEIGHT, Cyan)));
    write("Loading000", Framed(DrawSpace(11, WIDTH, HEIGHT, Teal)));
    write("Loading001", Framed(DrawSpace(23, WIDTH, HEIGHT, Amber)));
    write("LoadPlusz", DrawLook({.m_Look = eLook::Panel, .m_Width = WIDTH, .m_Height = 110}));

    cCanvas saving = DrawLook({.m_Look = eLook::Panel, .m_Width = 200, .m_Height = 44});
    write("AutoSave00",
          saving.Draw(DrawLook({.m_Look = eLook::Label, .m_Width = 200, .m_Height = 44, .m_Caption = "Saving"}), 0, 0));

    const cShape tray = Stroke({-8, 5}, {-8, 9}) | Stroke({-8, 9}, {8, 9}) | Stroke({8, 9}, {8, 5});
    write("load", DrawIcon(tray | Stroke({0, -9}, {0, 4}) | Stroke({-4, 0}, {0, 4}) | Stroke({4, 0}, {0, 4}), Cyan));
    write("save",
          DrawIcon(tray | Stroke({0, 4}, {0, -9}) | Stroke({-4, -5}, {0, -9}) | Stroke({4, -5}, {0, -9}), Mint));
    cShape spinner = Ring(7) - cShape::Box(MIDDLE, MIDDLE + cSpot{10, 10});
    write("process", DrawIcon(spinner | cShape::Circle(MIDDLE + cSpot{7, 0}, 2), Amber));
}
