#pragma once

#include "COMMON/Platform/Gpu/VertexLayout.h"

#include <epoxy/gl.h>

constexpr uint32_t ATTRIBUTE_COUNT = 16;

/// Where an attribute's values lie. Without a buffer it is off, and reads as zeros.
struct cAttributeSource
{
    GLuint m_Buffer = 0;
    uint32_t m_Stride = 0;
    uint32_t m_Offset = 0;
    eVertexType m_Type = eVertexType::Float1;

    bool operator==(const cAttributeSource&) const = default;
};

using cAttributeSources = std::array<cAttributeSource, ATTRIBUTE_COUNT>;

/// The one vertex array that every draw uses, and what it is pointed at.
class cGlVertexArray
{
public:
    cGlVertexArray();

    /// An index buffer of 0 leaves the last.
    void Point(const cAttributeSources& sources, GLuint indexBuffer);

    /// Switches every attribute off, and so lets go of the buffers.
    void Clear();

private:
    cAttributeSources m_Sources{};
    GLuint m_IndexBuffer = 0;
};

/// OpenGL takes an offset into a buffer where it once took an address.
inline const void* BufferOffset(size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}
