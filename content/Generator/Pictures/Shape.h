#pragma once

#include "COMMON/Math/Vec2.h"

#include <functional>
#include <vector>

/// A place on a canvas, in pixels from its top left corner.
using cSpot = tVec2<float>;

/// An area, known by the distance to its edge. That gives smooth edges, outlines, glows and bevels alike.
struct cShape
{
    std::function<float(cSpot)> m_Distance; ///< Negative inside.
    cSpot m_Low;                            ///< The corners of a box around it.
    cSpot m_High;

    static cShape Circle(cSpot center, float radius);
    static cShape Box(cSpot low, cSpot high, float cornerRadius = 0);

    /// A box whose corners are cut off at 45 degrees.
    static cShape ChamferedBox(cSpot low, cSpot high, float chamfer);

    /// With round ends.
    static cShape Line(cSpot from, cSpot to, float width);

    /// The corners in either order; it need not be convex.
    static cShape Polygon(std::vector<cSpot> corners);

    /// Larger all round, or smaller by a negative amount.
    [[nodiscard]] cShape Grown(float amount) const;

    /// A band that is centred on the edge.
    [[nodiscard]] cShape Outline(float width) const;

    [[nodiscard]] cShape Moved(cSpot offset) const;

    /// Clockwise, as it is seen.
    [[nodiscard]] cShape Turned(cSpot pivot, float radians) const;
};

/// What lies in either, in both, and in the first alone.
cShape operator|(const cShape& a, const cShape& b);
cShape operator&(const cShape& a, const cShape& b);
cShape operator-(const cShape& a, const cShape& b);
