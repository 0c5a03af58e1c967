#include "content/Generator/Layout/Look.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Scalar.h"
#include "content/Generator/Interface/Typeface.h"
#include "content/Generator/Palette.h"

#include <algorithm>
#include <array>
#include <cctype>

using namespace Palette;

namespace
{
constexpr std::array<std::pair<std::string_view, eLook>, 12> LOOK_NAMES = {{
    {"Button", eLook::Button},
    {"Panel", eLook::Panel},
    {"Field", eLook::Field},
    {"Label", eLook::Label},
    {"Backdrop", eLook::Backdrop},
    {"Glow", eLook::Glow},
    {"Ring", eLook::Ring},
    {"Check", eLook::Check},
    {"Bronze", eLook::Bronze},
    {"Silver", eLook::Silver},
    {"Gold", eLook::Gold},
    {"Window", eLook::Window},
}};

constexpr frgba BRONZE = Rgb(0xB87333);
constexpr frgba SILVER = Rgb(0xAEB8C4);
constexpr frgba GOLD = Rgb(0xE2B53E);

constexpr const char* STATE_NAMES[] = {"normal", "lit", "pressed", "disabled"};

constexpr float CHAMFER = 6;
constexpr float PANEL_GLASS = 0.94f;
constexpr int CAPTION_SIZE = 17;

/// A line just inside the shape's edge.
cShape Border(const cShape& shape, float width)
{
    return shape - shape.Grown(-width);
}

/// `glass` is the body's opacity: a panel lets the map glimmer through, a window over other panels hides them.
cCanvas DrawFramedPanel(int width, int height, float glass)
{
    cCanvas panel(width, height);
    const cSpot low = Vec2One;
    const cSpot high = panel.GetSize() - Vec2One;
    const cShape body = cShape::ChamferedBox(low, high, CHAMFER);
    const cShape inner = body.Grown(-3);

    panel.Fill(body, cPaint::Linear(low, {low.x, high.y},
                                    {{0, WithAlpha(Navy, glass)},
                                     {0.35f, WithAlpha(Night, glass)},
                                     {1, WithAlpha(Void, std::max(glass, 0.96f))}}));
    // Light falls from above: the bevel is bright along the top and dark along the bottom.
    constexpr float BEVEL = 6;
    panel.Fill(Border(inner, 1) & cShape::Box(low, {high.x, low.y + BEVEL}), WithAlpha(Ocean, 0.8f));
    panel.Fill(Border(inner, 1) & cShape::Box({low.x, high.y - BEVEL}, high), WithAlpha(Void, 0.8f));
    panel.Fill(Border(body, 4), WithAlpha(Teal, 0.12f)).Fill(Border(body, 1.2f), Teal);

    // Amber marks on the cut corners tell the panels of the game from any other.
    const float mark = std::min(24.0f, (high.x - low.x) / 4);
    panel.Fill(cShape::Line({low.x + CHAMFER + 2, low.y + 1.5f}, {low.x + CHAMFER + 2 + mark, low.y + 1.5f}, 2), Amber);
    panel.Fill(cShape::Line({high.x - CHAMFER - 2 - mark, high.y - 1.5f}, {high.x - CHAMFER - 2, high.y - 1.5f}, 2),
               Amber);
    return panel;
}

cCanvas DrawField(int width, int height)
{
    cCanvas field(width, height);
    const cShape body = cShape::Box(Vec2One, field.GetSize() - Vec2One, 2);
    field.Fill(body, WithAlpha(Void, 0.85f));
    field.Fill(Border(body, 3) & cShape::Box(Vec2Zero, {field.GetSize().x, 4}), frgba(0, 0, 0, 0.6f));
    return field.Fill(Border(body, 1), WithAlpha(Slate, 0.9f));
}

cCanvas DrawBackdrop(int width, int height)
{
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return cCanvas::FromFunction(width, height, [aspect](tVec2<float> uv) {
        const tVec2<float> fromMiddle = {(uv.x - 0.5f) * aspect, uv.y - 0.5f};
        const float edge = std::clamp(fromMiddle.Length() * 1.4f, 0.0f, 1.0f);
        return WithAlpha(Lerp(Night, Void, edge), 0.55f + 0.35f * edge);
    });
}

cCanvas DrawGlow(int width, int height)
{
    return cCanvas::FromFunction(width, height, [](tVec2<float> uv) {
        const float distance = std::clamp((uv - tVec2<float>{0.5f, 0.5f}).Length() * 2, 0.0f, 1.0f);
        const float light = Pow(1 - distance, 1.4f);
        return WithAlpha(Lerp(Cyan, Ice, light * light), light);
    });
}

cCanvas DrawRing(int width, int height)
{
    cCanvas ring(width, height);
    const cSpot middle = ring.GetSize() / 2;
    const float radius = std::min(middle.x, middle.y) * 0.8f;
    const cShape line = cShape::Circle(middle, radius).Outline(std::max(1.5f, radius / 16));
    return ring.Glow(line, WithAlpha(Cyan, 0.5f), radius / 5).Fill(line, Ice);
}

/// A tick from the lower left, down to the bottom and up to the upper right, in light with a halo.
cCanvas DrawCheck(int width, int height)
{
    cCanvas check(width, height);
    const cSpot size = check.GetSize();
    const float thickness = std::max(2.0f, std::min(size.x, size.y) / 7);
    const cSpot left{size.x * 0.18f, size.y * 0.52f};
    const cSpot bottom{size.x * 0.42f, size.y * 0.78f};
    const cSpot right{size.x * 0.84f, size.y * 0.2f};
    const cShape tick = cShape::Line(left, bottom, thickness) | cShape::Line(bottom, right, thickness);
    return check.Glow(tick, WithAlpha(Cyan, 0.6f), thickness).Fill(tick, Ice);
}

/// A disc of the metal lit from above, with a chevron cut into it, so that a row of them reads as ranks and not as
/// empty places.
cCanvas DrawMedal(int width, int height, const frgba& metal)
{
    cCanvas medal(width, height);
    const cSpot middle = medal.GetSize() / 2;
    const float radius = std::min(middle.x, middle.y) - 1;
    const cShape disc = cShape::Circle(middle, radius);
    medal.Fill(disc, cPaint::Linear({middle.x, middle.y - radius}, {middle.x, middle.y + radius},
                                    {{0, Lerp(metal, Ivory, 0.55f)}, {0.5f, metal}, {1, Brightened(metal, 0.45f)}}));
    const float thickness = std::max(1.5f, radius / 4);
    const cSpot tip{middle.x, middle.y + radius * 0.3f};
    const cShape chevron = cShape::Line({middle.x - radius * 0.5f, middle.y - radius * 0.2f}, tip, thickness) |
                           cShape::Line(tip, {middle.x + radius * 0.5f, middle.y - radius * 0.2f}, thickness);
    medal.Fill(chevron, WithAlpha(Void, 0.75f));
    return medal.Fill(Border(disc, 1.2f), Brightened(metal, 0.4f));
}

/// A word in the game's bold face, centred, with a halo so that it reads over any background.
cCanvas DrawCaption(int width, int height, const std::string& caption)
{
    const cTypeface typeface("Play-Bold.ttf");
    std::vector<cTypeface::cLetter> letters;
    int length = 0;
    for (const char character : caption)
    {
        letters.push_back(typeface.Draw(static_cast<unsigned char>(character), CAPTION_SIZE, true));
        length += letters.back().m_Advance;
    }

    cCanvas ink(width, height);
    int pen = (width - length) / 2;
    const int baseline = (height + CAPTION_SIZE * 7 / 10) / 2;
    for (const cTypeface::cLetter& letter : letters)
    {
        ink.Draw(letter.m_Ink, pen, baseline - letter.m_Rise);
        pen += letter.m_Advance;
    }

    cCanvas label(width, height);
    label.Draw(ink.Blurred(2).Change([](const frgba& color, cSpot) { return WithAlpha(Cyan, color.a * 0.5f); }), 0, 0);
    return label.Draw(ink.Change([](const frgba& color, cSpot) { return WithAlpha(Ice, color.a); }), 0, 0);
}

std::string FileStem(std::string_view caption)
{
    std::string stem;
    for (const char character : caption)
        stem += std::isalnum(static_cast<unsigned char>(character)) ? static_cast<char>(std::tolower(character)) : '_';
    return stem;
}
} // namespace

