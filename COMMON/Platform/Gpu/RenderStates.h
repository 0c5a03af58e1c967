#pragma once

#include "COMMON/Math/Argb.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

// The numbers of these enumerations stand in material and model files, so they are fixed.

/// What is given as the value of a render or stage state: an enumerator, an integer, a bool, a float or a colour.
struct cStateValue
{
    template <class T>
        requires std::is_enum_v<T> || std::integral<T>
    constexpr cStateValue(T value) : m_Bits(static_cast<uint32_t>(value))
    {
    }
    constexpr cStateValue(float value) : m_Bits(std::bit_cast<uint32_t>(value)) {}
    constexpr cStateValue(argb color) : m_Bits(color.value) {}

    uint32_t m_Bits;
};

constexpr uint32_t RENDER_STATE_COUNT = 172;

enum class eRenderState : uint32_t
{
    ZEnable = 7,   ///< eDepthMode
    FillMode = 8,  ///< eFillMode
    ShadeMode = 9, ///< eShadeMode
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    LastPixel = 16,    ///< Whether a line given in pixels includes its end point.
    SrcBlend = 19,     ///< eBlend
    DestBlend = 20,    ///< eBlend
    CullMode = 22,     ///< eCull
    ZFunc = 23,        ///< eCompare
    AlphaRef = 24,     ///< 0 to 255
    AlphaFunc = 25,    ///< eCompare
    DitherEnable = 26, ///< Without effect: the picture has eight bits a channel.
    AlphaBlendEnable = 27,
    FogEnable = 28,
    SpecularEnable = 29,
    FogColor = 34,     ///< 0xAARRGGBB
    FogTableMode = 35, ///< eFogMode; without effect: fog is worked out per vertex.
    FogStart = 36,     ///< float
    FogEnd = 37,       ///< float
    FogDensity = 38,   ///< float
    RangeFogEnable = 48,
    StencilEnable = 52,
    StencilFail = 53,  ///< eStencilOp
    StencilZFail = 54, ///< eStencilOp
    StencilPass = 55,  ///< eStencilOp
    StencilFunc = 56,  ///< eCompare
    StencilRef = 57,
    StencilMask = 58,
    StencilWriteMask = 59,
    TextureFactor = 60, ///< 0xAARRGGBB
    Lighting = 137,
    Ambient = 139,       ///< 0xAARRGGBB
    FogVertexMode = 140, ///< eFogMode
    ColorVertex = 141,
    LocalViewer = 142,
    NormalizeNormals = 143,
    DiffuseMaterialSource = 145,    ///< eMaterialSource
    SpecularMaterialSource = 146,   ///< eMaterialSource
    AmbientMaterialSource = 147,    ///< eMaterialSource
    EmissiveMaterialSource = 148,   ///< eMaterialSource
    VertexBlend = 151,              ///< eVertexBlend
    SoftwareVertexProcessing = 153, ///< Without effect.
    IndexedVertexBlendEnable = 167,
    ColorWriteEnable = 168, ///< COLOR_WRITE_ bits
    BlendOp = 171           ///< eBlendOp
};

enum class eDepthMode : uint32_t
{
    Off = 0,
    UseZ = 1, ///< Compares projected z.
    UseW = 2  ///< Compares distance along the view axis, in units of the near plane's.
};

enum class eFillMode : uint32_t
{
    Point = 1,
    Wireframe = 2,
    Solid = 3
};

enum class eShadeMode : uint32_t
{
    Flat = 1,
    Gouraud = 2
};

/// Which triangles are dropped, by their turning direction on the screen.
enum class eCull : uint32_t
{
    None = 1,
    Clockwise = 2,
    CounterClockwise = 3
};

enum class eCompare : uint32_t
{
    Never = 1,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};

enum class eBlend : uint32_t
{
    Zero = 1,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
    SrcAlphaSaturate,
    BothSrcAlpha,   ///< As the source factor: SrcAlpha, and InvSrcAlpha for the destination.
    BothInvSrcAlpha ///< The other way round.
};

enum class eBlendOp : uint32_t
{
    Add = 1,
    Subtract,
    ReverseSubtract,
    Min,
    Max
};

enum class eStencilOp : uint32_t
{
    Keep = 1,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    Increment,
    Decrement
};

enum class eFogMode : uint32_t
{
    None = 0,
    Exp,
    Exp2,
    Linear
};

enum class eMaterialSource : uint32_t
{
    Material = 0,
    VertexDiffuse,
    VertexSpecular
};

/// How many weights a vertex brings; one matrix more is blended, with what the weights leave of 1.
enum class eVertexBlend : uint32_t
{
    Disable = 0,
    OneWeight,
    TwoWeights,
    ThreeWeights,
    NoWeights = 256 ///< One matrix, picked by the vertex's index.
};

constexpr uint32_t COLOR_WRITE_RED = 1;
constexpr uint32_t COLOR_WRITE_GREEN = 2;
constexpr uint32_t COLOR_WRITE_BLUE = 4;
constexpr uint32_t COLOR_WRITE_ALPHA = 8;
constexpr uint32_t COLOR_WRITE_ALL = 15;

constexpr uint32_t CLEAR_TARGET = 1;
constexpr uint32_t CLEAR_DEPTH = 2;
constexpr uint32_t CLEAR_STENCIL = 4;
constexpr uint32_t CLEAR_ALL = 7;
