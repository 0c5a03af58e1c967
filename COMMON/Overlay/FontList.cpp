#include "COMMON/Overlay/FontList.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Graphics/Fonts/Font.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

namespace
{
constexpr float BLANK_ADVANCE = 8;
constexpr float GLYPH_GAP = 1;
} // namespace

cFontList::cFontList() = default;
cFontList::~cFontList() = default;

void cFontList::Load(const CString& fileName)
{
    const cInfAnalyzer file(fileName);
    std::vector<cNamedFont> fonts;
    for (const cIASection& section : file.GetRootSection().GetSections())
        fonts.push_back({section.GetName(), std::make_unique<cFont>(section.RequireItem("File").GetString())});
    m_Fonts = std::move(fonts);
}

std::optional<int> cFontList::Find(std::string_view name) const
{
    for (int index = 0; index < GetCount(); ++index)
    {
        if (m_Fonts[index].m_Name == name)
            return index;
    }
    return std::nullopt;
}

float cFontList::GetLineHeight(int index) const
{
    return HasFont(index) ? static_cast<float>(GetFont(index).GetBaseFont().GetLineHeight()) : 0;
}

bool cFontList::HasGlyph(int index, int character) const
{
    return character == ' ' || (HasFont(index) && GetFont(index).GetBaseFont().FindGlyph(character));
}

int cFontList::ShownCharacter(int index, int character) const
{
    constexpr int FIRST_BEYOND_PLAIN = 0x80;
    if (character >= FIRST_BEYOND_PLAIN && HasFont(index) && !HasGlyph(index, character))
        return UNKNOWN_CHARACTER_MARK;
    return character;
}

float cFontList::GetAdvance(int index, int character) const
{
    if (!HasFont(index))
        return 0;
    if (character == ' ')
        return BLANK_ADVANCE;

    const cFont& font = GetFont(index);
    const cGlyph* glyph = font.GetBaseFont().FindGlyph(character);
    return glyph ? font.GetBaseFont().GetGlyphWidth(*glyph) + GLYPH_GAP : font.GetMissingGlyphAdvance();
}
