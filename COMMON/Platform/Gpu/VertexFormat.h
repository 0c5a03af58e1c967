#pragma once

#include <cstdint>

// A flexible vertex format (FVF) names the components of a vertex, which follow each other in the order
// of these bits. The codes stand in model files.

constexpr uint32_t FVF_XYZ = 0x002;
constexpr uint32_t FVF_XYZRHW = 0x004; ///< Already projected: x and y in pixels, z, and 1 / w.
constexpr uint32_t FVF_XYZB1 = 0x006;  ///< A position and one blend value; likewise up to five.
constexpr uint32_t FVF_XYZB2 = 0x008;
constexpr uint32_t FVF_XYZB3 = 0x00A;
constexpr uint32_t FVF_XYZB4 = 0x00C;
constexpr uint32_t FVF_XYZB5 = 0x00E;
constexpr uint32_t FVF_POSITION_MASK = 0x00E;
constexpr uint32_t FVF_NORMAL = 0x010;
constexpr uint32_t FVF_PSIZE = 0x020;
constexpr uint32_t FVF_DIFFUSE = 0x040;
constexpr uint32_t FVF_SPECULAR = 0x080;
constexpr uint32_t FVF_TEX1 = 0x100; ///< One set of texture coordinates; the field is a count.
constexpr uint32_t FVF_TEX2 = 0x200;
constexpr uint32_t FVF_TEX3 = 0x300;
constexpr uint32_t FVF_TEX4 = 0x400;
constexpr uint32_t FVF_TEXCOUNT_MASK = 0xF00;
constexpr uint32_t FVF_TEXCOUNT_SHIFT = 8;
constexpr uint32_t FVF_LASTBETA_UBYTE4 = 0x1000; ///< The last blend value is four matrix indices.

constexpr uint32_t TEXCOORD_SET_COUNT = 8;

/// The bits that give a coordinate set 1 to 4 floats. Without them it has 2.
constexpr uint32_t FvfTexCoordSize(uint32_t set, uint32_t floats)
{
    return ((floats + 2) & 3) << (16 + 2 * set);
}

/// How many floats a coordinate set of the format has.
constexpr uint32_t FvfTexCoordFloats(uint32_t fvf, uint32_t set)
{
    return (((fvf >> (16 + 2 * set)) + 1) & 3) + 1;
}

// A declaration is the other way to describe a vertex: a list of tokens, each of which opens a stream or
// puts the stream's next value into a register. Material files spell them out.

enum class eVertexType : uint32_t
{
    Float1 = 0,
    Float2,
    Float3,
    Float4,
    Color,
    UByte4,
    Short2,
    Short4
};

enum class eVertexRegister : uint32_t
{
    Position = 0,
    BlendWeights,
    BlendIndices,
    Normal,
    PointSize,
    Diffuse,
    Specular,
    TexCoord0 ///< The other sets follow.
};

constexpr uint32_t DECLARATION_STREAM = 0x20000000;   ///< Plus the stream's number.
constexpr uint32_t DECLARATION_REGISTER = 0x40000000; ///< See RegisterToken.
constexpr uint32_t DECLARATION_KIND_MASK = 0xE0000000;
constexpr uint32_t DECLARATION_END = 0xFFFFFFFF;

constexpr uint32_t StreamToken(uint32_t stream)
{
    return DECLARATION_STREAM | stream;
}

constexpr uint32_t RegisterToken(eVertexRegister target, eVertexType type)
{
    return DECLARATION_REGISTER | static_cast<uint32_t>(type) << 16 | static_cast<uint32_t>(target);
}

constexpr eVertexType TypeOfToken(uint32_t token)
{
    return static_cast<eVertexType>(token >> 16 & 0xF);
}

/// In bytes; 0 for an unknown type.
constexpr uint32_t VertexTypeSize(eVertexType type)
{
    constexpr uint32_t SIZES[] = {4, 8, 12, 16, 4, 4, 4, 8};
    return type <= eVertexType::Short4 ? SIZES[static_cast<uint32_t>(type)] : 0;
}

enum class ePrimitive : uint32_t
{
    PointList = 1,
    LineList,
    LineStrip,
    TriangleList,
    TriangleStrip,
    TriangleFan
};

/// How many vertices, or indices, so many primitives take.
constexpr uint64_t CornerCount(ePrimitive primitive, uint64_t count)
{
    switch (primitive)
    {
    case ePrimitive::PointList:
        return count;
    case ePrimitive::LineList:
        return 2 * count;
    case ePrimitive::LineStrip:
        return count + 1;
    case ePrimitive::TriangleList:
        return 3 * count;
    case ePrimitive::TriangleStrip:
    case ePrimitive::TriangleFan:
        return count + 2;
    }
    return 0;
}

enum class eIndexFormat : uint32_t
{
    Index16 = 101,
    Index32 = 102,
    None = 103
};

/// In bytes; 0 for what is no index format.
constexpr uint32_t GetIndexSize(eIndexFormat format)
{
    return format == eIndexFormat::Index16 ? 2 : format == eIndexFormat::Index32 ? 4 : 0;
}
