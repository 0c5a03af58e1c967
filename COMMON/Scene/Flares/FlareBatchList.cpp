#include "COMMON/Scene/Flares/FlareBatchList.h"

#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/MagnifiedSampling.h"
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

/// A quad that is at least as large on the screen as its picture is only ever magnified.
void cFlareBatchList::DrawMagnified(const cMaterialPass& pass, const cBatch& batch, uint32_t triangleCount)
{
    const cMagnifiedSampling sampling([&] {
        const cTexture* texture = pass.GetLayerCount() > 0 ? pass.GetLayer(0).GetTexture() : nullptr;
        return texture && 2 * batch.m_SmallestHalfSize >= std::max(texture->GetWidth(), texture->GetHeight());
    });
    cGfxApi::DrawVertices(ePrimitive::TriangleList, triangleCount, batch.m_Vertices.data());
}

void cFlareBatchList::Clear()
{
    for (cBatch& batch : m_Batches)
        batch.m_Vertices.clear();
}
