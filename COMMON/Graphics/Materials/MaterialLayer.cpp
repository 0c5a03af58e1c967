#include "COMMON/Graphics/Materials/MaterialLayer.h"

#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Graphics/Materials/DrawnObject.h"
#include "COMMON/Graphics/Materials/MaterialSettings.h"

namespace
{
constexpr mat4x4 CLIP_TO_TEXTURE = mat4x4::FromAxes({0.5f, 0, 0}, {0, -0.5f, 0}, {0, 0, 1}, {0.5f, 0.5f, 0});

struct cFilters
{
    eTextureFilter m_Min, m_Mag, m_Mip;
};

std::optional<cFilters> AuthoredFilters(eLayerFilter filter)
{
    using enum eTextureFilter;
    switch (filter)
    {
    case eLayerFilter::Point:
        return cFilters{Point, Point, None};
    case eLayerFilter::PointMipPoint:
        return cFilters{Point, Point, Point};
    case eLayerFilter::Linear:
        return cFilters{Linear, Linear, None};
    case eLayerFilter::LinearMipPoint:
        return cFilters{Linear, Linear, Point};
    case eLayerFilter::LinearMipLinear:
        return cFilters{Linear, Linear, Linear};
    default:
        return std::nullopt;
    }
}

cFilters WithPlayersChoice(const cFilters& authored)
{
    using enum eTextureFilter;
    if (authored.m_Mip == None)
        return authored;
    switch (TextureFilterMode)
    {
    case eTextureFiltering::Bilinear:
        return {Linear, Linear, Point};
    case eTextureFiltering::Trilinear:
        return {Linear, Linear, Linear};
    case eTextureFiltering::Anisotropic:
        return {Anisotropic, Linear, Linear};
    default:
        return authored;
    }
}

template <class T> void SetIfGiven(uint32_t stage, eStageState state, const std::optional<T>& value)
{
    if (value)
        cGfxApi::SetTextureStageState(stage, state, *value);
}

bool TakesArguments(std::optional<eTextureOp> operation)
{
    return operation && operation != eTextureOp::Disable;
}
} // namespace

cMaterialLayer::cMaterialLayer(tRef<cTexture> texture, int32_t texCoordIndex, uint32_t transformFlags,
                               const cOperation& color, const cOperation& alpha, eTextureAddress addressU,
                               eTextureAddress addressV, eTextureAddress addressW, eLayerFilter filter)
    : TexCoordIndex(texCoordIndex),
      TextureTransformFlags(transformFlags),
      ColorArg1(color.m_Arg1),
      ColorArg2(color.m_Arg2),
      ColorArg0(color.m_Arg0),
      ColorOp(color.m_Op),
      AlphaArg1(alpha.m_Arg1),
      AlphaArg2(alpha.m_Arg2),
      AlphaArg0(alpha.m_Arg0),
      AlphaOp(alpha.m_Op),
      TextureAddressU(addressU),
      TextureAddressV(addressV),
      TextureAddressW(addressW),
      Filter(filter),
      m_Texture(std::move(texture))
{
}

void cMaterialLayer::Apply(uint32_t stage, cDrawnObject* object) const
{
    cGfxApi::SetTexture(stage, m_Texture.Get());
    if (TexCoordIndex != INHERIT_TEXCOORD_INDEX)
        cGfxApi::SetTexCoordIndex(stage, static_cast<uint32_t>(TexCoordIndex));
    ApplyTransform(stage, object);
    ApplyOperations(stage);
    ApplySampling(stage);
}

void cMaterialLayer::ApplyTransform(uint32_t stage, cDrawnObject* object) const
{
    cGfxApi::SetTextureStageState(stage, eStageState::TextureTransformFlags, TextureTransformFlags);
    if (TextureTransformMode == eTextureTransformMode::ClipToTexture)
        cGfxApi::SetTransform(TextureTransform(stage), CLIP_TO_TEXTURE);
    else if (TextureTransformMode == eTextureTransformMode::Object && object)
        cGfxApi::SetTransform(TextureTransform(stage), object->GetTextureMatrix(TextureTransformMatrix));
}

void cMaterialLayer::ApplyOperations(uint32_t stage) const
{
    SetIfGiven(stage, eStageState::ColorOp, ColorOp);
    if (TakesArguments(ColorOp))
    {
        SetIfGiven(stage, eStageState::ColorArg0, ColorArg0);
        SetIfGiven(stage, eStageState::ColorArg1, ColorArg1);
        SetIfGiven(stage, eStageState::ColorArg2, ColorArg2);
    }
    SetIfGiven(stage, eStageState::AlphaOp, AlphaOp);
    if (TakesArguments(AlphaOp))
    {
        SetIfGiven(stage, eStageState::AlphaArg0, AlphaArg0);
        SetIfGiven(stage, eStageState::AlphaArg1, AlphaArg1);
        SetIfGiven(stage, eStageState::AlphaArg2, AlphaArg2);
    }
    cGfxApi::SetTextureStageState(stage, eStageState::ResultArg, ResultArg);
}

void cMaterialLayer::ApplySampling(uint32_t stage) const
{
    if (const std::optional<cFilters> authored = AuthoredFilters(Filter))
    {
        const cFilters filters = WithPlayersChoice(*authored);
        cGfxApi::SetTextureStageState(stage, eStageState::MinFilter, filters.m_Min);
        cGfxApi::SetTextureStageState(stage, eStageState::MagFilter, filters.m_Mag);
        cGfxApi::SetTextureStageState(stage, eStageState::MipFilter, filters.m_Mip);
    }
    SetIfGiven(stage, eStageState::AddressU, TextureAddressU);
    SetIfGiven(stage, eStageState::AddressV, TextureAddressV);
    SetIfGiven(stage, eStageState::AddressW, TextureAddressW);
}
