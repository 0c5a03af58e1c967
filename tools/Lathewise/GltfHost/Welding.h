#pragma once

#include "tools/Lathewise/GltfHost/GltfGeometry.h"

struct cWeldedMesh
{
    cHostMesh m_Mesh;
    std::vector<int> m_SourceVertices; ///< For each vertex of the mesh, the first of the geometry that went into it.
};

/// Joins the vertices that glTF keeps apart only for their normals, colours or texture coordinates, and turns the
/// normals into smoothing groups. Faces that lose a side to the welding are dropped.
cWeldedMesh Weld(const cGltfGeometry& geometry);
