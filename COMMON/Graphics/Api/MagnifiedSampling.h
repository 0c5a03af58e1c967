#pragma once

#include "COMMON/Platform/Gpu/StageStates.h"

#include <optional>

/// For a draw whose every pixel shows the texture on stage 0 magnified. A magnified texel comes from the first level
/// whatever the level filter says, so while this lives the stage samples without one, which is cheaper and gives the
/// same pixels; then the filter is set back. Nothing changes where the player's texture size moves the first level
/// away from the largest, nor where minified texels are filtered otherwise than magnified ones (an anisotropic
/// filter): such a sampler would still work out a level, or a footprint, for each pixel.
class cMagnifiedSampling
{
public:
    /// `isMagnified` is asked only where there is a level filter to leave out.
    template <class IsMagnified> explicit cMagnifiedSampling(IsMagnified&& isMagnified)
    {
        if (HasLevelFilterToLeaveOut() && isMagnified())
            LeaveOutLevelFilter();
    }
    ~cMagnifiedSampling();

    /// Whether stage 0 now reads its first level alone: without a level filter, be it left out here or by the
    /// material, and with no smaller first level from the player's texture size.
    static bool ReadsFirstLevelOnly();

    cMagnifiedSampling(const cMagnifiedSampling&) = delete;
    cMagnifiedSampling& operator=(const cMagnifiedSampling&) = delete;

private:
    static bool HasLevelFilterToLeaveOut();
    void LeaveOutLevelFilter();

    std::optional<eTextureFilter> m_LevelFilter; ///< To set back.
};
