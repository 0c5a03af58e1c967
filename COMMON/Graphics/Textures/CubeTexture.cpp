#include "COMMON/Graphics/Textures/CubeTexture.h"

#include "COMMON/Graphics/Api/Device.h"

void cCubeTexture::Create(uint32_t edgeLength, uint32_t levelCount, uint32_t usage, ePixelFormat format, ePool pool,
                          uint32_t storage)
{
    UnlockAll();
    ReleaseDeviceObject();
    m_EdgeLength = edgeLength;
    m_Usage = usage;
    m_Format = format;
    m_Pool = pool;

    if (storage & STORAGE_DEVICE && cGfxApi::Device)
        m_DeviceObject = cGfxApi::Device->CreateTexture({edgeLength, edgeLength, levelCount, format, FACE_COUNT});
    if (m_DeviceObject)
        m_Storage |= STORAGE_DEVICE;
}

cLockedRect cCubeTexture::LockFace(uint32_t face, uint32_t level, const cPixelRect& rect)
{
    if (!m_DeviceObject || face >= FACE_COUNT || level >= m_DeviceObject->LevelCount())
        return {};
    SetLevelCount(m_DeviceObject->LevelCount());

    cLockedRect& lock = m_Locks[level][face];
    if (!lock.Bits)
        lock = m_DeviceObject->Lock(level, face, rect.Left, rect.Top);
    return lock;
}

void cCubeTexture::UnlockFace(uint32_t face, uint32_t level)
{
    if (face < FACE_COUNT && level < m_Locks.size() && std::exchange(m_Locks[level][face], {}).Bits && m_DeviceObject)
        m_DeviceObject->Unlock();
}

void cCubeTexture::UnlockAll()
{
    for (uint32_t level = 0; level < m_Locks.size(); ++level)
    {
        for (uint32_t face = 0; face < FACE_COUNT; ++face)
            UnlockFace(face, level);
    }
    m_Locks.clear();
}
