#pragma once

#include "COMMON/Platform/Gpu/GpuResource.h"
#include "COMMON/Platform/Gpu/PixelFormat.h"

#include <span>
#include <vector>

/// Pixels that may be read and written: the first of them, and the bytes from a row to the next.
struct cLockedRect
{
    int Pitch = 0;
    std::byte* Bits = nullptr;
};

struct cTextureDescription
{
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_LevelCount = 1; ///< 0, or more than there can be: all, down to one pixel.
    ePixelFormat m_Format = ePixelFormat::A8R8G8B8;
    uint32_t m_FaceCount = 1; ///< 6 for a cube. Only the first face is ever drawn from.
};

/// A picture with its mip levels, at first all zero. Rows run from the top and are not padded.
class cGpuTexture : public cGpuResource
{
public:
    explicit cGpuTexture(const cTextureDescription& description);

    uint32_t Width(uint32_t level = 0) const;
    uint32_t Height(uint32_t level = 0) const;
    uint32_t LevelCount() const { return m_Description.m_LevelCount; }
    ePixelFormat Format() const { return m_Description.m_Format; }

    /// Empty for a level or face that does not exist.
    std::span<const std::byte> Bytes(uint32_t level = 0, uint32_t face = 0) const;

    /// The pixels of a level from (left, top) on, until Unlock. Null bits where there are none.
    cLockedRect Lock(uint32_t level = 0, uint32_t face = 0, uint32_t left = 0, uint32_t top = 0);

    /// Later draws see what was written; earlier ones do not.
    void Unlock() { MarkChanged(); }

private:
    bool Has(uint32_t level, uint32_t face) const;

    cTextureDescription m_Description;
    std::vector<std::vector<std::byte>> m_Levels; ///< Face after face.
};
