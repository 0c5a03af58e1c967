#include "COMMON/Scene/Passes/RenderPassIndexedPrimitive.h"

#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Graphics/Materials/MaterialPass.h"
#include "COMMON/Scene/Passes/PassPool.h"
#include "COMMON/Scene/Passes/PassStateCache.h"

tPassHandle<cRenderPassIndexedPrimitive> cRenderPassIndexedPrimitive::Take()
{
    return cPrimitivePassPool::Get().Take();
}

void cRenderPassIndexedPrimitive::Recycle()
{
    cPrimitivePassPool::Recycle(std::unique_ptr<cRenderPassIndexedPrimitive>(this));
}

void cRenderPassIndexedPrimitive::SetDrawParameters(ePrimitive primitive, uint32_t minIndex, uint32_t vertexCount,
                                                    uint32_t primitiveCount, const void* indices,
                                                    eIndexFormat indexFormat, const void* vertices,
                                                    uint32_t vertexFormat, uint32_t stride)
{
    m_Primitive = primitive;
    m_MinIndex = minIndex;
    m_VertexCount = vertexCount;
    m_PrimitiveCount = primitiveCount;
    m_Indices = indices;
    m_IndexFormat = indexFormat;
    m_Vertices = vertices;
    m_VertexFormat = vertexFormat;
    m_Stride = stride;
}

void cRenderPassIndexedPrimitive::Draw(cScene&, cPassStateCache& cache)
{
    if (std::exchange(cache.m_MaterialPass, &GetMaterialPass()) != &GetMaterialPass())
        GetMaterialPass().Apply();
    cGfxApi::SetTransform(eTransform::World, m_World);
    SendViewAndProjection(cache);
    cGfxApi::SetVertexShader(m_VertexFormat);

    // A draw from memory unbinds the mesh's buffers.
    cache.m_Mesh = nullptr;
    if (m_Indices)
    {
        cGfxApi::DrawIndexedPrimitiveUP(m_Primitive, m_MinIndex, m_VertexCount, m_PrimitiveCount, m_Indices,
                                        m_IndexFormat, m_Vertices, m_Stride);
    }
    else
        cGfxApi::DrawPrimitiveUP(m_Primitive, m_PrimitiveCount, m_Vertices, m_Stride);
}
