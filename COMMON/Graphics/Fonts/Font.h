#pragma once

#include "COMMON/Graphics/Fonts/BaseFont.h"

/// A character that the text printer has given its place.
struct cLaidOutCharacter
{
    uint16_t m_Character = 0;
    argb m_Color;
    int m_FontIndex = 0;
    float m_X = 0; ///< Of the glyph's top left corner.
    float m_Y = 0;
};

/// Draws text in a bitmap font. Positions are virtual, or pixels while scaling is off.
class cFont : public cRoot
{
    DECLARE_KIND(cFont, cRoot);

    /// Takes the name of a description file below the graphics directory. Throws as cBaseFont does.
    explicit cFont(const CString& name);

    /// One line, a byte to a character, from its top left corner.
    void DrawText(std::string_view text, float x, float y, argb color);

    /// Draws those characters that carry the font index and have a glyph.
    void DrawGlyphList(std::span<const cLaidOutCharacter> characters, int fontIndex);

    /// These reach every cFont of the same name.
    void DisableScaling() { SetScaling(false); }
    void EnableScaling() { SetScaling(true); }

    const cBaseFont& GetBaseFont() const { return *m_BaseFont; }

    /// How far a character without a glyph moves the pen, in font units.
    float GetMissingGlyphAdvance() const { return static_cast<float>(m_BaseFont->GetNominalSize() / 2); }

private:
    void SetScaling(bool scaled);
    tVec2<float> ToPen(float x, float y) const;

    tRef<cBaseFont> m_BaseFont;
    bool m_IsScaled = true;
};
