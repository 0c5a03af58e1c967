#include "game/Effects/Drawing/EffectScreenQuad.h"

#include "COMMON/Graphics/GfxApi.h"

#include <algorithm>

tVec2<float> cEffectScreenQuad::GetScreenScale()
{
    return {cGfxApi::ScaleX, cGfxApi::ScaleY};
}

void cEffectScreenQuad::DrawFan(const std::array<cCorner, 4>& corners) const
{
    constexpr float DEPTH = 0.5f;
    constexpr float RECIPROCAL_W = 0.5f;

    std::array<cTexturedScreenVertex, 4> vertices;
    std::ranges::transform(corners, vertices.begin(), [&](const cCorner& corner) {
        const tVec2<float> uv = m_uv + m_uvSize * corner.m_InWindow;
        return cTexturedScreenVertex{corner.m_Pixel.x, corner.m_Pixel.y, DEPTH, RECIPROCAL_W, m_color, uv.x, uv.y};
    });

    cGfxApi::ApplyPass(&m_pass);
    cGfxApi::DrawVertices(ePrimitive::TriangleFan, 2, vertices.data());
}
