#include "content/Generator/Interface/Fonts.h"

#include "COMMON/Datatypes/ByteWriter.h"
#include "content/Generator/Interface/Typeface.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
struct cFontStyle
{
    std::string m_Name;
    const char* m_Typeface;
    int m_Size;
    int m_Baseline;
    int m_LineHeight;
    int m_Tracking = 0; ///< Extra room beside every letter.
    char32_t m_LastCharacter = 0xFF;
};

/// Where a glyph lies on the plain page.
struct cCell
{
    char32_t m_Character;
    int m_Left;
    int m_Top;
    int m_Width;
};

constexpr char32_t FIRST_CHARACTER = ' ';
constexpr int PAGE_WIDTH = 256;
constexpr int CELL_MARGIN = 2;
constexpr int FINE_SCALE = 2;

/// The printer puts this between any two glyphs by itself.
constexpr int PRINTER_GAP = 1;

char32_t Printable(char32_t character)
{
    const bool isControl = character >= 0x7F && character < 0xA0;
    return isControl ? ' ' : character;
}

/// The codes whose glyphs are rank badges of one, two and three stripes, which the squad picker prints in the colour
/// of the rank's metal.
constexpr char32_t FIRST_BADGE = 188;
constexpr char32_t LAST_BADGE = 190;

bool IsBadge(char32_t character)
{
    return character >= FIRST_BADGE && character <= LAST_BADGE;
}

/// Upright stripes side by side, from the baseline to about the height of a capital, in white for the text's colour.
/// They stay apart at the smallest size of text.
cTypeface::cLetter DrawBadge(char32_t character, int size)
{
    const int stripes = static_cast<int>(character - FIRST_BADGE) + 1;
    const float em = static_cast<float>(size);
    const float stroke = std::max(std::round(em / 6), 2.0f);
    const float gap = stroke;
    const float height = std::round(em * 0.75f);
    const float width = static_cast<float>(stripes) * stroke + static_cast<float>(stripes - 1) * gap;

    cCanvas ink(static_cast<int>(width) + 2, static_cast<int>(height) + 2);
    for (int i = 0; i < stripes; ++i)
    {
        const float left = 1 + static_cast<float>(i) * (stroke + gap);
        ink.Fill(cShape::Box({left, 1}, {left + stroke, 1 + height}), FrgbaWhite);
    }
    return {std::move(ink), static_cast<int>(height) + 1, static_cast<int>(width) + 2 + PRINTER_GAP};
}

cTypeface::cLetter DrawLetter(const cTypeface& typeface, char32_t character, int size, bool crisp,
                              float widthFactor = 1)
{
    if (IsBadge(character))
        return DrawBadge(character, size);
    return typeface.Draw(Printable(character), size, crisp, widthFactor);
}

std::vector<cCell> LayOut(const cTypeface& typeface, const cFontStyle& style)
{
    std::vector<cCell> cells;
    int left = CELL_MARGIN;
    int top = CELL_MARGIN;
    for (char32_t character = FIRST_CHARACTER; character <= style.m_LastCharacter; ++character)
    {
        const cTypeface::cLetter letter = DrawLetter(typeface, character, style.m_Size, true);
        const int width = std::max(letter.m_Ink.GetWidth(), letter.m_Advance - PRINTER_GAP) + style.m_Tracking;
        if (left + width + CELL_MARGIN > PAGE_WIDTH)
        {
            left = CELL_MARGIN;
            top += style.m_LineHeight + CELL_MARGIN;
        }
        cells.push_back({Printable(character), left, top, width});
        left += width + CELL_MARGIN;
    }
    return cells;
}

