#include "COMMON/Platform/Gpu/VertexLayout.h"

#include <algorithm>

namespace
{
using enum eVertexRegister;
using enum eVertexType;

constexpr uint32_t TOKEN_STREAM_MASK = 0xF;
constexpr uint32_t TOKEN_REGISTER_MASK = 0x1F;
constexpr uint32_t MAX_FLOATS = 4;

/// Calls `take(register number, element)` for each value that the tokens declare.
void ForEachDeclared(std::span<const uint32_t> tokens, auto take)
{
    cVertexElement next{.m_Present = true};
    for (const uint32_t token : tokens)
    {
        if (token == DECLARATION_END)
            return;
        if ((token & DECLARATION_KIND_MASK) == DECLARATION_STREAM)
            next = {.m_Present = true, .m_Stream = static_cast<uint8_t>(token & TOKEN_STREAM_MASK)};
        else if ((token & DECLARATION_KIND_MASK) == DECLARATION_REGISTER && VertexTypeSize(TypeOfToken(token)) > 0)
        {
            next.m_Type = TypeOfToken(token);
            take(token & TOKEN_REGISTER_MASK, next);
            next.m_Offset += VertexTypeSize(next.m_Type);
        }
    }
}

/// What a value of this type most likely is, given the values before it.
eVertexRegister LikelyRegister(const cVertexLayout& before, eVertexType type, bool hasBlendIndices)
{
    if (!before[Position].m_Present)
        return Position;
    if (type == UByte4)
        return BlendIndices;
    if (hasBlendIndices && !before[BlendIndices].m_Present)
        return BlendWeights;
    if (type == Color)
        return before[Diffuse].m_Present ? Specular : Diffuse;
    if (type == Float3 && !before[Normal].m_Present)
        return Normal;

    uint32_t set = 0;
    while (set + 1 < TEXCOORD_SET_COUNT && before[TexCoordRegister(set)].m_Present)
        ++set;
    return TexCoordRegister(set);
}
} // namespace

cVertexLayout cVertexLayout::FromFvf(uint32_t fvf)
{
    cVertexLayout layout;
    uint16_t offset = 0;
    const auto append = [&](eVertexRegister target, eVertexType type) {
        layout.Put(target, {.m_Present = true, .m_Offset = offset, .m_Type = type});
        offset += VertexTypeSize(type);
    };

    const uint32_t position = fvf & FVF_POSITION_MASK;
    layout.m_Projected = position == FVF_XYZRHW;
    if (position != 0)
        append(Position, layout.m_Projected ? Float4 : Float3);

    if (position >= FVF_XYZB1)
    {
        const bool indexed = fvf & FVF_LASTBETA_UBYTE4;
        const uint32_t weights = (position - FVF_XYZB1) / 2 + (indexed ? 0 : 1);
        if (weights > 0)
            append(BlendWeights, FloatsType(std::min(weights, MAX_FLOATS)));
        if (weights > MAX_FLOATS)
            offset += sizeof(float);
        if (indexed)
            append(BlendIndices, UByte4);
    }

    if (fvf & FVF_NORMAL && !layout.m_Projected)
        append(Normal, Float3);
    if (fvf & FVF_PSIZE)
        append(PointSize, Float1);
    if (fvf & FVF_DIFFUSE)
        append(Diffuse, Color);
    if (fvf & FVF_SPECULAR)
        append(Specular, Color);

    const uint32_t sets = std::min((fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT, TEXCOORD_SET_COUNT);
    for (uint32_t set = 0; set < sets; ++set)
        append(TexCoordRegister(set), FloatsType(FvfTexCoordFloats(fvf, set)));
    return layout;
}

cVertexLayout cVertexLayout::FromDeclaration(std::span<const uint32_t> tokens)
{
    cVertexLayout layout;
    ForEachDeclared(tokens, [&](uint32_t target, const cVertexElement& element) {
        if (target < VERTEX_REGISTER_COUNT)
            layout.Put(static_cast<eVertexRegister>(target), element);
    });
    return layout;
}

cVertexLayout cVertexLayout::FromDeclaredTypes(std::span<const uint32_t> tokens)
{
    bool hasBlendIndices = false;
    ForEachDeclared(tokens, [&](uint32_t, const cVertexElement& element) {
        hasBlendIndices |= element.m_Stream == 0 && element.m_Type == UByte4;
    });

    cVertexLayout layout;
    ForEachDeclared(tokens, [&](uint32_t, const cVertexElement& element) {
        if (element.m_Stream == 0)
            layout.Put(LikelyRegister(layout, element.m_Type, hasBlendIndices), element);
    });
    return layout;
}

void cVertexLayout::Put(eVertexRegister target, const cVertexElement& element)
{
    m_Elements[static_cast<size_t>(target)] = element;
    m_StreamMask |= 1 << element.m_Stream;
    uint16_t& extent = m_Extents[element.m_Stream];
    extent = std::max<uint16_t>(extent, element.m_Offset + VertexTypeSize(element.m_Type));
}

uint32_t ComponentCount(eVertexType type)
{
    constexpr uint32_t COUNTS[] = {1, 2, 3, 4, 4, 4, 2, 4};
    return COUNTS[static_cast<size_t>(type)];
}
