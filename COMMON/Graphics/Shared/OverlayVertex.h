#pragma once

#include "COMMON/Platform/Gpu/Vertices.h"

/// A corner of a glyph or an image, in pixels. All of these lie at one depth.
constexpr cTexturedScreenVertex OverlayVertex(float x, float y, argb color, float u, float v)
{
    constexpr float DEPTH = 0.9f;
    constexpr float RECIPROCAL_W = 0.5f;
    return {x, y, DEPTH, RECIPROCAL_W, color, u, v};
}
