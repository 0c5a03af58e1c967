#pragma once

#include "COMMON/Math/Vec2.h"

/// The two clockwise triangles of a square, as texture coordinates: (0, 0) is its top left.
inline constexpr tVec2<float> QUAD_CORNERS[] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
