#include "content/Generator/Interface/CreditsLogos.h"

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Interface/Typeface.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Ramps.h"

#include <cmath>
#include <string>

using namespace Palette;

namespace
{
constexpr const char* NAME_FACE = "Play-Bold.ttf";
constexpr const char* MOTTO_FACE = "Play-Regular.ttf";

/// A line of text to set in a logo: as large as fits its width, spaced by a share of its size.
struct cLine
{
    const char* m_Face;
    std::string_view m_Text;
    int m_LargestSize;
    float m_Tracking; ///< Of the size.
    int m_Width;
    cSpot m_Place; ///< The middle of its ink across, and its baseline.
};

/// The line's ink, white, where it stands on a clear canvas of the logo's size, and the box around that ink.
struct cSetLine
{
    cCanvas m_Ink;
    cSpot m_Low;
    cSpot m_High;
};

cSetLine SetLine(const cLine& line, int width, int height)
{
    const cTypeface face(line.m_Face);
    const auto draw = [&](int size) {
        return face.DrawLine(line.m_Text, size, FloatToInt(line.m_Tracking * static_cast<float>(size)));
    };
    int size = line.m_LargestSize;
    cTypeface::cLetter set = draw(size);
    while (set.m_Ink.GetWidth() > line.m_Width && size > 1)
        set = draw(--size);

    // Blurs of it wrap at the edges, so it lies on a canvas with room around it.
    cCanvas canvas(width, height, WithAlpha(FrgbaWhite, 0));
    const int left = FloatToInt(line.m_Place.x) - set.m_Ink.GetWidth() / 2;
    const int top = FloatToInt(line.m_Place.y) - set.m_Rise;
    canvas.Draw(set.m_Ink, left, top);
    const cSpot low{static_cast<float>(left), static_cast<float>(top)};
    return {std::move(canvas), low, low + set.m_Ink.GetSize()};
}

cCanvas Tinted(const cCanvas& ink, const frgba& color, float strength)
{
    cCanvas tinted = ink;
    return tinted.Change([&](const frgba& coverage, cSpot) { return WithAlpha(color, coverage.a * strength); });
}

/// A shadow that keeps the letters apart from a bright sky, a halo, then the letters, pale at their tops and icier
/// towards the baseline.
void Letter(cCanvas& logo, const cSetLine& line, float baseline)
{
    const cGradient fill{{0, FrgbaWhite}, {0.45f, Ice}, {1, Lerp(Ice, Cyan, 0.6f)}};
    logo.Draw(Tinted(line.m_Ink.Blurred(7), Void, 0.75f), 0, 0);
    logo.Draw(Tinted(line.m_Ink.Blurred(3), Cyan, 0.5f), 0, 0);
    cCanvas letters = line.m_Ink;
    letters.Change([&](const frgba& coverage, cSpot spot) {
        return WithAlpha(fill(LinearStep(line.m_Low.y, baseline, spot.y)), coverage.a);
    });
    logo.Draw(letters, 0, 0);
}

/// A paint that fades out along the level, over `reach` to either side of `middle`.
cPaint FadingAcross(const frgba& color, float middle, float reach)
{
    return
        [=](cSpot spot) { return WithAlpha(color, color.a * Square(LinearStep(reach, 0, std::abs(spot.x - middle)))); };
}

/// A world's lit rim rising behind the name, with a star on its crown.
void DrawHorizon(cCanvas& logo, cSpot crown, float radius, float reach)
{
    const cShape rim = cShape::Circle(crown + cSpot{0, radius}, radius).Outline(2);
    logo.Glow(rim, FadingAcross(WithAlpha(Cyan, 0.45f), crown.x, reach), 9);
    logo.Fill(rim, FadingAcross(Ice, crown.x, reach));

    constexpr float SPIKE_WIDTH = 1.4f;
    const float across = reach * 0.4f;
    const float up = 15;
    const cShape level = cShape::Polygon({crown - cSpot{across, 0}, crown - cSpot{0, SPIKE_WIDTH},
                                          crown + cSpot{across, 0}, crown + cSpot{0, SPIKE_WIDTH}});
    const cShape upright = cShape::Polygon(
        {crown - cSpot{0, up}, crown + cSpot{SPIKE_WIDTH, 0}, crown + cSpot{0, up}, crown - cSpot{SPIKE_WIDTH, 0}});
    const cShape core = cShape::Circle(crown, 2.5f);
    logo.Glow(core, WithAlpha(Cyan, 0.7f), 18);
    logo.Glow(level | upright, WithAlpha(Ice, 0.6f), 3).Fill(level | upright, Ice);
    logo.Fill(core, FrgbaWhite);
}

/// Thin rules to either side of a line, from `gap` beyond its ends outwards.
void DrawRules(cCanvas& logo, const cSetLine& line, float y, float gap, float length)
{
    const cSpot leftEnd{line.m_Low.x - gap, y};
    const cSpot rightEnd{line.m_High.x + gap, y};
    const cSpot reach{length, 0};
    logo.Fill(cShape::Line(leftEnd - reach, leftEnd, 1.2f), FadingAcross(Lerp(Teal, Cyan, 0.5f), leftEnd.x, length));
    logo.Fill(cShape::Line(rightEnd, rightEnd + reach, 1.2f), FadingAcross(Lerp(Teal, Cyan, 0.5f), rightEnd.x, length));
}

cCanvas DrawGameLogo()
{
    constexpr int WIDTH = 512;
    constexpr int HEIGHT = 256;
    constexpr float MIDDLE = WIDTH / 2.0f;
    constexpr float NAME_BASELINE = 150;
    constexpr float MOTTO_BASELINE = 190;

    cCanvas logo(WIDTH, HEIGHT, WithAlpha(Void, 0));
    DrawHorizon(logo, {MIDDLE, 74}, 460, 210);
    const cSetLine name = SetLine({NAME_FACE, "BRELLOMONT", 72, 0.14f, 440, {MIDDLE, NAME_BASELINE}}, WIDTH, HEIGHT);
    Letter(logo, name, NAME_BASELINE);

    const cSetLine motto =
        SetLine({MOTTO_FACE, "EMPIRES AMONG THE STARS", 14, 0.3f, 300, {MIDDLE, MOTTO_BASELINE}}, WIDTH, HEIGHT);
    logo.Draw(Tinted(motto.m_Ink.Blurred(4), Void, 0.7f), 0, 0);
    logo.Draw(Tinted(motto.m_Ink, Lerp(Steel, Ice, 0.6f), 1), 0, 0);
    DrawRules(logo, motto, MOTTO_BASELINE - 5, 12, 70);
    return logo;
}

/// A weather vane's needle in a ring of compass marks: the north half lit in amber, the south half in steel.
void DrawVane(cCanvas& logo, cSpot centre, float radius)
{
    logo.Glow(cShape::Circle(centre, radius), WithAlpha(Void, 0.55f), 16);

    const cShape ring = cShape::Circle(centre, radius).Outline(2.5f);
    cShape marks = ring;
    for (int i = 0; i < 8; ++i)
    {
        const float angle = Pi * static_cast<float>(i) / 4;
        const cSpot direction{Sin(angle), -Cos(angle)};
        const float length = i % 2 == 0 ? 9.0f : 5.0f;
        marks = marks | cShape::Line(centre + direction * (radius + 5), centre + direction * (radius + 5 + length), 2);
    }
    logo.Glow(marks, WithAlpha(Cyan, 0.45f), 6).Fill(marks, Lerp(Ice, Cyan, 0.35f));

    const float halfWidth = radius * 0.2f;
    const cSpot east{halfWidth, 0};
    const cShape north = cShape::Polygon({centre - cSpot{0, radius * 1.3f}, centre + east, centre - east});
    const cShape south = cShape::Polygon({centre + cSpot{0, radius * 0.95f}, centre + east, centre - east});
    logo.Fill(south, Gunmetal).Fill(south.Outline(1.5f), Steel);
    logo.Glow(north, WithAlpha(Amber, 0.5f), 8);
    logo.Fill(north, cPaint::Linear(centre - cSpot{0, radius * 1.3f}, centre, {{0, Sunlight}, {1, Amber}}));
    logo.Fill(cShape::Circle(centre, 4), Ivory);
}

cCanvas DrawStudioLogo()
{
    constexpr int SIDE = 256;
    constexpr float MIDDLE = SIDE / 2.0f;
    constexpr float NAME_BASELINE = 218;

    cCanvas logo(SIDE, SIDE, WithAlpha(Void, 0));
    DrawVane(logo, {MIDDLE, 104}, 50);
    const cSetLine name = SetLine({NAME_FACE, "NORTHVANE", 34, 0.16f, 210, {MIDDLE, NAME_BASELINE}}, SIDE, SIDE);
    Letter(logo, name, NAME_BASELINE);
    return logo;
}
} // namespace

void MakeCreditsLogos(const cOutput& output)
{
    output.Write("gfx/interface/credits/Brellomont.tga", DrawGameLogo().Premultiplied());
    output.Write("gfx/interface/credits/Northvane.tga", DrawStudioLogo().Premultiplied());
}
