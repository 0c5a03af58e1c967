#pragma once

#include "COMMON/Platform/Gpu/GpuResource.h"
#include "COMMON/Platform/Gpu/VertexFormat.h"

#include <cstddef>
#include <span>
#include <vector>

/// A block of vertices or indices, at first all zero.
/// A device that holds the whole block in a copy of its own may take the bytes into its keeping, so that they are not
/// held twice; they come back before anything here reads or writes them.
class cGpuBuffer : public cGpuResource
{
public:
    /// A device copy that holds the bytes of a buffer as the buffer last had them.
    class cByteKeeper
    {
    public:
        /// Writes the bytes into `bytes`, which is as large as the buffer.
        virtual void GiveBack(std::span<std::byte> bytes) = 0;

    protected:
        ~cByteKeeper() = default;
    };

    explicit cGpuBuffer(size_t size) : m_Size(size), m_Bytes(size) {}

    /// In bytes, whoever holds them.
    size_t Size() const { return m_Size; }

    std::span<const std::byte> Bytes() const;

    /// The whole block, to read and write until Unlock.
    std::span<std::byte> Lock();

    /// Later draws see what was written; earlier ones do not.
    void Unlock() { MarkChanged(); }

    /// Frees the bytes, which `keeper` holds as they are now. The keeper must bring them back before it goes.
    void LeaveBytesWith(cByteKeeper& keeper);

    /// Brings the bytes back from the keeper that has them, if any.
    void TakeBytesBack() const;

    /// Lets the bytes go with the keeper that has them, which cannot give them back: for a device that goes when the
    /// program ends. Should anything read them after all, they are zero.
    void ForgetKeptBytes();
    bool AreBytesKept() const { return m_Keeper != nullptr; }
    bool AreBytesKeptBy(const cByteKeeper& keeper) const { return m_Keeper == &keeper; }

private:
    size_t m_Size;
    mutable std::vector<std::byte> m_Bytes; ///< Empty while a keeper holds them.
    mutable cByteKeeper* m_Keeper = nullptr;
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

    /// The highest index in the whole buffer. It is known before a device takes the bytes into its keeping, and
    /// stays known while they are there.
    uint32_t HighestIndex();

    /// The highest of `count` indices from `first`, which must lie inside the buffer.
    uint32_t HighestIndex(size_t first, size_t count) const;

private:
    eIndexFormat m_Format;
    uint32_t m_HighestIndex = 0;
    uint32_t m_HighestIndexRevision = 0;
};

uint32_t ReadIndex(std::span<const std::byte> indices, eIndexFormat format, size_t position);
uint32_t FindHighestIndex(std::span<const std::byte> indices, eIndexFormat format);
