#include "COMMON/Scene/Meshes/ScreenPicking.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Scene/Areas/BoundingHull.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"

#include <algorithm>

namespace
{
/// The squared radius of a hull over that of the ball which counts for a pick by sphere.
constexpr float SPHERE_PICK_DIVISOR = 5.5f;

/// Two for each face of a hull's box, by corner numbers.
constexpr int BOX_TRIANGLES[12][3] = {{0, 1, 4}, {5, 1, 4}, {0, 2, 4}, {6, 2, 4}, {0, 1, 2}, {3, 1, 2},
                                      {2, 3, 6}, {7, 3, 6}, {1, 3, 5}, {7, 3, 5}, {4, 5, 6}, {7, 5, 6}};

float SignedArea(const tVec2<float>& a, const tVec2<float>& b, const tVec2<float>& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

std::optional<tVec2<float>> FindScreenPoint(const cScene& scene, const tVec3<float>& point)
{
    const tVec4 projected = ProjectToVirtualScreen(scene, point);
    if (projected.w == 0)
        return std::nullopt;
    return tVec2<float>(projected.x, projected.y);
}

bool IsOverBox(cBoundingHull& hull, const cScene& scene, const tVec2<float>& mouse)
{
    std::array<std::optional<tVec2<float>>, 8> corners;
    std::ranges::transform(hull.GetHullCorners(), corners.begin(),
                           [&](const tVec3<float>& corner) { return FindScreenPoint(scene, corner); });

    return std::ranges::any_of(BOX_TRIANGLES, [&](const auto& numbers) {
        const auto &a = corners[numbers[0]], &b = corners[numbers[1]], &c = corners[numbers[2]];
        return a && b && c && PointInTriangle2D(mouse, *a, *b, *c);
    });
}
} // namespace

bool PointInTriangle2D(const tVec2<float>& point, const tVec2<float>& a, const tVec2<float>& b, const tVec2<float>& c)
{
    const float whole = SignedArea(a, b, c);
    const auto turnsAlike = [&](float part) { return whole > 0 ? part >= 0 : part <= 0; };
    return whole != 0 && turnsAlike(SignedArea(a, b, point)) && turnsAlike(SignedArea(point, b, c)) &&
           turnsAlike(SignedArea(a, point, c));
}

tVec4 ProjectToVirtualScreen(const cScene& scene, const tVec3<float>& point)
{
    if (!scene.GetCamera())
        return Vec4Zero;
    const tVec4 clip = scene.GetCamera()->GetViewProjection().Transform({point, 1});
    if (clip.w == 0)
        return Vec4Zero;

    const float rhw = 1 / clip.w;
    return {(clip.x * rhw + 1) * (cGfxApi::VirtualWidth / 2), (1 - clip.y * rhw) * (cGfxApi::VirtualHeight / 2),
            clip.z * rhw, rhw};
}

bool PickHull(cBoundingHull& hull, const cScene& scene, const tVec2<float>& mouse, const line3& ray, bool sphereOnly,
              float* screenDistance)
{
    const sphere3& sphere = hull.GetHullSphere();
    if (Dot(ray.direction, ray.point - sphere.center) > 0)
    {
        if (screenDistance)
            *screenDistance = -1;
        return false;
    }

    const std::optional<tVec2<float>> center = FindScreenPoint(scene, sphere.center);
    if (!center)
        return false;
    if (screenDistance)
        *screenDistance = (mouse - *center).Length();

    const float radiusSq = sphere.radius * sphere.radius;
    const float missSq = line3(ray.point, ray.direction.Normalized()).DistanceSqToPoint(sphere.center);
    if (sphereOnly)
        return radiusSq > SPHERE_PICK_DIVISOR * missSq;
    return radiusSq > missSq && IsOverBox(hull, scene, mouse);
}
