#include "COMMON/Scene/Grids/CollisionGrid.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Math/RayTests.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr size_t TRIANGLES_PER_CELL = 8;

/// A triangle this near to a cell, in cells, is listed in it, so that rounding at a border loses no hit.
constexpr float CELL_MARGIN = 0.001f;

} // namespace

std::optional<cMeshHit> IntersectRayTriangle(const line3& ray, const tTriangle<float>& triangle)
{
    const auto& [a, b, c] = triangle;
    const tVec3<float> normal = Cross(b - a, c - a).Normalized();
    const float approach = Dot(normal, ray.direction);
    if (!(approach < 0))
        return std::nullopt;

    const tVec3<float> point = ray.PointAt((Dot(normal, ray.point) - Dot(normal, a)) / -approach);
    const auto isWithin = [&](const tVec3<float>& from, const tVec3<float>& to) {
        return Dot(Cross(to - from, point - to), normal) >= 0;
    };

    if (isWithin(a, b) && isWithin(b, c) && isWithin(c, a))
        return cMeshHit{point, normal};
    return std::nullopt;
}

void cCollisionGrid::Build(const box3& box, std::vector<tTriangle<float>> triangles)
{
    size_t side = 1;
    while (side * side * side * TRIANGLES_PER_CELL < triangles.size())
        ++side;

    m_Box = box;
    m_CellsPerAxis = static_cast<int>(side);
    m_CellSize = box.Size() / static_cast<float>(side);
    m_Triangles = std::move(triangles);
    m_Cells.assign(side * side * side, {});
    for (uint32_t i = 0; i < m_Triangles.size(); ++i)
        FileTriangle(i);
}

void cCollisionGrid::FileTriangle(uint32_t index)
{
    const auto& [a, b, c] = m_Triangles[index];
    const tVec3<float> margin = m_CellSize * CELL_MARGIN;
    const cCellIndex low = GetCellAt(Vec3Minimum(a, Vec3Minimum(b, c)) - margin);
    const cCellIndex high = GetCellAt(Vec3Maximum(a, Vec3Maximum(b, c)) + margin);

    for (int z = low[2]; z <= high[2]; ++z)
    {
        for (int y = low[1]; y <= high[1]; ++y)
        {
            for (int x = low[0]; x <= high[0]; ++x)
                m_Cells[GetOffset({x, y, z})].push_back(index);
        }
    }
}

size_t cCollisionGrid::GetOffset(const cCellIndex& cell) const
{
    return (static_cast<size_t>(cell[2]) * m_CellsPerAxis + cell[1]) * m_CellsPerAxis + cell[0];
}

/// The nearest cell, for a point outside. A flat mesh has only cell 0 on its flat axis.
cCollisionGrid::cCellIndex cCollisionGrid::GetCellAt(const tVec3<float>& point) const
{
    cCellIndex cell{};
    for (int axis = 0; axis < 3; ++axis)
    {
        if (m_CellSize[axis] > 0)
        {
            const int index = FloatToInt((point[axis] - m_Box.min[axis]) / m_CellSize[axis]);
            cell[axis] = std::clamp(index, 0, m_CellsPerAxis - 1);
        }
    }
    return cell;
}

/// The axis of the wall through which the ray leaves the cell.
std::optional<int> cCollisionGrid::FindExitAxis(const line3& ray, const cCellIndex& cell) const
{
    std::optional<int> exitAxis;
    float nearest = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        if (ray.direction[axis] == 0)
            continue;
        const int wall = cell[axis] + (ray.direction[axis] > 0 ? 1 : 0);
        const float wallPosition = m_Box.min[axis] + static_cast<float>(wall) * m_CellSize[axis];
        if (const float along = (wallPosition - ray.point[axis]) / ray.direction[axis]; along < nearest)
        {
            nearest = along;
            exitAxis = axis;
        }
    }
    return exitAxis;
}

std::optional<cMeshHit> cCollisionGrid::IntersectRay(const line3& ray) const
{
    tVec3<float> entry;
    if (!IsBuilt() || !FindRayBox(ray, m_Box, entry))
        return std::nullopt;

    for (cCellIndex cell = GetCellAt(entry);;)
    {
        if (const std::optional<cMeshHit> hit = IntersectCell(ray, cell))
            return hit;

        const std::optional<int> axis = FindExitAxis(ray, cell);
        if (!axis)
            return std::nullopt;
        cell[*axis] += ray.direction[*axis] > 0 ? 1 : -1;
        if (cell[*axis] < 0 || cell[*axis] >= m_CellsPerAxis)
            return std::nullopt;
    }
}

std::optional<cMeshHit> cCollisionGrid::IntersectCell(const line3& ray, const cCellIndex& cell) const
{
    std::optional<cMeshHit> nearest;
    for (const uint32_t index : m_Cells[GetOffset(cell)])
    {
        const std::optional<cMeshHit> hit = IntersectRayTriangle(ray, m_Triangles[index]);
        if (hit && (!nearest || DistanceSq(hit->m_Point, ray.point) < DistanceSq(nearest->m_Point, ray.point)))
            nearest = hit;
    }
    return nearest;
}