eLook ParseLook(std::string_view name)
{
    for (const auto& [lookName, look] : LOOK_NAMES)
    {
        if (lookName == name)
            return look;
    }
    throw cException(CStringFormat("\"%s\" is no look", std::string(name)));
}

std::string StoredLookFile(const std::string& name, eLook look, int width, int height)
{
    const bool isSoft =
        look == eLook::Panel || look == eLook::Window || look == eLook::Field || look == eLook::Backdrop;
    if (!isSoft || std::min(width, height) <= SMALL_PICTURE_SIDE || !name.ends_with(".tga"))
        return name;
    return name.substr(0, name.size() - 4) + ".dds";
}

std::string NamePartFile(eLook look, int width, int height)
{
    return FileStem(LOOK_NAMES[static_cast<int>(look)].first) + "_" + std::to_string(width) + "x" +
           std::to_string(height) + ".tga";
}

std::string NameLookFile(eLook look, eButtonState state, int width, int height, std::string_view caption)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    switch (look)
    {
    case eLook::Button:
        return "gfx/interface/looks/button_" + size + "_" + STATE_NAMES[static_cast<int>(state)] + ".tga";
    case eLook::Label:
        return "gfx/interface/labels/" + FileStem(caption) + "_" + size + ".tga";
    default:
        return "gfx/interface/looks/" + FileStem(LOOK_NAMES[static_cast<int>(look)].first) + "_" + size + ".tga";
    }
}

