#pragma once

#include "tools/Lathewise/Exporter/Lod/LodMesh.h"

/// The directions in which a surface's texture coordinates grow, for bump mapping. Each is of unit length or zero.
struct cTangentFrame
{
    Point3 m_S{};
    Point3 m_T{};
    Point3 m_Normal{}; ///< s x t, on the side of the vertex normal.
};

/// One frame for each host vertex, from the first `faceCount` faces of the shape.
std::vector<cTangentFrame> ComputeTangentFrames(const cLodMesh& shape, size_t faceCount);
