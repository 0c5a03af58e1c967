#include "tools/Lathewise/HostApi/WeldGrid.h"

#include "tools/Lathewise/HostApi/ValueHash.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace
{
constexpr double WELD_DISTANCE_SQUARED = 0.000001;

/// A little more than the weld distance, so that rounding cannot hide a neighbour.
constexpr double SEARCH_REACH = 0.00101;

/// Several times the reach, so that most searches look into few cells.
constexpr double CELL_SIZE = 0.004;
constexpr double OUTERMOST_CELL = 1e18;
constexpr size_t MOST_POINTS_PER_CELL = 256;
} // namespace

void cWeldGrid::Add(const Point3& point)
{
    std::vector<int>& cell = m_PointsByCell[GetCell(point, 0.0)];
    if (cell.size() < MOST_POINTS_PER_CELL)
        cell.push_back(static_cast<int>(m_Points.size()));
    m_Points.push_back(point);
}

std::vector<int> cWeldGrid::FindNear(const Point3& point) const
{
    std::vector<int> found;
    const auto search = [&](const Cell& cell) {
        const auto entry = m_PointsByCell.find(cell);
        for (const int index : entry == m_PointsByCell.end() ? std::span<const int>() : entry->second)
        {
            const Point3 offset = point - m_Points[index];
            if (Dot(offset, offset) < WELD_DISTANCE_SQUARED)
                found.push_back(index);
        }
    };

    const Cell low = GetCell(point, -SEARCH_REACH);
    const Cell high = GetCell(point, SEARCH_REACH);
    for (int64_t x = low[0]; x <= high[0]; ++x)
        for (int64_t y = low[1]; y <= high[1]; ++y)
            for (int64_t z = low[2]; z <= high[2]; ++z)
                search({x, y, z});

    std::ranges::sort(found);
    return found;
}

size_t cWeldGrid::cCellHash::operator()(const Cell& cell) const
{
    return cValueHash().Add(cell[0]).Add(cell[1]).Add(cell[2]).Get();
}

cWeldGrid::Cell cWeldGrid::GetCell(const Point3& point, double offset)
{
    const auto toCell = [offset](float coordinate) {
        const double cell = std::floor((coordinate + offset) / CELL_SIZE);
        return static_cast<int64_t>(std::abs(cell) < OUTERMOST_CELL ? cell : OUTERMOST_CELL);
    };
    return {toCell(point.x), toCell(point.y), toCell(point.z)};
}
