#pragma once

#include "COMMON/Platform/Gpu/NullDevice.h"
#include "game/Effects/Drawing/EffectBand.h"

namespace Testing
{
/// The points, in the world, through which a drawn ribbon runs. A quad of a batch gives its two ends.
std::vector<cEffectStripPoint> ReadRibbon(const cRecordedDraw& draw, const cCamera& camera);
} // namespace Testing