/// A letter that comes out wider than its cell at this scale is narrowed to fit.
cCanvas DrawCell(const cTypeface& typeface, const cFontStyle& style, const cCell& cell, int scale)
{
    constexpr float NARROWING = 0.97f;
    constexpr float NARROWEST = 0.5f;

    cCanvas picture(cell.m_Width * scale, style.m_LineHeight * scale);
    const auto draw = [&](float width) {
        return DrawLetter(typeface, cell.m_Character, style.m_Size * scale, scale == 1, width);
    };
    cTypeface::cLetter letter = draw(1);
    for (float width = NARROWING; letter.m_Ink.GetWidth() > picture.GetWidth() && width > NARROWEST; width *= NARROWING)
        letter = draw(width);

    const int left = (picture.GetWidth() - letter.m_Ink.GetWidth()) / 2;
    return picture.Draw(letter.m_Ink, left, style.m_Baseline * scale - letter.m_Rise);
}

cCanvas DrawPage(const cTypeface& typeface, const cFontStyle& style, const std::vector<cCell>& cells, int scale)
{
    const auto usedHeight = static_cast<unsigned>(cells.back().m_Top + style.m_LineHeight + CELL_MARGIN);

    // White even where it is clear, or filtering would give the letters dark rims.
    cCanvas page(PAGE_WIDTH * scale, static_cast<int>(std::bit_ceil(usedHeight)) * scale, WithAlpha(FrgbaWhite, 0));
    for (const cCell& cell : cells)
        page.Draw(DrawCell(typeface, style, cell, scale), cell.m_Left * scale, cell.m_Top * scale);
    return page;
}

/// All glyphs lie on the first page.
std::vector<std::byte> MakeGlyphFile(const cFontStyle& style, const std::vector<cCell>& cells,
                                     const std::vector<std::string>& pages)
{
    cByteWriter file;
    file.WriteBytes("INFO");
    file.Write<uint32_t>(0);
    file.Write(static_cast<uint32_t>(pages.size()));
    for (const std::string& page : pages)
    {
        file.Write(static_cast<uint32_t>(page.size()));
        file.WriteBytes(page);
    }

    file.Write<int32_t>(style.m_Size);
    file.Write<int32_t>(style.m_LineHeight);
    file.Write<int32_t>(FIRST_CHARACTER);
    file.Write(static_cast<uint32_t>(cells.size()));
    for (const cCell& cell : cells)
    {
        for (int value : {0, cell.m_Left, cell.m_Top, cell.m_Left + cell.m_Width, cell.m_Top + style.m_LineHeight})
            file.Write(static_cast<uint16_t>(value));
    }
    return file.TakeBytes();
}

void MakeFont(const cOutput& output, const cFontStyle& style)
{
    const std::string folder = "gfx/font/";
    const std::string plain = style.m_Name;
    const std::string fine = style.m_Name + "_fine";
    const cTypeface typeface(style.m_Typeface);
    const std::vector<cCell> cells = LayOut(typeface, style);

    output.Write(folder + plain + ".tga", DrawPage(typeface, style, cells, 1));
    output.Write(folder + plain + ".fnt", MakeGlyphFile(style, cells, {plain + ".tga"}));

    // Glyphs are measured by the last page. With the plain one there, they keep their size and gain the detail.
    output.Write(folder + fine + ".tga", DrawPage(typeface, style, cells, FINE_SCALE));
    output.Write(folder + fine + ".fnt", MakeGlyphFile(style, cells, {fine + ".tga", plain + ".tga"}));
}
} // namespace

void MakeFonts(const cOutput& output)
{
    const cFontStyle styles[] = {
        {"sima", "Play-Regular.ttf", 13, 13, 17},       {"job", "Play-Bold.ttf", 15, 15, 19},
        {"credits", "Play-Regular.ttf", 18, 17, 22},    {"serpentine", "Play-Bold.ttf", 24, 23, 29},
        {"title", "Play-Bold.ttf", 46, 42, 52, 6, 'Z'}, {"small", "Play-Regular.ttf", 9, 8, 10},
        {"compact", "Play-Regular.ttf", 11, 11, 13},
    };
    for (const cFontStyle& style : styles)
        MakeFont(output, style);
}
