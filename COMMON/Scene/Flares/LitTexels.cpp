#include "COMMON/Scene/Flares/LitTexels.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The pixel rows of the screen that are looked at together.
constexpr int BAND_ROWS = 8;

/// About as many pixels as a draw costs; two rectangles become one where that draws fewer more than this.
constexpr int64_t PIXELS_PER_DRAW = 4096;

/// Beyond the two texels that a bilinear filter reads, in texels and then in pixels.
constexpr double TEXEL_MARGIN = 1.0 / 16;
constexpr int PIXEL_MARGIN = 1;

/// Far beyond any screen, and yet an int.
constexpr double FARTHEST_PIXEL = 1 << 30;

int ToPixel(double place)
{
    return static_cast<int>(std::clamp(place, -FARTHEST_PIXEL, FARTHEST_PIXEL));
}

/// Along one axis, a texture of `count` texels stretched from `start` over `size` pixels. The texel coordinate at a
/// pixel's centre is t = (pixel - start) / size * count - 0.5, and a bilinear filter reads texels floor(t) and the
/// next.
struct cAxis
{
    double m_Start;
    double m_Size;
    uint32_t m_Count;

    double TexelAt(int pixel) const { return (pixel - m_Start) / m_Size * m_Count - 0.5; }
    double PixelAt(double texel) const { return m_Start + (texel + 0.5) * m_Size / m_Count; }

    /// The texels that the pixels from `first` up to `end` may read.
    cLitTexels::cSpan TexelsOf(int first, int end) const
    {
        const double lowest = std::floor(TexelAt(first) - TEXEL_MARGIN);
        const double highest = std::floor(TexelAt(end - 1) + TEXEL_MARGIN) + 1;
        return {static_cast<uint32_t>(std::clamp(lowest, 0.0, double(m_Count))),
                static_cast<uint32_t>(std::clamp(highest + 1, 0.0, double(m_Count)))};
    }

    /// The pixels that may read the texels, which reach them where t lies within one texel of the texels.
    std::pair<int, int> PixelsOf(const cLitTexels::cSpan& texels) const
    {
        return {ToPixel(std::floor(PixelAt(double(texels.m_First) - 1 - TEXEL_MARGIN))) - PIXEL_MARGIN,
                ToPixel(std::ceil(PixelAt(double(texels.m_End) + TEXEL_MARGIN))) + PIXEL_MARGIN};
    }
};

int64_t AreaOf(const cPixelRect& rect)
{
    return int64_t{rect.Right - rect.Left} * (rect.Bottom - rect.Top);
}
/// The bytes of a texel, of which the first three are its blue, green and red; 0 for any other format.
uint32_t BytesPerTexel(ePixelFormat format)
{
    switch (format)
    {
    case ePixelFormat::A8R8G8B8:
    case ePixelFormat::X8R8G8B8:
        return 4;
    case ePixelFormat::R8G8B8:
        return 3;
    default:
        return 0;
    }
}
} // namespace

bool cLitTexels::Update(const tRef<cGpuTexture>& texture)
{
    if (!texture)
        return false;
    if (texture != m_Texture || texture->Revision() != m_Revision)
    {
        m_Texture = texture;
        m_Revision = texture->Revision();
        Read(*texture);
    }
    return m_IsReadable;
}

void cLitTexels::Read(const cGpuTexture& texture)
{
    m_Rows.clear();
    m_Width = texture.Width();
    const uint32_t texelBytes = BytesPerTexel(texture.Format());
    m_IsReadable = texelBytes > 0;
    if (!m_IsReadable)
        return;

    const std::span<const std::byte> pixels = texture.Bytes();
    const size_t pitch = static_cast<size_t>(m_Width) * texelBytes;
    const auto isLit = [&](const std::byte* texel) { return (texel[0] | texel[1] | texel[2]) != std::byte{0}; };
    for (uint32_t row = 0; row < texture.Height(); ++row)
    {
        const std::byte* start = pixels.data() + row * pitch;
        cSpan span;
        for (uint32_t column = 0; column < m_Width; ++column)
            if (isLit(start + column * texelBytes))
            {
                span.m_First = span.IsEmpty() ? column : span.m_First;
                span.m_End = column + 1;
            }
        m_Rows.push_back(span);
    }
}

cLitTexels::cSpan cLitTexels::GetColumns(uint32_t first, uint32_t end) const
{
    cSpan columns;
    for (uint32_t row = first; row < std::min<size_t>(end, m_Rows.size()); ++row)
    {
        const cSpan& span = m_Rows[row];
        if (span.IsEmpty())
            continue;
        columns = columns.IsEmpty()
                      ? span
                      : cSpan{std::min(columns.m_First, span.m_First), std::max(columns.m_End, span.m_End)};
    }
    return columns;
}

std::vector<cPixelRect> cLitTexels::Cut(const cArea& area, const cPixelRect& clip) const
{
    const cAxis across{area.m_Left, area.m_Right - area.m_Left, m_Width};
    const cAxis down{area.m_Top, area.m_Bottom - area.m_Top, GetHeight()};
    std::vector<cPixelRect> pieces;
    if (!(across.m_Size > 0 && down.m_Size > 0) || m_Width == 0 || m_Rows.empty())
        return pieces;

    const int top = std::max(clip.Top, ToPixel(std::floor(area.m_Top)) - PIXEL_MARGIN);
    const int bottom = std::min(clip.Bottom, ToPixel(std::ceil(area.m_Bottom)) + PIXEL_MARGIN);
    int64_t lastPiecesArea = 0; ///< Of the bands that the last piece holds.
    for (int row = top; row < bottom; row += BAND_ROWS)
    {
        const int end = std::min(bottom, row + BAND_ROWS);
        const cSpan texels = down.TexelsOf(row, end);
        const cSpan columns = GetColumns(texels.m_First, texels.m_End);
        if (columns.IsEmpty())
            continue;
        const auto [left, right] = across.PixelsOf(columns);
        const cPixelRect band{std::max(clip.Left, left), row, std::min(clip.Right, right), end};
        if (band.Left >= band.Right)
            continue;

        if (!pieces.empty() && pieces.back().Bottom == row)
        {
            cPixelRect& last = pieces.back();
            const cPixelRect both{std::min(last.Left, band.Left), last.Top, std::max(last.Right, band.Right), end};
            if (AreaOf(both) - lastPiecesArea - AreaOf(band) <= PIXELS_PER_DRAW)
            {
                last = both;
                lastPiecesArea += AreaOf(band);
                continue;
            }
        }
        pieces.push_back(band);
        lastPiecesArea = AreaOf(band);
    }
    return pieces;
}
