#include "tests/COMMON/Overlay/Support/OverlayFiles.h"

#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Gpu/NullDevice.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"

namespace Testing
{
namespace
{
constexpr int CELLS_PER_SIDE = 16;
constexpr size_t VERTICES_PER_GLYPH = 4;
constexpr float PEN_OFFSET = 0.5f;

/// The corners of a glyph go round, while those of an image's tile go row by row.
bool IsOfGlyphs(const cRecordedDraw& draw)
{
    const auto vertices = draw.Vertices<cTexturedScreenVertex>();
    return draw.m_FromMemory && draw.m_Stride == sizeof(cTexturedScreenVertex) &&
           vertices.size() == draw.m_PrimitiveCount * 2 && vertices.size() >= VERTICES_PER_GLYPH &&
           vertices[2].tu > vertices[3].tu;
}

cDrawnGlyph ToGlyph(const cTexturedScreenVertex& topLeft, const cTexturedScreenVertex& bottomRight)
{
    const long cell =
        std::lround(topLeft.tv * CELLS_PER_SIDE) * CELLS_PER_SIDE + std::lround(topLeft.tu * CELLS_PER_SIDE);
    return {static_cast<char>(' ' + cell),
            {topLeft.x - PEN_OFFSET, topLeft.y - PEN_OFFSET},
            {bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
            topLeft.color};
}
} // namespace

void LoadOverlay(bool cursorScales)
{
    WriteFont("font/sima.inf", 7, 12);
    WriteFont("font/job.inf", 11, 15);
    WriteIndexedFile("font/fonts.inf", R"([sima] { File = "font/sima.inf" } [job] { File = "font/job.inf" })");
    cText::Get().LoadFonts();

    WriteTga("gfx/cursors/arrow.tga", 16, 16, [](int x, int y) { return x <= y ? ArgbWhite : argb(); });
    WriteTga("gfx/cursors/updown.tga", 8, 32);
    WriteIndexedFile("inf/mouse.inf", "Scales = " + std::to_string(cursorScales) + R"(
        [Sima] { Image = "gfx/cursors/arrow.tga" HotSpot = 2, 4 }
        [UpDown] { Image = "gfx/cursors/updown.tga" })");
    cMouse::Get().LoadCursors();
}

std::vector<cDrawnGlyph> GetDrawnGlyphs(const std::vector<cRecordedDraw>& draws)
{
    std::vector<cDrawnGlyph> glyphs;
    for (const cRecordedDraw& draw : draws)
    {
        if (!IsOfGlyphs(draw))
            continue;
        const auto vertices = draw.Vertices<cTexturedScreenVertex>();
        for (size_t first = 0; first < vertices.size(); first += VERTICES_PER_GLYPH)
            glyphs.push_back(ToGlyph(vertices[first], vertices[first + 2]));
    }
    std::erase_if(glyphs, [](const cDrawnGlyph& glyph) { return glyph.m_Character == ' '; });
    return glyphs;
}

std::string GetDrawnText(const std::vector<cRecordedDraw>& draws)
{
    std::string text;
    float y = 0;
    for (const cDrawnGlyph& glyph : GetDrawnGlyphs(draws))
    {
        if (std::exchange(y, glyph.m_Position.y) != glyph.m_Position.y && !text.empty())
            text += '\n';
        text += glyph.m_Character;
    }
    return text;
}
} // namespace Testing
