#pragma once

#include "COMMON/Platform/Gpu/GpuResource.h"

#include <cstdint>
#include <optional>
#include <vector>

/// The answer to "which of these marker pixels can still be seen?", which a device works out in its own
/// time. Keep one and use it again every frame. See cGpuDevice::StartMarkerQuery.
struct cMarkerQuery : cGpuResource
{
    std::vector<uint8_t> m_Found; ///< 1 or 0 for each marker, once the query is finished.
};

struct cMarkerPixel
{
    int m_X;
    int m_Y;
};

/// The pixel under a marker, its coordinates cut towards zero; none outside a picture of that size.
inline std::optional<cMarkerPixel> PixelOfMarker(float x, float y, int width, int height)
{
    if (x > -1 && x < static_cast<float>(width) && y > -1 && y < static_cast<float>(height))
        return cMarkerPixel{static_cast<int>(x), static_cast<int>(y)};
    return std::nullopt;
}
