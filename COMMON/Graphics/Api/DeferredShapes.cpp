#include "COMMON/Graphics/Api/Internal.h"
#include "COMMON/Graphics/GfxApi.h"

namespace cGfxApi
{
namespace
{
using cLine = std::array<tVec3<float>, 2>;

template <class Shape> struct tQueuedShape
{
    Shape m_Shape;
    cCameraView m_Camera;
    mat4x4 m_World;
    const cMaterialPass* m_Pass;
};

constinit struct
{
    std::vector<tQueuedShape<sphere3>> m_Spheres;
    std::vector<tQueuedShape<box3>> m_Boxes;
    std::vector<tQueuedShape<cLine>> m_Lines;
} DeferredShapes;

void Draw(const sphere3& sphere)
{
    constexpr int SEGMENTS = 20;
    DrawWireSphere(sphere, SEGMENTS);
}

void Draw(const box3& box)
{
    DrawBox(box);
}

void Draw(const cLine& line)
{
    SetVertexShader(FVF_XYZ);
    DrawPrimitiveUP(ePrimitive::LineList, 1, line.data(), sizeof(line[0]));
}

template <class Shape> void DrawAndEmpty(std::vector<tQueuedShape<Shape>>& queue)
{
    for (const tQueuedShape<Shape>& queued : std::exchange(queue, {}))
    {
        ApplyPass(queued.m_Pass);
        SetCameraTransforms(queued.m_Camera, queued.m_World);
        Draw(queued.m_Shape);
    }
}
} // namespace

void QueueSphere(const sphere3& sphere, const mat4x4& world, const mat4x4& view, const mat4x4& projection,
                 const cMaterialPass* pass)
{
    DeferredShapes.m_Spheres.push_back({sphere, {view, projection}, world, pass});
}

void QueueBox(const box3& box, const mat4x4& world, const mat4x4& view, const mat4x4& projection,
              const cMaterialPass* pass)
{
    DeferredShapes.m_Boxes.push_back({box, {view, projection}, world, pass});
}

void QueueLine(const tVec3<float>& a, const tVec3<float>& b, const mat4x4& world, const mat4x4& view,
               const mat4x4& projection, const cMaterialPass* pass)
{
    DeferredShapes.m_Lines.push_back({{a, b}, {view, projection}, world, pass});
}

void Internal::DrawDeferredShapes()
{
    DrawAndEmpty(DeferredShapes.m_Spheres);
    DrawAndEmpty(DeferredShapes.m_Boxes);
    DrawAndEmpty(DeferredShapes.m_Lines);
}

void Internal::ResetDeferredShapes()
{
    DeferredShapes = {};
}
} // namespace cGfxApi
