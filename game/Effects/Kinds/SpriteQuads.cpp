#include "game/Effects/Kinds/SpriteQuads.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"

#include <algorithm>
#include <array>

namespace
{
constexpr size_t VERTICES_PER_QUAD = 4;
constexpr std::array<size_t, 6> QUAD_TRIANGLES = {0, 1, 3, 1, 2, 3};

/// The same for every list of quads, so all share one table.
std::span<const uint16_t> GetIndices(size_t quadCount)
{
    static const std::vector<uint16_t> indices = [] {
        std::vector<uint16_t> all;
        for (size_t quad = 0; quad < cSpriteQuads::MAX_COUNT; ++quad)
        {
            for (const size_t corner : QUAD_TRIANGLES)
                all.push_back(static_cast<uint16_t>(quad * VERTICES_PER_QUAD + corner));
        }
        return all;
    }();
    return std::span(indices).first(quadCount * QUAD_TRIANGLES.size());
}
} // namespace

mat4x4 cSpriteQuads::FacingAxes(const cCamera& camera)
{
    return mat4x4(camera.GetWorldMatrix()).InvertOrthogonal();
}

void cSpriteQuads::Reserve(int count)
{
    m_Vertices.reserve(std::clamp(count, 0, MAX_COUNT) * VERTICES_PER_QUAD);
}

void cSpriteQuads::Add(const cSpriteQuad& quad, const mat4x4& axes)
{
    if (m_Vertices.size() == MAX_COUNT * VERTICES_PER_QUAD)
        return;

    const float cosine = Cos(quad.m_Roll);
    const float sine = Sin(quad.m_Roll);
    const tVec3<float> right = (axes.Row(0) * cosine + axes.Row(1) * sine) * (quad.m_Size.x / 2);
    const tVec3<float> up = (axes.Row(1) * cosine - axes.Row(0) * sine) * (quad.m_Size.y / 2);
    const tVec2<float> first = quad.m_Cell.m_TopLeft;
    const tVec2<float> last = first + quad.m_Cell.m_Size;

    m_Vertices.insert(m_Vertices.end(), {{quad.m_Center + (up - right), quad.m_Color, first.x, first.y},
                                         {quad.m_Center + (up + right), quad.m_Color, last.x, first.y},
                                         {quad.m_Center - (up - right), quad.m_Color, last.x, last.y},
                                         {quad.m_Center - (up + right), quad.m_Color, first.x, last.y}});
}

void cSpriteQuads::Queue(const cEffectView& view, const cMaterialPass& pass, float depth) const
{
    view.QueueTriangles(pass, m_Vertices, GetIndices(m_Vertices.size() / VERTICES_PER_QUAD), depth);
}
