#pragma once

#include "COMMON/Datatypes/Array.h"
#include "game/Effects/Drawing/EffectBand.h"

/// A ribbon through a list of points. Several strands at once take a ribbon each.
class cEffectLineStrip : public cEffectBand
{
public:
    /// Queues a strip for each run of points beyond the near plane. A run ends as wide as its last point but one.
    void Render(const cEffectView& view);

    tArray<cEffectStripPoint> m_points;
};
