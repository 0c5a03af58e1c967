#include "COMMON/Graphics/GfxApiBuffer.h"

#include "COMMON/Graphics/Api/States.h"

#include <bit>

cGfxApiBuffer::~cGfxApiBuffer()
{
    cGfxApi::UnbindTexture(this);
}

size_t cGfxApiBuffer::GetLevelSize(uint32_t) const
{
    return 0;
}

void cGfxApiBuffer::ConvertFormat(ePixelFormat) {}

void cGfxApiBuffer::GenerateMipmaps(eMipFilter, uint32_t) {}

void cGfxApiBuffer::AllocLevelCopy(uint32_t level)
{
    if (m_LevelCopies.at(level).empty())
        m_LevelCopies[level].resize(GetLevelSize(level), std::byte{});
}

void cGfxApiBuffer::FreeLevelCopies()
{
    if (m_Storage & STORAGE_SYSTEM)
        m_LevelCopies.clear();
    m_Storage &= ~STORAGE_SYSTEM;
}

void cGfxApiBuffer::ReleaseDeviceObject()
{
    if (m_Storage & STORAGE_DEVICE)
    {
        cGfxApi::UnbindTexture(this);
        m_DeviceObject.Reset();
    }
    m_Storage &= ~STORAGE_DEVICE;
}

int cGfxApiBuffer::GetBitsPerPixel(ePixelFormat format)
{
    using enum ePixelFormat;
    if (IsCompressed(format) || format == X8R8G8B8 || format == X1R5G5B5 || format == A2B10G10R10)
        return 0;
    return static_cast<int>(BytesPerElement(format)) * 8;
}

int cGfxApiBuffer::GetAlphaBits(ePixelFormat format)
{
    switch (format)
    {
        using enum ePixelFormat;
    case R8G8B8:
    case X8R8G8B8:
    case R5G6B5:
    case X1R5G5B5:
        return 0;
    case A1R5G5B5:
        return 1;
    case A4R4G4B4:
        return 4;
    case A8R8G8B8:
        return 8;
    default:
        return -1;
    }
}

uint32_t cGfxApiBuffer::GetFullMipCount(uint32_t size)
{
    constexpr uint32_t LARGEST_EDGE = 4096;
    return std::has_single_bit(size) && size <= LARGEST_EDGE ? std::bit_width(size) : 1;
}
