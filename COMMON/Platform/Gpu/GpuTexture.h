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
/// A device that holds every pixel in a copy of its own may take the texture's pixels into its keeping, so that they
/// are not held twice; they come back before anything here reads or writes them.
class cGpuTexture : public cGpuResource
{
public:
    /// A device copy that holds every level of a texture of one face as the texture last had them.
    class cPixelKeeper
    {
    public:
        /// Writes the pixels into `levels`, which are as large as the texture's.
        virtual void GiveBack(std::span<std::vector<std::byte>> levels) = 0;

    protected:
        ~cPixelKeeper() = default;
    };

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

    uint32_t FaceCount() const { return m_Description.m_FaceCount; }

    /// Frees the pixels, which `keeper` holds as they are now. Only for a texture of one face. The keeper must bring
    /// them back before it goes.
    void LeavePixelsWith(cPixelKeeper& keeper);

    /// Brings the pixels back from the keeper that has them, if any.
    void TakePixelsBack() const;

    /// Lets the pixels go with the keeper that has them, which cannot give them back: for a device that goes when the
    /// program ends. Should anything read them after all, they are zero.
    void ForgetKeptPixels();
    bool ArePixelsKept() const { return m_Keeper != nullptr; }

private:
    bool Has(uint32_t level, uint32_t face) const;
    void AllocateLevels() const;

    cTextureDescription m_Description;
    /// Face after face. Empty while a keeper holds the pixels, which the readers here bring back first.
    mutable std::vector<std::vector<std::byte>> m_Levels;
    mutable cPixelKeeper* m_Keeper = nullptr;
};
