#pragma once

#include "COMMON/Graphics/Buffers/GeometryBuffer.h"
#include "COMMON/Graphics/Buffers/VertexFormatIdentifier.h"

/// The vertices of a mesh, and their layout. See tGeometryBuffer for filling and releasing it.
class cBaseVertexBuffer : public tGeometryBuffer<cVertexBufferResource, cGpuVertexBuffer>,
                          public cVertexFormatIdentifier
{
public:
    cBaseVertexBuffer() : tGeometryBuffer("cVertexBuffer: Error in Lock operation!") {}

    /// Replaces whatever it held by zeros, in the stores that the STORAGE_ bits name. With USAGE_STREAMED there is no
    /// device buffer: such vertices are drawn from the system copy.
    void Create(uint32_t storage, uint32_t usage, ePool pool, uint32_t fvf, uint32_t vertexCount);

    /// For the vertices of a declaration's stream 0. These get their device buffer whatever the usage.
    void CreateFromDeclaration(uint32_t storage, uint32_t usage, ePool pool, std::span<const uint32_t> declaration,
                               uint32_t vertexCount);

    /// Gives vertices of a position, a normal and one coordinate pair the colour white with alpha 0. Does nothing to
    /// any other format, to a streamed buffer, or to one without a system copy.
    void AddDiffuse();

    uint32_t GetStride() const override { return GetVertexSize(); }
    std::span<const uint32_t> GetDeclaration() const override { return m_Declaration; }

private:
    using cVertexFormatIdentifier::Set;

    void CreateDeviceBuffer();

    std::vector<uint32_t> m_Declaration;
};

using cVertexBuffer = cBaseVertexBuffer;
