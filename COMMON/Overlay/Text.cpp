#include "COMMON/Overlay/Text.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Overlay/TextLayout.h"
#include "COMMON/Overlay/Translator.h"

#include <algorithm>
#include <limits>

namespace
{
/// A height that has been to virtual units and back must still hold the lines that it was worked out for.
constexpr float HEIGHT_TOLERANCE = 0.01f;

tVec2<float> GetFontUnitsPerVirtualUnit(bool scaled)
{
    return scaled ? Vec2One : tVec2<float>(cGfxApi::ScaleX, cGfxApi::ScaleY);
}

void PlaceLines(const cTextLayout& layout, tVec2<float> origin, int firstLine, float maxHeight,
                std::vector<cLaidOutCharacter>& placed)
{
    const std::span lines = layout.GetLines().subspan(std::clamp(firstLine, 0, layout.GetLineCount()));
    placed.clear();
    float top = 0;
    for (const cTextLayout::cLine& line : lines)
    {
        if (&line != lines.data() && top + line.m_Height > maxHeight + HEIGHT_TOLERANCE)
            break;
        for (cLaidOutCharacter character : layout.GetCharacters(line))
        {
            character.m_X += origin.x;
            character.m_Y += origin.y + top;
            placed.push_back(character);
        }
        top += line.m_Height;
    }
}
} // namespace

void cText::LoadFonts(const CString& fileName)
{
    // The table of kept layouts is taken whole once, so that it does not grow while the game shows new texts.
    m_KeptLayouts.clear();
    m_KeptLayouts.reserve(KEPT_LAYOUTS);
    m_Fonts.Load(fileName);
    m_FontIndex = 0;
}

void cText::SelectFont(std::string_view name)
{
    m_FontIndex = m_Fonts.Find(name).value_or(m_FontIndex);
}

int cText::Print(std::string_view text, float x, float y, bool scaled, bool measureOnly, int firstLine, float maxHeight)
{
    const cTextLayout& layout = LayOut(text, GetStyle(scaled));
    const tVec2<float> factor = GetFontUnitsPerVirtualUnit(scaled);
    if (!measureOnly)
        Draw(layout, tVec2<float>(x, y) * factor, scaled, firstLine, maxHeight * factor.y);
    return layout.GetLineCount();
}

void cText::PrintLine(std::string_view text, float x, float y)
{
    cTextStyle style = GetStyle(true);
    style.m_Alignment = ALIGN_NONE;
    Draw(LayOut(text, style), {x, y}, true, 0, TEXT_UNLIMITED);
}

int cText::PrintAtPixel(std::string_view text, float x, float y)
{
    const cTextLayout& layout = LayOut(text, *this);
    Draw(layout, {x, y}, false, 0, TEXT_UNLIMITED);
    return layout.GetLineCount();
}

int cText::PrintAt(std::string_view text, bool scaled) const
{
    return LayOut(text, GetStyle(scaled)).GetLineCount();
}

tVec2<float> cText::MeasureText(std::string_view text, bool scaled) const
{
    return LayOut(text, GetStyle(scaled)).GetSize();
}

void cText::MeasureLines(std::string_view text, float x, float y, std::vector<cLineBox>& boxes) const
{
    boxes.clear();
    const cTextLayout& layout = LayOut(text, GetStyle(true));
    float top = y;
    for (const cTextLayout::cLine& line : layout.GetLines())
    {
        const std::span characters = layout.GetCharacters(line);
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        uint8_t alpha = 0;
        for (const cLaidOutCharacter& character : characters)
        {
            if (character.m_Character == ' ')
                continue;
            left = std::min(left, character.m_X);
            right = std::max(right, character.m_X + m_Fonts.GetAdvance(character.m_FontIndex, character.m_Character));
            alpha = std::max(alpha, character.m_Color.Alpha());
        }
        if (left < right)
            boxes.push_back({{x + left, top}, {right - left, line.m_Height}, alpha});
        top += line.m_Height;
    }
}

