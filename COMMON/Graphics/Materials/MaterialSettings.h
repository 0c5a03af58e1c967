#pragma once

#include <cstdint>

// The player's choices. They take effect at the next draw, with no material reloaded.

/// Replaces the filters of every layer that uses mip levels. Any other value acts as AsAuthored.
enum class eTextureFiltering : int32_t
{
    Bilinear = 0,
    AsAuthored,
    Trilinear,
    Anisotropic
};

inline constinit eTextureFiltering TextureFilterMode = eTextureFiltering::AsAuthored;

/// The scene draws the passes whose `Detail` is at most this.
inline constinit uint32_t MaterialLevel = 2;
