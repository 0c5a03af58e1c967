#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Overlay/FontList.h"
#include "COMMON/Overlay/TextLayout.h"
#include "COMMON/Overlay/TextStyle.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

/// The text printer. Set its fields, then print: they stay as they are set, while markup lasts only for one call.
/// Until LoadFonts nothing is drawn and every size is 0. docs/formats/interface.md describes the markup.
///
///     cText& printer = cText::Get();
///     printer.SelectFont("sima");
///     printer.m_Color = ArgbWhite;
///     printer.PrintLine("Hull: #cred#12%", 20, 40);
///
/// A font unit is a virtual unit where `scaled` is true, and a pixel of the back buffer where it is false.
///
/// The printer keeps the layouts of the texts it printed last, so that a screen which prints the same texts every
/// frame lays them out once and allocates nothing. They are made again when the fonts or the game texts change.
class cText : public cTextStyle, public tSingleton<cText>
{
public:
    /// Needs the device. Throws a cException that names the file if one is missing or damaged.
    void LoadFonts(const CString& fileName = "font/fonts.inf");

    bool HasFonts() const { return m_Fonts.GetCount() > 0; }
    const cFontList& GetFonts() const { return m_Fonts; }

    /// A name that no font has, to the letter, changes nothing.
    void SelectFont(std::string_view name);

    /// Draws line `firstLine` at y, and those after it while they wholly fit `maxHeight`. Returns the number of all
    /// lines. The position and the height are virtual, whatever `scaled` says.
    int Print(std::string_view text, float x, float y, bool scaled = true, bool measureOnly = false, int firstLine = 0,
              float maxHeight = TEXT_UNLIMITED);

    /// Scaled, and without wrapping.
    void PrintLine(std::string_view text, float x, float y);

    /// Not scaled, with the position and the box width in pixels.
    int PrintAtPixel(std::string_view text, float x, float y);

    /// Draws nothing: the number of lines that Print would make.
    int PrintAt(std::string_view text, bool scaled = true) const;

    /// A kept layout that has not been asked for in this many lay-outs, some seconds of play, gives its place to a
    /// new text before the table grows: the kept layouts follow the texts of the moment, not every text ever shown.
    static constexpr uint64_t STALE_LAYOUT_USES = 4096;

    /// The rightmost pen position and the height of all lines, in font units.
    tVec2<float> MeasureText(std::string_view text, bool scaled = true) const;

    /// Where a line with letters stands, from the left of its first letter to the right of its last, and how opaque
    /// its most opaque letter is.
    struct cLineBox
    {
        tVec2<float> m_Position;
        tVec2<float> m_Size;
        uint8_t m_Alpha = 0;
    };

    /// The box of each line that Print would draw with letters at x, y, scaled; an empty line has none.
    void MeasureLines(std::string_view text, float x, float y, std::vector<cLineBox>& boxes) const;

    /// The width of the first bytes in font units. Game texts are expanded first; other markup counts as characters.
    float GetTextWidth(std::string_view text, int maxBytes = INT_MAX) const;

    /// In font units; 0 for an unknown font.
    float GetFontHeight(std::string_view name) const;

    float m_Opacity = 1; ///< Multiplies the alpha of every glyph.
    /// Above 0, every glyph is first drawn in black a unit off towards each of its four corners, at this share of its
    /// alpha, so that a text over the bright parts of a picture, a planet, a sun or a ship, keeps its outline.
    float m_Shadow = 0;
    /// The shadow of a text that stands over the game's view: enough to part it from a white sun, not so much that
    /// the letters look bold.
    static constexpr float VIEW_SHADOW = 0.85f;
    bool m_ExpandGameTexts = true;

private:
    /// A text as it was printed, and its layout.
    struct cKeptLayout
    {
        size_t m_Hash = 0;
        CString m_Text; ///< Before game texts are expanded.
        cTextStyle m_Style;
        bool m_Expanded = false;
        uint32_t m_Generation = 0; ///< Of the game texts.
        uint64_t m_LastUse = 0;
        std::optional<cTextLayout> m_Layout;
    };

    /// Beyond this many different texts the one used longest ago is laid out again when it comes back.
    static constexpr size_t KEPT_LAYOUTS = 512;

    CString Expand(std::string_view text) const;
    cTextStyle GetStyle(bool scaled) const;
    /// Valid until the next call.
    const cTextLayout& LayOut(std::string_view text, const cTextStyle& style) const;
    void Draw(const cTextLayout& layout, tVec2<float> origin, bool scaled, int firstLine, float maxHeight);
    void DrawGlyphs(std::span<const cLaidOutCharacter> glyphs, bool scaled);

    cFontList m_Fonts;
    mutable std::vector<cKeptLayout> m_KeptLayouts;
    mutable uint64_t m_Uses = 0;
    std::vector<cLaidOutCharacter> m_Placed;  ///< Of the text being drawn; kept for its storage.
    std::vector<cLaidOutCharacter> m_Shadows; ///< The same, for the shadow.
};
