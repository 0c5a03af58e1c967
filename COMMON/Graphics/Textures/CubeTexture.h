#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Graphics/GfxApiBuffer.h"
#include "COMMON/Platform/Gpu/Records.h"

/// Six square pictures, in the order +x, -x, +y, -y, +z, -z. It has no system copy: its faces are filled by locking.
class cCubeTexture : public cGfxApiBuffer
{
public:
    static constexpr uint32_t FACE_COUNT = 6;

    static tRef<cCubeTexture> New() { return tRef<cCubeTexture>(new cCubeTexture()); }

    /// Starts afresh. There is a device texture afterwards if `storage` has STORAGE_DEVICE and the device agrees.
    void Create(uint32_t edgeLength, uint32_t levelCount, uint32_t usage, ePixelFormat format, ePool pool,
                uint32_t storage);

    /// As cTexture::LockLevel and UnlockLevel.
    cLockedRect LockFace(uint32_t face, uint32_t level, const cPixelRect& rect = {});
    void UnlockFace(uint32_t face, uint32_t level);
    void UnlockAll() override;
    void SetLevelCount(uint32_t count) override { m_Locks.resize(count); }

    uint32_t GetEdgeLength() const { return m_EdgeLength; }

private:
    cCubeTexture() = default;

    uint32_t m_EdgeLength = 0;
    std::vector<std::array<cLockedRect, FACE_COUNT>> m_Locks; ///< By level.
};
