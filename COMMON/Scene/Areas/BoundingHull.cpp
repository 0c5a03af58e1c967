#include "COMMON/Scene/Areas/BoundingHull.h"

#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Scene/Cameras/Fustrum.h"

eVisibility cBoundingHull::Classify(const cFustrum& view)
{
    return view.ClassifySphere(GetHullSphere());
}

std::array<tVec3<float>, 8> cBoundingHull::GetHullCorners()
{
    // Each edge doubles the corners found so far.
    std::array<tVec3<float>, 8> corners{Current().m_FirstCorner};
    size_t found = 1;
    for (const tVec3<float>& edge : m_Edges)
    {
        for (size_t i = 0; i < found; ++i)
            corners[found + i] = corners[i] + edge;
        found *= 2;
    }
    return corners;
}

box3 cBoundingHull::GetHullBox()
{
    const std::array<tVec3<float>, 8> corners = GetHullCorners();
    box3 box{corners.front(), corners.front()};
    for (const tVec3<float>& corner : corners)
        box.Include(corner);
    return box;
}

void cBoundingHull::Transform(cBaseBoundingHull& base, const mat4x4& world)
{
    const box3& bounds = base.GetBounds();
    const tVec3<float> size = bounds.Size();
    m_FirstCorner = world.TransformPoint(bounds.min);
    m_Edges = {world.Row(0) * size.x, world.Row(1) * size.y, world.Row(2) * size.z};

    const tVec3<float> lastCorner = m_FirstCorner + m_Edges[0] + m_Edges[1] + m_Edges[2];
    m_Sphere.center = (m_FirstCorner + lastCorner) * 0.5f;
    m_Sphere.radius = Distance(m_Sphere.center, m_FirstCorner);
    m_HullValid = true;
}

void cBoundingHull::Translate(const tVec3<float>& offset)
{
    m_FirstCorner += offset;
    m_Sphere.center += offset;
    m_HullValid = true;
}

void cBoundingHull::QueueDebugDraw(const cMaterialPass* pass, bool box, bool sphere)
{
    const mat4x4& view = cGfxApi::GetTransform(eTransform::View);
    const mat4x4& projection = cGfxApi::GetTransform(eTransform::Projection);
    if (sphere)
        cGfxApi::QueueSphere(GetHullSphere(), IdentityMat4x4, view, projection, pass);
    if (box)
        cGfxApi::QueueBox(GetHullBox(), IdentityMat4x4, view, projection, pass);
}
