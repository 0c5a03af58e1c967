#include "content/Generator/Ships/Exposure.h"

#include "COMMON/Math/Scalar.h"

#include <algorithm>

namespace
{
constexpr int VIEW_COUNT = 40;
constexpr int VIEW_SIZE = 256;
constexpr float GOLDEN_ANGLE = 2.39996323f;

/// At a flatter angle than this, a face would shadow itself.
constexpr float LEAST_FACING = 0.25f;

Point3 SpiralDirection(int number)
{
    const float z = 1 - 2 * (static_cast<float>(number) + 0.5f) / VIEW_COUNT;
    const float angle = GOLDEN_ANGLE * static_cast<float>(number);
    return {tVec2<float>(Cos(angle), Sin(angle)) * std::sqrt(1 - z * z), z};
}

int ToPixel(float coordinate)
{
    return std::clamp(static_cast<int>(coordinate), 0, VIEW_SIZE - 1);
}
} // namespace

cExposure::cExposure(const cSolid& solid)
{
    for (const cFace& face : solid.GetFaces())
        for (const Point3& corner : face.m_Corners)
            m_PixelSize = std::max(m_PixelSize, 2 * corner.Length() / VIEW_SIZE);

    for (int i = 0; i < VIEW_COUNT; ++i)
    {
        const Point3 towards = SpiralDirection(i);
        const Point3 right = Cross(Vec3UnitZ, towards).Normalized() / m_PixelSize;
        cView view{towards, right, Cross(right, towards), std::vector(Square(VIEW_SIZE), -Vec3Max.z)};
        for (const cFace& face : solid.GetFaces())
        {
            const auto corner = [&](size_t number) { return view.Project(face.m_Corners[number]); };
            for (size_t last = 2; last < face.m_Corners.size(); ++last)
                view.DrawTriangle(corner(0), corner(last - 1), corner(last));
        }
        m_Views.push_back(std::move(view));
    }
}

float cExposure::At(const Point3& point, const Point3& normal) const
{
    const Point3 lifted = point + normal * m_PixelSize;
    float seen = 0, total = 0;
    for (const cView& view : m_Views)
    {
        const float facing = Dot(normal, view.m_Towards);
        if (facing < LEAST_FACING)
            continue;
        const Point3 spot = view.Project(lifted);
        total += facing;
        if (view.m_Heights[ToPixel(spot.y) * VIEW_SIZE + ToPixel(spot.x)] <= spot.z)
            seen += facing;
    }
    return total > 0 ? seen / total : 1;
}

Point3 cExposure::cView::Project(const Point3& point) const
{
    return {Dot(point, m_Right) + VIEW_SIZE / 2, Dot(point, m_Down) + VIEW_SIZE / 2, Dot(point, m_Towards)};
}

void cExposure::cView::DrawTriangle(const Point3& a, const Point3& b, const Point3& c)
{
    const Point3 ab = b - a, ac = c - a;
    const float area = Cross(ab.XY(), ac.XY());
    const bool facesAway = area >= 0;
    if (facesAway)
        return;

    const Point3 low = Vec3Minimum(a, Vec3Minimum(b, c)), high = Vec3Maximum(a, Vec3Maximum(b, c));
    for (int y = ToPixel(low.y); y <= ToPixel(high.y); ++y)
    {
        for (int x = ToPixel(low.x); x <= ToPixel(high.x); ++x)
        {
            const tVec2<float> offset(static_cast<float>(x) + 0.5f - a.x, static_cast<float>(y) + 0.5f - a.y);
            const float u = Cross(offset, ac.XY()) / area, v = Cross(ab.XY(), offset) / area;
            float& height = m_Heights[y * VIEW_SIZE + x];
            if (u >= 0 && v >= 0 && u + v <= 1)
                height = std::max(height, a.z + ab.z * u + ac.z * v);
        }
    }
}
