#include "tools/Lathewise/Exporter/Writer/TangentFrames.h"

#include "tools/Lathewise/Exporter/Lod/TriangleGeometry.h"

#include <span>

namespace
{
constexpr double SMALLEST_MAP_AREA = 1e-10;

/// Along each axis the face is a plane over (u, v); its slopes are that axis's share of s and t.
void AddSlopes(const cLodMesh& shape, const cLodFace& face, std::span<const tVec2<float>> coords,
               std::span<cTangentFrame> frames)
{
    for (const int axis : {0, 1, 2})
    {
        const CornerValues corners = MakeTriangle(
            face.m_Positions, [&](int p) { return Point3(shape.OutputPosition(p)[axis], coords[p].x, coords[p].y); });
        const Point3 plane = Cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (std::abs(plane.x) <= SMALLEST_MAP_AREA)
            continue;
        for (const int position : face.m_Positions)
        {
            frames[position].m_S[axis] -= plane.y / plane.x;
            frames[position].m_T[axis] -= plane.z / plane.x;
        }
    }
}
} // namespace

std::vector<cTangentFrame> ComputeTangentFrames(const cLodMesh& shape, size_t faceCount)
{
    std::vector<cTangentFrame> frames(shape.m_OutputPositions.size());
    std::vector<tVec2<float>> coords(frames.size());
    for (const cLodVertex& vertex : shape.m_Vertices)
    {
        frames[vertex.m_Position].m_Normal = vertex.m_Normal;
        coords[vertex.m_Position] = vertex.GetTextureCoord(0);
    }

    for (const cLodFace& face : std::span(shape.m_Faces).first(faceCount))
        AddSlopes(shape, face, coords, frames);

    for (cTangentFrame& frame : frames)
    {
        frame.m_S = frame.m_S.Normalized();
        frame.m_T = frame.m_T.Normalized();
        const Point3 normal = Cross(frame.m_S, frame.m_T).Normalized();
        frame.m_Normal = Dot(frame.m_Normal, normal) < 0.0f ? -normal : normal;
    }
    return frames;
}
