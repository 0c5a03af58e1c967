#pragma once

#include "tests/COMMON/Velloc/Support/VellocTest.h"

/// The fixture of interface tests that look at what the next frame draws. Positions and sizes are in pixels.
class cFrameTest : public cVellocTest
{
protected:
    explicit cFrameTest(int width = 800, int height = 600);

    /// No other frame is recorded, which would be slow for a full screen.
    const std::vector<cRecordedDraw>& DrawFrame();
    std::string DrawText() { return Testing::GetDrawnText(DrawFrame()); }
    std::vector<Testing::cDrawnGlyph> DrawGlyphs() { return Testing::GetDrawnGlyphs(DrawFrame()); }

    /// Around the vertices of the first draw, in whole pixels.
    cVellocRect DrawFirstQuad();
};
