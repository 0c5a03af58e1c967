#include "COMMON/Graphics/Materials/MaterialPass.h"

#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/MaterialSettings.h"

#include <algorithm>

using cGfxApi::SetRenderState;

namespace
{
template <class T> void SetIfGiven(eRenderState state, const std::optional<T>& value)
{
    if (value)
        SetRenderState(state, *value);
}
} // namespace

cMaterialPass::cMaterialPass() : Layers(1)
{
    Layers[0].ColorOp = eTextureOp::SelectArg1;
    Layers[0].ColorArg1 = eTextureArg::Diffuse;
    Layers[0].AlphaOp = eTextureOp::Disable;
}

void cMaterialPass::Apply(cDrawnObject* object) const
{
    cGfxApi::SetMaterial(Colors);
    ApplyLayers(object);
    ApplyShading();
    ApplyBlending();
    ApplyTests();
    ApplyColorSources();
    if (m_VertexShader)
        ApplyShader(object);
}

bool cMaterialPass::IsDrawable() const
{
    return Detail <= MaterialLevel && !(FallbackFlags & UNSUPPORTED);
}

void cMaterialPass::Clear()
{
    RemoveLayers();
    m_VertexShader.Reset();
}

void cMaterialPass::ApplyLayers(cDrawnObject* object) const
{
    const auto count = static_cast<uint32_t>(std::min<size_t>(Layers.size(), TEXTURE_STAGE_COUNT));
    for (uint32_t stage = 0; stage < count; ++stage)
        Layers[stage].Apply(stage, object);

    if (count < TEXTURE_STAGE_COUNT)
    {
        cGfxApi::SetTextureStageState(count, eStageState::ColorOp, eTextureOp::Disable);
        cGfxApi::SetTextureStageState(count, eStageState::AlphaOp, eTextureOp::Disable);
    }
}

void cMaterialPass::ApplyShading() const
{
    SetRenderState(eRenderState::FillMode, FillMode);
    SetRenderState(eRenderState::ShadeMode, ShadeMode);
    SetRenderState(eRenderState::CullMode, Cull);
    SetRenderState(eRenderState::DitherEnable, DitherEnable);
    SetRenderState(eRenderState::SpecularEnable, SpecularEnable);
    SetRenderState(eRenderState::Lighting, LightingEnable);
    SetRenderState(eRenderState::NormalizeNormals, NormalizeNormals);
    SetRenderState(eRenderState::LocalViewer, LocalViewer);
    SetRenderState(eRenderState::ColorVertex, ColorVertexEnable);
    SetRenderState(eRenderState::FogEnable, FogEnable);
}

void cMaterialPass::ApplyBlending() const
{
    SetRenderState(eRenderState::AlphaBlendEnable, AlphaBlendEnable);
    SetRenderState(eRenderState::SrcBlend, SrcBlend);
    SetRenderState(eRenderState::DestBlend, DestBlend);
    SetRenderState(eRenderState::ColorWriteEnable, ColorWrite);
    SetRenderState(eRenderState::BlendOp, BlendOp);
}

void cMaterialPass::ApplyTests() const
{
    SetRenderState(eRenderState::ZWriteEnable, ZWriteEnable);
    SetRenderState(eRenderState::ZFunc, ZFunc);

    SetRenderState(eRenderState::AlphaTestEnable, AlphaTestEnable);
    if (AlphaTestEnable == 1)
    {
        SetRenderState(eRenderState::AlphaRef, AlphaRef);
        SetIfGiven(eRenderState::AlphaFunc, AlphaFunc);
    }

    SetRenderState(eRenderState::StencilEnable, StencilEnable);
    if (StencilEnable == 1)
    {
        SetIfGiven(eRenderState::StencilFail, StencilFail);
        SetIfGiven(eRenderState::StencilZFail, StencilZFail);
        SetIfGiven(eRenderState::StencilPass, StencilPass);
        SetIfGiven(eRenderState::StencilFunc, StencilFunc);
        SetRenderState(eRenderState::StencilRef, StencilRef);
        SetRenderState(eRenderState::StencilMask, StencilMask);
        SetRenderState(eRenderState::StencilWriteMask, StencilWriteMask);
    }
}

void cMaterialPass::ApplyColorSources() const
{
    cGfxApi::SetRenderStateTracked(eRenderState::TextureFactor, TextureFactor.value);
    SetRenderState(eRenderState::DiffuseMaterialSource, DiffuseMaterialSource);
    SetRenderState(eRenderState::SpecularMaterialSource, SpecularMaterialSource);
    SetRenderState(eRenderState::AmbientMaterialSource, AmbientMaterialSource);
    SetRenderState(eRenderState::EmissiveMaterialSource, EmissiveMaterialSource);
}

void cMaterialPass::ApplyShader(cDrawnObject* object) const
{
    m_VertexShader->CallSetupRoutine(object);

    // A shader hands each stage the coordinate set of the stage's own number, ready for use.
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
    {
        cGfxApi::SetTexCoordIndex(stage, stage);
        cGfxApi::SetTextureStageState(stage, eStageState::TextureTransformFlags, 0);
    }
    cGfxApi::SetVertexShader(m_VertexShader->GetHandle());
}
