#pragma once

#include "tools/Lathewise/Exporter/Lod/LodMesh.h"
#include "tools/Lathewise/HostApi/HostNode.h"

class cBmodExportState;

inline constexpr size_t MAX_BONES_PER_VERTEX = 4;

struct cSkinnedVertex
{
    Point3 m_Position{}; ///< In the pose in which the skin was bound.
    std::array<float, MAX_BONES_PER_VERTEX> m_Weights{};
    std::array<uint8_t, MAX_BONES_PER_VERTEX> m_Bones{}; ///< Indices into the model's bone table.
};

struct cSkinnedVertices
{
    size_t m_BonesPerVertex = 0; ///< 0, and then no vertices, for a mesh that follows no bone.
    std::vector<cSkinnedVertex> m_Vertices{};
};

/// Gives each of the shape's vertices its heaviest bones from the node's skin, and enters them in the bone table.
/// A vertex with too many bones, or with no weight at all, goes to the log.
cSkinnedVertices SkinVertices(const cHostNode& node, const cLodMesh& shape, cBmodExportState& state, HostTime now);
