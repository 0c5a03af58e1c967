#pragma once

#include "tools/Lathewise/Exporter/Lod/LodMesh.h"
#include "tools/Lathewise/Exporter/MaterialList.h"

/// One shape to be turned into a `cLodMesh`.
struct cLodSource
{
    const cHostMesh& m_Mesh;
    const cHostMaterial* m_Material = nullptr;
    const std::vector<Point3>* m_MorphPoints = nullptr; ///< Stand in for the mesh's vertices.
    mat4x4 m_CostTransform = IdentityMat4x4;
    mat4x4 m_OutputTransform = IdentityMat4x4;
};

/// Whether no two vertices of the mesh lie within the weld distance of each other.
bool CheckWelded(const cHostMesh& mesh);

/// Makes the faces, the split vertices with their normals, the texture scales and the box.
/// The materials that it meets are entered in the list.
cLodMesh PrepareMesh(const cLodSource& source, cMaterialList& materials);
