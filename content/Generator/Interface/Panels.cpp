#include "content/Generator/Interface/Panels.h"

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"

#include <algorithm>
#include <cmath>

using namespace Palette;

namespace
{
struct cButtonLook
{
    const char* m_Name;
    frgba m_Top;
    frgba m_Bottom;
    frgba m_Edge;
    frgba m_Marks;
    float m_Glow;
};

/// By eButtonState.
constexpr cButtonLook BUTTON_LOOKS[] = {
    {"normal", Navy, Night, Teal, Teal, 0},
    {"lit", Lerp(Ocean, Teal, 0.5f), Navy, Cyan, Amber, 0.6f},
    {"pressed", Night, Ocean, Amber, Amber, 0.4f},
    {"disabled", Gunmetal, Night, Slate, Slate, 0},
};

constexpr float BUTTON_MARGIN = 7;
constexpr float CHAMFER = 6;
/// How high a body must be to hold a caption of the plain font, its capitals and its descenders.
constexpr float CAPTION_BODY = 16;

void WriteImage(const cOutput& output, const std::string& name, const cCanvas& picture)
{
    output.Write("gfx/velloc/" + name + ".tga", picture.Premultiplied());
}

/// A line just inside the shape's edge.
cShape Border(const cShape& shape, float width)
{
    return shape - shape.Grown(-width);
}

cCanvas Cut(const cCanvas& picture, int left, int top, int width, int height)
{
    return cCanvas(width, height).Draw(picture, -left, -top);
}

/// The frame of a tool tip. Its size is rounded to whole side pictures, so those are short. Its inside is left to a
/// plain colour. A tip stands over texts: within its line the frame is as opaque as the tip's fill, so that no trace
/// of a text shows through its rim.
void MakeFrameTiles(const cOutput& output)
{
    constexpr const char* NAMES[3][3] = {
        {"top_left", "top", "top_right"}, {"left", nullptr, "right"}, {"bottom_left", "bottom", "bottom_right"}};
    constexpr int STARTS[] = {0, 16, 32};
    constexpr int LENGTHS[] = {8, 4, 8};

    const cCanvas panel = DrawPanel(STARTS[2] + LENGTHS[2], STARTS[2] + LENGTHS[2], 1);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            if (const char* name = NAMES[row][column])
                WriteImage(output, std::string("panel/") + name,
                           Cut(panel, STARTS[column], STARTS[row], LENGTHS[column], LENGTHS[row]));
        }
    }
}

/// A pop-up menu places its corners so that pictures of this size overhang its panel evenly.
void MakePopupCorners(const cOutput& output)
{
    constexpr int WIDTH = 39;
    constexpr int HEIGHT = 24;
    constexpr cSpot OVERHANG = {4, 4};

    cCanvas frame(2 * WIDTH, 2 * HEIGHT);
    const cSpot middle = frame.GetSize() / 2;
    const cShape brackets = Border(cShape::Box(OVERHANG, frame.GetSize() - OVERHANG, 2), 2);
    const auto fading = [&](cSpot spot) {
        const float nearness = std::min(std::abs(spot.x / middle.x - 1), std::abs(spot.y / middle.y - 1));
        return WithAlpha(Cyan, std::min(nearness * 1.5f, 1.0f));
    };
    frame
        .Glow(
            brackets, [&](cSpot spot) { return fading(spot) * frgba(1, 1, 1, 0.4f); }, 4)
        .Fill(brackets, fading);

    WriteImage(output, "popup/szelbal", Cut(frame, 0, 0, WIDTH, HEIGHT));
    WriteImage(output, "popup/szeljobb", Cut(frame, WIDTH, 0, WIDTH, HEIGHT));
    WriteImage(output, "popup/szelalsobal", Cut(frame, 0, HEIGHT, WIDTH, HEIGHT));
    WriteImage(output, "popup/szelalsojobb", Cut(frame, WIDTH, HEIGHT, WIDTH, HEIGHT));
}

cCanvas DrawRule()
{
    cCanvas rule(420, 10);
    const cShape line = cShape::Box({46, 4}, {416, 5});
    const auto fading = [](float alpha) {
        return cPaint::Linear({46, 0}, {416, 0}, {{0, WithAlpha(Cyan, alpha)}, {1, WithAlpha(Cyan, 0)}});
    };
    rule.Glow(line, fading(0.3f), 4).Fill(line, fading(1));
    return rule.Fill(cShape::Polygon({{4, 3}, {42, 3}, {39, 6}, {4, 6}}), Amber);
}
} // namespace

cCanvas DrawButton(int width, int height, eButtonState state)
{
    const cButtonLook& look = BUTTON_LOOKS[static_cast<int>(state)];
    cCanvas button(width, height);
    // A small button, such as a scroll bar's arrow, keeps its margin and its corners in proportion, or nothing of its
    // body would be left.
    const auto shortest = static_cast<float>(std::min(width, height));
    const bool small = shortest < 2 * (BUTTON_MARGIN + CHAMFER);
    // A button too low for a caption inside the usual margin gives up some of its glow instead.
    const float margin = small ? std::max(1.0f, std::round(shortest / 7))
                               : std::min(BUTTON_MARGIN, std::floor((shortest - CAPTION_BODY) / 2));
    const float chamfer = small ? (shortest - 2 * margin) / 4 : CHAMFER;
    const cSpot low = Vec2One * margin;
    const cSpot high = button.GetSize() - low;
    const cShape body = cShape::ChamferedBox(low, high, chamfer);

    button.Glow(body, WithAlpha(look.m_Edge, look.m_Glow), margin);
    button.Fill(body, cPaint::Linear(low, {low.x, high.y}, {{0, look.m_Top}, {1, WithAlpha(look.m_Bottom, 0.9f)}}));
    button.Fill(Border(body, small ? 2 : 3), WithAlpha(look.m_Edge, 0.15f)).Fill(Border(body, 1), look.m_Edge);
    if (small && std::abs(width - height) <= 2 && width <= 20)
    {
        // A square the size of a scroll bar's arrow has no caption: a light in the middle marks it.
        const cSpot middle = button.GetSize() / 2;
        const float dot = std::max(1.0f, shortest / 7);
        return button.Fill(cShape::Circle(middle, dot), look.m_Marks);
    }
    if (small)
        return button;
    for (const float x : {low.x + CHAMFER + 1, high.x - CHAMFER - 1})
        button.Fill(cShape::Box({x - 1, low.y + 10}, {x + 1, high.y - 10}), look.m_Marks);
    return button;
}

cCanvas DrawPanel(int width, int height, float glassAlpha)
{
    cCanvas panel(width, height);
    const cShape body = cShape::ChamferedBox(Vec2One, panel.GetSize() - Vec2One, CHAMFER - 1);
    panel.Fill(body, WithAlpha(Night, glassAlpha));
    return panel.Fill(Border(body, 3), WithAlpha(Teal, 0.2f)).Fill(Border(body, 1), Teal);
}

void MakePanels(const cOutput& output)
{
    for (int state = 0; state < std::ssize(BUTTON_LOOKS); ++state)
        WriteImage(output, std::string("button/") + BUTTON_LOOKS[state].m_Name,
                   DrawButton(160, 44, eButtonState{state}));
    MakeFrameTiles(output);
    MakePopupCorners(output);
    WriteImage(output, "rule", DrawRule());
}
