#include "COMMON/Math/Distances.h"

#include <algorithm>
#include <optional>

namespace
{
/// A determinant below this counts as parallel.
constexpr float ParallelTolerance = 1e-5f;

/// A pair of closest points. Each kind of shape uses the parameters that it has.
struct cClosest
{
    float distanceSq = 0;
    float r = 0;
    float s = 0;
    float t = 0;
};

float Report(const cClosest& closest, float* r, float* s, float* t)
{
    if (r)
        *r = closest.r;
    if (s)
        *s = closest.s;
    if (t)
        *t = closest.t;
    return closest.distanceSq;
}

/// The parameter of the point of the whole line that is closest to `point`.
float Project(const tVec3<float>& point, const line3& line)
{
    return Dot(point - line.point, line.direction) / line.direction.LengthSq();
}

float ProjectOntoRay(const tVec3<float>& point, const line3& ray)
{
    return std::max(0.0f, Project(point, ray));
}

float ProjectOntoSegment(const tVec3<float>& point, const line3& segment)
{
    return std::min(ProjectOntoRay(point, segment), 1.0f);
}

cClosest ClosestRaySegment(const line3& ray, const line3& segment)
{
    const auto at = [&](float r, float t) { return cClosest{DistanceSq(ray.PointAt(r), segment.PointAt(t)), r, 0, t}; };
    const auto fromEnd = [&](float t) { return at(ProjectOntoRay(segment.PointAt(t), ray), t); };

    const tVec3<float> offset = ray.point - segment.point;
    const float a00 = ray.direction.LengthSq();
    const float a01 = -Dot(ray.direction, segment.direction);
    const float a11 = segment.direction.LengthSq();
    const float determinant = std::abs(a00 * a11 - a01 * a01);
    if (determinant < ParallelTolerance)
        return fromEnd(a01 > 0 ? 0.0f : 1.0f);

    // The closest points of the two whole lines.
    const float b0 = Dot(offset, ray.direction);
    const float b1 = -Dot(offset, segment.direction);
    const float r = (a01 * b1 - a11 * b0) / determinant;
    const float t = (a01 * b0 - a00 * b1) / determinant;

    if (r >= 0)
        return t >= 0 && t <= 1 ? at(r, t) : fromEnd(t > 1 ? 1.0f : 0.0f);

    if (t <= 0 || t > 1)
    {
        const cClosest end = fromEnd(t > 1 ? 1.0f : 0.0f);
        if (end.r > 0)
            return end;
    }
    return at(0, ProjectOntoSegment(ray.point, segment));
}

/// An edge of a triangle, as the triangle parameters (s, t) of its two ends.
struct cEdge
{
    tVec2<float> from;
    tVec2<float> to;
};

constexpr cEdge Edge01{{0, 0}, {1, 0}};
constexpr cEdge Edge02{{0, 0}, {0, 1}};
constexpr cEdge Edge12{{1, 0}, {0, 1}};

/// A triangle as a corner and the two edges that leave it.
class cTriangleFrame
{
public:
    explicit cTriangleFrame(const tTriangle<float>& triangle)
        : m_Corner(triangle.p0), m_EdgeS(triangle.p1 - triangle.p0), m_EdgeT(triangle.p2 - triangle.p0)
    {
    }

    cClosest ClosestTo(const tVec3<float>& point) const
    {
        const std::optional<cClosest> foot = CrossPlane({point, Cross(m_EdgeS, m_EdgeT)}, 0);
        if (foot && IsInside(*foot))
            return {DistanceSq(point, PointAt({foot->s, foot->t})), 0, foot->s, foot->t};

        std::optional<cClosest> best;
        for (const cEdge& edge : {Edge01, Edge02, Edge12})
        {
            const line3 segment = Segment(edge);
            const float u = ProjectOntoSegment(point, segment);
            KeepCloser(best, OnEdge(edge, {DistanceSq(point, segment.PointAt(u)), 0, 0, u}));
        }
        return *best;
    }