namespace
{
/// Clears the opening and rims it, so that it reads as part of the frame.
void CutWindow(cCanvas& picture, const cWindow& window)
{
    const cSpot low{static_cast<float>(window.m_Left), static_cast<float>(window.m_Top)};
    const cSpot high = low + cSpot{static_cast<float>(window.m_Width), static_cast<float>(window.m_Height)};
    const cShape opening = cShape::Box(low, high, 2);
    picture.Fill(opening, FrgbaWhite, eBlend::Erase);
    picture.Fill(Border(opening.Grown(1.2f), 1.2f), WithAlpha(Teal, 0.7f));
}

cCanvas DrawBareLook(const cLookOrder& order)
{
    switch (order.m_Look)
    {
    case eLook::Button:
        return DrawButton(order.m_Width, order.m_Height, order.m_State);
    case eLook::Panel:
        return DrawFramedPanel(order.m_Width, order.m_Height, PANEL_GLASS);
    case eLook::Window:
        return DrawFramedPanel(order.m_Width, order.m_Height, 1);
    case eLook::Field:
        return DrawField(order.m_Width, order.m_Height);
    case eLook::Label:
        return DrawCaption(order.m_Width, order.m_Height, order.m_Caption);
    case eLook::Backdrop:
        return DrawBackdrop(order.m_Width, order.m_Height);
    case eLook::Glow:
        return DrawGlow(order.m_Width, order.m_Height);
    case eLook::Ring:
        return DrawRing(order.m_Width, order.m_Height);
    case eLook::Check:
        return DrawCheck(order.m_Width, order.m_Height);
    case eLook::Bronze:
        return DrawMedal(order.m_Width, order.m_Height, BRONZE);
    case eLook::Silver:
        return DrawMedal(order.m_Width, order.m_Height, SILVER);
    case eLook::Gold:
        return DrawMedal(order.m_Width, order.m_Height, GOLD);
    }
    throw cException("Unknown look");
}
} // namespace

cCanvas DrawLook(const cLookOrder& order)
{
    cCanvas picture = DrawBareLook(order);
    for (const cWindow& window : order.m_Windows)
        CutWindow(picture, window);
    return picture;
}
