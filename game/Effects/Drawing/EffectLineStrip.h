#pragma once

#include "COMMON/Datatypes/Array.h"
#include "game/Effects/Drawing/EffectBand.h"

/// A ribbon through a list of points. Several strands at once take a ribbon each.
class cEffectLineStrip : public cEffectBand
{
public:
    /// Queues a strip for each run of points beyond the near plane, each point as wide as its own width. A run's last
    /// pair of vertices lies across the same direction as the pair before it.
    void Render(const cEffectView& view);

    tArray<cEffectStripPoint> m_points;
};
