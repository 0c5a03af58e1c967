#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Platform/Gpu/Records.h"

#include <optional>
#include <span>

/// The pixels of the viewport that a shape within the eight corners can cover under `toClip`, with a margin for
/// the rounding of the rasteriser. None where a corner lies at or behind the eye's plane, for the shape may then
/// cover any pixel.
std::optional<cPixelRect> ScreenReach(std::span<const tVec3<float>, 8> corners, const mat4x4& toClip,
                                      const cViewport& viewport);

/// The smallest rectangle that holds both. An empty one adds nothing.
cPixelRect RectUnion(const cPixelRect& first, const cPixelRect& second);
