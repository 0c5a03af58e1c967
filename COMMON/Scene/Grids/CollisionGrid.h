#pragma once

#include "COMMON/Math/Box3.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Triangle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// Where a ray meets a mesh.
struct cMeshHit
{
    tVec3<float> m_Point;
    tVec3<float> m_Normal; ///< Of unit length.
};

/// Only the front face is hit: the side that (p1 - p0) x (p2 - p0) points to. Edges count, and so does a triangle
/// that lies behind the ray's origin.
std::optional<cMeshHit> IntersectRayTriangle(const line3& ray, const tTriangle<float>& triangle);

/// Speeds up ray tests against a mesh: its box in equal cells, each of which lists the triangles that may touch it.
class cCollisionGrid
{
public:
    /// Keeps the triangles, in cells of about eight each.
    void Build(const box3& box, std::vector<tTriangle<float>> triangles);
    bool IsBuilt() const { return !m_Cells.empty(); }

    /// The nearest hit in the first cell along the ray that has one. The ray is in the mesh's space.
    std::optional<cMeshHit> IntersectRay(const line3& ray) const;

private:
    using cCellIndex = std::array<int, 3>;

    void FileTriangle(uint32_t index);
    size_t GetOffset(const cCellIndex& cell) const;
    cCellIndex GetCellAt(const tVec3<float>& point) const;
    std::optional<int> FindExitAxis(const line3& ray, const cCellIndex& cell) const;
    std::optional<cMeshHit> IntersectCell(const line3& ray, const cCellIndex& cell) const;

    box3 m_Box;
    tVec3<float> m_CellSize;
    int m_CellsPerAxis = 0;
    std::vector<tTriangle<float>> m_Triangles;
    std::vector<std::vector<uint32_t>> m_Cells; ///< Indices of triangles.
};
