#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec2.h"

#include <string>
#include <vector>

struct cRecordedDraw;

namespace Testing
{
/// Writes and loads fonts and cursors; needs a device. Every character of "sima" is a block that advances by 8 and is
/// 12 high; "job" has 12 (a blank 8) and 15. The cursors are "Sima", 16 by 16 with its hot spot at (2, 4), and
/// "UpDown".
void LoadOverlay(bool cursorScales = true);

/// A glyph as it was drawn.
struct cDrawnGlyph
{
    char m_Character;
    tVec2<float> m_Position; ///< Of its top left corner, in pixels.
    tVec2<float> m_Size;
    argb m_Color;
};

/// Those of LoadOverlay's fonts among the draws, blanks aside.
std::vector<cDrawnGlyph> GetDrawnGlyphs(const std::vector<cRecordedDraw>& draws);

/// Their characters, with a line feed wherever the next one lies at another height.
std::string GetDrawnText(const std::vector<cRecordedDraw>& draws);
} // namespace Testing
