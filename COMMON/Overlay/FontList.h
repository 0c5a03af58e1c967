#pragma once

#include "COMMON/Nomfc/CString.h"

#include <memory>
#include <optional>
#include <vector>

class cFont;

/// The printer's named fonts, and the one rule by which all text is spaced. Sizes are in font units; those of an index
/// that is no font's are 0.
class cFontList
{
public:
    cFontList();
    ~cFontList();

    /// Replaces the fonts by those that a file lists. Throws a cException, and keeps them, if any file is bad.
    void Load(const CString& fileName);

    int GetCount() const { return static_cast<int>(m_Fonts.size()); }
    bool HasFont(int index) const { return index >= 0 && index < GetCount(); }
    cFont& GetFont(int index) const { return *m_Fonts.at(index).m_Font; }

    /// The first with exactly that name.
    std::optional<int> Find(std::string_view name) const;

    float GetLineHeight(int index) const;

    /// How far the character moves the pen.
    float GetAdvance(int index, int character) const;
    /// Whether the font of that index draws the character; a blank always counts as drawn.
    bool HasGlyph(int index, int character) const;
    /// The character that the font of that index shows for it: a letter beyond the plain ones that the font lacks
    /// shows as one mark, not as a gap that hides it.
    int ShownCharacter(int index, int character) const;

private:
    struct cNamedFont
    {
        CString m_Name;
        std::unique_ptr<cFont> m_Font;
    };

    std::vector<cNamedFont> m_Fonts;
};
