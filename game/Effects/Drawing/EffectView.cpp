#include "game/Effects/Drawing/EffectView.h"

#include "COMMON/Math/Sphere3.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"

namespace
{
struct cGeometry
{
    ePrimitive m_Primitive;
    std::span<const cTexturedVertex> m_Vertices;
    std::span<const uint16_t> m_Indices;
};

void Queue(const cEffectView& view, const cMaterialPass& materialPass, const cGeometry& geometry, float depth,
           const mat4x4& worldMatrix, const mat4x4& viewMatrix)
{
    const auto& [primitive, vertices, indices] = geometry;
    const auto corners = static_cast<uint32_t>(indices.empty() ? vertices.size() : indices.size());
    if (corners < 3)
        return;

    auto pass = PopRenderPass();
    const uint32_t triangles = primitive == ePrimitive::TriangleList ? corners / 3 : corners - 2;
    pass->SetDrawParameters(primitive, 0, static_cast<uint32_t>(vertices.size()), triangles,
                            indices.empty() ? nullptr : indices.data(), eIndexFormat::Index16, vertices.data(),
                            cTexturedVertex::FVF, sizeof(cTexturedVertex));
    pass->SetPassState(materialPass);
    pass->m_World = worldMatrix;
    pass->m_View = viewMatrix;
    pass->m_Projection = view.m_Camera.GetProjection();

    // Absurd keys can make the depth not-a-number, by which nothing can be sorted.
    pass->m_Depth = std::isnan(depth) ? 0 : depth;
    view.m_Scene.AddRenderPass(std::move(pass));
}
} // namespace

bool cEffectView::Sees(const tVec3<float>& center, float radius) const
{
    return m_Camera.IsSphereInside({center, radius});
}

float cEffectView::DistanceTo(const tVec3<float>& point) const
{
    return Distance(m_Camera.GetEyePosition(), point);
}

void cEffectView::QueueTriangles(const cMaterialPass& pass, std::span<const cTexturedVertex> vertices,
                                 std::span<const uint16_t> indices, float depth, const mat4x4& world) const
{
    Queue(*this, pass, {ePrimitive::TriangleList, vertices, indices}, depth, world, m_Camera.GetWorldMatrix());
}

void cEffectView::QueueInViewSpace(const cMaterialPass& pass, ePrimitive primitive,
                                   std::span<const cTexturedVertex> vertices, float depth) const
{
    Queue(*this, pass, {primitive, vertices, {}}, depth, IdentityMat4x4, IdentityMat4x4);
}
