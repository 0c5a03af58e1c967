#pragma once

#include "COMMON/Platform/Gpu/VertexFormat.h"

#include <array>
#include <span>

constexpr uint32_t VERTEX_STREAM_COUNT = 16;
constexpr uint32_t VERTEX_REGISTER_COUNT = static_cast<uint32_t>(eVertexRegister::TexCoord0) + TEXCOORD_SET_COUNT;

/// Where one value of a vertex lies.
struct cVertexElement
{
    bool m_Present = false;
    uint8_t m_Stream = 0;
    uint16_t m_Offset = 0;
    eVertexType m_Type = eVertexType::Float1;

    bool operator==(const cVertexElement&) const = default;
};

/// What a vertex holds and where, however it was described.
struct cVertexLayout
{
    static cVertexLayout FromFvf(uint32_t fvf);

    /// Takes the declaration's registers as eVertexRegister.
    static cVertexLayout FromDeclaration(std::span<const uint32_t> tokens);

    /// For a declaration whose registers are a shader's own: tells the first stream's values apart by
    /// their types and order.
    static cVertexLayout FromDeclaredTypes(std::span<const uint32_t> tokens);

    const cVertexElement& operator[](eVertexRegister target) const { return m_Elements[static_cast<size_t>(target)]; }
    bool operator==(const cVertexLayout&) const = default;

    void Put(eVertexRegister target, const cVertexElement& element);

    /// The bytes that a vertex takes of a stream; 0 for a stream that is not used.
    uint32_t Extent(uint32_t stream) const { return m_Extents[stream]; }

    std::array<cVertexElement, VERTEX_REGISTER_COUNT> m_Elements{};
    std::array<uint16_t, VERTEX_STREAM_COUNT> m_Extents{};
    uint16_t m_StreamMask = 0; ///< A bit for each stream that is used.
    bool m_Projected = false;  ///< The position is x and y in pixels, z, and 1 / w.
};

constexpr eVertexRegister TexCoordRegister(uint32_t set)
{
    return static_cast<eVertexRegister>(static_cast<uint32_t>(eVertexRegister::TexCoord0) + set);
}

/// The type of 1 to 4 floats.
constexpr eVertexType FloatsType(uint32_t count)
{
    return static_cast<eVertexType>(count - 1);
}

uint32_t ComponentCount(eVertexType type);
