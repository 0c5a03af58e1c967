#include "COMMON/Graphics/Buffers/VertexFormatIdentifier.h"

#include "COMMON/Platform/Gpu/VertexLayout.h"

#include <algorithm>

cVertexFormatIdentifier::cVertexFormatIdentifier(uint32_t fvf) : m_Fvf(fvf)
{
    const cVertexLayout layout = cVertexLayout::FromFvf(fvf);
    const auto offsetOf = [&](eVertexRegister target) {
        return layout[target].m_Present ? layout[target].m_Offset : NO_COMPONENT;
    };

    const uint32_t positionType = fvf & FVF_POSITION_MASK;
    constexpr uint32_t POSITION_SIZE = VertexTypeSize(eVertexType::Float3);
    if (positionType >= FVF_XYZB1)
        m_BlendWeightOffset = POSITION_SIZE;
    if (positionType >= FVF_XYZB2)
        m_LastBetaOffset = offsetOf(eVertexRegister::BlendIndices);

    m_PositionOffset = offsetOf(eVertexRegister::Position);
    m_NormalOffset = offsetOf(eVertexRegister::Normal);
    m_PointSizeOffset = offsetOf(eVertexRegister::PointSize);
    m_DiffuseOffset = offsetOf(eVertexRegister::Diffuse);
    m_SpecularOffset = offsetOf(eVertexRegister::Specular);
    for (uint32_t set = 0; set < TEXCOORD_SET_COUNT; ++set)
        m_TexCoordOffsets[set] = offsetOf(TexCoordRegister(set));

    // The device reads four weights at most, but a fifth takes room all the same.
    constexpr uint32_t FIVE_BETAS_SIZE = POSITION_SIZE + 5 * sizeof(float);
    m_VertexSize = std::max(layout.Extent(0), positionType == FVF_XYZB5 ? FIVE_BETAS_SIZE : 0);
}

void cVertexFormatIdentifier::Set(uint32_t fvf, uint32_t vertexSize)
{
    *this = cVertexFormatIdentifier(fvf);
    if (fvf == 0)
        m_VertexSize = vertexSize;
}

uint32_t GetVertexSize(uint32_t fvf)
{
    return cVertexFormatIdentifier(fvf).GetVertexSize();
}

int GetLastBetaOffset(uint32_t fvf)
{
    return cVertexFormatIdentifier(fvf).GetLastBetaOffset();
}

int GetNormalOffset(uint32_t fvf)
{
    return cVertexFormatIdentifier(fvf).GetNormalOffset();
}

int GetPointSizeOffset(uint32_t fvf)
{
    return cVertexFormatIdentifier(fvf).GetPointSizeOffset();
}

int GetDiffuseOffset(uint32_t fvf)
{
    return cVertexFormatIdentifier(fvf).GetDiffuseOffset();
}

int GetSpecularOffset(uint32_t fvf)
{
    return cVertexFormatIdentifier(fvf).GetSpecularOffset();
}

int GetTexCoordOffset(uint32_t fvf, uint32_t set)
{
    return cVertexFormatIdentifier(fvf).GetTexCoordOffset(set);
}

std::vector<uint32_t> DeclarationFromFVF(uint32_t fvf)
{
    // The registers are numbered in the order in which a format's components follow each other.
    const cVertexLayout layout = cVertexLayout::FromFvf(fvf);
    std::vector<uint32_t> tokens = {StreamToken(0)};
    for (uint32_t number = 0; number < VERTEX_REGISTER_COUNT; ++number)
    {
        const auto target = static_cast<eVertexRegister>(number);
        if (layout[target].m_Present)
            tokens.push_back(RegisterToken(target, layout[target].m_Type));
    }
    tokens.push_back(DECLARATION_END);
    return tokens;
}

uint32_t GetDeclaredVertexSize(std::span<const uint32_t> declaration)
{
    uint32_t size = 0;
    bool inFirstStream = false;
    for (const uint32_t token : declaration)
    {
        const uint32_t kind = token & DECLARATION_KIND_MASK;
        if (token == DECLARATION_END)
            break;
        if (kind == DECLARATION_STREAM)
            inFirstStream = token == StreamToken(0);
        else if (kind == DECLARATION_REGISTER && inFirstStream)
            size += VertexTypeSize(TypeOfToken(token));
    }
    return size;
}
