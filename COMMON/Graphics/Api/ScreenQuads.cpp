#include "COMMON/Graphics/Api/Internal.h"
#include "COMMON/Graphics/GfxApi.h"

#include <algorithm>

namespace cGfxApi
{
namespace
{
using cQuad = std::array<cTexturedScreenVertex, 4>;

constinit std::vector<cQuad> pendingQuads;
constinit std::vector<uint32_t> quadIndices; ///< Only grows.
} // namespace

void AddScreenQuad(const cCameraView& camera, const mat4x4& matrix, const tVec3<float>& position, float size,
                   argb color, float angle, float widthFactor, float heightFactor, float depthOffset)
{
    const tVec4 clip = matrix.Transform({position, 1});
    if (!(clip.z > 0))
        return;

    const float rhw = 1 / (clip.w - depthOffset);
    const tVec2<float> across = tVec2<float>(Sin(angle), Cos(angle)) * (widthFactor * size);
    const tVec2<float> along = tVec2<float>(Cos(angle), -Sin(angle)) * (heightFactor * size);
    const auto corner = [&](float u, float v) -> cTexturedScreenVertex {
        const tVec2<float> offset = across * (u - 0.5f) + along * (v - 0.5f);
        return {camera.m_ScreenCenter.x + (clip.x + offset.x) * rhw * camera.m_ScreenHalfSize.x,
                camera.m_ScreenCenter.y - (clip.y + offset.y) * rhw * camera.m_ScreenHalfSize.y,
                clip.z * rhw,
                rhw,
                color,
                u,
                v};
    };

    // A depth that is not a number could not be sorted.
    if (!std::isnan(clip.z * rhw))
        pendingQuads.push_back({corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)});
}

void FlushScreenQuads()
{
    constexpr uint32_t CORNERS[] = {0, 1, 2, 2, 1, 3};

    if (pendingQuads.empty())
        return;

    const auto count = static_cast<uint32_t>(pendingQuads.size());
    std::ranges::sort(pendingQuads, std::greater(), [](const cQuad& quad) { return quad[0].z; });
    for (uint32_t quad = quadIndices.size() / std::size(CORNERS); quad < count; ++quad)
        for (const uint32_t corner : CORNERS)
            quadIndices.push_back(4 * quad + corner);

    SetVertexShader(cTexturedScreenVertex::FVF);
    DrawIndexedPrimitiveUP(ePrimitive::TriangleList, 0, 4 * count, 2 * count, quadIndices.data(), eIndexFormat::Index32,
                           pendingQuads.data(), sizeof(cTexturedScreenVertex));
    pendingQuads.clear();
}

void Internal::ResetScreenQuads()
{
    pendingQuads.clear();
}
} // namespace cGfxApi