    cClosest ClosestTo(const line3& ray) const
    {
        const std::optional<cClosest> crossing = CrossPlane(ray, ParallelTolerance);
        const bool crossesAhead = crossing && crossing->r > 0;
        if (crossesAhead && IsInside(*crossing))
            return *crossing;

        // Where the ray's line crosses the plane, only the edges that face the crossing can be closest.
        std::optional<cClosest> best;
        const auto tryEdge = [&](const cEdge& edge) {
            KeepCloser(best, OnEdge(edge, ClosestRaySegment(ray, Segment(edge))));
        };
        if (!crossing)
            for (const cEdge& edge : {Edge01, Edge02, Edge12})
                tryEdge(edge);
        if (crossing && crossing->s < 0)
            tryEdge(Edge02);
        if (crossing && crossing->t < 0)
            tryEdge(Edge01);
        if (crossing && crossing->s + crossing->t > 1)
            tryEdge(Edge12);

        if (crossesAhead && best)
            return {best->distanceSq, crossing->r, best->s, best->t};
        KeepCloser(best, ClosestTo(ray.point));
        return *best;
    }

private:
    static bool IsInside(const cClosest& place) { return place.s >= 0 && place.t >= 0 && place.s + place.t <= 1; }

    /// Of equals, the earlier one stays.
    static void KeepCloser(std::optional<cClosest>& best, const cClosest& candidate)
    {
        if (!best || candidate.distanceSq < best->distanceSq)
            best = candidate;
    }

    /// Turns the parameter along an edge into those of the triangle.
    static cClosest OnEdge(const cEdge& edge, const cClosest& onSegment)
    {
        const tVec2<float> place = edge.from + (edge.to - edge.from) * onSegment.t;
        return {onSegment.distanceSq, onSegment.r, place.x, place.y};
    }

    tVec3<float> Offset(const tVec2<float>& place) const { return m_EdgeS * place.x + m_EdgeT * place.y; }
    tVec3<float> PointAt(const tVec2<float>& place) const { return m_Corner + Offset(place); }
    line3 Segment(const cEdge& edge) const { return {PointAt(edge.from), Offset(edge.to - edge.from)}; }

    /// Where the whole line crosses the triangle's plane, by Cramer's rule; nothing if it is parallel to it.
    std::optional<cClosest> CrossPlane(const line3& line, float tolerance) const
    {
        const tVec3<float> normal = Cross(m_EdgeS, m_EdgeT);
        const float approach = Dot(line.direction, normal);
        if (approach == 0 || approach * approach < tolerance)
            return std::nullopt;

        const tVec3<float> toCorner = m_Corner - line.point;
        const tVec3<float> moment = Cross(line.direction, toCorner);
        return cClosest{0, Dot(toCorner, normal) / approach, -Dot(m_EdgeT, moment) / approach,
                        Dot(m_EdgeS, moment) / approach};
    }

    tVec3<float> m_Corner;
    tVec3<float> m_EdgeS;
    tVec3<float> m_EdgeT;
};
} // namespace

float SqDistPointRay(const tVec3<float>& point, const line3& ray, float* r)
{
    const float along = ProjectOntoRay(point, ray);
    return Report({(point - ray.point - ray.direction * along).LengthSq(), along}, r, nullptr, nullptr);
}

float SqDistRaySegment(const line3& ray, const line3& segment, float* r, float* t)
{
    return Report(ClosestRaySegment(ray, segment), r, nullptr, t);
}

float SqDistPointTriangle(const tVec3<float>& point, const tTriangle<float>& triangle, float* s, float* t)
{
    return Report(cTriangleFrame(triangle).ClosestTo(point), nullptr, s, t);
}

float SqDistRayTriangle(const line3& ray, const tTriangle<float>& triangle, float* r, float* s, float* t)
{
    return Report(cTriangleFrame(triangle).ClosestTo(ray), r, s, t);
}
