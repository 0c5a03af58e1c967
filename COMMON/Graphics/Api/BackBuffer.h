#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Gpu/GpuTexture.h"
#include "COMMON/Platform/Gpu/MarkerQuery.h"
#include "COMMON/Platform/Gpu/Vertices.h"

class cGfxApiBuffer;

/// Reading the picture that has been drawn, and drawing it elsewhere.
namespace cGfxApi
{
/// A copy of the back buffer, from the top row on, with alpha 255. This waits for all drawing.
std::vector<argb> GetBackBuffer();

/// Makes the back buffer's pixels available as argb values, unless they already are. Slow: not for
/// every frame. Nothing may be drawn until UnlockSurface, which writes them back.
void LockSurface();
bool GetLockedSurface(std::byte*& bits, int& pitch);
void UnlockSurface();

/// With the surface locked: sets each result to 1 if the pixel under its marker has the marker's red,
/// green and blue within the tolerance's, and paints that pixel over with its neighbour. Else to 0.
void TestMarkerPixels(std::span<const cScreenVertex> markers, std::span<uint8_t> results, argb tolerance = {});

/// The same test with no lock and no waiting, for every frame. Finish the query a frame later.
void StartMarkerQuery(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb tolerance = {});
std::span<const uint8_t> FinishMarkerQuery(cMarkerQuery& query);

/// Until RestoreRenderTarget, level 0 of a 32-bit device texture stands in for the back buffer; see
/// cGpuDevice::SetRenderTarget. Both end a lock, and set the viewport to the whole of what is drawn into.
bool SetRenderTarget(const cGfxApiBuffer& texture);
void RestoreRenderTarget();

/// A picture of one level that is locked like a texture. Null for a size or format that the device lacks.
tRef<cGpuTexture> CreateImageSurface(uint32_t width, uint32_t height, ePixelFormat format);

/// Writes the back buffer as an uncompressed 32-bit TGA file. Throws what cFile throws.
void SaveScreenshot(const CString& fileName);
} // namespace cGfxApi
