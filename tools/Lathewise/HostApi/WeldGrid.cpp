#include "tools/Lathewise/HostApi/WeldGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double WELD_DISTANCE_SQUARED = 0.000001;

/// A little more than the weld distance, so that rounding cannot hide a neighbour.
constexpr double SEARCH_REACH = 0.00101;

/// Several times the reach, so that most searches look into few cells.
constexpr double CELL_SIZE = 0.004;
constexpr double OUTERMOST_CELL = 1e18;
} // namespace

void cWeldGrid::Add(const Point3& point)
{
    m_PointsByCell.emplace(GetCell(point, 0.0), static_cast<int>(m_Points.size()));
    m_Points.push_back(point);
}

std::vector<int> cWeldGrid::FindNear(const Point3& point) const
{
    std::vector<int> found;
    const auto search = [&](const Cell& cell) {
        for (auto [entry, end] = m_PointsByCell.equal_range(cell); entry != end; ++entry)
        {
            const Point3 offset = point - m_Points[entry->second];
            if (Dot(offset, offset) < WELD_DISTANCE_SQUARED)
                found.push_back(entry->second);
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
    constexpr size_t MULTIPLIER = 0x9E3779B97F4A7C15;
    size_t hash = 0;
    for (const int64_t coordinate : cell)
        hash = (hash + static_cast<size_t>(coordinate)) * MULTIPLIER;
    return hash;
}

cWeldGrid::Cell cWeldGrid::GetCell(const Point3& point, double offset)
{
    const auto toCell = [offset](float coordinate) {
        const double cell = std::floor((coordinate + offset) / CELL_SIZE);
        return static_cast<int64_t>(std::abs(cell) < OUTERMOST_CELL ? cell : OUTERMOST_CELL);
    };
    return {toCell(point.x), toCell(point.y), toCell(point.z)};
}
