#pragma once

#include "COMMON/Platform/Audio/PcmFormat.h"

#include <algorithm>
#include <cmath>

inline float DecibelsToGain(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

/// The factor for an attenuation; MILLIBELS_SILENT is true silence.
inline float MillibelsToGain(int millibels)
{
    if (millibels <= MILLIBELS_SILENT)
        return 0;
    return DecibelsToGain(static_cast<float>(std::min(millibels, MILLIBELS_FULL)) / 100.0f);
}
