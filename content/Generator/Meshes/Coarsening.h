#pragma once

#include "tools/Lathewise/SceneBuilder/SceneDescription.h"

/// Levels of detail for balls around the origin: planets, their layers and suns.
namespace Coarsening
{
/// The threshold of the level metric above which `coarser` may stand in for a finer ball of the same radius, at any
/// scale that the game draws the model at. `lit` says that the light or anything else is worked out at the vertices,
/// so that the size of the triangles shows.
float FindThreshold(const cPrimitiveDesc& coarser, bool lit);

/// The coarser balls as levels of detail, each with its threshold.
std::vector<cMeshLevelDesc> MakeLevels(const std::vector<cPrimitiveDesc>& coarser, bool lit);
} // namespace Coarsening
