#pragma once

#include "COMMON/Graphics/Fonts/Font.h"
#include "COMMON/Overlay/FontList.h"
#include "COMMON/Overlay/TextStyle.h"

/// A text with markup, broken into lines and with a place for every character. All sizes are in font units.
class cTextLayout
{
public:
    struct cLine
    {
        size_t m_Begin = 0; ///< Of its characters.
        size_t m_End = 0;
        float m_Height = 0;
    };

    /// Game texts must have been expanded.
    cTextLayout(std::string_view text, const cTextStyle& style, const cFontList& fonts);

    std::span<const cLine> GetLines() const { return m_Lines; }
    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }

    /// Their places count from the left of the box and the top of their line.
    std::span<const cLaidOutCharacter> GetCharacters(const cLine& line) const;

    /// The rightmost pen position, and the height of all lines.
    const tVec2<float>& GetSize() const { return m_Size; }

private:
    /// All that changes as a line is filled, so that wrapping can go back to the last blank.
    struct cCursor
    {
        std::string_view m_Rest;
        cTextStyle m_Style;
        cLine m_Line{};
        tVec2<float> m_Pen{};
        float m_Width = 0; ///< The furthest that the pen has come.
    };

    void ApplyEscape(std::string_view escape);
    void ApplyNumber(char letter, float number);
    void MovePenTo(float x);

    void TakeCharacter();
    void NoteBlank(std::string_view textAfterIt);
    void Append(uint16_t character, float advance);
    bool IsLineEmpty() const { return m_Cursor.m_Line.m_Begin == m_Cursor.m_Line.m_End; }

    void Wrap();
    void EndLine(bool wrapped);
    float Align(std::span<cLaidOutCharacter> characters, bool wrapped) const;

    const cFontList& m_Fonts;
    cCursor m_Cursor;
    std::optional<cCursor> m_LastBlank; ///< The line as it was before that blank, and the text after it.
    bool m_IsLineFull = false;          ///< A blank found no room.

    std::vector<cLaidOutCharacter> m_Characters;
    std::vector<cLine> m_Lines;
    tVec2<float> m_Size;
};
