#include "COMMON/Sound/Volume.h"

#include "COMMON/Platform/Audio/PcmFormat.h"

#include <cmath>

namespace
{
constexpr double MILLIBELS_PER_DOUBLING = 1000;
}

int PercentToMillibels(int percent)
{
    if (percent <= 0)
        return MILLIBELS_SILENT;
    if (percent >= 100)
        return MILLIBELS_FULL;
    return static_cast<int>(std::log2(percent / 100.0) * MILLIBELS_PER_DOUBLING);
}

int MillibelsToPercent(int millibels)
{
    if (millibels <= MILLIBELS_SILENT)
        return 0;
    if (millibels >= MILLIBELS_FULL)
        return 100;
    return static_cast<int>(std::exp2(millibels / MILLIBELS_PER_DOUBLING) * 100);
}
