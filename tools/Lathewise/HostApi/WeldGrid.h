#pragma once

#include "tools/Lathewise/HostApi/Affine.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

/// Finds the points that are so near to another, under 0.001, that a modeller should have welded them.
class cWeldGrid
{
public:
    /// Points are numbered from 0 in the order in which they are added. A cell of the grid is a few weld distances
    /// across, and keeps only its first few hundred points: no model has so many in so small a space, but a scene
    /// that piles thousands onto one point would make every search there slow.
    void Add(const Point3& point);

    /// The numbers of the points near this one, rising.
    std::vector<int> FindNear(const Point3& point) const;

private:
    using Cell = std::array<int64_t, 3>;

    struct cCellHash
    {
        size_t operator()(const Cell& cell) const;
    };

    static Cell GetCell(const Point3& point, double offset);

    std::vector<Point3> m_Points;
    std::unordered_map<Cell, std::vector<int>, cCellHash> m_PointsByCell;
};
