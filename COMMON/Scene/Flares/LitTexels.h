#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Platform/Gpu/GpuTexture.h"
#include "COMMON/Platform/Gpu/Records.h"

#include <vector>

/// Where the first level of a texture has colour: for each row, the columns from the first to the last texel whose
/// red, green or blue is not 0. It is read once for each revision of a texture, from the device's texture, which
/// brings its pixels back from a device that kept them.
class cLitTexels
{
public:
    /// Columns from m_First up to but not including m_End.
    struct cSpan
    {
        uint32_t m_First = 0;
        uint32_t m_End = 0;

        bool IsEmpty() const { return m_First >= m_End; }
    };

    /// Reads the texture unless it is the one read last, unchanged. False for a format whose colours it does not read,
    /// which has nothing known of it.
    bool Update(const tRef<cGpuTexture>& texture);

    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return static_cast<uint32_t>(m_Rows.size()); }

    /// The columns of every lit texel in the rows from `first` up to but not including `end`.
    cSpan GetColumns(uint32_t first, uint32_t end) const;

    /// Where the texture lies on the screen, stretched over a rectangle: its left, top, right and bottom edges in
    /// pixels whose centres are whole numbers.
    struct cArea
    {
        float m_Left = 0;
        float m_Top = 0;
        float m_Right = 0;
        float m_Bottom = 0;
    };

    /// Rectangles of pixels within `clip`, none overlapping another, outside of which no pixel of the area reads a
    /// lit texel through a bilinear filter of this level, with a margin for the device's rounding. A few more
    /// pixels are taken in where that spares a rectangle.
    std::vector<cPixelRect> Cut(const cArea& area, const cPixelRect& clip) const;

private:
    void Read(const cGpuTexture& texture);

    tRef<cGpuTexture> m_Texture;
    uint32_t m_Revision = 0;
    bool m_IsReadable = false;
    uint32_t m_Width = 0;
    std::vector<cSpan> m_Rows;
};
