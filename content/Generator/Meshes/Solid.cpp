#include "content/Generator/Meshes/Solid.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"

#include <algorithm>

namespace
{
constexpr Point3 MIRROR = {1, -1, 1};
constexpr float CREASE_COSINE = 0.75f;

bool IsSamePlace(const Point3& a, const Point3& b)
{
    return DistanceSq(a, b) < Square(0.002f);
}
} // namespace

Point3 cFace::GetNormal() const
{
    Point3 sum;
    for (size_t i = 2; i < m_Corners.size(); ++i)
        sum += Cross(m_Corners[i - 1] - m_Corners[0], m_Corners[i] - m_Corners[0]);
    return sum.Normalized();
}

Point3 cFace::GetCenter() const
{
    Point3 sum;
    for (const Point3& corner : m_Corners)
        sum += corner;
    return sum / static_cast<float>(m_Corners.size());
}

void cSolid::AddFace(std::vector<Point3> corners, const cFinish& finish)
{
    corners.erase(std::unique(corners.begin(), corners.end(), IsSamePlace), corners.end());
    if (corners.size() > 1 && IsSamePlace(corners.front(), corners.back()))
        corners.pop_back();
    if (corners.size() >= 3)
        m_Faces.push_back({std::move(corners), finish, {}});
}

cSolid& cSolid::operator+=(const cSolid& other)
{
    m_Faces.insert(m_Faces.end(), other.m_Faces.begin(), other.m_Faces.end());
    return *this;
}

cSolid cSolid::Transformed(const mat4x4& matrix) const
{
    const bool turnsInsideOut = mat4x4::Determinant(matrix) < 0;
    cSolid result = *this;
    for (cFace& face : result.m_Faces)
    {
        for (Point3& corner : face.m_Corners)
            corner = matrix.TransformPoint(corner);
        for (Point3& normal : face.m_Normals)
            normal = matrix.TransformDirection(normal).Normalized();
        if (turnsInsideOut)
        {
            std::ranges::reverse(face.m_Corners);
            std::ranges::reverse(face.m_Normals);
        }
    }
    return result;
}

cSolid cSolid::Moved(const Point3& offset) const
{
    return Transformed(mat4x4::FromTranslation(offset));
}

cSolid cSolid::Scaled(float factor) const
{
    return Transformed(mat4x4::FromScale(Vec3One * factor));
}

cSolid cSolid::Turned(const Point3& axis, float degrees) const
{
    return Transformed(Mat4x4FromQuat(QuatFromAxAng(axis, -DegToRad(degrees))));
}

cSolid cSolid::Mirrored() const
{
    return *this + Transformed(mat4x4::FromScale(MIRROR));
}

cSolid cSolid::Repeated(int count, const Point3& step) const
{
    cSolid row;
    for (int i = 0; i < count; ++i)
        row += Moved(step * static_cast<float>(i));
    return row;
}

cSolid cSolid::Around(const Point3& axis, int count) const
{
    cSolid circle;
    for (int i = 0; i < count; ++i)
        circle += Turned(axis, 360.0f * static_cast<float>(i) / static_cast<float>(count));
    return circle;
}

cSolid cSolid::Smoothed() const
{
    std::vector<Point3> normals;
    for (const cFace& face : m_Faces)
        normals.push_back(face.GetNormal());

    const auto normalAt = [&](const Point3& corner, const Point3& own) {
        const auto isHere = [&](const Point3& other) { return IsSamePlace(corner, other); };
        Point3 sum;
        for (size_t i = 0; i < m_Faces.size(); ++i)
        {
            if (Dot(normals[i], own) > CREASE_COSINE && std::ranges::any_of(m_Faces[i].m_Corners, isHere))
                sum += normals[i];
        }
        return sum.Normalized();
    };

    cSolid result = *this;
    for (cFace& face : result.m_Faces)
    {
        face.m_Normals.clear();
        for (const Point3& corner : face.m_Corners)
            face.m_Normals.push_back(normalAt(corner, face.GetNormal()));
    }
    return result;
}

cSolid cSolid::Faced(const Point3& direction, const cFinish& finish, float degrees) const
{
    const Point3 wanted = direction.Normalized();
    const float leastCosine = Cos(DegToRad(degrees));
    cSolid result = *this;
    for (cFace& face : result.m_Faces)
    {
        const Point3 normal = face.GetNormal();
        if (std::max(Dot(normal, wanted), Dot(normal * MIRROR, wanted)) > leastCosine)
            face.m_Finish = finish;
    }
    return result;
}
