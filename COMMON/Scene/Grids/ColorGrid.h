#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Box3.h"
#include "COMMON/Nomfc/CString.h"

#include <array>
#include <vector>

class cByteReader;

/// Ambient light that varies through a box of space, baked from glowing sources.
///
/// Its file holds, in little-endian order: the three counts as 32-bit integers, the lower and the upper corner as
/// floats, then blue, green and red of each cell, x running fastest.
class cColorGrid
{
public:
    /// Every cell is black.
    void Init(const tVec3<int>& counts, const box3& box);
    void Clear() { Init({}, {}); }

    const tVec3<int>& GetCounts() const { return m_Counts; }
    const box3& GetBox() const { return m_Box; }

    /// A source fades linearly to nothing at its radius. It shows after the next Rebuild; its alpha does not count.
    void AddSource(const tVec3<float>& position, argb color, float radius);
    void ClearSources() { m_Sources = {}; }
    void Rebuild();

    /// Blended between the nearest cells, and opaque. Outside the box the edge cells hold.
    argb Sample(const tVec3<float>& point) const;

    /// A damaged file throws cFileException, and changes nothing.
    void Load(const CString& fileName);
    void Read(cByteReader& reader);
    void Save(const CString& fileName) const;

private:
    using cCell = std::array<uint8_t, 3>; ///< Blue, green, red.

    struct cSource
    {
        tVec3<float> m_Position;
        cCell m_Color;
        float m_Radius;
    };

    size_t GetOffset(int x, int y, int z) const;
    tVec3<float> ToCells(const tVec3<float>& point) const;
    void Splat(const cSource& source);
    void LightCell(int x, int y, int z, const cSource& source);

    tVec3<int> m_Counts;
    box3 m_Box;
    tVec3<float> m_CellSize;
    std::vector<cCell> m_Cells;
    std::vector<cSource> m_Sources;
};
