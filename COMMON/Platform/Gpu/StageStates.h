#pragma once

#include <cstdint>

// The numbers of these enumerations stand in material and model files, so they are fixed.

constexpr uint32_t TEXTURE_STAGE_COUNT = 8;
constexpr uint32_t STAGE_STATE_COUNT = 29;

enum class eStageState : uint32_t
{
    ColorOp = 1,   ///< eTextureOp
    ColorArg1 = 2, ///< eTextureArg, as are all arguments
    ColorArg2 = 3,
    AlphaOp = 4,
    AlphaArg1 = 5,
    AlphaArg2 = 6,
    BumpMatrix00 = 7, ///< float, as are the other three
    BumpMatrix01 = 8,
    BumpMatrix10 = 9,
    BumpMatrix11 = 10,
    TexCoordIndex = 11, ///< The vertex's coordinate set, plus an eTexCoordSource.
    AddressU = 13,      ///< eTextureAddress
    AddressV = 14,
    BorderColor = 15, ///< 0xAARRGGBB
    MagFilter = 16,   ///< eTextureFilter
    MinFilter = 17,
    MipFilter = 18,
    MaxMipLevel = 20, ///< The number of the largest level that is used.
    MaxAnisotropy = 21,
    BumpLuminanceScale = 22,    ///< float
    BumpLuminanceOffset = 23,   ///< float
    TextureTransformFlags = 24, ///< How many coordinates the matrix yields (0: off), plus TEXTURE_TRANSFORM_PROJECTED.
    AddressW = 25,
    ColorArg0 = 26,
    AlphaArg0 = 27,
    ResultArg = 28 ///< Current or Temp
};

enum class eTextureOp : uint32_t
{
    Disable = 1,
    SelectArg1,
    SelectArg2,
    Modulate,
    Modulate2x,
    Modulate4x,
    Add,
    AddSigned,
    AddSigned2x,
    Subtract,
    AddSmooth,
    BlendDiffuseAlpha,
    BlendTextureAlpha,
    BlendFactorAlpha,
    BlendTextureAlphaPremultiplied,
    BlendCurrentAlpha,
    Premodulate,
    ModulateAlphaAddColor,
    ModulateColorAddAlpha,
    ModulateInvAlphaAddColor,
    ModulateInvColorAddAlpha,
    BumpEnvMap,
    BumpEnvMapLuminance,
    DotProduct3,
    MultiplyAdd,
    Lerp
};

enum class eTextureArg : uint32_t
{
    Diffuse = 0,
    Current,
    Texture,
    Factor,
    Specular,
    Temp,

    Complement = 0x10,    ///< Added to one of the above: one minus it.
    AlphaReplicate = 0x20 ///< Added to one of the above: its alpha in every channel.
};

constexpr eTextureArg operator|(eTextureArg argument, eTextureArg modifier)
{
    return static_cast<eTextureArg>(static_cast<uint32_t>(argument) | static_cast<uint32_t>(modifier));
}

/// Where a stage's coordinates come from. The generated ones are in camera space.
enum class eTexCoordSource : uint32_t
{
    Vertex = 0,
    Normal = 0x10000,
    Position = 0x20000,
    Reflection = 0x30000
};

/// The last coordinate that the texture matrix yields divides the others.
constexpr uint32_t TEXTURE_TRANSFORM_PROJECTED = 0x100;

enum class eTextureAddress : uint32_t
{
    Wrap = 1,
    Mirror,
    Clamp,
    Border,
    MirrorOnce
};

enum class eTextureFilter : uint32_t
{
    None = 0,
    Point,
    Linear,
    Anisotropic
};
