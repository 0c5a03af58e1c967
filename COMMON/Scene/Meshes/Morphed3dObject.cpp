#include "COMMON/Scene/Meshes/Morphed3dObject.h"

#include "COMMON/Graphics/Api/Drawing.h"

cMorphed3dObject::cMorphed3dObject(const CString& name)
{
    CreateOwnBase(MakeRef<cBaseMorphed3dObject>(name));
}

void cMorphed3dObject::SetWeight(int target, float weight)
{
    SizeWeights();
    if (m_Weights.IsValidIndex(target))
        m_Weights[target] = weight;
}

float cMorphed3dObject::GetWeight(int target)
{
    SizeWeights();
    return m_Weights.IsValidIndex(target) ? m_Weights[target] : 0;
}

std::span<const float> cMorphed3dObject::GetMorphWeights()
{
    SizeWeights();
    return m_Weights;
}

void cMorphed3dObject::BeginDraw(cScene& scene, const cRenderPassObj& pass)
{
    c3dObject::BeginDraw(scene, pass);
    SizeWeights();

    uint32_t stream = 1;
    for (int target = 1; target < m_Weights.GetCount() && stream <= MORPH_TARGET_COUNT; ++target)
    {
        if (m_Weights[target] > 0)
            cGfxApi::SetStreamSource(stream++, &GetBase()->GetVertexBuffer(target));
    }

    // The shader reads all its streams, those of weight 0 too, so each needs as many vertices as the mesh has.
    const cVertexBuffer& filler = GetBase()->GetVertexBuffer(m_Weights.IsEmpty() ? 0 : 1);
    while (stream <= MORPH_TARGET_COUNT)
        cGfxApi::SetStreamSource(stream++, &filler);
}

void cMorphed3dObject::SizeWeights()
{
    m_Weights.SetSize(GetBase() ? GetBase()->GetTargetCount() : 0);
}
