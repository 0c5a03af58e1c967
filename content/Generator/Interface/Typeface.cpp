#include "content/Generator/Interface/Typeface.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Scalar.h"
#include "content/Generator/Palette.h"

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
    return {ToCanvas(glyph.bitmap), glyph.bitmap_top, static_cast<int>(glyph.advance.x / UNITS_PER_PIXEL)};
}

void cTypeface::cCloser::operator()(FT_LibraryRec_* library) const
{
    FT_Done_FreeType(library);
}

void cTypeface::cCloser::operator()(FT_FaceRec_* face) const
{
    FT_Done_Face(face);
}
