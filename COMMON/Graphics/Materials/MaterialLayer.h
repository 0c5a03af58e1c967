#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Platform/Gpu/StageStates.h"

#include <optional>

class cDrawnObject;

/// Where a layer's texture matrix comes from. Any other number acts as None.
enum class eTextureTransformMode : int32_t
{
    None = 0,
    ClipToTexture = 1, ///< The fixed matrix that maps clip space onto the texture.
    Object = 3         ///< The drawn object's matrix number TextureTransformMatrix.
};

/// How a texture is sampled, and how its mip levels are. Any other number acts as Inherit.
enum class eLayerFilter : int32_t
{
    Point = 0,
    PointMipPoint = 1,
    Linear = 3,
    LinearMipPoint = 4,
    LinearMipLinear = 5,
    Inherit = 9
};

/// The settings of one texture stage. The fields have the names of their keys in a material file.
/// One without a value leaves the stage as the draw before had it.
class cMaterialLayer
{
public:
    static constexpr int32_t INHERIT_TEXCOORD_INDEX = -1;

    /// An object's list of texture matrices grows to hold any that a layer asks for.
    static constexpr int32_t MAX_TEXTURE_MATRIX = 255;

    /// The values of a colour or an alpha operation.
    struct cOperation
    {
        std::optional<eTextureArg> m_Arg1, m_Arg2, m_Arg0;
        std::optional<eTextureOp> m_Op;
    };

    cMaterialLayer() = default;
    cMaterialLayer(tRef<cTexture> texture, int32_t texCoordIndex, uint32_t transformFlags, const cOperation& color,
                   const cOperation& alpha, eTextureAddress addressU, eTextureAddress addressV,
                   eTextureAddress addressW, eLayerFilter filter);

    bool operator==(const cMaterialLayer&) const = default;

    cTexture* GetTexture() const { return m_Texture.Get(); }
    void SetTexture(tRef<cTexture> texture) { m_Texture = std::move(texture); }

    /// The object may be null.
    void Apply(uint32_t stage, cDrawnObject* object) const;

    int32_t TexCoordIndex = INHERIT_TEXCOORD_INDEX;
    uint32_t TextureTransformFlags = 0;
    eTextureTransformMode TextureTransformMode = eTextureTransformMode::None;
    int32_t TextureTransformMatrix = 0;

    std::optional<eTextureArg> ColorArg1, ColorArg2, ColorArg0;
    std::optional<eTextureOp> ColorOp;
    std::optional<eTextureArg> AlphaArg1, AlphaArg2, AlphaArg0;
    std::optional<eTextureOp> AlphaOp;
    eTextureArg ResultArg = eTextureArg::Current;

    std::optional<eTextureAddress> TextureAddressU, TextureAddressV, TextureAddressW;
    eLayerFilter Filter = eLayerFilter::Inherit;

private:
    void ApplyTransform(uint32_t stage, cDrawnObject* object) const;
    void ApplyOperations(uint32_t stage) const;
    void ApplySampling(uint32_t stage) const;

    tRef<cTexture> m_Texture;
};
