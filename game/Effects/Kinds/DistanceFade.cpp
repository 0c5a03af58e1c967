#include "game/Effects/Kinds/DistanceFade.h"

#include <algorithm>
#include <array>

cDistanceFade::cDistanceFade(Effect::cVarSection& parameters, const Effect::cVarBool& enabled)
    : m_Enabled(enabled), m_Group(parameters.AddSection("Fade"))
{
}

void cDistanceFade::Sort()
{
    std::array distances{m_HideNear.Get(), m_VisibleNear.Get(), m_VisibleFar.Get(), m_HideFar.Get()};
    std::ranges::sort(distances);
    m_HideNear.m_Value = distances[0];
    m_VisibleNear.m_Value = distances[1];
    m_VisibleFar.m_Value = distances[2];
    m_HideFar.m_Value = distances[3];
}

bool cDistanceFade::Hides(float distance, float radius) const
{
    return m_Enabled.Get() && (distance - radius > m_HideFar.Get() || distance + radius < m_HideNear.Get());
}

std::optional<float> cDistanceFade::GetOpacity(float distance) const
{
    if (!m_Enabled.Get())
        return 1.0f;
    if (Hides(distance, 0))
        return std::nullopt;
    if (distance > m_VisibleFar.Get())
        return (m_HideFar.Get() - distance) / (m_HideFar.Get() - m_VisibleFar.Get());
    if (distance < m_VisibleNear.Get())
        return (distance - m_HideNear.Get()) / (m_VisibleNear.Get() - m_HideNear.Get());
    return 1.0f;
}
