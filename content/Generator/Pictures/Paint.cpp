#include "content/Generator/Pictures/Paint.h"

#include "content/Generator/Ramps.h"

frgba cGradient::operator()(float position) const
{
    const auto after = std::ranges::upper_bound(m_Stops, position, {}, &cStop::m_Position);
    if (after == m_Stops.begin())
        return after->m_Color;
    const cStop& before = after[-1];
    if (after == m_Stops.end())
        return before.m_Color;
    return Lerp(before.m_Color, after->m_Color, LinearStep(before.m_Position, after->m_Position, position));
}

cPaint cPaint::Linear(cSpot from, cSpot to, cGradient gradient)
{
    return [=](cSpot spot) { return gradient(Dot(spot - from, to - from) / DistanceSq(from, to)); };
}

cPaint cPaint::Radial(cSpot center, float radius, cGradient gradient)
{
    return [=](cSpot spot) { return gradient(Distance(spot, center) / radius); };
}
