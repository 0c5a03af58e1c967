#pragma once

#include "COMMON/Platform/Gpu/VertexFormat.h"

#include <array>
#include <span>
#include <vector>

/// The offset of a component that a vertex lacks.
constexpr int NO_COMPONENT = -1;

/// Where the components of a vertex lie, in bytes from its start, or NO_COMPONENT.
class cVertexFormatIdentifier
{
public:
    cVertexFormatIdentifier() { m_TexCoordOffsets.fill(NO_COMPONENT); }
    explicit cVertexFormatIdentifier(uint32_t fvf);

    /// The size counts only for a format of 0, which has no known components.
    void Set(uint32_t fvf, uint32_t vertexSize = 0);

    /// 0 for vertices that a declaration describes.
    uint32_t GetFVF() const { return m_Fvf; }
    uint32_t GetVertexSize() const { return m_VertexSize; }

    int GetPositionOffset() const { return m_PositionOffset; }
    int GetBlendWeightOffset() const { return m_BlendWeightOffset; }

    /// That of the matrix indices, where they follow at least one weight.
    int GetLastBetaOffset() const { return m_LastBetaOffset; }
    int GetNormalOffset() const { return m_NormalOffset; }
    int GetPointSizeOffset() const { return m_PointSizeOffset; }
    int GetDiffuseOffset() const { return m_DiffuseOffset; }
    int GetSpecularOffset() const { return m_SpecularOffset; }
    int GetTexCoordOffset(uint32_t set) const
    {
        return set < TEXCOORD_SET_COUNT ? m_TexCoordOffsets[set] : NO_COMPONENT;
    }

private:
    uint32_t m_Fvf = 0;
    uint32_t m_VertexSize = 0;
    int m_PositionOffset = NO_COMPONENT;
    int m_BlendWeightOffset = NO_COMPONENT;
    int m_LastBetaOffset = NO_COMPONENT;
    int m_NormalOffset = NO_COMPONENT;
    int m_PointSizeOffset = NO_COMPONENT;
    int m_DiffuseOffset = NO_COMPONENT;
    int m_SpecularOffset = NO_COMPONENT;
    std::array<int, TEXCOORD_SET_COUNT> m_TexCoordOffsets;
};

// The same answers for a format's code.
uint32_t GetVertexSize(uint32_t fvf);
int GetLastBetaOffset(uint32_t fvf);
int GetNormalOffset(uint32_t fvf);
int GetPointSizeOffset(uint32_t fvf);
int GetDiffuseOffset(uint32_t fvf);
int GetSpecularOffset(uint32_t fvf);
int GetTexCoordOffset(uint32_t fvf, uint32_t set);

/// The tokens that describe the format as stream 0, with their end token.
std::vector<uint32_t> DeclarationFromFVF(uint32_t fvf);

/// The bytes that a declaration takes of stream 0.
uint32_t GetDeclaredVertexSize(std::span<const uint32_t> declaration);
