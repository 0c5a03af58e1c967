#include "COMMON/Graphics/Api/BackBuffer.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Internal.h"
#include "COMMON/Graphics/GfxApiBuffer.h"
#include "COMMON/Graphics/Textures/TgaFile.h"
#include "COMMON/System/File.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>

namespace cGfxApi
{
namespace
{
constinit std::vector<argb> lockedPixels; ///< Empty while nothing is locked.

bool Matches(argb pixel, argb marker, argb tolerance)
{
    return std::abs(pixel.Red() - marker.Red()) <= tolerance.Red() &&
           std::abs(pixel.Green() - marker.Green()) <= tolerance.Green() &&
           std::abs(pixel.Blue() - marker.Blue()) <= tolerance.Blue();
}

bool FindAndEraseMarker(const cScreenVertex& marker, argb tolerance)
{
    const int width = Device->Width();
    const std::optional<cMarkerPixel> place = PixelOfMarker(marker.x, marker.y, width, Device->Height());
    if (!place)
        return false;

    const std::span row = std::span(lockedPixels).subspan(static_cast<size_t>(place->m_Y) * width, width);
    const int x = place->m_X;
    if (!Matches(row[x], marker.color, tolerance))
        return false;
    row[x] = row[x + 1 < width ? x + 1 : std::max(x - 1, 0)];
    return true;
}
} // namespace

std::vector<argb> GetBackBuffer()
{
    std::vector<argb> pixels(static_cast<size_t>(Device->Width()) * Device->Height());
    Device->ReadBackBuffer(pixels);
    return pixels;
}

void LockSurface()
{
    PROFILE_SCOPE("GfxAPI", "LockSurface");
    if (Device && lockedPixels.empty())
        lockedPixels = GetBackBuffer();
}

bool GetLockedSurface(std::byte*& bits, int& pitch)
{
    if (lockedPixels.empty())
        return false;
    bits = std::as_writable_bytes(std::span(lockedPixels)).data();
    pitch = Device->Width() * static_cast<int>(sizeof(argb));
    return true;
}

void UnlockSurface()
{
    PROFILE_SCOPE("GfxAPI", "LockSurface");
    if (!lockedPixels.empty())
        Device->WriteBackBuffer(lockedPixels);
    Internal::ResetBackBufferLock();
}

void TestMarkerPixels(std::span<const cScreenVertex> markers, std::span<uint8_t> results, argb tolerance)
{
    for (size_t i = 0; i < std::min(markers.size(), results.size()); ++i)
        results[i] = !lockedPixels.empty() && FindAndEraseMarker(markers[i], tolerance);
}

void StartMarkerQuery(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb tolerance)
{
    Device->StartMarkerQuery(query, markers, tolerance);
}

std::span<const uint8_t> FinishMarkerQuery(cMarkerQuery& query)
{
    Device->FinishMarkerQuery(query);
    return query.m_Found;
}

bool SetRenderTarget(const cGfxApiBuffer& texture)
{
    UnlockSurface();
    return Device->SetRenderTarget(texture.GetDeviceObject());
}

void RestoreRenderTarget()
{
    UnlockSurface();
    Device->RestoreRenderTarget();
}

tRef<cGpuTexture> CreateImageSurface(uint32_t width, uint32_t height, ePixelFormat format)
{
    return Device->CreateTexture({width, height, 1, format});
}

void SaveScreenshot(const CString& fileName)
{
    cFile file(fileName, cFile::WRITE);
    file.Write(EncodeTga(GetBackBuffer(), Device->Width(), Device->Height()));
    file.Close();
}

void Internal::ResetBackBufferLock()
{
    lockedPixels = std::vector<argb>();
}
} // namespace cGfxApi
