#include "COMMON/Graphics/Api/States.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Internal.h"
#include "COMMON/Graphics/Api/StateCache.h"
#include "COMMON/Graphics/GfxApiBuffer.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Graphics/Materials/Material.h"

namespace cGfxApi
{
namespace
{
constinit tStateCache<RENDER_STATE_COUNT> renderStates;
constinit std::array<tStateCache<STAGE_STATE_COUNT>, TEXTURE_STAGE_COUNT> stageStates;
constinit std::array<tRef<cGpuTexture>, TEXTURE_STAGE_COUNT> boundTextures;
} // namespace

void SetRenderState(eRenderState state, cStateValue value)
{
    if (renderStates.Update(static_cast<size_t>(state), value.m_Bits))
        Device->SetRenderState(state, value);
}

void SetRenderStateTracked(eRenderState state, cStateValue value)
{
    if (renderStates.UpdateTracked(static_cast<size_t>(state), value.m_Bits))
        Device->SetRenderState(state, value);
}

void SetTextureStageState(uint32_t stage, eStageState state, cStateValue value)
{
    if (stageStates.at(stage).Update(static_cast<size_t>(state), value.m_Bits))
        Device->SetTextureStageState(stage, state, value);
}

void SetTextureStageStateTracked(uint32_t stage, eStageState state, cStateValue value)
{
    if (stageStates.at(stage).UpdateTracked(static_cast<size_t>(state), value.m_Bits))
        Device->SetTextureStageState(stage, state, value);
}

void SetTexCoordIndex(uint32_t stage, uint32_t index)
{
    Device->SetTextureStageState(stage, eStageState::TexCoordIndex, index);
}

void InvalidateRenderStates()
{
    renderStates.Invalidate();
}

void InvalidateTextureStageStates()
{
    for (auto& stage : stageStates)
        stage.Invalidate();
}

void FlushRenderStates()
{
    if (Device)
        renderStates.Flush([](uint32_t state, uint32_t value) { Device->SetRenderState(eRenderState{state}, value); });
}

void FlushTextureStageStates()
{
    for (uint32_t stage = 0; Device && stage < TEXTURE_STAGE_COUNT; ++stage)
        stageStates[stage].Flush([stage](uint32_t state, uint32_t value) {
            Device->SetTextureStageState(stage, eStageState{state}, value);
        });
}

void SetTexture(uint32_t stage, const cGfxApiBuffer* texture)
{
    if (texture)
        SetDeviceTexture(stage, texture->GetDeviceObject());
    else
        SetDeviceTexture(stage, nullptr);
}

void SetDeviceTexture(uint32_t stage, const tRef<cGpuTexture>& texture)
{
    if (boundTextures.at(stage) == texture)
        return;
    ++TextureChangeCount;
    boundTextures[stage] = texture;
    Device->SetTexture(stage, texture);
}

void UnbindTexture(const cGfxApiBuffer* texture)
{
    if (!Device || !texture)
        return;
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
        if (boundTextures[stage] == texture->GetDeviceObject())
            SetTexture(stage, nullptr);
}

void ClearTextureCache()
{
    boundTextures = {};
}

void ReapplyTextures()
{
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
        Device->SetTexture(stage, boundTextures[stage]);
}

void SetMaterial(const cMaterialRecord& material)
{
    Device->SetMaterial(material);
}

void SetLight(uint32_t index, const cLightRecord& light)
{
    Device->SetLight(index, light);
}

void LightEnable(uint32_t index, bool enable)
{
    Device->LightEnable(index, enable);
}

void SetViewport(const cViewport& viewport)
{
    Device->SetViewport(viewport);
}

const cViewport& GetViewport()
{
    return Device->State().m_Viewport;
}

void RestoreViewport()
{
    SetViewport(FullViewport);
    SetScissor(NO_SCISSOR);
}

void SetScissor(const cPixelRect& rect)
{
    Device->SetScissor(rect);
}

void ApplyPass(const cMaterialPass* pass)
{
    if (pass)
        pass->Apply();
}

void ApplyMaterialPass(const cMaterial* material, int passIndex)
{
    ApplyPass(material ? material->GetPass(passIndex) : SolidWhitePass);
}

void Internal::ResetStates()
{
    ClearTextureCache();
    InvalidateTextureStageStates();
    InvalidateRenderStates();
}
} // namespace cGfxApi
