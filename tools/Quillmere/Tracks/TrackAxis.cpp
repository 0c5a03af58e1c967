#include "tools/Quillmere/Tracks/TrackAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr double HIT_TOLERANCE_PER_PAGE = 1.0 / 55;
} // namespace

cTrackAxis::cTrackAxis(int lowest, int range) : m_Lowest(lowest), m_Range(std::max(range, 1)), m_Page(m_Range) {}

void cTrackAxis::ScrollTo(int position)
{
    m_Position = std::clamp(position, 0, GetMaxPosition());
}

void cTrackAxis::SetRange(int range)
{
    m_Range = std::max(range, 1);
    m_Page = std::min(m_Page, m_Range);
    ScrollTo(m_Position);
}

void cTrackAxis::SetZoom(int step)
{
    m_Page = static_cast<int>(std::clamp<int64_t>(int64_t{m_Range} * (ZOOM_STEPS - step) / ZOOM_STEPS, 1, m_Range));
    ScrollTo(m_Position);
}

int cTrackAxis::GetZoom() const
{
    return static_cast<int>(int64_t{ZOOM_STEPS} * GetMaxPosition() / m_Range);
}

double cTrackAxis::Clamp(double value) const
{
    return std::clamp<double>(value, m_Lowest, static_cast<double>(m_Lowest) + m_Range);
}

bool cTrackAxis::IsNear(double left, double right) const
{
    return std::abs(left - right) < m_Page * HIT_TOLERANCE_PER_PAGE;
}
