#pragma once

#include "content/Generator/Meshes/Finish.h"
#include "tools/Lathewise/HostApi/Affine.h"

#include <vector>

/// A convex polygon that is flat, or nearly so.
struct cFace
{
    Point3 GetNormal() const;
    Point3 GetCenter() const;

    std::vector<Point3> m_Corners; ///< Counter-clockwise, as seen from outside.
    cFinish m_Finish;
    std::vector<Point3> m_Normals; ///< By corner; empty if the face is shaded flat.
};

/// A heap of faces. Forms.h makes simple ones, which are then placed and added up; they may cut through each other.
///
///     const cSolid wings = Forms::Slab(outline, 1, 0.3f, Finish::Armour).Turned(Vec3UnitX, -10).Mirrored();
///     const cSolid body = fuselage + wings.Moved({-4, 0, 0});
class cSolid
{
public:
    /// Repeated corners are dropped, and so is a face that has fewer than three left.
    void AddFace(std::vector<Point3> corners, const cFinish& finish);
    const std::vector<cFace>& GetFaces() const { return m_Faces; }

    cSolid& operator+=(const cSolid& other);
    friend cSolid operator+(cSolid a, const cSolid& b) { return a += b; }

    [[nodiscard]] cSolid Moved(const Point3& offset) const;
    [[nodiscard]] cSolid Scaled(float factor) const;

    /// Counter-clockwise about a unit axis through the origin.
    [[nodiscard]] cSolid Turned(const Point3& axis, float degrees) const;

    /// What lay along x now stands along z.
    [[nodiscard]] cSolid Upright() const { return Turned(Vec3UnitY, -90); }

    /// Itself, and its mirror image on the other side of y = 0.
    [[nodiscard]] cSolid Mirrored() const;

    /// That many in a row, and that many evenly around an axis.
    [[nodiscard]] cSolid Repeated(int count, const Point3& step) const;
    [[nodiscard]] cSolid Around(const Point3& axis, int count) const;

    /// Shaded round, except across sharp creases.
    [[nodiscard]] cSolid Smoothed() const;

    /// Another finish for the faces that look that way, or its mirror image, to within some degrees.
    [[nodiscard]] cSolid Faced(const Point3& direction, const cFinish& finish, float degrees = 20) const;

private:
    cSolid Transformed(const mat4x4& matrix) const;

    std::vector<cFace> m_Faces;
};
