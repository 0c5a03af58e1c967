#pragma once

#include "tools/Lathewise/HostApi/HostTypes.h"

#include <array>
#include <vector>

/// One index for each corner of a triangle.
using CornerIndices = std::array<int, 3>;

struct cHostFace
{
    CornerIndices m_Vertices{};
    uint32_t m_SmoothingGroups = 0; ///< Faces that share a bit share their normals where they meet.
    uint16_t m_MaterialNumber = 0;
};

/// Colours or texture coordinates of a mesh's corners: a pool of values, and three indices into it for each face.
struct cHostCornerData
{
    std::vector<Point3> m_Values{};
    std::vector<CornerIndices> m_Faces{};

    bool IsPresent() const { return !m_Values.empty() && !m_Faces.empty(); }
    const Point3& Get(size_t face, size_t corner) const { return m_Values[m_Faces[face][corner]]; }
};

/// A triangle mesh in its object's space. The host answers for every index being in range.
struct cHostMesh
{
    std::vector<Point3> m_Vertices{};
    std::vector<cHostFace> m_Faces{};
    cHostCornerData m_Colours{};
    std::vector<cHostCornerData> m_MapChannels{}; ///< By channel number; channel 0 holds no texture coordinates.
};
