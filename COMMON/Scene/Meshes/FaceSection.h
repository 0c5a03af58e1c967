#pragma once

#include "COMMON/Platform/Gpu/VertexFormat.h"

/// A run of a mesh's indices that is drawn with one material.
struct cFaceSection
{
    /// Stands for the built-in pass that shows the vertex colours.
    static constexpr uint32_t NO_MATERIAL = 0xFFFFFFFF;

    uint32_t m_Material = NO_MATERIAL; ///< A place among the materials of the model that the mesh is drawn in.
    ePrimitive m_PrimitiveType = ePrimitive::TriangleList;
    uint32_t m_FirstVertex = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_FirstIndex = 0;
    uint32_t m_TriangleCount = 0;
};
