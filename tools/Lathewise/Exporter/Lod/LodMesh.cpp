#include "tools/Lathewise/Exporter/Lod/LodMesh.h"

Point3 cLodMesh::GetFaceNormal(const CornerIndices& positions) const
{
    const Point3& middle = OutputPosition(positions[1]);
    return Cross(middle - OutputPosition(positions[0]), OutputPosition(positions[2]) - middle).Normalized();
}

void cLodMesh::Flip(const cLodStep& step)
{
    for (const int face : step.m_FlippedFaces)
        m_Faces[face].m_Visible = !m_Faces[face].m_Visible;
}
