#pragma once

#include "tools/Lathewise/Exporter/ExportList.h"
#include "tools/Lathewise/Exporter/NodeSampler.h"

#include <bitset>

/// A named stretch of the scene's time, which becomes one animation of the model.
struct cAnimSegment
{
    HostTime m_Start = 0;
    HostTime m_End = 0;
    std::string m_Name{};
    bool m_Used = false; ///< Whether some animated channel has a key in it.

    /// A key at the end belongs to the next segment.
    bool HoldsKeyOf(const cHostController& controller) const;
};

/// Finds the model's animation segments, and the channels of each node that really move.
class cAnimationPlan
{
public:
    cAnimationPlan(const cHostScene& scene, const cExportList& exportList);

    /// Only those in which something is keyed.
    std::span<const cAnimSegment> GetSegments() const { return m_Segments; }

    /// Once the colour of any light is keyed, that of every light counts as animated.
    bool IsAnimated(const cExportListItem& item, eChannel channel) const;

private:
    void Examine(const cExportListItem& item, HostTime now);

    std::vector<cAnimSegment> m_Segments;
    std::vector<std::bitset<ALL_CHANNELS.size()>> m_AnimatedChannels; ///< By item.
    bool m_HasColourKeys = false;
};
