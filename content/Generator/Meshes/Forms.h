#pragma once

#include "content/Generator/Meshes/Solid.h"

#include <optional>

/// The corners of a convex figure, counter-clockwise.
using cOutline = std::vector<tVec2<float>>;

/// Cross-sections for lofts, as y and z from -1 to 1.
namespace Profile
{
cOutline Round(int sides);

/// A square that has lost that much of each half side to its corners.
cOutline Chamfered(float ofWidth, float ofHeight);

/// Six sides, with an edge to the left and right. `deck` is the half width of its top and bottom.
cOutline Lens(float deck);

/// A flat bottom, low walls, and shoulders that slope up to a top of that half width.
cOutline Roof(float deck);
} // namespace Profile

/// Simple solids.
namespace Forms
{
struct cSection
{
    float m_X;
    float m_HalfWidth;
    float m_HalfHeight;
    float m_Z = 0;
    std::optional<cFinish> m_Finish; ///< From here to the next section, in place of the loft's.
};

/// A skin over a profile that changes its size along x, closed at both ends. Where x runs backwards, it faces inwards.
cSolid Loft(const cOutline& profile, const std::vector<cSection>& sections, const cFinish& finish);

struct cRing
{
    float m_X;
    float m_Radius;
    std::optional<cFinish> m_Finish;
};

/// A line turned about the x axis, with open ends. It may close on itself, to make a wheel.
cSolid Lathe(int sides, const std::vector<cRing>& rings, const cFinish& finish);

/// An outline in x and y, extruded to both sides of z = 0 and bevelled all round.
cSolid Slab(const cOutline& outline, float thickness, float bevel, const cFinish& finish);

/// A box around the origin with every edge bevelled.
cSolid Block(const Point3& size, float bevel, const cFinish& finish);

/// A low housing that stands on z = 0, with sloping walls and no floor.
cSolid Plinth(const Point3& size, const cFinish& finish);

/// A six-sided bar between two points.
cSolid Strut(const Point3& from, const Point3& to, float radius, const cFinish& finish);
} // namespace Forms
