#include "COMMON/Overlay/TextLayout.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Overlay/TextMarkup.h"

#include <algorithm>

namespace
{
/// How far a tab moves a pen that has passed it.
constexpr float PASSED_TAB_ADVANCE = 5;

/// Shares the room out among the blanks, in whole units, which keep the glyphs sharp. Returns what it used.
float WidenBlanks(std::span<cLaidOutCharacter> characters, float room)
{
    const auto blanks = static_cast<float>(std::ranges::count(characters, ' ', &cLaidOutCharacter::m_Character));
    float passed = 0;
    float shift = 0;
    for (cLaidOutCharacter& character : characters)
    {
        character.m_X += shift;
        if (character.m_Character == ' ')
            shift = std::floor(room * ++passed / blanks);
    }
    return shift;
}

float Shift(std::span<cLaidOutCharacter> characters, float distance)
{
    for (cLaidOutCharacter& character : characters)
        character.m_X += distance;
    return distance;
}
} // namespace

cTextLayout::cTextLayout(std::string_view text, const cTextStyle& style, const cFontList& fonts)
    : m_Fonts(fonts), m_Cursor{text, style}
{
    m_Characters.reserve(text.size());
    while (!m_Cursor.m_Rest.empty())
    {
        if (const std::optional<std::string_view> escape = TakeEscape(m_Cursor.m_Rest))
            ApplyEscape(*escape);
        else
            TakeCharacter();
    }
    if (!IsLineEmpty())
        EndLine(false);
}

std::span<const cLaidOutCharacter> cTextLayout::GetCharacters(const cLine& line) const
{
    return std::span(m_Characters).subspan(line.m_Begin, line.m_End - line.m_Begin);
}

void cTextLayout::ApplyEscape(std::string_view escape)
{
    if (escape.empty())
        return;

    cTextStyle& style = m_Cursor.m_Style;
    const char letter = escape.front();
    const std::string_view argument = escape.substr(1);
    if (escape == "b")
        EndLine(false);
    else if (letter == 'a')
        style.m_Alignment = ParseMarkupAlignment(argument).value_or(style.m_Alignment);
    else if (letter == 'c')
        style.m_Color = ParseMarkupColor(argument, style.m_Color).value_or(style.m_Color);
    else if (letter == 'f')
        style.m_FontIndex = m_Fonts.Find(argument).value_or(style.m_FontIndex);
    else if (const std::optional<int> number = ParseMarkupNumber(argument))
        ApplyNumber(letter, static_cast<float>(*number));
}

void cTextLayout::ApplyNumber(char letter, float number)
{
    tVec2<float>& pen = m_Cursor.m_Pen;
    if (letter == 'w')
        m_Cursor.m_Style.m_BoxWidth = number;
    else if (letter == 't')
        MovePenTo(pen.x < number ? number : pen.x + PASSED_TAB_ADVANCE);
    else if (letter == 'h')
        MovePenTo(pen.x + number);
    else if (letter == 'v')
        pen.y += number;
}

void cTextLayout::MovePenTo(float x)
{
    m_Cursor.m_Pen.x = x;
    m_Cursor.m_Width = std::max(m_Cursor.m_Width, x);
}

void cTextLayout::TakeCharacter()
{
    const cTextStyle& style = m_Cursor.m_Style;
    cTextCharacter character = DecodeTextCharacter(m_Cursor.m_Rest);
    const std::string_view rest = m_Cursor.m_Rest.substr(character.m_Length);
    character.m_Code = static_cast<uint16_t>(m_Fonts.ShownCharacter(style.m_FontIndex, character.m_Code));
    const float advance = m_Fonts.GetAdvance(style.m_FontIndex, character.m_Code);
    const bool overflows = style.m_Alignment != ALIGN_NONE && !IsLineEmpty() &&
                           (m_IsLineFull || m_Cursor.m_Pen.x + advance > style.m_BoxWidth);

    if (character.m_Code == ' ')
        NoteBlank(rest);
    else if (overflows)
        return Wrap();

    // Only a character that shows starts a new line, or a blank before a line break would make an empty one.
    m_IsLineFull = overflows;
    if (!overflows)
        Append(character.m_Code, advance);
    m_Cursor.m_Rest = rest;
}

void cTextLayout::NoteBlank(std::string_view textAfterIt)
{
    if (IsLineEmpty())
        return;
    m_LastBlank = m_Cursor;
    m_LastBlank->m_Rest = textAfterIt;
}

void cTextLayout::Append(uint16_t character, float advance)
{
    const cTextStyle& style = m_Cursor.m_Style;
    m_Characters.push_back({character, style.m_Color, style.m_FontIndex, m_Cursor.m_Pen.x, m_Cursor.m_Pen.y});

    cLine& line = m_Cursor.m_Line;
    line.m_End = m_Characters.size();
    line.m_Height = std::max(line.m_Height, m_Fonts.GetLineHeight(style.m_FontIndex));
    MovePenTo(m_Cursor.m_Pen.x + advance);
}

void cTextLayout::Wrap()
{
    if (m_LastBlank)
    {
        m_Cursor = *m_LastBlank;
        m_Characters.resize(m_Cursor.m_Line.m_End);
    }
    EndLine(true);
}

void cTextLayout::EndLine(bool wrapped)
{
    cLine line = m_Cursor.m_Line;
    if (IsLineEmpty())
        line.m_Height = m_Fonts.GetLineHeight(m_Cursor.m_Style.m_FontIndex);
    m_Lines.push_back(line);

    const float right = m_Cursor.m_Width + Align(std::span(m_Characters).subspan(line.m_Begin), wrapped);
    m_Size = {std::max(m_Size.x, right), m_Size.y + line.m_Height};

    m_Cursor = {m_Cursor.m_Rest, m_Cursor.m_Style, {line.m_End, line.m_End}};
    m_LastBlank.reset();
    m_IsLineFull = false;
}

/// Returns how far the line's end has moved.
float cTextLayout::Align(std::span<cLaidOutCharacter> characters, bool wrapped) const
{
    const float room = m_Cursor.m_Style.m_BoxWidth - m_Cursor.m_Width;
    if (characters.empty() || !(room > 0))
        return 0;

    switch (m_Cursor.m_Style.m_Alignment)
    {
    case ALIGN_RIGHT:
        return Shift(characters, room);
    case ALIGN_CENTER:
        return Shift(characters, std::floor(room / 2));
    case ALIGN_JUSTIFIED:
        return wrapped ? WidenBlanks(characters, room) : 0;
    default:
        return 0;
    }
}
