#pragma once

#include "COMMON/Platform/Gpu/VertexFormat.h"
#include "COMMON/Scene/Passes/RenderPass.h"

/// Draws vertices from memory, as effects make them.
class cRenderPassIndexedPrimitive final : public cRenderPass
{
public:
    static tPassHandle<cRenderPassIndexedPrimitive> Take();

    /// The indices may be null. Both arrays are borrowed until the scene has drawn.
    void SetDrawParameters(ePrimitive primitive, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
                           const void* indices, eIndexFormat indexFormat, const void* vertices, uint32_t vertexFormat,
                           uint32_t stride);

    void Draw(cScene& scene, cPassStateCache& cache) override;

    mat4x4 m_World;

private:
    void Recycle() override;

    ePrimitive m_Primitive = ePrimitive::TriangleList;
    uint32_t m_MinIndex = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_PrimitiveCount = 0;
    const void* m_Indices = nullptr;
    eIndexFormat m_IndexFormat = eIndexFormat::Index16;
    const void* m_Vertices = nullptr;
    uint32_t m_VertexFormat = 0;
    uint32_t m_Stride = 0;
};
