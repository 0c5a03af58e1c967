#include "COMMON/Scene/Passes/Backdrop.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Materials/MaterialPass.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "COMMON/Scene/Passes/RenderPassObj.h"

#include <algorithm>

namespace
{
/// Whether the pass's pixels depend on nothing but its mesh, its place, the camera and the material pass itself.
bool IsStill(const cMaterialPass& pass)
{
    const bool takesObjectMatrix = std::ranges::any_of(pass.Layers, [](const cMaterialLayer& layer) {
        return layer.TextureTransformMode == eTextureTransformMode::Object;
    });
    return !pass.LightingEnable && !pass.FogEnable && !pass.GetVertexShader() && !pass.ZWriteEnable &&
           pass.ZFunc == eCompare::Always && !pass.StencilEnable && !takesObjectMatrix;
}
} // namespace

bool cBackdrop::PutBack(std::span<const tPassHandle<>> group)
{
    m_Current = cGfxApi::Device ? LookOf(group) : std::nullopt;
    if (m_Current && m_Current == m_KeptLook && cGfxApi::Device->RestorePixels(m_Pixels))
    {
        m_Last = std::move(m_Current);
        return true;
    }
    // A view that has moved seldom comes back to the very same look, and a still one is kept afresh anyway.
    Forget();
    return false;
}

void cBackdrop::Forget()
{
    m_KeptLook.reset();
    m_Pixels.Forget();
}

void cBackdrop::Keep()
{
    const bool isStill = m_Current && m_Current == m_Last;
    if (isStill && m_Current != m_KeptLook)
    {
        Forget();
        if (cGfxApi::Device->KeepPixels(m_Pixels, m_Current->m_Rect))
            m_KeptLook = m_Current;
    }
    m_Last = std::move(m_Current);
    m_Current.reset();
}

std::optional<cBackdrop::cLook> cBackdrop::LookOf(std::span<const tPassHandle<>> group)
{
    if (group.empty())
        return std::nullopt;

    cLook look{cGfxApi::Device->ClipRect(), TextureFilterMode, {}, {}};
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
        look.m_FirstLevels[stage] = cGfxApi::Device->State().Get(stage, eStageState::MaxMipLevel);
    for (const tPassHandle<>& pass : group)
    {
        std::optional<cPassLook> passLook = LookOf(*pass);
        if (!passLook)
            return std::nullopt;
        look.m_Passes.push_back(std::move(*passLook));
    }
    return look;
}

std::optional<cBackdrop::cPassLook> cBackdrop::LookOf(const cRenderPass& pass)
{
    const auto* objectPass = dynamic_cast<const cRenderPassObj*>(&pass);
    const cMaterialPass& materialPass = pass.GetMaterialPass();
    if (!objectPass || !KindCast<cSkyBox>(objectPass->m_Owner) || !IsStill(materialPass))
        return std::nullopt;

    cPassLook look{&materialPass,
                   pass.GetMeshKey(),
                   objectPass->m_Section,
                   pass.GetShaderKey(),
                   Concatenate(objectPass->m_Object->GetWorldMatrix(), pass.m_View),
                   pass.m_Projection,
                   materialPass.TextureFactor,
                   {}};
    for (const cMaterialLayer& layer : materialPass.Layers)
    {
        const cGpuTexture* texture = layer.GetTexture() ? layer.GetTexture()->GetDeviceObject().Get() : nullptr;
        look.m_Textures.emplace_back(texture, texture ? texture->Revision() : 0);
    }
    return look;
}
