#pragma once

#include "tools/Lathewise/HostApi/Affine.h"

/// A box along the axes. It is all zeros until it has taken a point.
struct cBmodBox
{
    Point3 m_Minimum{};
    Point3 m_Maximum{};
    bool m_Valid = false;

    void Include(const Point3& point);

    /// Includes the eight corners of another box, transformed.
    void Include(const cBmodBox& box, const mat4x4& transform);
};
