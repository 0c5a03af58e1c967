#include "COMMON/Scene/Flares/FlareBatchList.h"

#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Scene/Sprites/QuadCorners.h"

#include <algorithm>

cFlareBatchList::cFlareBatchList() = default;
cFlareBatchList::~cFlareBatchList() = default;

void cFlareBatchList::AddQuad(cMaterial& material, const tVec4& center, float halfSize, argb color)
{
    auto batch = std::ranges::find_if(m_Batches, [&](const cBatch& other) { return other.m_Material == &material; });
    if (batch == m_Batches.end())
        batch = m_Batches.insert(batch, {&material, {}});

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
            cGfxApi::DrawVertices(ePrimitive::TriangleList, triangleCount, batch.m_Vertices.data());
        }
    }
    Clear();
}

void cFlareBatchList::Clear()
{
    for (cBatch& batch : m_Batches)
        batch.m_Vertices.clear();
}
