#include "content/Generator/Interface/Cursors.h"

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/Canvas.h"

namespace
{
constexpr int CURSOR_SIDE = 32;
constexpr cSpot EMBLEM_CENTER = {21, 21};
constexpr float STROKE = 2;

// Emblems are drawn around the origin and reach 8 pixels from it.

cShape Stroke(cSpot from, cSpot to)
{
    return cShape::Line(from, to, STROKE);
}

cShape Disc(float radius)
{
    return cShape::Circle(Vec2Zero, radius);
}

cShape Ring(float radius)
{
    return Disc(radius).Outline(STROKE);
}

/// That many copies, evenly around the origin.
cShape Around(const cShape& spoke, int count)
{
    cShape all = spoke;
    for (int i = 1; i < count; ++i)
        all = all | spoke.Turned(Vec2Zero, TwoPi * static_cast<float>(i) / static_cast<float>(count));
    return all;
}

cShape Chevron(float tipX)
{
    return Stroke({tipX - 5, -5}, {tipX, 0}) | Stroke({tipX - 5, 5}, {tipX, 0});
}

cShape ArrowHead()
{
    return cShape::Polygon({{0, -8.5f}, {3.5f, -4}, {-3.5f, -4}});
}

cShape Arrow()
{
    return Stroke({-7, 0}, {0, 0}) | cShape::Polygon({{-1, -4.5f}, {5, 0}, {-1, 4.5f}});
}

cShape Person()
{
    return cShape::Circle({0, -4}, 3.2f) | (cShape::Circle({0, 7}, 6.5f) & cShape::Box({-7, 0}, {7, 7}));
}

cShape Planet()
{
    return (Disc(5.5f) - cShape::Line({-8, 1.5f}, {8, -4.5f}, 1.5f)) | Stroke({-7.5f, 3}, {7.5f, -3});
}

cShape Eye()
{
    return ((cShape::Circle({0, 5}, 10) & cShape::Circle({0, -5}, 10)) - Disc(3.8f)) | Disc(2);
}

cShape Gem()
{
    return cShape::Polygon({{-4, -6}, {4, -6}, {7.5f, -1.5f}, {0, 7.5f}, {-7.5f, -1.5f}}) -
           cShape::Box({-8, -2}, {8, -1});
}

cShape Gear()
{
    return (Disc(5.5f) | Around(cShape::Box({-1.5f, -8}, {1.5f, 0}), 8)) - Disc(2.5f);
}

cShape Mine(float radius)
{
    return Disc(radius * 0.6f) | Around(cShape::Line(Vec2Zero, {0, radius}, 1.5f), 8);
}

cShape Satellite(float reach)
{
    const cShape wing = cShape::Box({3, -reach / 2}, {reach, reach / 2});
    return Disc(2) | Around(wing, 2) | Stroke({0, 0}, {0, -reach * 0.7f});
}

/// Marks an order that is carried out at the place pointed to.
cShape There(const cShape& emblem)
{
    return emblem.Moved({0, -2}) | cShape::Box({-7, 6}, {7, 8});
}

void DrawWithRim(cCanvas& canvas, const cShape& shape, const cPaint& paint)
{
    canvas.Fill(shape.Grown(1.2f), WithAlpha(Palette::Void, 0.9f)).Fill(shape, paint);
}

cCanvas DrawPointer(int width, int height)
{
    cCanvas canvas(width, height);
    const cShape dart = cShape::Polygon({{2, 2}, {14.5f, 13}, {7.5f, 13.5f}, {2, 18.5f}});
    DrawWithRim(canvas, dart, cPaint::Linear({2, 2}, {8, 17}, {{0.2f, FrgbaWhite}, {1, Palette::Cyan}}));
    return canvas;
}
} // namespace

void MakeCursors(const cOutput& output)
{
    using namespace Palette;

    const struct
    {
        std::string m_Name;
        frgba m_Color;
        cShape m_Emblem;
    } orders[] = {
        {"move", Mint, Around(ArrowHead(), 4) | Disc(1.8f)},
        {"force_move", Amber, Chevron(0) | Chevron(6)},
        {"up_down", Mint, Around(ArrowHead(), 2) | Stroke({0, -4}, {0, 4})},
        {"follow", Mint, Chevron(-1) | cShape::Circle({5, 0}, 3)},
        {"stop", Amber, cShape::ChamferedBox({-7, -7}, {7, 7}, 4) - cShape::Box({-4, -1}, {4, 1})},
        {"attack", Crimson, Ring(5.5f) | Around(Stroke({0, 3.5f}, {0, 8}), 4)},
        {"no_attack", Steel, Ring(6.5f) | Stroke({-4, 4}, {4, -4})},
        {"repair", Mint, Around(cShape::Box({-7, -2}, {7, 2}), 4)},
        {"jump", Cyan, Ring(7) | Disc(3.5f)},
        {"jump_to_signaller", Cyan, ((Ring(7.5f) | Ring(4)) - cShape::Box({-2.5f, -9}, {2.5f, 9})) | Disc(1.8f)},
        {"jump_redirection", Cyan, (Ring(7) - cShape::Box({-9, -3.5f}, {0, 3.5f})) | Arrow()},
        {"colonise", Mint, Planet()},
        {"transport", Mint, Person()},
        {"collect", Amber, Gem()},
        {"deploy", Cyan, Satellite(8)},
        {"deploy_there", Cyan, There(Satellite(7))},
        {"mines", Ember, Mine(7.5f)},
        {"mines_there", Ember, There(Mine(5.5f))},
        {"spy", Rose, Eye()},
        {"production_redirection", Amber, Gear()},
    };

    output.Write("gfx/cursors/pointer.tga", DrawPointer(18, 22).Premultiplied());
    for (const auto& order : orders)
    {
        cCanvas canvas = DrawPointer(CURSOR_SIDE, CURSOR_SIDE);
        const cGradient sheen = {{0, Lerp(order.m_Color, FrgbaWhite, 0.45f)}, {0.7f, order.m_Color}};
        DrawWithRim(canvas, order.m_Emblem.Moved(EMBLEM_CENTER), cPaint::Linear({0, 13}, {0, 29}, sheen));
        output.Write("gfx/cursors/" + order.m_Name + ".tga", canvas.Premultiplied());
    }
}
