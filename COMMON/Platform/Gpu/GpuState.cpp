#include "COMMON/Platform/Gpu/GpuState.h"

namespace
{
/// Those that are not 0.
constexpr std::pair<eRenderState, cStateValue> INITIAL_RENDER_STATES[] = {
    {eRenderState::ZEnable, eDepthMode::UseZ},
    {eRenderState::FillMode, eFillMode::Solid},
    {eRenderState::ShadeMode, eShadeMode::Gouraud},
    {eRenderState::ZWriteEnable, true},
    {eRenderState::LastPixel, true},
    {eRenderState::SrcBlend, eBlend::One},
    {eRenderState::DestBlend, eBlend::Zero},
    {eRenderState::CullMode, eCull::CounterClockwise},
    {eRenderState::ZFunc, eCompare::LessEqual},
    {eRenderState::AlphaFunc, eCompare::Always},
    {eRenderState::FogEnd, 1.0f},
    {eRenderState::FogDensity, 1.0f},
    {eRenderState::StencilFail, eStencilOp::Keep},
    {eRenderState::StencilZFail, eStencilOp::Keep},
    {eRenderState::StencilPass, eStencilOp::Keep},
    {eRenderState::StencilFunc, eCompare::Always},
    {eRenderState::StencilMask, 0xFFFFFFFF},
    {eRenderState::StencilWriteMask, 0xFFFFFFFF},
    {eRenderState::TextureFactor, 0xFFFFFFFF},
    {eRenderState::Lighting, true},
    {eRenderState::ColorVertex, true},
    {eRenderState::LocalViewer, true},
    {eRenderState::DiffuseMaterialSource, eMaterialSource::VertexDiffuse},
    {eRenderState::SpecularMaterialSource, eMaterialSource::VertexSpecular},
    {eRenderState::ColorWriteEnable, COLOR_WRITE_ALL},
    {eRenderState::BlendOp, eBlendOp::Add},
};

constexpr std::pair<eStageState, cStateValue> INITIAL_STAGE_STATES[] = {
    {eStageState::ColorOp, eTextureOp::Disable},
    {eStageState::ColorArg0, eTextureArg::Current},
    {eStageState::ColorArg1, eTextureArg::Texture},
    {eStageState::ColorArg2, eTextureArg::Current},
    {eStageState::AlphaOp, eTextureOp::Disable},
    {eStageState::AlphaArg0, eTextureArg::Current},
    {eStageState::AlphaArg1, eTextureArg::Texture},
    {eStageState::AlphaArg2, eTextureArg::Current},
    {eStageState::ResultArg, eTextureArg::Current},
    {eStageState::AddressU, eTextureAddress::Wrap},
    {eStageState::AddressV, eTextureAddress::Wrap},
    {eStageState::AddressW, eTextureAddress::Wrap},
    {eStageState::MagFilter, eTextureFilter::Point},
    {eStageState::MinFilter, eTextureFilter::Point},
    {eStageState::MaxAnisotropy, 1},
};
} // namespace

cGpuState::cGpuState()
{
    for (const auto& [state, value] : INITIAL_RENDER_STATES)
        m_RenderStates[static_cast<size_t>(state)] = value.m_Bits;

    const auto setStageState = [this](uint32_t stage, eStageState state, cStateValue value) {
        m_StageStates[stage][static_cast<size_t>(state)] = value.m_Bits;
    };
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
    {
        for (const auto& [state, value] : INITIAL_STAGE_STATES)
            setStageState(stage, state, value);
        setStageState(stage, eStageState::TexCoordIndex, stage);
    }
    setStageState(0, eStageState::ColorOp, eTextureOp::Modulate);
    setStageState(0, eStageState::AlphaOp, eTextureOp::SelectArg1);

    m_Transforms.fill(IdentityMat4x4);
}
