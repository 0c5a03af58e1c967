#include "game/Effects/Kinds/Billboards/JetTrail.h"

#include "COMMON/Math/Scalar.h"

#include <algorithm>

namespace
{
/// Keeps rounding from putting off a point that is just due.
constexpr float STEP_TOLERANCE = 0.0001f;
constexpr float LEAST_MOVE = 0.0001f;
} // namespace

void cJetTrail::SetCapacity(int capacity)
{
    if (capacity == m_Capacity)
        return;
    m_Capacity = capacity;
    m_Points.clear();
    m_Points.reserve(capacity);
}

void cJetTrail::Follow(const cJetTrailPoint& now, float step)
{
    Expire(now.time, static_cast<float>(m_Capacity) * step);
    if (m_Points.empty())
    {
        m_Points.push_back(now);
        return;
    }

    const int due = FloatToInt<int>((now.time - m_Points.front().time) / step + STEP_TOLERANCE);
    if (DistanceSq(now.pos, m_Points.front().pos) > Square(LEAST_MOVE))
        Record(now, std::min(due, m_Capacity - static_cast<int>(m_Points.size())));
}

void cJetTrail::Expire(float time, float life)
{
    // A restart during a pause sets the clock back, and points from the future would hold up all recording.
    if (!m_Points.empty() && m_Points.front().time > time)
        m_Points.clear();

    while (!m_Points.empty() && m_Points.back().time + life < time)
        m_Points.pop_back();
}

void cJetTrail::Record(const cJetTrailPoint& now, int count)
{
    const cJetTrailPoint last = m_Points.front();
    m_Points.insert(m_Points.begin(), count, now);
    for (int i = 1; i < count; ++i)
    {
        const float back = static_cast<float>(i) / static_cast<float>(count);
        m_Points[i] = {Lerp(now.time, last.time, back), Lerp(now.pos, last.pos, back)};
    }
}
