#include "COMMON/Graphics/Fonts/Font.h"

namespace
{
constexpr float PEN_OFFSET = 0.5f;

/// Glyphs stand one pixel apart on a page of this width, and further on a wider one.
constexpr float PAGE_WIDTH_PER_GAP = 256;
} // namespace

cFont::cFont(const CString& name) : m_BaseFont(cFontFactory::Get().GetOrCreate(name)) {}

void cFont::DrawText(std::string_view text, float x, float y, argb color)
{
    cBaseFont& font = *m_BaseFont;
    font.UpdateScale();

    const float gap = font.GetPageSize().x / PAGE_WIDTH_PER_GAP;
    tVec2<float> pen = ToPen(x, y);
    for (const unsigned char character : text)
    {
        const cGlyph* glyph = font.FindGlyph(character);
        if (glyph)
            font.QueueGlyph(*glyph, pen.x, pen.y, color);
        pen.x += (glyph ? font.GetGlyphWidth(*glyph) + gap : GetMissingGlyphAdvance()) * font.GetScale().x;
    }
    font.DrawQueued();
}

void cFont::DrawGlyphList(std::span<const cLaidOutCharacter> characters, int fontIndex)
{
    cBaseFont& font = *m_BaseFont;
    font.UpdateScale();

    for (const cLaidOutCharacter& character : characters)
    {
        const cGlyph* glyph = character.m_FontIndex == fontIndex ? font.FindGlyph(character.m_Character) : nullptr;
        if (!glyph)
            continue;
        const tVec2<float> pen = ToPen(character.m_X, character.m_Y);
        font.QueueGlyph(*glyph, pen.x, pen.y, character.m_Color);
    }
    font.DrawQueued();
}

void cFont::SetScaling(bool scaled)
{
    if (std::exchange(m_IsScaled, scaled) != scaled)
        m_BaseFont->SetScaling(scaled);
}

tVec2<float> cFont::ToPen(float x, float y) const
{
    const tVec2<float>& scale = m_BaseFont->GetScale();
    return {x * scale.x + PEN_OFFSET, y * scale.y + PEN_OFFSET};
}
