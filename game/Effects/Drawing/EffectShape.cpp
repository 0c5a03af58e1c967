#include "game/Effects/Drawing/EffectShape.h"

#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Graphics/Materials/Material.h"

void SetPassTexture(cMaterialPass& pass, cTexture* texture, int stage)
{
    if (texture && stage >= 0 && stage < pass.GetLayerCount())
        pass.GetLayer(stage).SetTexture(texture);
}

cEffectShape::cEffectShape() : m_pass(*cGfxApi::VertexColorAlphaTestPass) {}

void cEffectShape::SetMaterial(const cMaterial& material)
{
    const cMaterialPass* first = material.GetPass(0);
    m_pass = first ? *first : *cGfxApi::VertexColorAlphaTestPass;
}
