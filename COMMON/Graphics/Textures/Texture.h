#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Graphics/GfxApiBuffer.h"
#include "COMMON/Platform/Gpu/Records.h"

struct cPixelView;

/// A flat texture. It is loaded or built in system memory, where it can be converted, given mip levels and cut up;
/// CreateDeviceTextureDefault then moves it to the device. From there on those operations do nothing, so a caller
/// need not know whether cGfxApi::GetTexture gave it a fresh texture or a shared one.
class cTexture : public cGfxApiBuffer
{
public:
    /// An empty texture.
    static tRef<cTexture> New() { return tRef<cTexture>(new cTexture()); }

    /// Starts afresh with a system copy of zeros and, if `storage` has STORAGE_DEVICE, with a device texture.
    /// Throws cException if the device refuses that.
    void Create(uint32_t width, uint32_t height, uint32_t levelCount, uint32_t usage, ePixelFormat format, ePool pool,
                uint32_t storage);

    /// Starts afresh with a system copy of one level, which is a rectangle of a picture; see CutPixels.
    void CreateFromPixels(const cPixelView& picture, uint32_t left, uint32_t top, uint32_t width, uint32_t height);

    /// Starts afresh with the levels of a .tga or .dds file in the system copy. Any other name, and a file that is
    /// missing or damaged, throws a cException that names it and leaves the texture as it was.
    void Load(const CString& path);

    /// Reads its file again, gives it mip levels and its former format, and puts it back on the device if it was there.
    void Reload();

    /// Makes the device texture of the system copy unless there is one, and frees the copy. Throws as Create does.
    /// A format of Unknown converts nothing.
    void CreateDeviceTexture(uint32_t storage, ePixelFormat convertTo, uint32_t usage, ePool pool);
    void CreateDeviceTextureDefault(uint32_t storage = STORAGE_DEVICE);

    /// See ConversionResult for the pairs of formats. Compressed textures stay as they are.
    void ConvertFormat(ePixelFormat format) override;

    /// For a texture of one level and 24 or 32 bits. A count of 0 is GetFullMipCount of the shorter side.
    void GenerateMipmaps(eMipFilter filter = eMipFilter::Box, uint32_t levelCount = 0) override;

    /// Halves a texture of one level in R8G8B8, A8R8G8B8 or R5G6B5 until it fits. Limits above 1024 count as 1024.
    void ReduceToMax(uint32_t maxWidth, uint32_t maxHeight);

    /// A new texture like this one, of the pixels from (x0, y0) up to but not including (x1, y1).
    /// Throws cException unless they are in an uncompressed system copy.
    tRef<cTexture> CopyRect(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) const;

    /// The pixels of a level of the device texture, or of a rectangle in it, until UnlockLevel. A level that is locked
    /// already gives the same answer again; one that does not exist gives null bits.
    cLockedRect LockLevel(uint32_t level, const cPixelRect& rect = {});
    void UnlockLevel(uint32_t level);
    void UnlockAll() override;
    void SetLevelCount(uint32_t count) override { m_Locks.resize(count); }

    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }

    /// A compressed level is at least one block wide and high.
    uint32_t GetLevelWidth(uint32_t level) const;
    uint32_t GetLevelHeight(uint32_t level) const;
    size_t GetLevelSize(uint32_t level) const override;

    /// The levels of the system copy, so none once the texture is on the device.
    uint32_t GetLevelCount() const { return static_cast<uint32_t>(m_LevelCopies.size()); }
    std::span<std::byte> GetLevelCopy(uint32_t level) { return m_LevelCopies.at(level); }

private:
    cTexture() = default;
    ~cTexture() override;

    void Replace(uint32_t width, uint32_t height, ePixelFormat format, std::vector<cByteBuffer> levels);
    void Upload();
    bool IsEditable() const { return !m_LevelCopies.empty() && !m_DeviceObject; }
    cPixelView ViewLevel(uint32_t level) const;

    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    std::vector<cLockedRect> m_Locks; ///< One for each level of the device texture.
};
