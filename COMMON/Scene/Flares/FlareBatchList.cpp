#include "COMMON/Scene/Flares/FlareBatchList.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Scene/Sprites/QuadCorners.h"

#include <algorithm>

cFlareBatchList::cFlareBatchList() = default;
cFlareBatchList::~cFlareBatchList() = default;

void cFlareBatchList::AddQuad(cMaterial& material, const tVec4& center, float halfSize, argb color)
{
    auto batch = std::ranges::find_if(m_Batches, [&](const cBatch& other) { return other.m_Material == &material; });
    if (batch == m_Batches.end())
        batch = m_Batches.insert(batch, {&material, {}});
    batch->m_SmallestHalfSize = batch->m_Vertices.empty() ? halfSize : std::min(batch->m_SmallestHalfSize, halfSize);

    for (const tVec2<float>& corner : QUAD_CORNERS)
    {
        batch->m_Vertices.push_back({center.x + (2 * corner.x - 1) * halfSize, center.y + (2 * corner.y - 1) * halfSize,
                                     center.z, center.w, color, corner.x, corner.y});
    }
}

void cFlareBatchList::Draw()
{
    for (const cBatch& batch : m_Batches)
    {
        const auto triangleCount = static_cast<uint32_t>(batch.m_Vertices.size() / 3);
        for (const cMaterialPass& pass : batch.m_Material->GetPasses())
        {
            if (triangleCount == 0 || !pass.IsDrawable())
                continue;
            pass.Apply();

            // Or a quad would hide the next one, and its own flare's marker.
            cGfxApi::SetRenderState(eRenderState::ZWriteEnable, false);
            DrawMagnified(pass, batch, triangleCount);
        }
    }
    Clear();
}

/// A quad that is at least as large on the screen as its picture is only ever magnified, which takes the first
/// level whatever the level filter says. Without one the sampler has no level to choose and is cheaper; the pixels
/// are the same. A first level that the player's texture size moves away from the largest keeps the filter.
void cFlareBatchList::DrawMagnified(const cMaterialPass& pass, const cBatch& batch, uint32_t triangleCount)
{
    const cTexture* texture = pass.GetLayerCount() > 0 ? pass.GetLayer(0).GetTexture() : nullptr;
    const cGpuState& state = cGfxApi::Device->State();
    const auto levelFilter = state.Get<eTextureFilter>(0, eStageState::MipFilter);
    const bool isMagnified =
        texture && 2 * batch.m_SmallestHalfSize >= std::max(texture->GetWidth(), texture->GetHeight());
    const bool dropsFilter =
        isMagnified && levelFilter != eTextureFilter::None && state.Get(0, eStageState::MaxMipLevel) == 0;

    if (dropsFilter)
        cGfxApi::SetTextureStageState(0, eStageState::MipFilter, eTextureFilter::None);
    cGfxApi::DrawVertices(ePrimitive::TriangleList, triangleCount, batch.m_Vertices.data());
    if (dropsFilter)
        cGfxApi::SetTextureStageState(0, eStageState::MipFilter, levelFilter);
}

void cFlareBatchList::Clear()
{
    for (cBatch& batch : m_Batches)
        batch.m_Vertices.clear();
}