float cText::GetTextWidth(std::string_view text, int maxBytes) const
{
    const CString expanded = Expand(text);
    float width = 0;
    for (std::string_view rest = expanded.View().substr(0, std::max(maxBytes, 0)); !rest.empty();)
    {
        const cTextCharacter character = DecodeTextCharacter(rest);
        width += m_Fonts.GetAdvance(m_FontIndex, m_Fonts.ShownCharacter(m_FontIndex, character.m_Code));
        rest.remove_prefix(character.m_Length);
    }
    return width;
}

float cText::GetFontHeight(std::string_view name) const
{
    const std::optional<int> index = m_Fonts.Find(name);
    return index ? m_Fonts.GetLineHeight(*index) : 0;
}

CString cText::Expand(std::string_view text) const
{
    return m_ExpandGameTexts ? Translate(text) : CString(text);
}

cTextStyle cText::GetStyle(bool scaled) const
{
    cTextStyle style = *this;
    style.m_BoxWidth *= GetFontUnitsPerVirtualUnit(scaled).x;
    return style;
}

const cTextLayout& cText::LayOut(std::string_view text, const cTextStyle& style) const
{
    const size_t hash = std::hash<std::string_view>{}(text);
    const uint32_t generation = cTranslator::Get().GetGeneration();
    ++m_Uses;
    for (cKeptLayout& kept : m_KeptLayouts)
        if (kept.m_Hash == hash && kept.m_Text.View() == text && kept.m_Style == style &&
            kept.m_Expanded == m_ExpandGameTexts && kept.m_Generation == generation)
        {
            kept.m_LastUse = m_Uses;
            return *kept.m_Layout;
        }

    const auto oldest =
        std::min_element(m_KeptLayouts.begin(), m_KeptLayouts.end(),
                         [](const cKeptLayout& a, const cKeptLayout& b) { return a.m_LastUse < b.m_LastUse; });
    const bool isStale = oldest != m_KeptLayouts.end() && m_Uses - oldest->m_LastUse > STALE_LAYOUT_USES;
    cKeptLayout& kept = isStale || m_KeptLayouts.size() == KEPT_LAYOUTS ? *oldest : m_KeptLayouts.emplace_back();
    kept.m_Hash = hash;
    kept.m_Text = CString(text);
    kept.m_Style = style;
    kept.m_Expanded = m_ExpandGameTexts;
    kept.m_Generation = generation;
    kept.m_LastUse = m_Uses;
    kept.m_Layout.emplace(HasFonts() ? Expand(text) : CString(), style, m_Fonts);
    return *kept.m_Layout;
}

void cText::Draw(const cTextLayout& layout, tVec2<float> origin, bool scaled, int firstLine, float maxHeight)
{
    PlaceLines(layout, origin, firstLine, maxHeight, m_Placed);
    for (cLaidOutCharacter& character : m_Placed)
        character.m_Color = character.m_Color.WithAlpha(FloatToInt<uint8_t>(character.m_Color.Alpha() * m_Opacity));

    if (m_Shadow > 0)
    {
        // A shadow on one side only leaves the other edges of a letter to the picture behind it, and the letter is
        // lost over a white hull; one on every side keeps it apart from anything.
        constexpr tVec2<float> SHADOW_OFFSETS[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        m_Shadows.clear();
        for (const tVec2<float> offset : SHADOW_OFFSETS)
            for (cLaidOutCharacter shadow : m_Placed)
            {
                shadow.m_Color =
                    ArgbBlack.WithAlpha(FloatToInt<uint8_t>(shadow.m_Color.Alpha() * std::min(m_Shadow, 1.0f)));
                shadow.m_X += offset.x;
                shadow.m_Y += offset.y;
                m_Shadows.push_back(shadow);
            }
        DrawGlyphs(m_Shadows, scaled);
    }
    DrawGlyphs(m_Placed, scaled);
}

void cText::DrawGlyphs(std::span<const cLaidOutCharacter> glyphs, bool scaled)
{
    for (int index = 0; index < m_Fonts.GetCount(); ++index)
    {
        cFont& font = m_Fonts.GetFont(index);
        if (!scaled)
            font.DisableScaling();
        font.DrawGlyphList(glyphs, index);
        font.EnableScaling();
    }
}
