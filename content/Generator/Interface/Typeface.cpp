#include "content/Generator/Interface/Typeface.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Scalar.h"
#include "content/Generator/Palette.h"

#include <algorithm>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
constexpr int UNITS_PER_PIXEL = 64;
constexpr int MATRIX_ONE = 0x10000;

/// Thin light strokes on a dark ground look fainter than their coverage says.
constexpr float COVERAGE_GAMMA = 0.8f;

cCanvas ToCanvas(const FT_Bitmap& bitmap)
{
    cCanvas ink(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < ink.GetHeight(); ++y)
        for (int x = 0; x < ink.GetWidth(); ++x)
            ink.At(x, y) = WithAlpha(FrgbaWhite, Pow(bitmap.buffer[y * bitmap.pitch + x] / 255.0f, COVERAGE_GAMMA));
    return ink;
}
} // namespace

cTypeface::cTypeface(const std::string& fileName)
{
    const std::string path = BRELLOMONT_TYPEFACE_DIR "/" + fileName;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw cException("Cannot start FreeType");
    m_Library.reset(library);

    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        throw cException("Cannot read " + path);
    m_Face.reset(face);
}

cTypeface::cLetter cTypeface::Draw(char32_t character, int size, bool crisp, float widthFactor) const
{
    FT_Matrix matrix = {FloatToInt(widthFactor * MATRIX_ONE), 0, 0, MATRIX_ONE};
    FT_Set_Transform(m_Face.get(), &matrix, nullptr);

    const int flags = FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | (crisp ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_LIGHT);
    if (FT_Set_Pixel_Sizes(m_Face.get(), 0, size) != 0 || FT_Load_Char(m_Face.get(), character, flags) != 0)
        throw cException(CStringFormat("Cannot draw character %d", static_cast<int>(character)));

    const FT_GlyphSlotRec& glyph = *m_Face->glyph;
    return {ToCanvas(glyph.bitmap), glyph.bitmap_top, static_cast<int>(glyph.advance.x / UNITS_PER_PIXEL),
            glyph.bitmap_left};
}

cTypeface::cLetter cTypeface::DrawLine(std::string_view text, int size, int tracking) const
{
    std::vector<cLetter> letters;
    std::vector<int> lefts;
    int pen = 0;
    int left = std::numeric_limits<int>::max();
    int right = 0;
    int rise = 0;
    int depth = 0;
    for (const char character : text)
    {
        cLetter letter = Draw(static_cast<unsigned char>(character), size, false);
        lefts.push_back(pen + letter.m_Bearing);
        left = std::min(left, lefts.back());
        right = std::max(right, lefts.back() + letter.m_Ink.GetWidth());
        rise = std::max(rise, letter.m_Rise);
        depth = std::max(depth, letter.m_Ink.GetHeight() - letter.m_Rise);
        pen += letter.m_Advance + tracking;
        letters.push_back(std::move(letter));
    }
    if (letters.empty())
        return {cCanvas(1, 1), 0, 0};

    // The ink begins where the leftmost letter's does, so that a line is centred by what shows of it.
    cCanvas ink(right - left, std::max(rise + depth, 1), WithAlpha(FrgbaWhite, 0));
    for (size_t i = 0; i < letters.size(); ++i)
        ink.Draw(letters[i].m_Ink, lefts[i] - left, rise - letters[i].m_Rise);
    return {std::move(ink), rise, pen - tracking, left};
}

void cTypeface::cCloser::operator()(FT_LibraryRec_* library) const
{
    FT_Done_FreeType(library);
}

void cTypeface::cCloser::operator()(FT_FaceRec_* face) const
{
    FT_Done_Face(face);
}
