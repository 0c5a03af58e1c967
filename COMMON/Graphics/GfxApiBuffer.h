#pragma once

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Graphics/GfxApiResource.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Gpu/GpuTexture.h"

enum class eMipFilter
{
    Point, ///< The top left of four pixels.
    Box    ///< Their mean.
};

/// The base of every kind of texture: the device's texture, a copy of each mip level in system memory,
/// and the name under which the texture cache knows it.
class cGfxApiBuffer : public cGfxApiResource
{
public:
    /// Leaves every stage that it is bound to.
    ~cGfxApiBuffer() override;

    /// The bytes of a level's system copy; 0 for a kind that has none.
    virtual size_t GetLevelSize(uint32_t level) const;

    /// Sizes the records of locked levels.
    virtual void SetLevelCount(uint32_t count) = 0;
    virtual void UnlockAll() = 0;

    /// These two work on the system copy, for the kinds that have one.
    virtual void ConvertFormat(ePixelFormat format);
    virtual void GenerateMipmaps(eMipFilter filter, uint32_t levelCount);

    /// Gives the level a copy of zeros unless it has one. The caller sets STORAGE_SYSTEM.
    void AllocLevelCopy(uint32_t level);

    /// Each acts only while its storage bit is set, and clears it.
    void FreeLevelCopies();
    void ReleaseDeviceObject();

    const tRef<cGpuTexture>& GetDeviceObject() const { return m_DeviceObject; }
    const CString& GetName() const { return m_Name; }
    uint32_t GetUsage() const { return m_Usage; }
    ePixelFormat GetFormat() const { return m_Format; }
    ePool GetPool() const { return m_Pool; }
    uint32_t GetStorage() const { return m_Storage; }

    /// 0 for compressed formats, and for those that no texture file has.
    static int GetBitsPerPixel(ePixelFormat format);

    /// -1 for a format that is not plain colour.
    static int GetAlphaBits(ePixelFormat format);

    /// The levels from an edge of that size down to 1 for the powers of two up to 4096; else 1.
    static uint32_t GetFullMipCount(uint32_t size);

protected:
    tRef<cGpuTexture> m_DeviceObject;
    std::vector<cByteBuffer> m_LevelCopies; ///< An empty one does not exist yet.
    CString m_Name;
    uint32_t m_Usage = USAGE_NOT_CHOSEN;
    ePixelFormat m_Format = ePixelFormat::Unknown;
    ePool m_Pool = ePool::NotChosen;
    uint32_t m_Storage = 0;
};
