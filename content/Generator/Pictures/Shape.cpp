#include "content/Generator/Pictures/Shape.h"

#include "content/Generator/Ramps.h"

namespace
{
cSpot Least(cSpot a, cSpot b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

cSpot Greatest(cSpot a, cSpot b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

float DistanceToSegment(cSpot spot, cSpot from, cSpot to)
{
    const cSpot along = to - from;
    const float u = from == to ? 0 : Saturate(Dot(spot - from, along) / along.LengthSq());
    return Distance(spot, from + along * u);
}

float DistanceToPolygon(cSpot spot, const std::vector<cSpot>& corners)
{
    float distance = Vec2Max.x;
    bool inside = false;
    cSpot from = corners.back();
    for (const cSpot to : corners)
    {
        distance = std::min(distance, DistanceToSegment(spot, from, to));
        if ((from.y > spot.y) != (to.y > spot.y) && (Cross(to - from, spot - from) > 0) == (to.y > from.y))
            inside = !inside;
        from = to;
    }
    return inside ? -distance : distance;
}
} // namespace

cShape cShape::Circle(cSpot center, float radius)
{
    return Line(center, center, 2 * radius);
}

cShape cShape::Box(cSpot low, cSpot high, float cornerRadius)
{
    const auto distance = [=](cSpot spot) {
        const cSpot beyond = Greatest(low - spot, spot - high) + Vec2One * cornerRadius;
        return Greatest(beyond, Vec2Zero).Length() + std::min(std::max(beyond.x, beyond.y), 0.0f) - cornerRadius;
    };
    return {distance, low, high};
}

cShape cShape::ChamferedBox(cSpot low, cSpot high, float chamfer)
{
    const auto distance = [=](cSpot spot) {
        const cSpot beyond = Greatest(low - spot, spot - high);
        return std::max({beyond.x, beyond.y, (beyond.x + beyond.y + chamfer) / std::numbers::sqrt2_v<float>});
    };
    return {distance, low, high};
}

cShape cShape::Line(cSpot from, cSpot to, float width)
{
    const cShape thread{[=](cSpot spot) { return DistanceToSegment(spot, from, to); }, Least(from, to),
                        Greatest(from, to)};
    return thread.Grown(width / 2);
}

cShape cShape::Polygon(std::vector<cSpot> corners)
{
    cShape shape{.m_Low = Vec2Max, .m_High = -Vec2Max};
    for (const cSpot corner : corners)
    {
        shape.m_Low = Least(shape.m_Low, corner);
        shape.m_High = Greatest(shape.m_High, corner);
    }
    shape.m_Distance = [corners = std::move(corners)](cSpot spot) { return DistanceToPolygon(spot, corners); };
    return shape;
}

cShape cShape::Grown(float amount) const
{
    return {[distance = m_Distance, amount](cSpot spot) { return distance(spot) - amount; }, m_Low - Vec2One * amount,
            m_High + Vec2One * amount};
}

cShape cShape::Outline(float width) const
{
    const cShape edge{[distance = m_Distance](cSpot spot) { return std::abs(distance(spot)); }, m_Low, m_High};
    return edge.Grown(width / 2);
}

cShape cShape::Moved(cSpot offset) const
{
    return {[distance = m_Distance, offset](cSpot spot) { return distance(spot - offset); }, m_Low + offset,
            m_High + offset};
}

cShape cShape::Turned(cSpot pivot, float radians) const
{
    const cSpot right(Cos(radians), Sin(radians));
    const cSpot reach = Vec2One * Greatest(pivot - m_Low, m_High - pivot).Length();
    const auto turned = [distance = m_Distance, pivot, right](cSpot spot) {
        return distance(pivot + cSpot(Dot(right, spot - pivot), Cross(right, spot - pivot)));
    };
    return {turned, pivot - reach, pivot + reach};
}

cShape operator|(const cShape& a, const cShape& b)
{
    return {[=](cSpot spot) { return std::min(a.m_Distance(spot), b.m_Distance(spot)); }, Least(a.m_Low, b.m_Low),
            Greatest(a.m_High, b.m_High)};
}

cShape operator&(const cShape& a, const cShape& b)
{
    return {[=](cSpot spot) { return std::max(a.m_Distance(spot), b.m_Distance(spot)); }, Greatest(a.m_Low, b.m_Low),
            Least(a.m_High, b.m_High)};
}

cShape operator-(const cShape& a, const cShape& b)
{
    return {[=](cSpot spot) { return std::max(a.m_Distance(spot), -b.m_Distance(spot)); }, a.m_Low, a.m_High};
}
