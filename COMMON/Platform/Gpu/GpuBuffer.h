#pragma once

#include "COMMON/Platform/Gpu/GpuResource.h"
#include "COMMON/Platform/Gpu/VertexFormat.h"

#include <cstddef>
#include <span>
#include <vector>

/// A block of vertices or indices, at first all zero.
class cGpuBuffer : public cGpuResource
{
public:
    explicit cGpuBuffer(size_t size) : m_Bytes(size) {}

    std::span<const std::byte> Bytes() const { return m_Bytes; }

    /// The whole block, to read and write until Unlock.
    std::span<std::byte> Lock() { return m_Bytes; }

    /// Later draws see what was written; earlier ones do not.
    void Unlock() { MarkChanged(); }

private:
    std::vector<std::byte> m_Bytes;
};

class cGpuVertexBuffer : public cGpuBuffer
{
public:
    /// The format is 0 for vertices that a declaration describes.
    cGpuVertexBuffer(size_t size, uint32_t fvf) : cGpuBuffer(size), m_Fvf(fvf) {}

    uint32_t Fvf() const { return m_Fvf; }

private:
    uint32_t m_Fvf;
};

class cGpuIndexBuffer : public cGpuBuffer
{
public:
    cGpuIndexBuffer(size_t size, eIndexFormat format) : cGpuBuffer(size), m_Format(format) {}

    eIndexFormat Format() const { return m_Format; }

    /// The highest index in the whole buffer.
    uint32_t HighestIndex();

private:
    eIndexFormat m_Format;
    uint32_t m_HighestIndex = 0;
    uint32_t m_HighestIndexRevision = 0;
};

uint32_t ReadIndex(std::span<const std::byte> indices, eIndexFormat format, size_t position);
uint32_t FindHighestIndex(std::span<const std::byte> indices, eIndexFormat format);
