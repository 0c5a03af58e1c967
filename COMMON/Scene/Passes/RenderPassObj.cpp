#include "COMMON/Scene/Passes/RenderPassObj.h"

#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/MagnifiedSampling.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Scene/Lights/Light.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "COMMON/Scene/Passes/PassPool.h"
#include "COMMON/Scene/Passes/PassStateCache.h"
#include "COMMON/Scene/Passes/Prefetch.h"
#include "COMMON/Scene/Scene.h"

namespace
{

void DrawFromMemory(const cFaceSection& section, const cVertexBuffer& vertices, const cIndexBuffer& indices)
{
    // The device is given bare addresses, and takes a count of 0 for 1.
    const size_t indexSize = GetIndexSize(indices.GetFormat());
    const uint64_t indexEnd =
        section.m_FirstIndex + CornerCount(section.m_PrimitiveType, std::max(section.m_TriangleCount, 1u));
    const uint64_t vertexEnd = uint64_t{section.m_FirstVertex} + section.m_VertexCount;
    if (indexEnd * indexSize > indices.GetSystemCopy().size() ||
        vertexEnd * vertices.GetStride() > vertices.GetSystemCopy().size())
        return;

    cGfxApi::DrawIndexedPrimitiveUP(section.m_PrimitiveType, section.m_FirstVertex, section.m_VertexCount,
                                    section.m_TriangleCount,
                                    indices.GetSystemCopy().data() + section.m_FirstIndex * indexSize,
                                    indices.GetFormat(), vertices.GetSystemCopy().data(), vertices.GetStride());
}

} // namespace

tPassHandle<cRenderPassObj> cRenderPassObj::Take()
{
    return cObjectPassPool::Get().Take();
}

void cRenderPassObj::Recycle()
{
    cObjectPassPool::Recycle(std::unique_ptr<cRenderPassObj>(this));
}

uint32_t cRenderPassObj::GetShaderKey() const
{
    return m_Object->GetBase()->GetVertexBuffer().GetFVF();
}

const void* cRenderPassObj::GetMeshKey() const
{
    return m_Object ? m_Object->GetBase() : nullptr;
}

bool cRenderPassObj::DependsOn(const c3dRoot& object) const
{
    return &object == m_Object || &object == m_Owner || m_Object->GetGatheredLights().Contains(&object);
}

void cRenderPassObj::PrefetchInputs() const
{
    Prefetch(m_Object);
    Prefetch<c3dRoot>(m_Owner);
    Prefetch(&GetMaterialPass());
}

void cRenderPassObj::Draw(cScene& scene, cPassStateCache& cache)
{
    cBase3dObject& mesh = *m_Object->GetBase();
    const cVertexBuffer& vertices = mesh.GetVertexBuffer();
    if (std::exchange(cache.m_Mesh, &mesh) != &mesh)
    {
        cGfxApi::SetSoftwareVertexProcessing(vertices.GetUsage() & USAGE_SOFTWAREPROCESSING);
        cGfxApi::SetStreamSource(0, &vertices);
        cGfxApi::SetIndices(&mesh.GetIndexBuffer(), 0);
    }

    // Even if it was the last one too: what it sets depends on the object, whose lights may then override it.
    GetMaterialPass().Apply(m_Object);
    cache.m_MaterialPass = nullptr;
    if (!GetMaterialPass().GetVertexShader())
        cGfxApi::SetVertexShader(vertices.GetFVF());

    if (std::exchange(cache.m_Owner, m_Owner) != m_Owner)
        cGfxApi::SetRenderStateTracked(eRenderState::Ambient, scene.GetAmbientAt(m_Owner->GetWorldPosition()));
    m_Object->BeginDraw(scene, *this);
    SendViewAndProjection(cache);

    // A sky covers the whole view, often with texels larger than pixels.
    const cMagnifiedSampling sampling([this] { return cSkyBox::IsSeenMagnified(*this); });

    if (vertices.IsStreamed())
        DrawFromMemory(*m_Section, vertices, mesh.GetIndexBuffer());
    else
    {
        cGfxApi::DrawIndexedPrimitive(m_Section->m_PrimitiveType, m_Section->m_FirstVertex, m_Section->m_VertexCount,
                                      m_Section->m_FirstIndex, m_Section->m_TriangleCount);
    }
    m_Object->EndDraw();
}
