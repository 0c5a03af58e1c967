#pragma once

#include "tools/Lathewise/SceneBuilder/SceneDescription.h"

/// Keyed tracks for a node. Each ends as it began, so it can be played in a loop.
namespace Motions
{
/// Whole turns about a unit axis: counter-clockwise, or clockwise if negative.
cMotionDesc Spin(int node, const Point3& axis, int turns, float seconds);
} // namespace Motions
