#pragma once

#include "COMMON/Graphics/Buffers/GeometryBuffer.h"

/// The indices of a mesh. See tGeometryBuffer for filling and releasing it.
class cBaseIndexBuffer : public tGeometryBuffer<cIndexBufferResource, cGpuIndexBuffer>
{
public:
    cBaseIndexBuffer() : tGeometryBuffer("cIndexBuffer: Error in Lock operation!") {}

    /// Replaces whatever it held by zeros, in the stores that the STORAGE_ bits name. With USAGE_STREAMED there is no
    /// device buffer: such indices are drawn from the system copy.
    void Create(uint32_t storage, uint32_t usage, ePool pool, eIndexFormat format, uint32_t indexCount);

    eIndexFormat GetFormat() const { return m_Format; }

private:
    eIndexFormat m_Format = eIndexFormat::None;
};

using cIndexBuffer = cBaseIndexBuffer;
