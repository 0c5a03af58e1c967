#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Passes/RenderPassIndexedPrimitive.h"

#include <cstdint>
#include <span>

class cCamera;
class cMaterialPass;
class cScene;

/// The most vertices that 16-bit indices reach.
constexpr int MAX_EFFECT_VERTICES = 0x10000;

/// A pass from the pool that all effects share, for a draw that cEffectView does not cover.
inline tPassHandle<cRenderPassIndexedPrimitive> PopRenderPass()
{
    return cRenderPassIndexedPrimitive::Take();
}

/// The scene that an effect draws into, and its camera. Whatever is queued is borrowed: the material pass, the vertices
/// and the indices must stay as they are until the scene has drawn. Nothing is queued for no triangles.
struct cEffectView
{
    /// False only if the sphere lies wholly outside the view.
    bool Sees(const tVec3<float>& center, float radius) const;

    /// From the eye: the depth by which a pass is sorted.
    float DistanceTo(const tVec3<float>& point) const;

    /// Triangles of three indices each, or without indices, of three vertices each.
    void QueueTriangles(const cMaterialPass& pass, std::span<const cTexturedVertex> vertices,
                        std::span<const uint16_t> indices, float depth, const mat4x4& world = IdentityMat4x4) const;

    /// A list or a strip of triangles whose vertices are in the camera's space.
    void QueueInViewSpace(const cMaterialPass& pass, ePrimitive primitive, std::span<const cTexturedVertex> vertices,
                          float depth) const;

    cScene& m_Scene;
    cCamera& m_Camera;
};
