#pragma once

#include "COMMON/Platform/Gpu/GpuResource.h"
#include "COMMON/Platform/Gpu/Records.h"

#include <vector>

/// A rectangle of the back buffer put aside by cGpuDevice::KeepPixels, to be written back by RestorePixels.
/// A device may hold the pixels in a copy of its own, which goes with this.
struct cKeptPixels : cGpuResource
{
    bool IsEmpty() const { return m_BackBuffer == 0; }

    /// Lets the pixels go, and any copy that a device holds of them.
    void Forget()
    {
        m_BackBuffer = 0;
        m_Pixels = {};
        DeviceCopy().reset();
    }

    cPixelRect m_Rect{};
    uint64_t m_BackBuffer = 0;  ///< The number of the back buffer that they came from; 0 while nothing is kept.
    std::vector<argb> m_Pixels; ///< Where a device keeps them in memory, row by row.
};
