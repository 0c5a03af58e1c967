#include "COMMON/Scene/Areas/BoundingHull.h"

#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Scene/Cameras/Fustrum.h"

eVisibility cBoundingHull::Classify(const cFustrum& view)
{
    return view.ClassifySphere(GetHullSphere());
}

void cBoundingHull::Transform(cBaseBoundingHull& base, const mat4x4& world)
{
    const box3& bounds = base.GetBounds();
    const tVec3<float> size = bounds.Size();

    // Each axis doubles the corners found so far.
    m_Corners[0] = world.TransformPoint(bounds.min);
    for (int axis = 0; axis < 3; ++axis)
    {
        const tVec3<float> edge = world.Row(axis) * size[axis];
        const size_t found = size_t{1} << axis;
        for (size_t i = 0; i < found; ++i)
            m_Corners[found + i] = m_Corners[i] + edge;
    }

    m_Sphere.center = (m_Corners.front() + m_Corners.back()) * 0.5f;
    m_Sphere.radius = Distance(m_Sphere.center, m_Corners.front());
    m_Box = {m_Corners.front(), m_Corners.front()};
    for (const tVec3<float>& corner : m_Corners)
        m_Box.Include(corner);
    m_HullValid = true;
}

void cBoundingHull::Translate(const tVec3<float>& offset)
{
    for (tVec3<float>& corner : m_Corners)
        corner += offset;
    m_Sphere.center += offset;
    m_Box.min += offset;
    m_Box.max += offset;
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
