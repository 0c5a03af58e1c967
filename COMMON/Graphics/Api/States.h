#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"

class cGfxApiBuffer;
class cMaterial;
class cMaterialPass;

/// The state that draws are made with. A value that the device already has is not sent again.
namespace cGfxApi
{
/// What the caches hold for a state whose value on the device is not known. Only a tracked setter can
/// send it, so those are the ones for colours, which may happen to equal it.
constexpr uint32_t UNKNOWN_STATE = 0xFFFFFFFD;

void SetRenderState(eRenderState state, cStateValue value);
void SetRenderStateTracked(eRenderState state, cStateValue value);
void SetTextureStageState(uint32_t stage, eStageState state, cStateValue value);
void SetTextureStageStateTracked(uint32_t stage, eStageState state, cStateValue value);

/// Goes past the cache.
void SetTexCoordIndex(uint32_t stage, uint32_t index);

/// The next value of every state will be sent.
void InvalidateRenderStates();
void InvalidateTextureStageStates();

/// Sends every known value again, then invalidates.
void FlushRenderStates();
void FlushTextureStageStates();

void SetTexture(uint32_t stage, const cGfxApiBuffer* texture);

/// For a picture that is no cGfxApiBuffer, such as a video's.
void SetDeviceTexture(uint32_t stage, const tRef<cGpuTexture>& texture);

/// Takes it off every stage that has it.
void UnbindTexture(const cGfxApiBuffer* texture);
void ClearTextureCache();
void ReapplyTextures();

void SetMaterial(const cMaterialRecord& material);

/// Does not switch it on.
void SetLight(uint32_t index, const cLightRecord& light);
void LightEnable(uint32_t index, bool enable);

void SetViewport(const cViewport& viewport);
const cViewport& GetViewport();

/// Back to the whole back buffer, with no scissor.
void RestoreViewport();

/// See cGpuDevice::SetScissor.
void SetScissor(const cPixelRect& rect);

/// Applies a pass that is drawn with no object.
void ApplyPass(const cMaterialPass* pass);

/// Without a material, SolidWhitePass.
void ApplyMaterialPass(const cMaterial* material, int passIndex);
} // namespace cGfxApi
